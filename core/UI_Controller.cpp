/*
 * This code registers the scene's UI service, routes the back key and passes requests for busy
 * indicators, toasts and touch blocks to the widgets made in Build. A back press is judged twice
 * in a frame: Update may put up the exit question, but only when nothing else claims the key, and
 * LateUpdate closes the popup on top. Both use the same list of open popups, gathered through the
 * CoreLinks functions. The rest stores the full-screen choice and opens web pages, whose addresses
 * come from the settings or a built-in fallback.
 */
#include "core/UI_Controller.h"

#include "core/CoreLinks.h"
#include "core/HXADs.h"
#include "core/PopUpSoundController.h"
#include "engine/links.h"

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "base/UIBuild.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/ui/widget.h"
#include "texts/TD.h"

namespace {

// The flag lives in the scene's state and not in a static, so it belongs to the scene that is
// asked.
struct ControllerState {
    bool isInited = false;
};

void LogSystem(const std::string& line) {
    if (OS_Support::LOG_SYSTEM) OS_Support::LogPlain(line);
}

// The pages are settings so that a release can point them elsewhere without a build.
std::string Page(const std::string& name, const char* fallback) {
    return qx::Settings::Current().GetString(name, fallback);
}

// The screens' popups that stand answer for the back key, so the exit question and the run's
// pause wait.
const qx::LinkFill<CoreLinks> kBackKeyFill([](CoreLinks& l) {
    // The core's own popup that closes on the key: the sound settings.
    auto before = l.BackKeyTargets;
    // The function set earlier is kept and called first. Replacing it outright would drop the
    // popups that other fills list.
    l.BackKeyTargets = [before](std::vector<BackKeyTarget>& out) {
        if (before) before(out);
        PopUpSoundController* sound = qx::FindService<PopUpSoundController>();
        // A sound popup that is hidden, itself or through a parent, must not claim the key.
        if (!sound || !sound->object()->activeInHierarchy()) return;
        // The closing call may run later than this listing, so it holds a reference and checks it
        // again instead of keeping the bare pointer.
        qx::Ref<PopUpSoundController> ref(sound);
        out.push_back({sound->object(), [ref] {
                           if (PopUpSoundController* s = ref.get()) s->Exit();
                       }});
    };
});

}  // namespace

bool& UI_Controller::isInited() { return qx::Scene::Get().State<ControllerState>().isInited; }

// The result can be null, without a current scene or when the search finds no controller, so
// callers have to test it.
UI_Controller* UI_Controller::Ins() {
    qx::Scene* scene = qx::Scene::Current();
    if (!scene) return nullptr;
    if (UI_Controller* c = scene->service<UI_Controller>()) return c;
    // Not registered yet: the first read looks for it, says so when the log asks, and counts
    // the controller as looked for.
    UI_Controller* found = qx::FindService<UI_Controller>();
    if (OS_Support::LOG_SYSTEM) OS_Support::LogError("<Color=Red>[ UI_Controller ] - Non Instance ERROR</Color>\n");
    isInited() = true;
    return found;
}

void UI_Controller::Awake() {
    scene().setService(this);
    isInited() = true;
    // The message box on top takes its keys before any screen of the frame reads them.
    qx::Ref<UI_Controller> self(this);
    // OnDestroy does not take this hook out. The reference makes it do nothing once the controller
    // is gone, and a controller that is switched off takes no keys either.
    qx::Input::AddAfterSampling(scene(), [self] {
        if (UI_Controller* c = self.get(); c && c->isActiveAndEnabled()) UI_PopUp::TakeKeys(c->scene());
    });
}

// Without this the scene would go on handing out a destroyed controller through Ins().
void UI_Controller::OnDestroy() { scene().clearService(this); }

