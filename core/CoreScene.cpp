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

CoreScene CoreScene::Build(qx::Scene& scene) {
    CoreScene out;
    UI_PopUp::RegisterTemplate();
    qx::UIRoot* uiRoot = qx::UIRoot::Of(scene) ? qx::UIRoot::Of(scene) : qx::UIRoot::Create(scene);
    qx::Object* root = uiRoot->object();
    // The profile first: the sound managers and the global object read and hook into it.

    UI_Controller* ui = UI_Controller::Build(scene, root);
    UI_TouchEffect::Build(scene, root);
    out.errorToast = SC_ErrorMessage::Build(scene, root);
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
