#include "app/save_notice.h"

#include "base/UIBuild.h"
#include "engine/scene.h"
#include "engine/store/pref_database.h"
#include "engine/ui/widget.h"
#include "texts/TD.h"

namespace qx::app {

namespace {

std::string WithCount(std::string text, int n) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

}  // namespace

std::string SaveNotice(const PrefDatabase& db) {
    std::string out;
    auto paragraph = [&out](const std::string& headline, const std::string& detail) {
        if (!out.empty()) out += "\n";
        out += "[ff6666]" + headline + "[-]";
        if (!detail.empty()) out += "\n" + detail;
    };
    bool problemShown = false;
    const bool anything = db.recovered() || db.unopenedEntries() > 0 || db.readOnly() != PrefDatabase::ReadOnly::No ||
                          !db.persistent();
    if (!anything) return out;
    TD* td = TD::Ins();
    if (db.recovered()) {
        paragraph(td->SAVE_NOTICE_SET_ASIDE, db.problem());
        problemShown = true;
    }
    // A copy is taken before anything is written over entries that did not open; without
    // one nothing is written at all, so the entries stay in the save as they were.
    if (int n = db.unopenedEntries(); n > 0) {
        if (db.unopenedCopy().empty())
            paragraph(WithCount(td->SAVE_NOTICE_UNOPENED_KEPT, n), "");
        else
            paragraph(WithCount(td->SAVE_NOTICE_UNOPENED_COPY, n), db.unopenedCopy().string());
    }
    const std::string problem = problemShown || db.problem().empty() ? std::string() : "\n" + db.problem();
    switch (db.readOnly()) {
        case PrefDatabase::ReadOnly::NotWritable:
            paragraph(td->SAVE_NOTICE_NOT_WRITABLE, db.readOnlyReason() + problem);
            break;
        case PrefDatabase::ReadOnly::NewerSave:
            paragraph(td->SAVE_NOTICE_NEWER, db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::NotCarriedForward:
            paragraph(td->SAVE_NOTICE_NOT_CARRIED_FORWARD, db.readOnlyReason());
            break;
        case PrefDatabase::ReadOnly::OpenFault:
            paragraph(td->SAVE_NOTICE_OPEN_FAULT, db.readOnlyReason() + problem);
            break;
        case PrefDatabase::ReadOnly::No:
            if (!db.persistent()) paragraph(td->SAVE_NOTICE_NO_FILE, problemShown ? std::string() : db.problem());
            break;
    }
    return out;
}

namespace {

// How long the whole sentence stays before it folds into a small tag, and how long "saved
// again" stays up.
constexpr float kFailingSeconds = 8.0f;
constexpr float kWorksAgainSeconds = 3.0f;

struct SavingBanner {
    enum class Shown { None, Failing, Tag, WorksAgain };
    std::weak_ptr<PrefDatabase> db;
    Ref<UILabel> label;
    Shown shown = Shown::None;
    float since = 0.0f;

    // Under the top bars, over the popups and the toast, under the touch block: it is read,
    // never pressed.
    void show(Scene& scene, Shown what, const std::string& text, float now) {
        hide(scene);
        const bool tag = what == Shown::Tag;
        UIRoot* root = UIRoot::Of(scene) ? UIRoot::Of(scene) : UIRoot::Create(scene);
        UIPanel* panel = uibuild::Panel(scene, kSavingBannerName, root->object(), 260);
        panel->object()->DontDestroyOnLoad();
        const int width = tag ? 340 : 660, height = tag ? 50 : 96;
        panel->object()->setLocalPosition({0, 490.0f - height / 2.0f});
        uibuild::Sprite(scene, "BG", panel->object(), "panel_header", {0, 0}, width, height, 0,
                        what == Shown::WorksAgain ? Color{0.05f, 0.25f, 0.12f, 0.9f} : Color{0.35f, 0.05f, 0.08f, 0.9f});
        UILabel* l = uibuild::Label(scene, "Label", panel->object(), text, {0, 0}, tag ? 20 : 24, 1, width - 30);
        l->color = Color::White();
        label = l;
        shown = what;
        since = now;
    }
    // At once, not at the frame's end: this runs after the frame's destruction step, and the
    // new banner takes the old one's name.
    void hide(Scene& scene) {
        if (UILabel* l = label.get()) scene.DestroyImmediate(l->object()->parent());
        label = {};
        shown = Shown::None;
    }
    void step(Scene& scene) {
        std::shared_ptr<PrefDatabase> d = db.lock();
        // Only a file that was being written: a store in memory or read-only says so on the
        // title, once.
        const bool failing = d && d->persistent() && d->writeFailing();
        const float now = scene.clock().unscaledTime();
        const bool failingShown = shown == Shown::Failing || shown == Shown::Tag;
        if (failing && !failingShown)
            show(scene, Shown::Failing, "[ffd84a]" + TD::Ins()->SAVE_NOTICE_WRITE_FAILING + "[-]", now);
        else if (failing && shown == Shown::Failing && now - since >= kFailingSeconds)
            show(scene, Shown::Tag, "[ffd84a]" + TD::Ins()->SAVE_NOTICE_NOT_SAVED_TAG + "[-]", now);
        else if (!failing && failingShown)
            show(scene, Shown::WorksAgain, TD::Ins()->SAVE_NOTICE_WRITE_WORKS, now);
        else if (!failing && shown == Shown::WorksAgain && now - since >= kWorksAgainSeconds)
            hide(scene);
    }
};

}  // namespace

void WatchSaving(Scene& scene, std::weak_ptr<PrefDatabase> db) {
    auto banner = std::make_shared<SavingBanner>();
    banner->db = std::move(db);
    Scene* s = &scene;
    scene.addEndOfFrame([banner, s] { banner->step(*s); });
}

}  // namespace qx::app