void UI_Controller::Update() {
    // The full-screen key is read before the checks below, so it works under a touch block and
    // with a box open.
    if (qx::Input::Of(scene()).GetKeyDown(qx::Key::Fullscreen)) ToggleFullscreen();
    // A box closed other than by its buttons (its screen went away) lets the next one in.
    UI_PopUp::ShowNextWaiting();
    // The order of these exits is the order of claims on the key: a touch block swallows it, then
    // a message box, the run and an open popup each keep it. Only a press that none of them wants
    // asks about leaving.
    if (UI_TouchBlock::isTouchBlocking()) return;
    if (!qx::Input::Of(scene()).backPressed()) return;
    if (OS_Support::LOG_SYSTEM) OS_Support::LogPlain("Back key was pressed.");
    if (UI_PopUp::iPopUpCnt() != 0) return;
    if (qx::Links<CoreLinks>(scene()).RunTakesBackKey()) return;
    // A popup stands: it closes in LateUpdate.
    if (!OpenBackKeyTargets(scene()).empty()) return;
    TD* td = TD::Ins();
    // Asking does not leave the game. The exit call sits in the box's callback and looks up
    // OS_Support at that time.
    UI_PopUp::MakePopUp_OK_CANCEL(td->GAME_EXIT, td->GAME_EXIT_QUESTION, [] {
        if (OS_Support* os = OS_Support::Ins()) os->GameExit_Ostrivan();
    });
}

void UI_Controller::LateUpdate() {
    // The conditions are tested afresh, since other Updates of the same frame may have opened a
    // box or started a block after this controller's own Update.
    if (UI_TouchBlock::isTouchBlocking() || !qx::Input::Of(scene()).backPressed()) return;
    // A box keeps the key: it waits for one of its buttons.
    if (UI_PopUp::iPopUpCnt() != 0) return;
    CloseTopOnBackKey(scene());
}

std::vector<BackKeyTarget> UI_Controller::OpenBackKeyTargets(qx::Scene& scene) {
    std::vector<BackKeyTarget> targets;
    qx::Links<CoreLinks>(scene).BackKeyTargets(targets);
    // What remains has a visible object and a function to call, so CloseTopOnBackKey uses both
    // without testing them.
    std::erase_if(targets, [](const BackKeyTarget& t) { return !t.drawn || !t.drawn->activeInHierarchy() || !t.close; });
    return targets;
}

bool UI_Controller::CloseTopOnBackKey(qx::Scene& scene) {
    std::vector<BackKeyTarget> targets = OpenBackKeyTargets(scene);
    if (targets.empty()) return false;
    // A popup that lives inside a screen's panel (the language picker in the settings) stands
    // over that screen whatever the panels' depths say; between two apart, the drawing order.
    auto inside = [](const qx::Object* o, const qx::Object* outer) {
        // The walk starts at the parent, so an object does not count as inside itself, and a null
        // object is inside nothing.
        for (const qx::Object* a = o ? o->parent() : nullptr; a; a = a->parent())
            if (a == outer) return true;
        return false;
    };
    // One pass keeps the best popup so far. Say a settings screen has draw key 20 and a picker
    // inside it has 10. If the screen comes first, the picker replaces it for being inside. If the
    // picker comes first, the screen is skipped, where its higher key would otherwise win. With
    // equal keys and no nesting, the earlier entry stays.
    const BackKeyTarget* top = &targets.front();
    for (const BackKeyTarget& t : targets) {
        if (inside(top->drawn, t.drawn)) continue;
        if (inside(t.drawn, top->drawn) || qx::DrawKeyFor(top->drawn) < qx::DrawKeyFor(t.drawn)) top = &t;
    }
    // One press closes one popup; those beneath wait for the next. The pointer leads into the
    // local list, which lives until the call is over.
    top->close();
    return true;
}

// ---- busy indicators ---------------------------------------------------------------------------

