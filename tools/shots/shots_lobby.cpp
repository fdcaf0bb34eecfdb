// The lobby's screens: the title and hub (LobbyShots), the shop, box openings and season pass
// (LobbyScreens).
#include <filesystem>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/ui/widget.h"
#include "lobby/LobbyPanels.h"
#include "lobby/LobbyScreen.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"
#include "lobby/UIManagerMainShop.h"
#include "lobby/UIManagerTitle.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileFormat.h"
#include "server/HXServerAction.h"
#include "tables/DB_ItemRewards.h"
#include "tools/shots/shots.h"

namespace shots {

namespace {

using namespace qx;

// The game as the app starts it: the standing scene, the lobby and the title, on a store of
// its own in `folder`, in the language `lang`.
struct Game {
    std::string dir;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::shared_ptr<PrefDatabase> db;
    LobbyScreen lobby;
    UIManagerTitle* title = nullptr;

    Game(std::string folder, TD::LANGUAGE_TYPE lang) : dir(std::move(folder)) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        Platform p = Platform::Fakes(dir);
        Platform::Install(*scene, p);
        db = PlayerPrefs::Open(*scene, dir, "lobby-shots-key");
        ProfileFormat::Apply(*db);
        CoreScene::BuildStanding(*scene);
        // Every screen, the title first, is built in the picture's language.
        TD::Ins()->ResetLanguage(lang);
        Random cosmetic(3);
        lobby = LobbyScreen::Build(*scene, &cosmetic);
        title = UIManagerTitle::Build(*scene);
    }
    ~Game() {
        scene.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step();
    }
};

void Frames(Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Step();
}

}  // namespace

int LobbyShots(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit) {
    Settings::Current().Load(Resources::ContentDir() + "/config/settings.json", "");
    HXServerAction::SetServerBaseUrl("");
    Game g(scratch, lang);
    int failures = 0;
    auto shoot = [&](const char* name) { failures += !visit(Shot{*g.scene, name}); };
    // The title as a returning player sees it before a tap: with the star emblem (a machine's
    // very first start leaves it out), the "touch" line at the top of its pulse.
    PlayerPrefs::SetInt(UIManagerTitle::kStartCountKey, 2);
    g.title->isLoginStart = true;
    g.Frames(126);
    shoot("title");

    // A player some way into the game, signed in, the profile loaded. The ids are as long as
    // real ones: a device id of 32 hex digits and a game-service id of 21 characters.
    OS_Support::identity().UID = "3f9c2a71d0b84e6a9c51e07b42d8f1a6";
    OS_Support::identity().UID_GPGS = "g08141592653589793238";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    p->Init_Start();
    g.Frames(60);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    p->setOpenChapter(3);
    p->setSelectedChapter(2);
    p->setTutorialRewardCount(19);
    p->setCoin(12850);
    p->setGem(420);
    p->setUserLevel(7);
    p->setChapterStageCleared(27);
    p->setBattlePassTimeRemaining(4102444800LL);
    g.scene->Destroy(g.title->object());
    g.lobby.hub->FirstShow();
    g.lobby.quest->Init();
    g.lobby.planet->Init();
    // The day's check-in stands over the lobby on landing; closed, the lobby shows.
    if (PopupDailyAttendance* attendance = PopupDailyAttendance::Ins()) {
        attendance->Show();
        g.Frames(10);
        shoot("attendance");
        // A day's claim lists what it gave over the check-in (the list only: the profile is
        // left as the later screens show it).
        if (PopUpAcheiveItem* list = PopUpAcheiveItem::Ins()) {
            {
                const UI_PopUp::ActingIn claim(attendance->object());
                list->ShowPopUp(DB_ItemRewards::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST()[0], {}, true, false, false);
            }
            g.Frames(90);
            shoot("attendance_rewards");
            list->Exit();
            g.Frames(2);
        }
        attendance->Exit();
    }
    // The newbie chest a new player finds on the map after a run, still shut.
    if (PopUpTutorialBaseItem* chest = PopUpTutorialBaseItem::Ins()) {
        p->setTutorialRewardCount(10);
        chest->Show();
        g.Frames(30);
        shoot("newbie_chest");
        chest->Exit();
        p->setTutorialRewardCount(19);
        g.Frames(2);
    }
    g.lobby.hub->PressTabButton_Skill();
    g.lobby.hub->PressTabButton_Planet();
    g.Frames(30);
    shoot("lobby");

    // The character and talent tabs as the hub hosts them.
    g.lobby.hub->PressTabButton_Character();
    g.Frames(10);
    shoot("character_tab");
    g.lobby.hub->PressTabButton_Skill();
    g.Frames(10);
    shoot("talent_tab");
    g.lobby.hub->PressTabButton_Planet();
    g.Frames(10);

    g.lobby.hub->PressTabButton_Planet_Select();
    g.lobby.planet->Step(1);
    g.Frames(10);
    shoot("chapter_map");

    g.lobby.hub->PressTabButton_Planet_Chapter_Stage_Quest_Select();
    g.Frames(10);
    shoot("quests");
    g.lobby.actionPoint->Show();
    g.Frames(10);
    shoot("refill");
    // An ad's refill asked for while the points are full says so in a toast.
    p->setActionPoint(HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX);
    g.lobby.actionPoint->ActionPointBuy(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_ADS);
    g.Frames(10);
    shoot("refill_full");
    g.lobby.actionPoint->Exit();
    g.Frames(300);  // the toast fades

    // The server's longest box: an unknown network error with the transport's own words.
    TD* td = TD::Ins();
    if (UI_PopUp* box = UI_PopUp::MakePopUp_OK(
            td->SERVER, td->MESSAGE_NETWORK_UNKNOWN_ERROR +
                            "Couldn't connect to server: Failed to connect to 127.0.0.1 port 8080 after 0 ms: "
                            "Connection refused")) {
        g.Frames(10);
        shoot("server_box");
        box->CLICK_OK();
        g.Frames(2);
    }
    // PLAY with a run left off: the question to continue it, start anew or stay.
    if (SC_PopupMessage* dialog = SC_PopupMessage::Ins()) {
        dialog->ShowPopup(td->CONTINUE, td->GAME_CONTINUE_GAME, SC_PopupMessage::PopupMessageType::OK_CANCLE_NEWGAME,
                          [] {}, [] {}, [] {});
        g.Frames(10);
        shoot("continue");
        dialog->Press_Cancle();
        g.Frames(2);
    }

    g.lobby.hub->PressTabButton_Setting();
    g.Frames(10);
    shoot("settings");
    g.lobby.setting->Language_Setting();
    g.Frames(10);
    shoot("language");
    return failures;
}

