// The language picker: six languages; choosing one switches the texts and relabels the lobby
// at once, with the popup left open on the new choice.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "texts/TD.h"

class PopUpMainLanguageSetting : public qx::Behaviour {
public:
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_ENGLISH = TD::LANGUAGE_TYPE::ENG;
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_KOREAN = TD::LANGUAGE_TYPE::KOR;
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_JAPANESE = TD::LANGUAGE_TYPE::JPN;
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_CHINESE = TD::LANGUAGE_TYPE::CHN;
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_TAIWANESE = TD::LANGUAGE_TYPE::TWN;
    static constexpr TD::LANGUAGE_TYPE LANGUAGE_GERMAN = TD::LANGUAGE_TYPE::GER;
    static constexpr TD::LANGUAGE_TYPE kLanguages[6] = {LANGUAGE_ENGLISH, LANGUAGE_KOREAN,   LANGUAGE_JAPANESE,
                                                        LANGUAGE_CHINESE, LANGUAGE_TAIWANESE, LANGUAGE_GERMAN};
    const std::string& NON_SELECT_SPRITE_NAME() const { return NON_SELECT_SPRITE_NAME_; }
    const std::string& SELECTE_SPRITE_NAME() const { return SELECTE_SPRITE_NAME_; }

    // English, Korean, Japanese, Chinese, Taiwanese, German.
    const std::array<qx::Ref<qx::UISprite>, 6>& Sprite_Language_BG() const { return Sprite_Language_BG_; }

    void Show();
    void Init();
    void SelectLanguage(TD::LANGUAGE_TYPE _lnagugeType);
    void Exit();
private:
    // The lobby's builder authors the tree it holds.
    friend struct LobbyScreen;
    std::string NON_SELECT_SPRITE_NAME_ = "main_icon_mix_box_grey";
    std::string SELECTE_SPRITE_NAME_ = "main_select_bar_green";
    qx::Ref<qx::UILabel> Label_Language_;
    std::array<qx::Ref<qx::UISprite>, 6> Sprite_Language_BG_;
};
