// The lobby hub: the two screen roots (the lobby and the play screen), the panels switched by
// a panel code, the bottom tab bar with the shop's lock, the tutorial arrow that leads a new
// player from button to button, the rating prompt and the tutorial-reward texts, the top bar of
// player values with the action-point recovery, and the start of every run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"
#include "lobby/LobbyPanel.h"
#include "run/PlayScreen.h"

class UIManagerMain : public qx::Behaviour {
public:
    static constexpr const char* kObjectName = "UIManager (Main)";
    // The hub, found by its object's name on first use.
    static UIManagerMain* Ins();

    // ---- panel codes ------------------------------------------------------------------------
    static constexpr int MAIN_MENU_TYPE_SHOP = 1;
    static constexpr int MAIN_TYPE_INSHOP_GACHA = 2;
    static constexpr int MAIN_MENU_TYPE_CHARACTER = 3;
    static constexpr int MAIN_MENU_TYPE_CHARACTER_EQUIPMENT_MIX = 4;
    static constexpr int MAIN_MENU_TYPE_PLANET_SELECT = 5;
    static constexpr int MAIN_MENU_TYPE_PLANET = 6;
    static constexpr int MAIN_MENU_TYPE_PLANET_CHAPTER_STAGE_QUEST = 7;
    static constexpr int MAIN_MENU_TYPE_SKILL = 8;
    static constexpr int MAIN_MENU_TYPE_SETTING = 9;
    static constexpr int MAIN_MENU_TYPE_RATE = 10;
    static constexpr int MAIN_MENU_TYPE_BATTLE_PASS = 11;
    static constexpr int MAIN_MENU_TYPE_TUTORIAL_REWARD = 12;
    static constexpr int MAIN_MENU_TYPE_BATTLE_BACK = 100;
    static constexpr int MAIN_MENU_TYPE_BATTLE_SHOP = 101;
    static constexpr int kPanelCount = 12;

    // ---- top-bar value codes (level and experience share 0; the two forms of UserDataInit
    // tell them apart) ------------------------------------------------------------------------
    static constexpr int MAIN_USER_LEVEL = 0;
    static constexpr int MAIN_USER_EXP = 0;
    static constexpr int MAIN_USER_ACTIONPOINT = 1;
    static constexpr int MAIN_USER_COIN = 2;
    static constexpr int MAIN_USER_GEM = 3;

    static constexpr int gameRate_No = 0;
    static constexpr int gameRate_Yes_Its_Fun = 1;
    static constexpr int kRunSeedMin = -200000000;
    static constexpr int kRunSeedMax = 200000000;  // excluded

    int iMainMenu_BeforeType = -1;
    int iMainMenu_Type = 3;
    bool isBattleShop = false;
    bool isShopLock = true;
    bool isPressButton = true;
    bool isTimer = false;
    int beforeRateIndex = -1;
    std::string MENU_SHOP_ICON = "main_icon_market";
    std::string MENU_CHARACTER_ICON = "main_icon_costume";
    std::string MENU_TALENT_ICON = "main_icon_skill";
    std::string MENU_LOCK = "main_icon_lock";

    // ---- the authored tree (built by LobbyScreen) ------------------------------------------
    qx::ObjRef Panel_MainScreen, Panel_Top_UI, Panel_Bot_UI, Panel_BattleBot_UI, Panel_SkinBot_UI;
    // Panels by code - 1: shop, in-shop box, character, merge, planet select, planet, quests,
    // talents, settings, rating, season pass, tutorial reward.
    std::array<qx::ObjRef, kPanelCount> panels;
    qx::ObjRef TabButton_Shop, TabButton_Character, TabButton_Planet, TabButton_Skill, TabButton_Setting;
    qx::Ref<qx::UISprite> Sprite_Shop, Sprite_Character, Sprite_Planet, Sprite_Talent, Sprite_Setting;
    qx::Ref<qx::UILabel> Label_Shop, Label_Character, Label_Planet, Label_Talent, Label_Setting;
    qx::ObjRef Trs_Button_Talent, Trs_Button_Upgrade_Talent, Trs_Button_Achievement_Reward_Box,
        Trs_Button_Achievement_Reward_Box_Get, Trs_Button_Character, Trs_Button_Shop;
    qx::ObjRef Obj_Tutorial_RewardBox_Block, Obj_Tutorial_RewardBox_Get_Block, Obj_Tutorial_Shop_Block,
        Obj_Tutorial_Shop_NormalBox_Block, Obj_Talent;
    qx::Ref<qx::UILabel> Label_Main_Rate_Contents, Label_Main_Rate_No, Label_Main_Rate_Yes;
    qx::Ref<qx::UILabel> Label_Totorial_Reward_TItle, Label_Totorial_Reward_Infomation, Label_Totorial_Reward_Get;
    qx::ObjRef Button_Need_Client_Update;
    qx::Ref<qx::UILabel> Label_Button_Need_Client_Update;
    qx::Ref<qx::UILabel> Label_Main_Planet_Start, Label_Planet_Select;
    // Top bar.
    qx::Ref<qx::UILabel> Label_Main_User_Level, Label_Main_User_ActionPoint, Label_Main_User_ActionPoint_Timer,
        Label_Main_User_Coin, Label_Main_User_Gem;
    qx::Ref<qx::UIProgressBar> Slider_User_Exp_Gage;

