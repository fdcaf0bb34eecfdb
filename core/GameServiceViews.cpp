#include "core/GameServiceViews.h"

#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "engine/platform/game_services.h"
#include "engine/ui/events.h"
#include "engine/ui/sprite.h"

using namespace uibuild;

namespace {

constexpr qx::Color kFrame = qx::Color::Bytes(40, 46, 70);
constexpr qx::Color kText = qx::Color::Bytes(245, 245, 250);
constexpr qx::Color kDim = qx::Color::Bytes(150, 156, 175);
constexpr qx::Color kGold = qx::Color::Bytes(255, 208, 80);
constexpr qx::Color kGreen = qx::Color::Bytes(120, 220, 120);
constexpr float kRowsTop = 380.0f;
constexpr float kRowHeight = 60.0f;

// A label whose position is its left (pivot x 0) or right (1) edge.
qx::UILabel* Text(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& text,
                  qx::Vec2 pos, int size, float pivotX, qx::Color color) {
    qx::UILabel* l = Label(scene, name, parent, text, pos, size, 4);
    // Pivot and alignment go together, so that a longer text grows away from its fixed edge: a
    // score at x 300 with pivot 1 extends to the left.
    l->pivot = {pivotX, 0.5f};
    l->setAlignment(pivotX < 0.5f ? qx::TextAlignment::Left : pivotX > 0.5f ? qx::TextAlignment::Right
                                                                            : qx::TextAlignment::Center);
    l->color = color;
    return l;
}

}  // namespace

std::string GameServiceView::Grouped(int64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 at i = 1 (6
        // left) and i = 4 (3 left). The test for '-' keeps -123456 from becoming "-,123,456".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
        out += digits[i];
    }
    return out;
}

// Null when the scene's sign-in service is of another type. The service is looked up again at each
// use, so this view keeps no pointer to it.
qx::DesktopSignIn* GameServiceView::standIn(qx::Scene& scene) {
    return dynamic_cast<qx::DesktopSignIn*>(qx::GameServices::Of(scene).signIn.get());
}

GameServiceView* GameServiceView::Ensure(qx::Scene& scene) {
    if (auto* v = qx::FindService<GameServiceView>()) return v;
    if (!standIn(scene)) return nullptr;  // another service draws its own screens
    qx::Object* parent = nullptr;
    if (UI_Controller* ui = UI_Controller::Ins()) parent = ui->GetUI_Root();
    qx::UIPanel* panel = Panel(scene, "GameServiceView", parent, 190);
    qx::Object* root = panel->object();
    auto* v = root->AddComponent<GameServiceView>();
    qx::Object* w = Node(scene, "Window", root);
    v->window = w;
    // The dim takes every touch: the game waits behind the service's screen.
    Sprite(scene, "Dim", w, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f})
        ->object()
        ->AddComponent<qx::UIHitArea>()
        ->fullScreen = true;
    Sprite(scene, "Frame", w, "panel_frame", {0, 0}, 660, 1160, 1, kFrame);
    Sprite(scene, "Header", w, "panel_header", {0, 520}, 520, 90, 2);
    v->title = Label(scene, "Label_Title", w, "", {0, 520}, 38, 3);
    v->status = Label(scene, "Label_Status", w, "", {0, 446}, 24, 3, 600);
    v->status->color = kDim;
    v->rows = Node(scene, "Rows", w, {0, kRowsTop});
    // The button holds a Ref instead of the raw pointer, so a press after the view is gone does
    // nothing.
    qx::Ref<GameServiceView> self(v);
    auto* close = Button(scene, "Button_Close", w, "btn_close", {300, 560}, 80, 80, 5, [self] {
        if (GameServiceView* view = self.get())
            if (qx::DesktopSignIn* s = standIn(view->scene())) s->CloseView();
    });
    close->object()->AddComponent<qx::UIHitArea>(qx::Vec2{80.0f, 80.0f});
    if (auto* l = close->object()->GetComponentInChildren<qx::UILabel>(true)) l->setText("X");
    v->closeButton = close->object();
    // The component sits on the root, outside the window, so hiding the window does not switch off
    // the LateUpdate that must show it again.
    w->SetActive(false);
    return v;
}

void GameServiceView::LateUpdate() {
    qx::DesktopSignIn* s = standIn(scene());
    const bool open = s && s->view() != qx::DesktopSignIn::View::None;
    qx::Object* w = window.get();
    if (!w) return;
    if (w->activeSelf() != open) w->SetActive(open);
    if (!open) {
        // Forgetting what was shown forces a refill at the next opening, even if the revision is
        // still the same; the other view may be open by then.
        shown_ = false;
        return;
    }
    // A refill destroys and recreates each row, so it is done only on the first pass after opening
    // and when the revision differs from the one last drawn.
    if (shown_ && s->revision() == shownRevision_) return;
    fill(*s);
    shown_ = true;
    shownRevision_ = s->revision();
}

