/*
 * Builds the ad-free card and passes its button press on to the ad-free popup. The card is
 * assembled while inactive; switching it on runs OnEnable, which plays a sound and fills the
 * labels that Build has bound by then.
 */
#include "lobby/SC_AD_Free.h"

#include "base/UIBuild.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpADFree.h"
#include "texts/TD.h"

SC_AD_Free* SC_AD_Free::Build(qx::Scene& scene, qx::Object* parent) {
    qx::Object* o = uibuild::Node(scene, "AD_FREE", parent);
    // Built switched off, so its showing (the click and the texts) comes once, with its labels.
    o->SetActive(false);
    auto* self = o->AddComponent<SC_AD_Free>();
    uibuild::Sprite(scene, "Sprite_BG", o, "card_adfree", {0, 0}, 600, 200, 10);
    uibuild::Sprite(scene, "Sprite_Icon", o, "icon_adfree", {-220, 0}, 120, 120, 11);
    self->Label_Ad_Free_Icon_Title = uibuild::Label(scene, "Label_Ad_Free_Icon_Title", o, "", {-220, -72}, 20, 12, 140);
    self->Label_Ad_Free_Title = uibuild::Label(scene, "Label_Ad_Free_Title", o, "", {60, 66}, 28, 12, 420);
    self->Label_Ad_Free_Info_Title = uibuild::Label(scene, "Label_Ad_Free_Info_Title", o, "", {60, 26}, 20, 12, 420);
    self->Label_Ad_Free_Info = uibuild::Label(scene, "Label_Ad_Free_Info", o, "", {60, -14}, 18, 12, 420);
    // The button action holds a reference it can test, so a press after the card is destroyed does
    // nothing.
    qx::Ref<SC_AD_Free> ref(self);
    lobby::MakeButton(scene, "Button_Shortcut", o, "btn_orange", {150, -60}, 220, 60, 12,
                      [ref] {
                          if (SC_AD_Free* s = ref.get()) s->Show();
                      },
                      &self->Label_Ad_Free_Button_Shortcut, 22);
    // Must follow the label bindings, because OnEnable writes to them. Fitting comes after it,
    // once the texts are in place.
    o->SetActive(true);
    lobby::FitLabels(o);
    return self;
}

// Runs on each showing, so the texts are read from TD again every time.
void SC_AD_Free::OnEnable() {
    TD* td = TD::Ins();
    lobby::Sound("UI/Sound_Button_KF - UI Click - 9", 0.2f, 1.5f);
    lobby::SetText(Label_Ad_Free_Title, "[b]" + td->AD_FREE_ITEM_ACTIONPOINT_TITLE);
    lobby::SetText(Label_Ad_Free_Info_Title, td->AD_FREE_ITEM_ACTIONPOINT_TITLE);
    lobby::SetText(Label_Ad_Free_Info, td->AD_FREE_ITEM_ACTIONPOINT_INFO);
    lobby::SetText(Label_Ad_Free_Icon_Title, "[b]" + td->AD_FREE_ITEM);
    lobby::SetText(Label_Ad_Free_Button_Shortcut, "[b]" + td->AD_FREE_ITEM_SHORTCUT);
}

// Does nothing when the scene has no ad-free popup.
void SC_AD_Free::Show() {
    if (PopUpADFree* p = PopUpADFree::Ins()) p->Show();
}
