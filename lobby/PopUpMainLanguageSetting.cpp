/*
 * Fills the language popup and pushes the current language's texts into the lobby. Opening the
 * popup and picking a language both go through Init, so the marks and the lobby labels are redrawn
 * together.
 */
#include "lobby/PopUpMainLanguageSetting.h"

#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"

void PopUpMainLanguageSetting::Show() {
    object()->SetActive(true);
    Init();
}

void PopUpMainLanguageSetting::Init() {
    TD* td = TD::Ins();
    if (td)
        if (auto* l = Label_Language_.get()) l->setText(td->OPTION_LANGUAGE);
    // The index i picks both the language and its sprite, so both arrays must keep one order:
    // German is 5 in each.
    for (int i = 0; i < 6; ++i)
        if (auto* s = Sprite_Language_BG_[i].get())
            s->setSpriteName(TD::LANGUAGE() == kLanguages[i] ? SELECTE_SPRITE_NAME_ : NON_SELECT_SPRITE_NAME_);
    // Every lobby text that the language carries, in the order the lobby relabels.
    UIManagerMainSetting* setting = UIManagerMainSetting::Ins();
    if (setting) setting->UIManagerMainSetting_LC();
    UIManagerMain* hub = UIManagerMain::Ins();
    if (hub) hub->RelabelPanels();
    if (UIManagerMainQuest* quest = UIManagerMainQuest::Ins()) quest->Init();
    if (UIManagerMainPlanet* planet = UIManagerMainPlanet::Ins()) planet->Init();
    if (setting) setting->Init();
    if (hub) hub->LC();
}

void PopUpMainLanguageSetting::SelectLanguage(TD::LANGUAGE_TYPE type) {
    // The switch comes before Init, which reads TD::LANGUAGE() to mark the choice.
    if (TD* td = TD::Ins()) td->ResetLanguage(type, false);
    Init();
}

void PopUpMainLanguageSetting::Exit() { object()->SetActive(false); }
