#include "core/CoreScene.h"

#include "core/GControl.h"
#include "base/HXConfig.h"
#include "core/HXManagerBGM.h"
#include "core/HXManagerLayer.h"
#include "core/HXManagerSound.h"
#include "core/PopUpSoundController.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/SC_EffectController.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/render/atlas.h"
#include "engine/render/text_layout.h"
#include "engine/ui/events.h"
#include "engine/ui/grid.h"
#include "engine/ui/progress.h"
#include "profile/DB_PlayerGameData.h"

using namespace uibuild;

namespace {

UI_Progressbar* BuildProgressbar(qx::Scene& scene, qx::Object* root, const char* name, int depth, bool withCancel) {
    qx::UIPanel* panel = Panel(scene, name, root, depth);
    qx::Object* o = panel->object();
    auto* bar = o->AddComponent<UI_Progressbar>();
    qx::UISprite* bg = Sprite(scene, "Sprite_BG", o, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.7f});
    bg->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;  // busy: the screen waits
    bar->Sprite_BG = bg;
    bar->Rotation_Circle = Sprite(scene, "Rotation_Circle", o, "ring", {0, 40}, 96, 96, 2)->object();
    qx::UILabel* text = Label(scene, "Label_Progressbar_Text", o, "", {0, -60}, 28, 2, 560);
    bar->Label_Progressbar_Text = text;
    if (withCancel) {
        qx::UILabel* cancelLabel = nullptr;
        qx::UIEventListener* cancel = Button(scene, "Button_Cancel", o, "btn_gray", {0, -170}, 220, 80, 3,
                                      [bar] { bar->PushProgressbarButton(); }, &cancelLabel);
        cancel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{220, 80});
        bar->Button_Cancel = cancel->object();
        bar->Label_Button_Cancel_Text = cancelLabel;
        qx::UILabel* version = Label(scene, "Label_GameVersion", o, "", {0, -580}, 22, 2);
        bar->Label_GameVersion = version;
        version->object()->SetActive(false);
    }
    o->SetActive(false);
    return bar;
}

}  // namespace

CoreScene CoreScene::Build(qx::Scene& scene) {
    CoreScene out;
    UI_PopUp::RegisterTemplate();
    qx::UIRoot* uiRoot = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::Object* root = uiRoot->object();
    // The profile first: the sound managers and the global object read and hook into it.

    qx::Object* controllerObject = Node(scene, "UI_Controller", root);
    UI_Controller* ui = controllerObject->AddComponent<UI_Controller>();
    ui->UI_ROOT = root;

    // The toast: a dark card with a shadow, at the bottom unless told otherwise.
    {
        qx::UIPanel* panel = Panel(scene, "UI_Toast", root, 210);
        auto* toast = panel->object()->AddComponent<UI_Toast>();
        toast->BG_Shadow = Sprite(scene, "BG_Shadow", panel->object(), "panel_slot", {4, -4}, 560, 84, 0);
        toast->BG = Sprite(scene, "BG", panel->object(), "panel_slot", {0, 0}, 560, 84, 1);
        toast->Label = Label(scene, "Label", panel->object(), "", {0, 0}, 28, 2, 520);
        toast->Label->color = qx::Color::White();
        ui->uiToast = toast;
        panel->object()->SetActive(false);
    }
    ui->uiProgressbar_Normal = BuildProgressbar(scene, root, "UI_Progressbar_Normal", 300, true);
    ui->uiProgressbar_Server = BuildProgressbar(scene, root, "UI_Progressbar_Server", 310, false);
    {
        qx::UIPanel* panel = Panel(scene, "UI_TouchBlock", root, 400);
        panel->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
        ui->uiTouchBlock = panel->object()->AddComponent<UI_TouchBlock>();
        panel->object()->SetActive(false);
    }
    {
        qx::UIPanel* panel = Panel(scene, "UI_TouchEffect", root, 500);
        auto* effect = panel->object()->AddComponent<UI_TouchEffect>();
        qx::UISprite* spark = Sprite(scene, "TouchSpark", panel->object(), "ring", {0, 0}, 60, 60, 0);
        auto* anim = spark->object()->AddComponent<SA_SpriteAnimation>();
        anim->timeScaleType = SA_SpriteAnimation::AnimationTimeScaleType::UnScale;
        anim->bLoop = false;
        anim->fSameDelayTimeA = 0.04f;
        anim->arSpriteAnimationData = {{"ring", 0}, {"circle", 0}, {"star", 0}};
        anim->SpriteTarget = spark;
        effect->saSpriteAnimation_TouchEffect = anim;
        spark->object()->SetActive(false);
    }
    {
        qx::UIPanel* panel = Panel(scene, "SC_ErrorMessage", root, 200);
        auto* toast = panel->object()->AddComponent<SC_ErrorMessage>();
        toast->Panel_ErroMessage = panel;
        toast->BG = Sprite(scene, "BG", panel->object(), "panel_header", {0, 0}, 600, 90, 0, {0.1f, 0.1f, 0.15f, 0.9f});
        toast->Label_ErroMessage = Label(scene, "Label_ErroMessage", panel->object(), "", {0, 0}, 28, 1, 560);
        panel->object()->SetActive(false);
        out.errorToast = toast;
    }
    out.dialog = SC_PopupMessage::Build(scene, root);
    out.soundPopup = PopUpSoundController::Build(scene, root);

    qx::Object* globalObject = scene.CreateObject("SCGlobal");
    globalObject->setPlayDigest(true);  // the play panels: bullets, effects, traps and damage on the field
    globalObject->SetActive(false);  // references first, then creation registers it
    SCGlobal* global = globalObject->AddComponent<SCGlobal>();
    global->BindScene(scene, out.dialog);
    globalObject->SetActive(true);
    // The effect spawner and its pools live under the play-effect panel.
    SC_EffectController::BuildInScene(scene, global->playEffectPanel());

    HXManagerSound::Ins();
    HXManagerBGM::Ins();
    out.ui = ui;
    out.global = global;
    return out;
}

CoreScene CoreScene::BuildStanding(qx::Scene& scene) {
    qx::Object* services = scene.CreateObject("Services");
    services->AddComponent<HXConfig>();
    services->AddComponent<HXManagerLayer>();
    scene.CreateObject("HXSystem")->AddComponent<HXSystem>();
    GControl::Ins();
    OS_Support::Ins();
    // The read-only caches a first popup would otherwise fill mid-play: the UI atlases' tables.
    qx::Atlas::Load("Atlas_UI");
    qx::Atlas::Load("Atlas_UI_02");
    return Build(scene);
}

void CoreScene::WarmTextFaces() {
    const qx::TextFonts fonts;  // the faces every language's text is drawn from
    qx::FontLibrary& lib = qx::FontLibrary::Get();
    lib.Warm({fonts.fallback, fonts.fallbackBold});
    // The sizes the run's popups set (the skill cards, their titles and tips).
    lib.Warm({fonts.regular, fonts.bold}, {22, 24, 28, 30, 40});
}
