/*
 * Builds a hidden popup once per scene, then only refills and toggles it. Build creates the
 * widgets under the UI root and registers the component as the scene's service, which is how Ins
 * finds it again. The title and text labels start empty, so Init has to run before Show. Both
 * buttons end in Exit, which deactivates the object without destroying it, so the same popup can
 * be filled and shown again.
 */
#include "server/PopUpNotice.h"

#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "engine/platform/platform.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "texts/TD.h"

PopUpNotice* PopUpNotice::Ins() { return qx::FindOrMakeService<PopUpNotice>([](qx::Scene& s) { return Build(s); }); }

PopUpNotice* PopUpNotice::Build(qx::Scene& scene) {
    qx::UIRoot* root = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpNotice", root->object(), 260);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpNotice>();

    // A dim that swallows touches behind the card, then the card itself.
    auto* dim = uibuild::Sprite(scene, "Dim", o, "bg_dim", {0, 0}, 720, 1280, 0);
    dim->object()->AddComponent<qx::UIHitArea>(qx::Vec2{720, 1280})->fullScreen = true;
    uibuild::Sprite(scene, "Frame", o, "panel_frame", {0, 0}, 620, 640, 1);
    uibuild::Sprite(scene, "Header", o, "panel_header", {0, 280}, 620, 90, 2);
    self->Label_Title_ = uibuild::Label(scene, "Label_Title", o, "", {0, 280}, 38, 3);
    self->Label_Text_ = uibuild::Label(scene, "Label_Text", o, "", {0, 40}, 28, 3, 540);

    // Button hands back its caption label through the last argument; the two pointers are kept
    // below so that Init can set the captions.
    qx::UILabel* ok = nullptr;
    qx::UILabel* cafe = nullptr;
    auto* okButton = uibuild::Button(scene, "Button_OK", o, "btn_green", {-150, -240}, 250, 90, 4,
                                     [self] { self->Exit(); }, &ok);
    okButton->object()->AddComponent<qx::UIHitArea>(qx::Vec2{250, 90});
    auto* cafeButton = uibuild::Button(scene, "Button_Goto_Cafe", o, "btn_blue", {150, -240}, 250, 90, 4,
                                       [self] { self->PressButton(); }, &cafe);
    cafeButton->object()->AddComponent<qx::UIHitArea>(qx::Vec2{250, 90});
    self->Label_Button_OK_ = ok;
    self->Label_Button_Goto_Cafe_ = cafe;

    o->SetActive(false);
    // Replaces whatever is registered, whereas Awake registers only into an empty slot.
    scene.setService(self);
    return self;
}

void PopUpNotice::Awake() {
    if (!scene().service<PopUpNotice>()) scene().setService(this);
}

void PopUpNotice::OnDestroy() { scene().clearService(this); }

void PopUpNotice::Init(const std::optional<std::string>& TEXT) {
    TD* td = TD::Ins();
    const std::string text = TEXT && !TEXT->empty() ? *TEXT : td->EARLY_ACCESS_NOTICE;
    // Each label is tested on its own, so one that is gone is skipped and the others still get
    // their text. The captions come from TD at every call, not once in Build.
    if (auto* l = Label_Title_.get()) l->setText(td->EARLY_ACCESS_NOTICE_TITLE);
    if (auto* l = Label_Text_.get()) l->setText(text);
    if (auto* l = Label_Button_OK_.get()) l->setText(td->OK);
    if (auto* l = Label_Button_Goto_Cafe_.get()) l->setText(td->GO_TO_CAFE);
    if (OS_Support::LOG_SERVER) OS_Support::LogError("[ Notice ] TEXT : " + text);
}

void PopUpNotice::Show() { object()->SetActive(true); }

void PopUpNotice::Exit() { object()->SetActive(false); }

void PopUpNotice::PressButton() {
    qx::Platform::Ins().urls->Open(OS_Support::URL_CAFE());
    Exit();
}