void GameServiceView::fill(qx::DesktopSignIn& s) {
    qx::Object* holder = rows.get();
    if (!holder) return;
    // The child list is copied first, so the loop does not walk a list that the destruction
    // changes. Destroying at once also keeps RowTexts from reading old rows beside the new ones.
    const std::vector<qx::Object*> old = holder->children();
    for (qx::Object* o : old) scene().DestroyImmediate(o);
    if (s.view() == qx::DesktopSignIn::View::Achievements) fillAchievements(s);
    else fillLeaderboard(s);
}

void GameServiceView::fillAchievements(qx::DesktopSignIn& s) {
    qx::Scene& sc = scene();
    const auto list = s.Achievements();
    int unlocked = 0;
    for (const auto& a : list) unlocked += a.unlocked;
    if (auto* t = title.get()) t->setText("Achievements");
    if (auto* st = status.get())
        st->setText(s.IsSignedIn() ? "Signed in as " + s.PlayerName() + " - " + std::to_string(unlocked) + " of " +
                                         std::to_string(list.size()) + " unlocked"
                                   : "Not signed in: sign in to unlock achievements");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& a = list[i];
        // Rows run down from the holder: row 2 is at y -120 in it, which is 380 - 120 = 260 in the
        // window.
        qx::Object* row = Node(sc, "Row_" + std::to_string(i), rows.get(), {0, -kRowHeight * static_cast<float>(i)});
        if (a.unlocked) Sprite(sc, "Icon", row, "star", {-280, 0}, 44, 44, 4, kGold);
        else Sprite(sc, "Icon", row, "main_icon_lock", {-280, 0}, 34, 40, 4, kDim);
        Text(sc, "Label_Name", row, a.info.title, {-240, 12}, 26, 0.0f, a.unlocked ? kText : kDim);
        Text(sc, "Label_Description", row, a.info.description, {-240, -14}, 19, 0.0f, kDim);
        Text(sc, "Label_State", row, a.unlocked ? "Unlocked" : "Locked", {300, 0}, 22, 1.0f, a.unlocked ? kGreen : kDim);
    }
}

void GameServiceView::fillLeaderboard(qx::DesktopSignIn& s) {
    qx::Scene& sc = scene();
    // The board may be unknown to the service; the title then falls back to a plain "Leaderboard".
    const qx::LeaderboardInfo* board = s.Leaderboard(s.viewBoard());
    if (auto* t = title.get()) t->setText(board ? board->title : "Leaderboard");
    if (auto* st = status.get())
        st->setText(s.IsSignedIn() ? "Signed in as " + s.PlayerName() : "Not signed in: sign in to post your scores");
    const auto scores = s.Scores(s.viewBoard());
    if (scores.empty()) {
        qx::Object* row = Node(sc, "Row_0", rows.get());
        Text(sc, "Label_Empty", row, "No scores yet", {0, 0}, 26, 0.5f, kDim);
        return;
    }
    // The rank is the place in the list, so Scores must give the best first. The cap keeps the
    // rows inside the frame: the twelfth is at 380 - 11 * 60 = -280. An entry beyond the cap is
    // not drawn, even the player's own.
    for (size_t i = 0; i < scores.size() && i < static_cast<size_t>(kMaxScoreRows); ++i) {
        const auto& e = scores[i];
        const qx::Color c = e.self ? kGold : kText;
        qx::Object* row = Node(sc, "Row_" + std::to_string(i), rows.get(), {0, -kRowHeight * static_cast<float>(i)});
        // Order 3 puts the highlight over the frame and under the labels, which Text makes at
        // order 4.
        if (e.self) Sprite(sc, "Highlight", row, "white", {0, 0}, 620, 52, 3, {1.0f, 0.82f, 0.3f, 0.15f});
        Text(sc, "Label_Rank", row, "#" + std::to_string(i + 1), {-290, 0}, 28, 0.0f, c);
        Text(sc, "Label_Name", row, e.playerName, {-200, 0}, 26, 0.0f, c);
        Text(sc, "Label_Score", row, Grouped(e.score), {300, 0}, 28, 1.0f, c);
    }
}

// Reads the texts back from the row objects, so it gives what was last drawn. Parts without a
// label, such as the icon, are skipped: an achievement row reads as title, description and state.
std::vector<std::string> GameServiceView::RowTexts() const {
    std::vector<std::string> out;
    const qx::Object* holder = rows.get();
    if (!holder) return out;
    for (const qx::Object* row : holder->children()) {
        std::string line;
        for (const qx::Object* part : row->children())
            if (const auto* l = part->GetComponent<qx::UILabel>()) line += (line.empty() ? "" : " | ") + l->text();
        out.push_back(line);
    }
    return out;
}
