// One screen of long texts: every script renders and the longest texts fit their boxes.
#include <string>
#include <utility>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "tools/shots/shots.h"

namespace shots {

namespace {

using namespace qx;

// Each label hangs from `parent` at x 0, so the caller places it by `y` alone, and its box is
// given as `width` by `height` however long the text is. ShrinkContent makes an overlong text
// smaller instead of letting it run out of the box.
UILabel* AddLabel(Scene& scene, Object* parent, const std::string& text, int size, float y, int width, int height) {
    auto* label = scene.CreateObject("Label", parent)->AddComponent<UILabel>();
    label->setOverflow(TextOverflow::ShrinkContent);
    label->setSize(width, height);
    label->setFontSize(size);
    // Sample values in place of the placeholders, as a screen would fill them.
    std::string filled = text;
    // The search starts from the beginning after each replacement, so a repeated placeholder is
    // filled too: "{0}/{1}" becomes "3/150". The 3 given to replace is the placeholder's length. A
    // value must not contain its own placeholder, or the inner loop would not end.
    for (auto [ph, value] : {std::pair<const char*, const char*>{"{0}", "3"}, {"{1}", "150"}})
        for (size_t at; (at = filled.find(ph)) != std::string::npos;) filled.replace(at, 3, value);
    label->setText(filled);
    label->object()->setLocalPosition({0, y});
    label->depth = 5;
    label->color = Color::Bytes(70, 52, 40);
    return label;
}

}  // namespace

// Returns the number of failed shots: 0 when the visitor accepts the single picture, 1 when it
// does not.
int TextsScreen(TD::LANGUAGE_TYPE lang, const std::string& /*scratch*/, const Visitor& visit) {
    Scene scene;
    UIRoot* root = UIRoot::Create(scene);
    Object* panel = scene.CreateObject("Panel_Texts", root->object());
    panel->AddComponent<UIPanel>();
    auto* frame = scene.CreateObject("Frame", panel)->AddComponent<UISprite>("Atlas_UI", "panel_frame");
    frame->type = SpriteType::Sliced;
    frame->setSize(660, 1180);
    // The cream card the shop and the popups show these texts on; their colours are made for it.

    TD* td = TD::Ins();
    // The language is set before the first label, because a label here is given its text once,
    // when it is added, and would keep the words of the language before.
    td->ResetLanguage(lang);
    AddLabel(scene, panel, "[b]" + td->APP_NAME + " - " + td->CURRENT_LANGUAGE, 48, 520, 600, 70);
    AddLabel(scene, panel, td->MENU_SHOP_TREASURE_BOX_PRIMIUM_NAME + "  " + TD::GetPriceString(60), 36, 440, 600, 50);
    AddLabel(scene, panel, td->MENU_SHOP_TREASURE_BOX_PRIMIUM_INFO, 28, 370, 600, 80);
    AddLabel(scene, panel, td->GACHA_EPIC_GET_COUNT, 30, 300, 600, 44);
    AddLabel(scene, panel, td->MANUAL_CLOUD_SAVE_PLEASE, 28, 185, 600, 170);
    AddLabel(scene, panel, td->MESSAGE_NETWORK_501_GATEWAY_TIMEOUT, 26, 10, 600, 170);
    AddLabel(scene, panel, td->GAME_UPGRADE_SKILL_PET_CRITICAL_INFOMATION, 28, -130, 600, 80);
    AddLabel(scene, panel, td->USER_GEM_PIECE_NOT_ENOUGH + "  " + td->AD_REWARDED_LORD_FAILED_REWARD + " ★", 28, -220, 600,
             76);
    AddLabel(scene, panel, td->ITEM_STAR_BALL_TYPE_SPECIAL_OPTION, 26, -300, 600, 80);
    AddLabel(scene, panel, td->CHARACTER_HEAD_SKIN_OPTION, 26, -380, 600, 60);
    AddLabel(scene, panel,
             td->DAY + " " + td->HOUR + " " + td->MINUTE + " " + td->SECOND + "   " + td->POPUP_OK + " / " +
                 td->POPUP_CANCEL + " / " + td->NOT_AVAILABLE_PURCHASED,
             30, -460, 600, 44);
    AddLabel(scene, panel, td->TUTORIAL_PALSE, 26, -530, 600, 60);
    // The scene is stepped once after the last label is added and before the visitor gets it.
    scene.Step();
    return !visit(Shot{scene, "texts", false, Color::Bytes(24, 30, 48)});
}

}  // namespace shots
