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

    int iMainMenu_BeforeType() const { return iMainMenu_BeforeType_; }
    int iMainMenu_Type() const { return iMainMenu_Type_; }
    bool isBattleShop() const { return isBattleShop_; }
    bool isShopLock() const { return isShopLock_; }
    bool isTimer() const { return isTimer_; }
    const std::string& MENU_SHOP_ICON() const { return MENU_SHOP_ICON_; }
    const std::string& MENU_LOCK() const { return MENU_LOCK_; }

    // ---- the authored tree (built by LobbyScreen) ------------------------------------------
    const qx::ObjRef& Panel_MainScreen() const { return Panel_MainScreen_; }
    const qx::ObjRef& Panel_Top_UI() const { return Panel_Top_UI_; }
    // Panels by code - 1: shop, in-shop box, character, merge, planet select, planet, quests,
    // talents, settings, rating, season pass, tutorial reward.
    const std::array<qx::ObjRef, kPanelCount>& panels() const { return panels_; }
    const qx::ObjRef& TabButton_Shop() const { return TabButton_Shop_; }
    const qx::ObjRef& TabButton_Character() const { return TabButton_Character_; }
    const qx::ObjRef& TabButton_Planet() const { return TabButton_Planet_; }
    const qx::ObjRef& TabButton_Skill() const { return TabButton_Skill_; }
    const qx::ObjRef& TabButton_Setting() const { return TabButton_Setting_; }
    const qx::Ref<qx::UISprite>& Sprite_Shop() const { return Sprite_Shop_; }
    const qx::Ref<qx::UILabel>& Label_Planet() const { return Label_Planet_; }
    const qx::ObjRef& Trs_Button_Talent() const { return Trs_Button_Talent_; }
    const qx::ObjRef& Trs_Button_Achievement_Reward_Box() const { return Trs_Button_Achievement_Reward_Box_; }
    const qx::ObjRef& Trs_Button_Character() const { return Trs_Button_Character_; }
    const qx::ObjRef& Trs_Button_Shop() const { return Trs_Button_Shop_; }
    const qx::ObjRef& Obj_Tutorial_RewardBox_Get_Block() const { return Obj_Tutorial_RewardBox_Get_Block_; }
    const qx::Ref<qx::UILabel>& Label_Main_Rate_Contents() const { return Label_Main_Rate_Contents_; }
    const qx::Ref<qx::UILabel>& Label_Totorial_Reward_Infomation() const { return Label_Totorial_Reward_Infomation_; }
    const qx::Ref<qx::UILabel>& Label_Main_Planet_Start() const { return Label_Main_Planet_Start_; }
    const qx::Ref<qx::UILabel>& Label_Shop() const { return Label_Shop_; }
    // Top bar.
    const qx::Ref<qx::UILabel>& Label_Main_User_Level() const { return Label_Main_User_Level_; }
    const qx::Ref<qx::UILabel>& Label_Main_User_ActionPoint() const { return Label_Main_User_ActionPoint_; }
    const qx::Ref<qx::UILabel>& Label_Main_User_ActionPoint_Timer() const { return Label_Main_User_ActionPoint_Timer_; }
    const qx::Ref<qx::UILabel>& Label_Main_User_Coin() const { return Label_Main_User_Coin_; }
    const qx::Ref<qx::UILabel>& Label_Main_User_Gem() const { return Label_Main_User_Gem_; }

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
    // Where the arrow stands at a button: above it pointing down, or at its left pointing
    // right (where the line above the button must stay readable).
    enum class ArrowSide { Above, Left };
    void ShowTutorialArrow(qx::Object* under, ArrowSide side = ArrowSide::Above);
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
    const PlayScreen& play() const { return play_; }
    // A stage template every run starts at instead of the chapter's start (the app's --stage);
    // empty for the chapter's own.
    const std::string& startStageAt() const { return startStageAt_; }
    void StartRunsAtStage(std::string stageTemplate) { startStageAt_ = std::move(stageTemplate); }
    // The chapter index every run plays instead of the one picked on the map (the app's
    // --chapter); -1 for the map's.
    int startChapter() const { return startChapter_; }
    void StartRunsInChapter(int chapterIndex) { startChapter_ = chapterIndex; }
    // Stages the last run that came back cleared, -1 before any; and all runs that came back.
    // Stages cleared by play in this app run: the runs that came back and the one on; -1
    // while no run has started.
    int StagesClearedSoFar() const;
    // Runs that came back to the lobby in this app run.
    int runsReturned() const { return runsReturned_; }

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
    float arrowDown_ = 180.0f;  // the arrow's turn when it points down