    qx::Object* panel(int code) const;

    // ---- the panels other files fill (lobby/LobbyPanel.h) -----------------------------------
    // Adds the content of the panel of this code; one per code, a later one takes its place.
    void AddPanel(int code, std::unique_ptr<LobbyPanel> content);
    // The content of the panel of this code; null where no file fills it.
    LobbyPanel* content(int code) const;
    // Builds every content under its panel, in the order they were added.
    void BuildPanels();
    // The language changed: the texts of every content again.
    void RelabelPanels();

    // ---- panels and tabs -------------------------------------------------------------------------
    void ShowPanel(int TYPE);
    void PressTabButton_Shop();
    void PressTapButton_Shop_Gem();
    void PressTapButton_Shop_Coin();
    void PressTapButton_Shop_Gacha10();
    void PressTabButton_Character();
    void PressTabButton_Planet();
    void PressTabButton_Planet_Select();
    void PressTabButton_Planet_Chapter_Stage_Quest_Select();
    void PressTabButton_Skill();
    void PressTabButton_Setting();
    void PressButtonEquipmentMix();
    void PressButtoninShopGacha();
    void PressBattleShop();
    void PressBattleBack();
    void ShowGameRatePanel();
    void ShowGameBattlePass();
    void MenuLockCheck();
    void TutorialCheck(int TYPE);
    // The first unequipped inventory item worth wearing; its identifier in `identifier`.
    bool TutorialItemEquipCheck(int* identifier = nullptr);
    // The arrow, made on first use from its template and kept.
    qx::Object* Obj_TutorialArrow();
    // Hides the arrow when there is one.
    void HideTutorialArrow();
    // Puts the arrow on an object (the equipment popup's Equip button); null hides it.
    void ShowTutorialArrow(qx::Object* under);
    // The costume panel swaps the tab bar for its own bottom bar while it is open.
    void ShowSkinBars(bool skin);
    void ShowGameTutorialRewardPanel();
    void PressButton_TutorialReward_Receive();
    void Press_Game_Rate(int pressIndex);
    void ShowNeedClientUpdate();
    void GoToMarket();
    void Press_Supply_Timer_Reward();
    void LC();
    // The lobby's first showing (the title's hand-over): its music starts and its texts are set.
    void FirstShow();
    // The chapter map as its tab shows it (the tab's mark, the map, both bars), without what
    // opening the tab sets going (the tutorial's guidance): the lobby behind the title's offer
    // to continue a stored run, whose Cancel opens the tab itself.
    void ShowChapterMapLook();

    // ---- the run start --------------------------------------------------------------------
    void PressPlayStart();
    void PressPlayStart_Do(int STAGE_ORDER, bool isConsumeActionPoint);
    void FirstTutorialPlayStart() { PressPlayStart_Do(0, false); }
    void PlayStart(int STAGE_ORDER);
    void DismissMainScreen();
    void PressPlayEnd();
    // The run director's way back to the lobby (its result's confirm, the pause's Home); the
    // stored run stays when the director's way back keeps it.
    void ReturnFromRun();
    // The play screen while a run is on (the game's Panel_PlayScreen); built at a run start.
    PlayScreen play;
    // A stage template every run starts at instead of the chapter's start (the app's --stage);
    // empty for the chapter's own.
    std::string startStageAt;
    // The chapter index every run plays instead of the one picked on the map (the app's
    // --chapter); -1 for the map's.
    int startChapter = -1;
    // Stages the last run that came back cleared, -1 before any; and all runs that came back.
    int lastRunCleared = -1;
    int returnedRunsCleared = 0;
    // Stages cleared by play in this app run: the runs that came back and the one on; -1
    // while no run has started.
    int StagesClearedSoFar() const;
    // Runs that came back to the lobby in this app run.
    int runsReturned = 0;

    // ---- the top bar and the recovery routine ---------------------------------------------
    void UserDataInit(int _userDataType, int _value);
    void UserDataInit(int _userDataType);
    qx::Routine USER_ACTIONPOINTER_TIMER();

    void Awake() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

private:
    qx::Routine shopScrollAfter(int itemType);
    std::vector<std::pair<int, std::unique_ptr<LobbyPanel>>> contents_;
    bool RefuseLockedShop();
    bool lobbyShownOnce_ = false;
    // The map's guidance has opened the seven-day check-in in this app run.
    bool checkInShownByMap_ = false;
    qx::ObjRef arrow_;
};
