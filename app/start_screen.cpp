/*
 * Lays out a start screen in code and turns the state of the profile store into the warning text
 * such a screen can carry. Build makes the whole object tree once and keeps handles to the parts
 * that change later: the small stars, the big star and the status line. From then on Update moves
 * the stars by the scene clock, while a press of the button runs OnStart, which updates the status
 * line and hands control to the onStart callback.
 */
#include "app/start_screen.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/store/pref_database.h"
#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace qx::app {
namespace {

UISprite* AddSprite(Scene& scene, Object* parent, const char* name, const char* sprite, Vec2 pos, int w, int h,
                    int depth, Color c = Color::White()) {
    Object* o = scene.CreateObject(name, parent);
    o->setLocalPosition(pos);
    auto* s = o->AddComponent<UISprite>();
    s->setSpriteName(sprite);
    s->setSize(w, h);
    s->depth = depth;
    s->color = c;
    return s;
}

UILabel* AddLabel(Scene& scene, Object* parent, const char* name, const std::string& text, Vec2 pos, int size,
                  int depth) {
    Object* o = scene.CreateObject(name, parent);
    o->setLocalPosition(pos);
    auto* l = o->AddComponent<UILabel>();
    l->setFontSize(size);
    l->setText(text);
    l->depth = depth;
    return l;
}

}  // namespace