namespace {

// The shop, the box-opening panel and the season pass built as the hub builds them, on a core
// scene signed in and connected; `stage` then brings the screen up.
bool ShopShot(TD::LANGUAGE_TYPE lang, const std::string& scratch, const std::string& screen,
              const std::function<void(Scene&)>& stage, const Visitor& visit) {
    Settings::Current() = Settings();
    Settings::Current().Load(Resources::ContentDir() + "/config/settings.json", "");
    HXConfig::ResetToDefaults();
    Scene scene;
    Platform p = Platform::Fakes(scratch);
    p.wallClock = std::make_shared<FakeWallClock>(1.7e9, 0);
    Platform::Install(scene, p);
    OS_Support::identity().UID = "screens";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    TD::Ins()->ResetLanguage(lang);
    CoreScene::Build(scene);
    HXServerAction* s = HXServerAction::Ins();
    s->MarkLoginPassed();
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    UIRoot* root = UIRoot::Of(scene) ? UIRoot::Of(scene) : UIRoot::Create(scene);
    Object* shopPanel = scene.CreateObject("Panel_Shop", root->object());
    Object* gachaPanel = scene.CreateObject("Panel_Gacha", root->object());
    Object* passPanel = scene.CreateObject("Panel_BattlePass", root->object());
    lobby::ShopPanel().Build(scene, shopPanel);
    lobby::BoxOpeningPanel().Build(scene, gachaPanel);
    lobby::SeasonPassPanel().Build(scene, passPanel);
    stage(scene);
    return visit(Shot{scene, screen, false, Color::Bytes(20, 26, 44)});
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
    lobby::ShopPanel().Show();
    shop.gachaType = ten ? DB_Item::ITEM_TYPE_PRIMIUM_10_GACHA_GEM : DB_Item::ITEM_TYPE_PRIMIUM_GACHA_GEM;
    shop.targetConsumeItem = AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, ten ? 2600 : 300);
    shop.object()->parent()->SetActive(false);  // the hub hides the shop while a box opens
    shop.ShopStargeGemGacha();
    Frames(s, frames);
}

}  // namespace

int LobbyScreens(TD::LANGUAGE_TYPE lang, const std::string& scratch, const Visitor& visit) {
    int failures = 0;
    failures += !ShopShot(
        lang, scratch, "shop",
        [](Scene& s) {
            Player();
            lobby::ShopPanel().Show();
            UIManagerMainShop::Ins()->Main_Dia_Press();
            Frames(s, 3);
        },
        visit);
    failures += !ShopShot(lang, scratch, "box_opening", [](Scene& s) { OpenBoxes(s, true, 60 * 7); }, visit);
    // The top of the shop, its offer cards, as the hub shows it again after a ten-box opening.
    failures += !ShopShot(
        lang, scratch, "shop_after_opening",
        [](Scene& s) {
            OpenBoxes(s, true, 60 * 7);
            UIManagerMainShop& shop = *UIManagerMainShop::Ins();
            if (PopUpMainShopGacha* gacha = shop.popUpMainShopGacha.get()) gacha->object()->SetActive(false);
            shop.object()->parent()->SetActive(true);
            lobby::ShopPanel().Show();
            Frames(s, 3);
        },
        visit);
    failures += !ShopShot(
        lang, scratch, "season_pass",
        [](Scene& s) {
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
            lobby::SeasonPassPanel().Show();
            Frames(s, 3);
        },
        visit);
    // Last: they spend the gems the screens before show.
    // Mid-way: the lid flung off, the light of the best grade and its sparks coming out.
    failures += !ShopShot(lang, scratch, "box_opening_burst", [](Scene& s) { OpenBoxes(s, true, 60 + 12); }, visit);
    // One box at its reveal: the item rising out of the open box before the rays.
    failures += !ShopShot(lang, scratch, "box_opening_reveal", [](Scene& s) { OpenBoxes(s, false, 60 * 3 + 10); }, visit);
    return failures;
}

}  // namespace shots
