// Draws one screen of long texts headless in each of the six languages and writes
// docs/texts/texts_<LANG>.png, to check by eye that every script renders and the texts fit.
// Usage: qx_tool_texts_screenshot [output folder]
#include <cstdio>
#include <string>

#include "base/PlayerPrefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_renderer.h"
#include "texts/TD.h"

namespace {

using namespace qx;

UILabel* AddLabel(Scene& scene, Object* parent, const std::string& text, int size, float y, int width, int height) {
    auto* label = scene.CreateObject("Label", parent)->AddComponent<UILabel>();
    label->setOverflow(TextOverflow::ShrinkContent);
    label->setSize(width, height);
    label->setFontSize(size);
    // Sample values in place of the placeholders, as a screen would fill them.
    std::string filled = text;
    for (auto [ph, value] : {std::pair<const char*, const char*>{"{0}", "3"}, {"{1}", "150"}})
        for (size_t at; (at = filled.find(ph)) != std::string::npos;) filled.replace(at, 3, value);
    label->setText(filled);
    label->object()->setLocalPosition({0, y});
    label->depth = 5;
    return label;
}

bool Shoot(TD::LANGUAGE_TYPE lang, const std::string& path) {
    Scene scene;
    UIRoot* root = UIRoot::Create(scene);
    Object* panel = scene.CreateObject("Panel_Texts", root->object());
    panel->AddComponent<UIPanel>();
    auto* frame = scene.CreateObject("Frame", panel)->AddComponent<UISprite>("Atlas_UI", "panel_frame");
    frame->type = SpriteType::Sliced;
    frame->setSize(660, 1180);
    frame->color = Color::Bytes(70, 80, 120);

    TD* td = TD::Ins();
    td->ResetLanguage(lang);
    AddLabel(scene, panel, "[b]" + td->APP_NAME + " - " + td->CURRENT_LANGUAGE, 48, 520, 600, 70);
    AddLabel(scene, panel, td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME + "  " + TD::GetPriceString(60), 36, 440, 600, 50);
    AddLabel(scene, panel, td->MENU_SHOP_TREASURE_BOX_PRIMIUM_INFO, 28, 370, 600, 80);
    AddLabel(scene, panel, td->GACHA_EPIC_GET_COUNT, 30, 300, 600, 44);
    AddLabel(scene, panel, td->MANUAL_CLOUD_SAVE_PLEASE, 28, 185, 600, 170);
    AddLabel(scene, panel, td->MESSAGE_NETWORK_501_GATEWAY_TIMEOUT, 26, 10, 600, 170);
    AddLabel(scene, panel, td->GAME_UPGRADE_SKILL_PET_CRITICAL_INFOMATION, 28, -130, 600, 80);
    AddLabel(scene, panel, td->USER_GEM_PIECE_NOT_ENOUGH + "  " + td->AD_REWARDED_LORD_FAILED_REWARD + " ★", 28, -220, 600,
             44);
    AddLabel(scene, panel, td->ITEM_STAR_BALL_TYPE_SPECIAL_OPTION, 26, -300, 600, 80);
    AddLabel(scene, panel, td->CHARACTER_HEAD_SKIN_OPTION, 26, -380, 600, 60);
    AddLabel(scene, panel,
             td->DAY + " " + td->HOUR + " " + td->MINUTE + " " + td->SECOND + "   " + td->POPUP_OK + " / " +
                 td->POPUP_CANCEL + " / " + td->NOT_AVAILABLE_PURCHASED,
             30, -460, 600, 44);
    AddLabel(scene, panel, td->TUTORIAL_PALSE, 26, -530, 600, 60);
    scene.Step();

    auto r = Renderer::CreateOffscreen();
    if (!r) return false;
    r->Clear(Color::Bytes(24, 30, 48));
    UIRenderer::Draw(scene, *r);
    return r->SavePng(path);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "docs/texts";
    using L = TD::LANGUAGE_TYPE;
    int failures = 0;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        std::string path = dir + "/texts_" + TD::LanguageTypeName(lang) + ".png";
        bool ok = Shoot(lang, path);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failures += !ok;
    }
    return failures == 0 ? 0 : 1;
}