private:
    // The lobby's builder authors the tree the hub holds.
    friend struct LobbyScreen;
    int iMainMenu_BeforeType_ = -1;
    int iMainMenu_Type_ = 3;
    bool isBattleShop_ = false;
    bool isShopLock_ = true;
    bool isPressButton_ = true;
    bool isTimer_ = false;
    int beforeRateIndex_ = -1;
    std::string MENU_SHOP_ICON_ = "main_icon_market";
    std::string MENU_CHARACTER_ICON_ = "main_icon_costume";
    std::string MENU_TALENT_ICON_ = "main_icon_skill";
    std::string MENU_LOCK_ = "main_icon_lock";
    qx::ObjRef Panel_MainScreen_;
    qx::ObjRef Panel_Top_UI_;
    qx::ObjRef Panel_Bot_UI_;
    qx::ObjRef Panel_BattleBot_UI_;
    qx::ObjRef Panel_SkinBot_UI_;
    std::array<qx::ObjRef, kPanelCount> panels_;
    qx::ObjRef TabButton_Shop_;
    qx::ObjRef TabButton_Character_;
    qx::ObjRef TabButton_Planet_;
    qx::ObjRef TabButton_Skill_;
    qx::ObjRef TabButton_Setting_;
    qx::Ref<qx::UISprite> Sprite_Shop_;
    qx::Ref<qx::UISprite> Sprite_Character_;
    qx::Ref<qx::UISprite> Sprite_Planet_;
    qx::Ref<qx::UISprite> Sprite_Talent_;
    qx::Ref<qx::UISprite> Sprite_Setting_;
    qx::Ref<qx::UILabel> Label_Shop_;
    qx::Ref<qx::UILabel> Label_Character_;
    qx::Ref<qx::UILabel> Label_Planet_;
    qx::Ref<qx::UILabel> Label_Talent_;
    qx::Ref<qx::UILabel> Label_Setting_;
    qx::ObjRef Trs_Button_Talent_;
    qx::ObjRef Trs_Button_Upgrade_Talent_;
    qx::ObjRef Trs_Button_Achievement_Reward_Box_;
    qx::ObjRef Trs_Button_Achievement_Reward_Box_Get_;
    qx::ObjRef Trs_Button_Character_;
    qx::ObjRef Trs_Button_Shop_;
    qx::ObjRef Obj_Tutorial_RewardBox_Block_;
    qx::ObjRef Obj_Tutorial_RewardBox_Get_Block_;
    qx::ObjRef Obj_Tutorial_Shop_Block_;
    qx::ObjRef Obj_Tutorial_Shop_NormalBox_Block_;
    qx::ObjRef Obj_Talent_;
    qx::Ref<qx::UILabel> Label_Main_Rate_Contents_;
    qx::Ref<qx::UILabel> Label_Main_Rate_No_;
    qx::Ref<qx::UILabel> Label_Main_Rate_Yes_;
    qx::Ref<qx::UILabel> Label_Totorial_Reward_TItle_;
    qx::Ref<qx::UILabel> Label_Totorial_Reward_Infomation_;
    qx::Ref<qx::UILabel> Label_Totorial_Reward_Get_;
    qx::ObjRef Button_Need_Client_Update_;
    qx::Ref<qx::UILabel> Label_Button_Need_Client_Update_;
    qx::Ref<qx::UILabel> Label_Main_Planet_Start_;
    qx::Ref<qx::UILabel> Label_Planet_Select_;
    qx::Ref<qx::UILabel> Label_Main_User_Level_;
    qx::Ref<qx::UILabel> Label_Main_User_ActionPoint_;
    qx::Ref<qx::UILabel> Label_Main_User_ActionPoint_Timer_;
    qx::Ref<qx::UILabel> Label_Main_User_Coin_;
    qx::Ref<qx::UILabel> Label_Main_User_Gem_;
    qx::Ref<qx::UIProgressBar> Slider_User_Exp_Gage_;
    PlayScreen play_;
    std::string startStageAt_;
    int startChapter_ = -1;
    int lastRunCleared_ = -1;
    int returnedRunsCleared_ = 0;
    int runsReturned_ = 0;
};
