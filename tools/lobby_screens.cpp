// Draws the shop tab, a ten-box opening (mid-way and done) and the season pass headless and writes them as PNGs
// (docs/lobby/<screen>_<LANG>.png), in English and Korean, for the README and a check by eye.
// Usage: qx_tool_lobby_screens [output folder]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "core/SCGlobal.h"
#include "engine/links.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget.h"
#include "lobby/LobbyHooks.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/UIManagerMainShop.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {

using namespace qx;

bool Shoot(TD::LANGUAGE_TYPE lang, const std::string& dir, const std::string& screen,
           const std::function<void(Scene&)>& stage) {
    Settings::Current() = Settings();
    Settings::Current().Load(Resources::ContentDir() + "/config/settings.json", "");
    HXConfig::ResetToDefaults();
    Scene scene;
    Platform p = Platform::Fakes((std::filesystem::temp_directory_path() / "qx-lobby-screens").string());
    p.wallClock = std::make_shared<FakeWallClock>(1.7e9, 0);
    Platform::Install(scene, p);
    OS_Support::identity().UID = "screens";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    TD::Ins()->ResetLanguage(lang);
    CoreScene::Build(scene);
    HXServerAction* s = HXServerAction::Ins();
    s->STATE_TRY_TO_ACCESS_SERVER = s->IS_START_CHECKER_SUCCESS = true;
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    UIRoot* root = UIRoot::Of(scene) ? UIRoot::Of(scene) : UIRoot::Create(scene);
    LobbyHooks& h = Links<LobbyHooks>(scene);
    Object* shopPanel = scene.CreateObject("Panel_Shop", root->object());
    Object* gachaPanel = scene.CreateObject("Panel_Gacha", root->object());
    Object* passPanel = scene.CreateObject("Panel_BattlePass", root->object());
    h.UIManagerMainShop_Build(scene, shopPanel);
    h.UIManagerMainShop_BuildGachaPanel(scene, gachaPanel);
    h.UIManagerMainBattlePass_Build(scene, passPanel);
    // Panels the hub would hide while another shows.
    h.UIManagerMain_PressButtoninShopGacha = [shopPanel](Scene&) { shopPanel->SetActive(false); };
    stage(scene);
    auto r = Renderer::CreateOffscreen();
    if (!r) return false;
    r->Clear(Color::Bytes(20, 26, 44));
    UIRenderer::Draw(scene, *r);
    const std::string path = dir + "/" + screen + "_" + TD::LanguageTypeName(lang) + ".png";
    const bool ok = r->SavePng(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

void Frames(Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Step();
}

void Player() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    p.setGem(3200);
    p.setSilverKey(2);
    p.setGoldKey(0);
    p.setGemPiece(37);
    p.setUserRandomScrollPiece(120);
    p.setSilverKeyPiece(80);
    p.setTutorialRewardCount(20);
    p.setUserLevel(5);
    p.GACHA_PREMIUM_OPEN_COUNT(6);
    p.GACHA_RANDOM_SEED_NORMAL(20231);
    p.setGachaNormalFreeTimer(5 * 3600 + 12 * 60);
}

// Opens premium boxes for gems (ten, or one) and plays the opening for `frames` frames.
void OpenBoxes(Scene& s, bool ten, int frames) {
    Player();
    UIManagerMainShop& shop = *UIManagerMainShop::Ins();
    Links<LobbyHooks>(s).UIManagerMainShop_Init(s);
    shop.gachaType = ten ? DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM : DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM;
    shop.targetConsumeItem = AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, ten ? 2600 : 300);
    shop.ShopStargeGemGacha();
    Frames(s, frames);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "docs/lobby";
    std::filesystem::create_directories(dir);
    using L = TD::LANGUAGE_TYPE;
    int failures = 0;
    for (L lang : {L::ENG, L::KOR}) {
        failures += !Shoot(lang, dir, "shop", [](Scene& s) {
            Player();
            Links<LobbyHooks>(s).UIManagerMainShop_Init(s);
            UIManagerMainShop::Ins()->Main_Dia_Press();
            Frames(s, 3);
        });
        failures += !Shoot(lang, dir, "box_opening", [](Scene& s) { OpenBoxes(s, true, 60 * 7); });
        failures += !Shoot(lang, dir, "season_pass", [](Scene& s) {
            Player();
            EncryptedPlayerPrefs::SetInt("BATTLE_PASS_REWARD_LENGTH", 30);
            const char* free[] = {"GOL:500", "DIA:30", "KYS:1", "SCW:5", "GOL:1000"};
            const char* paid[] = {"DIA:100", "KYG:1", "RDW:2", "DIA:150", "RDG:3"};
            for (int i = 0; i < 30; ++i) {
                EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_NORMAL_REWARD", i), free[i % 5]);
                EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_PAID_REWARD", i), paid[i % 5]);
            }
            DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
            p.setBattlePassTimeRemaining(SCGlobal::Ins()->getTimeNowSec() + 12 * 86400 + 5 * 3600);
            p.setBattlePassKillCount(1000);
            p.setBattlePassFreeGetRewardedLevel(2);
            Links<LobbyHooks>(s).UIManagerMainBattlePass_Init(s);
            Frames(s, 3);
        });
        // Last: they spend the gems the screens before show.
        // Mid-way: the lid flung off, the light of the best grade and its sparks coming out.
        failures += !Shoot(lang, dir, "box_opening_burst", [](Scene& s) { OpenBoxes(s, true, 60 + 12); });
        // One box at its reveal: the item rising out of the open box before the rays.
        failures += !Shoot(lang, dir, "box_opening_reveal", [](Scene& s) { OpenBoxes(s, false, 60 * 3 + 10); });
    }
    return failures == 0 ? 0 : 1;
}