void UI_Controller::ShowProgressBar() {
    LogSystem("<Color=Yellow>[ UI ] ShowProgressBar </Color>\n");
    // The indicator is held by reference and tested at each use, here and in the methods below, so
    // without one a request leaves just its log line.
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Show();
}
void UI_Controller::ShowProgressBar(float DELAY) {
    LogSystem("<Color=Yellow>[ UI ] ShowProgressBar - DELAY : " + std::to_string(DELAY) + "</Color>\n");
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Show(DELAY);
}
void UI_Controller::ShowProgressBar(const std::string& TEXT) {
    LogSystem("<Color=Yellow>[ UI ] ShowProgressBar - TEXT : " + TEXT + "</Color>\n");
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Show(TEXT);
}
void UI_Controller::ShowProgressBar(float DELAY, const std::string& TEXT) {
    LogSystem("<Color=Yellow>[ UI ] ShowProgressBar - DELAY : " + std::to_string(DELAY) + " TEXT : " + TEXT +
              "</Color>\n");
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Show(DELAY, TEXT);
}
void UI_Controller::ShowProgressBar(const std::string& TEXT, UNIT::DELE_ACTION EVENT_DELEGATE) {
    LogSystem("<Color=Yellow>[ UI ] ShowProgressBar - TEXT : " + TEXT + " (cancel)</Color>\n");
    // The cancel action is handed on by move, so the indicator gets it and nothing is kept here.
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Show(TEXT, std::move(EVENT_DELEGATE), 0);
}
void UI_Controller::DismissProgressBar() {
    LogSystem("<Color=Yellow>[ UI ] DismissProgressBar </Color>\n");
    if (UI_Progressbar* p = uiProgressbar_Normal_.get()) p->Dismiss(1);
}
void UI_Controller::ShowProgressBar_Server(float DELAY) {
    // The server's indicator logs under its own switch, LOG_SERVER, so its lines can be on while
    // the other UI lines are off.
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("<Color=Red>[ UI ] Show - ProgressBar_Server - </Color>\n");
    UI_Progressbar* p = uiProgressbar_Server_.get();
    if (!p) return;
    // A positive DELAY goes to Show as it is, such as 15 from the development button. Zero or
    // less, which the overload without arguments passes, takes the other path with 0.5.
    if (DELAY > 0.0f) p->Show(DELAY);
    else p->ShowAfterDelay(0.5f);
}
void UI_Controller::DismissProgressBar_Server() {
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("<Color=Red>[ UI ] Dismiss - ProgressBar_Server - </Color>\n");
    if (UI_Progressbar* p = uiProgressbar_Server_.get()) p->Dismiss(1);
}

// ---- toast and touch block ------------------------------------------------------------------------

void UI_Controller::ShowToast(int POS_TYPE, const std::string& TEXT, float DELAY) {
    LogSystem("<Color=Yellow>[ UI ] ShowToast - TEXT : " + TEXT + "</Color>\n");
    if (UI_Toast* t = uiToast_.get()) t->ShowToast(POS_TYPE, TEXT, DELAY);
}

// This writes the log line and leaves a toast on the screen as it is.
void UI_Controller::DismissToast() { LogSystem("<Color=Yellow>[ UI ] DismissToast </Color>\n"); }

// While a block stands, Update and LateUpdate also ignore the back key, so a long block holds back
// the exit question too.
void UI_Controller::SetTouchBlock(float DELAY) {
    LogSystem("<Color=Yellow>[ UI ] SetTouchBlock - DELAY : " + std::to_string(DELAY) + "</Color>\n");
    if (UI_TouchBlock* b = uiTouchBlock_.get()) b->Show(DELAY);
}

void UI_Controller::DissmissTouchBlock() {
    LogSystem("<Color=Yellow>[ UI ] DissmissTouchBlock </Color>\n");
    if (UI_TouchBlock* b = uiTouchBlock_.get()) b->Dismiss();
}

// ---- the window -------------------------------------------------------------------------------------

bool UI_Controller::StoredFullscreen() { return PlayerPrefs::GetInt(kFullscreenKey, 0) == 1; }

// The choice is stored first, because ToggleFullscreen reads the store and not the window: with 0
// stored, a toggle asks for full screen and stores 1. MainSettingInit comes last, when the new
// value can already be read. Without a platform screen the choice is still kept.
void UI_Controller::SetFullscreen(bool on) {
    LogSystem(std::string("<Color=Yellow>[ UI ] Fullscreen : ") + (on ? "on" : "off") + "</Color>\n");
    PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
    if (auto& screen = qx::Platform::Of(scene()).screen) screen->RequestFullscreen(on);
    qx::Links<CoreLinks>(scene()).MainSettingInit();
}

// ---- pages ------------------------------------------------------------------------------------------

void UI_Controller::InitCrossMarketing(int KIND) {
    // KIND is only logged here; the page that opens follows iCrossMarketingType_, which
    // setCrossMarketingType sets.
    LogSystem("<Color=Yellow>[ UI ] InitCrossMarketing - KIND : " + std::to_string(KIND) + "</Color>\n");
}