std::string SaveNotice(const PrefDatabase& db) {
    std::string out;
    // The line break goes in front of a paragraph, and not before the first, so a store with
    // nothing to report gives an empty string, which Build takes as no notice.
    auto paragraph = [&out](const std::string& headline, const std::string& detail) {
        if (!out.empty()) out += "\n";
        out += "[ff6666]" + headline + "[-]";
        if (!detail.empty()) out += "\n" + detail;
    };
    if (db.recovered()) paragraph("Your saved data could not be read and was set aside.", db.problem());
    // With n = 1 and no copy this ends "It is kept as it was." and the empty path adds no line;
    // with n = 3 and a copy it ends in a colon and the path follows on its own line.
    if (int n = db.unopenedEntries(); n > 0)
        paragraph(std::to_string(n) + (n == 1 ? " saved value" : " saved values") +
                      " could not be opened (has the store key setting changed?). " +
                      (n == 1 ? "It is kept as it was" : "They are kept as they were") +
                      (db.unopenedCopy().empty() ? "." : ", and a copy of the save was set aside:"),
                  db.unopenedCopy().string());
    const std::string notSaved = "Progress will not be saved.";
    switch (db.readOnly()) {
        case PrefDatabase::ReadOnly::NotWritable:
            paragraph("Your saved data cannot be written. " + notSaved,
                      db.readOnlyReason() + (db.problem().empty() ? std::string() : "\n" + db.problem()));
            break;
        case PrefDatabase::ReadOnly::NewerSave:
            paragraph("This save comes from a newer version of the game and is left as it is. " + notSaved,
                      db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::NotCarriedForward:
            paragraph("Your saved data could not be brought up to date and is left as it is. " + notSaved,
                      db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::No:
            // A store that is not read-only may still have no file behind it. Its problem is left
            // out after a recovery, as the first paragraph has already shown it.
            if (!db.persistent())
                paragraph("No save file could be used. " + notSaved, db.recovered() ? std::string() : db.problem());
            break;
    }
    return out;
}

StartScreen* StartScreen::Build(Scene& scene, Random& cosmetic, const std::string& notice) {
    UIRoot* root = UIRoot::Of(scene);
    if (!root) root = UIRoot::Create(scene);
    Object* screen = scene.CreateObject("StartScreen", root->object());
    auto* panel = screen->AddComponent<UIPanel>();
    panel->depth = 0;
    auto* self = screen->AddComponent<StartScreen>();

    AddSprite(scene, screen, "Background", "bg_sky", {0, 0}, 720, 1280, 0);
    // Each star takes five draws in a fixed order: x, y, size, phase, speed. Adding or reordering
    // draws changes the sky a seed gives, and whatever the same generator is asked for afterwards.
    for (int i = 0; i < 36; ++i) {
        Vec2 p{cosmetic.Range(-340.0f, 340.0f), cosmetic.Range(-600.0f, 620.0f)};
        int size = cosmetic.Range(6, 18);
        UISprite* s = AddSprite(scene, screen, "SkyStar", "star", p, size, size, 1, Color::Bytes(255, 246, 200));
        // The phase covers about one full turn of the sine, so the stars do not pulse in step.
        self->twinkles_.push_back({s->object(), cosmetic.Range(0.0f, 6.28f), cosmetic.Range(0.6f, 2.2f)});
    }

    UILabel* title = AddLabel(scene, screen, "Label_Title", "[ffd84a][b]QUELLIX[/b][-]", {0, 360}, 112, 5);
    title->effect = LabelEffect::Shadow;
    title->effectColor = Color::Bytes(40, 20, 80);
    UILabel* subtitle =
        AddLabel(scene, screen, "Label_Subtitle", "Smash the star ball!\n[23408e][b]별빛 공을 힘껏 날려라![/b][-]", {0, 230}, 40, 5);
    subtitle->effect = LabelEffect::Shadow;
    subtitle->effectColor = Color::Bytes(30, 60, 120, 120);

    UISprite* hero = AddSprite(scene, screen, "Sprite_Star", "star", {0, -20}, 220, 220, 4, Color::Bytes(255, 214, 74));
    self->hero_ = hero->object();

    Object* button = scene.CreateObject("Button_Start", screen);
    button->setLocalPosition({0, -330});
    auto* bg = button->AddComponent<UISprite>();
    bg->setSpriteName("btn_orange");
    bg->setSize(340, 120);
    bg->depth = 6;
    // Same size as the button's sprite; change the two together.
    button->AddComponent<UIHitArea>(Vec2{340, 120});
    auto* ui = button->AddComponent<UIButton>();
    UILabel* label = AddLabel(scene, button, "Label_Start", "[b]START[/b]", {0, 0}, 52, 7);
    self->buttonLabel_ = label->object();
    ui->onClick.push_back([self] { self->OnStart(); });

    UILabel* status = AddLabel(scene, screen, "Label_Status", "", {0, -460}, 34, 5);
    self->status_ = status->object();

    if (!notice.empty()) {
        UILabel* warn = AddLabel(scene, screen, "Label_Notice", notice, {0, 580}, 26, 8);
        // Set before printedSize is read below, since wrapping decides the height: 100 tall puts
        // the centre at 630 - 50 = 580, 200 tall at 530.
        warn->setMaxWidth(660);
        warn->effect = LabelEffect::Shadow;
        warn->effectColor = Color::Bytes(40, 20, 80, 160);
        // Hung from the top edge, however many lines the notice takes.
        warn->object()->setLocalPosition({0, 630 - warn->printedSize().y / 2});
    }
    return self;
}

void StartScreen::OnStart() {
    ++clicks_;
    // The first press shows the plain text, the third "x3".
    if (auto* l = status_ ? status_->GetComponent<UILabel>() : nullptr)
        l->setText(clicks_ == 1 ? "[55ff55]Ready![-]  준비 완료!" : "[55ff55]Ready![-] x" + std::to_string(clicks_));
    AudioSystem& audio = AudioSystem::Of(scene());
    // Added on the first press and reused after that.
    auto* source = object()->GetComponent<AudioSource>();
    if (!source) source = object()->AddComponent<AudioSource>();
    if (auto clip = audio.Clip("Sound/UI/DA - Digital Click - 8")) source->PlayOneShot(clip, 1.0f);
    // A copy: starting may deactivate this screen.
    if (auto start = onStart) start();
}

void StartScreen::Update() {
    float t = scene().clock().time();
    // The sine is brought to 0..1 first, so alpha runs from 0.45 to 1.0 and a star never vanishes.
    // A star whose object is gone is skipped.
    for (auto& tw : twinkles_)
        if (Object* o = tw.star.get())
            if (auto* s = o->GetComponent<UISprite>()) s->setAlpha(0.45f + 0.55f * (0.5f + 0.5f * std::sin(tw.phase + t * tw.speed)));
    // Computed from the time itself, not added up per frame, so the motion does not drift. The
    // height swings between -38 and -2 around the -20 set in Build.
    if (Object* h = hero_.get()) {
        h->setLocalPosition({0, -20 + 18.0f * std::sin(t * 1.6f)});
        h->setLocalRotation(8.0f * std::sin(t * 0.9f));
    }
}

// Only the presses count here; the stars' motion stays out.
void StartScreen::Digest(uint64_t& h) const { DigestValue(h, clicks_); }

}  // namespace qx::app