void UI_Controller::OpenStorePage(const std::string& page) {
    qx::Platform& platform = qx::Platform::Ins();
    // Each platform other than Android takes the "ios" page. For "sibling" on Android the setting
    // read is "url.sibling.android".
    const bool android = platform.kind == qx::PlatformKind::Android;
    const std::string os = android ? "android" : "ios";
    // The fallback text is a temporary that lasts until this statement ends, which is long enough
    // because Page returns a string of its own.
    const std::string url = Page("url." + page + "." + os, ("https://quellix.game/" + page + "/" + os).c_str());
    if (platform.urls) platform.urls->Open(url);
}

// The page opens from the box's callback. The controller is looked up again there, since the one
// that asked may be gone by the time of the answer.
void UI_Controller::GotoCrossMarketingGame() {
    TD* td = TD::Ins();
    UI_PopUp::MakePopUp_OK_CANCEL(td->CROSS_MARKETING, td->CROSS_MARKETING_RECOMMENDATION, [] {
        if (UI_Controller* c = UI_Controller::Ins()) c->OpenCrossMarketingGame();
    });
}

void UI_Controller::OpenCrossMarketingGame() {
    // The starting value 3 has no case of its own and, like any other unlisted number, leads to
    // the sibling page.
    switch (iCrossMarketingType_) {
    case 1: OpenStorePage("developer"); break;
    case 2: OpenStorePage("velloran"); break;
    default: OpenStorePage("sibling"); break;
    }
}

void UI_Controller::GotoCrossMarketingGame_Velloran() {
    TD* td = TD::Ins();
    UI_PopUp::MakePopUp_OK_CANCEL(td->CROSS_MARKETING, td->CROSS_MARKETING_RECOMMENDATION, [] {
        if (UI_Controller* c = UI_Controller::Ins()) c->OpenCrossMarketingGame_Velloran();
    });
}

// This page is fixed and does not depend on iCrossMarketingType_.
void UI_Controller::OpenCrossMarketingGame_Velloran() { OpenStorePage("velloran"); }

void UI_Controller::ShowTermsOfService() {
    // Korean has its own setting and page, and all other languages share the global one, so the
    // two can be redirected separately.
    const bool kor = TD::LANGUAGE() == TD::LANGUAGE_TYPE::KOR;
    const std::string url = kor ? Page("url.terms.kor", "https://quellix.game/ko/terms")
                                : Page("url.terms.global", "https://quellix.game/terms");
    if (auto& urls = qx::Platform::Ins().urls) urls->Open(url);
}

void UI_Controller::ShowPrivacyPolicy() {
    const bool kor = TD::LANGUAGE() == TD::LANGUAGE_TYPE::KOR;
    const std::string url = kor ? Page("url.privacy.kor", "https://quellix.game/ko/privacy")
                                : Page("url.privacy.global", "https://quellix.game/privacy");
    if (auto& urls = qx::Platform::Ins().urls) urls->Open(url);
}

void UI_Controller::ShowRewardedAD_GetReward_TEST() {
    if (OS_Support::LOG_ADS) OS_Support::LogError("[ UI ] ShowRewardedAD_GetReward_TEST");
    HXADs* ads = HXADs::Ins();
    // The routine is started on the ads object and not on this controller.
    ads->StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::Reward_01));
}

UI_Controller* UI_Controller::Build(qx::Scene& scene, qx::Object* root) {
    qx::Object* controllerObject = uibuild::Node(scene, "UI_Controller", root);
    // If adding the component runs Awake at once, the root and widgets are still unset, so Awake
    // must not rely on them.
    UI_Controller* ui = controllerObject->AddComponent<UI_Controller>();
    ui->UI_ROOT_ = root;
    // The toast sits at the bottom unless told otherwise.
    ui->uiToast_ = UI_Toast::Build(scene, root);
    ui->uiProgressbar_Normal_ = UI_Progressbar::Build(scene, root, "UI_Progressbar_Normal", 300, true);
    ui->uiProgressbar_Server_ = UI_Progressbar::Build(scene, root, "UI_Progressbar_Server", 310, false);
    ui->uiTouchBlock_ = UI_TouchBlock::Build(scene, root);
    return ui;
}
