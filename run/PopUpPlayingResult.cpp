/*
 * Shows the result of an ended run and hands out what it earned. ShowPopUp writes the record and
 * opens the next chapter at once, but works out experience and loot for display only; two routines
 * then bring in the bar, the rating and the loot slots one after another. Update fills the
 * experience bar, level by level, and waits for the closing touch. Close sends the player back and
 * grants the experience and loot. Until then both live in this object, so they are saved when the
 * app loses focus and read back when it returns.
 */
#include "run/PopUpPlayingResult.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/GControl.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "engine/ui/sprite.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemNumberText.h"
#include "profile/ItemSystem.h"
#include "profile/SC_EquipmentItem.h"
#include "run/PlayBotMenus.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {

// Six weapons, four armors, four accessories, six pets, four smart watches and four balls. The
// size follows the list: a spare place would hold 0, the coin's code.
constexpr auto kBasicCodes = std::to_array<int>({
    DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_RACKET_CODE,       DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_HAMMER_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_WAND_CODE,         DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_SWORD_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_WOODEN_BAT_CODE,   DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_JAPANESE_SWORD_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_ARMOR_BATTLE_SUIT_CODE,   DB_Item::ITEM_TYPE_PLAYING_BASIC_ARMOR_HEAVY_ARMOR_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_ARMOR_LIGHT_ARMOR_CODE,   DB_Item::ITEM_TYPE_PLAYING_BASIC_ARMOR_NANO_SUIT_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_ACCESSORY_ENERGECORE_CODE, DB_Item::ITEM_TYPE_PLAYING_BASIC_ACCESSORY_CONTROLMODULE_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_ACCESSORY_HIGHBOOSTER_CODE, DB_Item::ITEM_TYPE_PLAYING_BASIC_ACCESSORY_GENERATOR_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_EGG_CODE,             DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_ROBOT_CODE,           DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_CACTUS_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_PENGUIN_CODE,         DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_BEAR_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_HEARTGEAR_CODE, DB_Item::ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_WATCHDRAGON_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_WAVEWATCH_CODE, DB_Item::ITEM_TYPE_PLAYING_BASIC_SMARTWATCH_ATOMICRADAR_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_STARBALL_FIRE_CODE,       DB_Item::ITEM_TYPE_PLAYING_BASIC_STARBALL_LIGHT_CODE,
    DB_Item::ITEM_TYPE_PLAYING_BASIC_STARBALL_ICE_CODE,        DB_Item::ITEM_TYPE_PLAYING_BASIC_STARBALL_POISON_CODE,
});
// 6 + 4 + 4 + 6 + 4 + 4 = 28; a code added or removed above needs this number changed with it.
static_assert(kBasicCodes.size() == 28);

// Codes shown as a slot with a count. The size is written out, so it must match the list: missing
// entries would be filled with 0. ITEM_TYPE_ALL_SCROLL is listed too, but ResultDelayRoot handles
// it before it looks here.
constexpr std::array<int, 17> kEtcCodes{
    DB_Item::ITEM_TYPE_COIN,          DB_Item::ITEM_TYPE_GEM,           DB_Item::ITEM_TYPE_GEM_PIECE,
    DB_Item::ITEM_TYPE_RESURRECTION_KIT, DB_Item::ITEM_TYPE_SCROLL_WEAPON, DB_Item::ITEM_TYPE_SCROLL_ARMOR,
    DB_Item::ITEM_TYPE_SCROLL_ACCESSORY, DB_Item::ITEM_TYPE_SCROLL_PET,  DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH,
    DB_Item::ITEM_TYPE_SCROLL_BALL,   DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE, DB_Item::ITEM_TYPE_ACTIONPOINT,
    DB_Item::ITEM_TYPE_SILVER_KEY,    DB_Item::ITEM_TYPE_GOLD_KEY,      DB_Item::ITEM_TYPE_SILVER_KEY_PIECE,
    DB_Item::ITEM_TYPE_ALL_RANDOM_SCROLL, DB_Item::ITEM_TYPE_ALL_SCROLL,
};

// The caption and its shadow are separate labels, so a text set on one alone would leave the old
// one showing behind it.
void SetPair(qx::Ref<qx::UILabel> (&pair)[2], const std::string& text) {
    for (auto& l : pair)
        if (qx::UILabel* x = l.get()) x->setText(text);
}

bool Connected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED; }

// A caption with its shadow copy; both shrink to the given box rather than run over it.
void ShadowedLabel(qx::Scene& scene, qx::Object* parent, const std::string& name, qx::Vec2 pos, int size, int w, int h,
                   qx::Ref<qx::UILabel> (&out)[2], qx::Color color = qx::Color::White()) {
    using namespace uibuild;
    // The shadow lies 2 units right and 2 down, one depth below its caption.
    qx::UILabel* s = Label(scene, name + "_Shadow", parent, "", {pos.x + 2, pos.y - 2}, size, 5, w);
    s->color = qx::Color::Bytes(0, 0, 0, 160);
    qx::UILabel* l = Label(scene, name, parent, "", pos, size, 6, w);
    l->color = color;
    for (qx::UILabel* x : {l, s}) {
        x->setOverflow(qx::TextOverflow::ShrinkContent);
        x->setSize(w, h);
    }
    // Callers get the caption at index 0 and the shadow at index 1.
    out[0] = l;
    out[1] = s;
}

qx::UILabel* BoxLabel(qx::Scene& scene, qx::Object* parent, const std::string& name, qx::Vec2 pos, int size, int w,
                      int h, qx::Color color = qx::Color::White()) {
    qx::UILabel* l = uibuild::Label(scene, name, parent, "", pos, size, 6, w);
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    l->color = color;
    return l;
}

}  // namespace

bool PopUpPlayingResult::IsBasicEquipmentCode(int code) {
    return std::find(kBasicCodes.begin(), kBasicCodes.end(), code) != kBasicCodes.end();
}
bool PopUpPlayingResult::HasEtcSlot(int code) {
    return std::find(kEtcCodes.begin(), kEtcCodes.end(), code) != kEtcCodes.end();
}

// Builds the popup once, hidden; ShowPopUp fills it for each result. Parts that come on later are
// kept as references, so they can be switched one by one.
PopUpPlayingResult* PopUpPlayingResult::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    if (!parent) return nullptr;
    qx::UIPanel* panel = Panel(scene, "PopUpPlayingResult", parent, 75);
    qx::Object* root = panel->object();
    auto* p = root->AddComponent<PopUpPlayingResult>();
    // The whole screen takes the closing touch; nothing below it is touched meanwhile.
    qx::UISprite* dim = Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.75f});
    dim->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    Sprite(scene, "Frame", root, "panel_frame", {0, 40}, 660, 980, 1, qx::Color::Bytes(48, 56, 88));
    // The decorations of the two endings: a red ribbon for a fall, a golden one for a clear.
    qx::Object* normal = Sprite(scene, "NormalRibbon", root, "panel_header", {0, 470}, 660, 110, 2,
                                qx::Color::Bytes(150, 60, 80))->object();
    qx::Object* clear = Sprite(scene, "AllClearRibbon", root, "panel_header", {0, 470}, 660, 110, 2,
                               qx::Color::Bytes(220, 170, 50))->object();
    qx::Object* clearStar = Sprite(scene, "AllClearStar", root, "star", {0, 560}, 120, 120, 3,
                                   qx::Color::Bytes(255, 220, 90))->object();
    // Each ending has its own group of decorations, and ShowPopUp switches a group as a whole. A
    // new decoration just needs adding to its list here.
    p->NormalResultPopup_ = {normal};
    p->AllClearResultPopup_ = {clear, clearStar};

    ShadowedLabel(scene, root, "Label_Result_Root", {0, 470}, 44, 560, 64, p->Label_Result_Root_);
    // Two lines' room: a saved planet's name makes a long title in some languages.
    ShadowedLabel(scene, root, "Label_Result_Title", {0, 365}, 40, 600, 96, p->Label_Result_Title_,
                  qx::Color::Bytes(255, 220, 90));
    qx::Object* gridObject = Node(scene, "Grid_Result", root, {0, 250});
    auto* grid = gridObject->AddComponent<qx::UIGrid>();
    // The stage count and the chapter line stand one under the other, 80 units apart.
    grid->arrangement = qx::UIGrid::Arrangement::Vertical;
    grid->cellHeight = 80.0f;
    p->Grid_Result_ = grid;
    p->Label_Result_Clear_Stage_ = BoxLabel(scene, gridObject, "Label_Result_Clear_Stage", {0, 0}, 64, 560, 76);
    p->Label_Result_Clear_Chaper_ = BoxLabel(scene, gridObject, "Label_Result_Clear_Chaper", {0, 0}, 32, 560, 48,
                                            qx::Color::Bytes(200, 210, 255));
    // The new-record mark beside the stage count.
    p->Obj_NewSocre_ = Sprite(scene, "Obj_NewSocre", root, "btn_red", {220, 250}, 120, 48, 7,
                             qx::Color::Bytes(240, 80, 90))->object();
    qx::UILabel* newMark = BoxLabel(scene, p->Obj_NewSocre_.get(), "Label_New", {0, 0}, 26, 110, 40);
    uibuild::Stroke(newMark);
    // BoxLabel puts text at depth 6, which would be behind the red plate at depth 7.
    newMark->depth = 8;
    p->Label_New_ = newMark;
    // A solid gold medal behind the red plate: a faint glow over the dark card read as olive.
    p->Obj_NewSocreEff_ = Sprite(scene, "Obj_NewSocreEff", root, "circle", {220, 250}, 150, 150, 4,
                                qx::Color::Bytes(255, 200, 64))->object();

    // The account level and the experience bar.
    qx::Object* bar = Node(scene, "Obj_ExpBar", root, {0, 80});
    p->barObject_ = bar;
    p->Label_Result_User_Level_ = BoxLabel(scene, bar, "Label_Result_User_Level", {-250, 0}, 34, 110, 50,
                                          qx::Color::Bytes(255, 220, 90));
    Sprite(scene, "Bar_BG", bar, "bar_bg", {50, 0}, 440, 28, 5, qx::Color::Bytes(24, 26, 48));
    // The fill grows from the bar's left end.
    qx::UISprite* fill = Sprite(scene, "Bar_FG", bar, "bar_fill", {-170, 0}, 440, 28, 6, qx::Color::Bytes(120, 160, 255));
    // With the pivot at the left end the fill's x is that end: the background is 440 wide and
    // centred on 50, so it starts at 50 - 220 = -170.
    fill->pivot = {0.0f, 0.5f};
    auto* slider = bar->AddComponent<qx::UIProgressBar>();
    slider->foreground = fill;
    p->Slider_User_Exp_ = slider;

    qx::Object* rating = Node(scene, "Obj_Rating", root, {0, 0});
    p->ratingObject_ = rating;
    ShadowedLabel(scene, rating, "Label_Result_User_ChapterStageRating", {0, 0}, 30, 600, 50,
                  p->Label_Result_User_ChapterStageRating_);

    // The loot, one slot per item, in rows of five.
    qx::Object* items = Node(scene, "Obj_ResultItemGrid", root, {-240, -110});
    auto* itemGrid = items->AddComponent<qx::UIGrid>();
    itemGrid->cellWidth = 120.0f;
    itemGrid->cellHeight = 130.0f;
    itemGrid->maxPerLine = 5;
    p->Obj_ResultItemGrid_ = items;

    qx::Object* tap = Node(scene, "Obj_TapCloset", root, {0, -420});
    p->Obj_TapCloset_ = tap;
    ShadowedLabel(scene, tap, "Label_Result_Tap_Close", {0, 0}, 34, 560, 52, p->Label_Result_Tap_Close_,
                  qx::Color::Bytes(220, 230, 255));
    root->SetActive(false);
    return p;
}

// Takes the loot, the number of stages cleared and which of the two endings to show. The order of
// the steps matters: the tip test reads the count before it is raised, and the record is judged
// before it is overwritten. Experience and loot are not granted here but in Close.
void PopUpPlayingResult::ShowPopUp(const std::vector<AcheiveItem>& list, int clearStage, bool isAllClear) {
    DB_PlayerGameData* pd = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    // 1. The decoration of the ending.
    for (auto& o : NormalResultPopup_)
        if (qx::Object* x = o.get()) x->SetActive(false);
    for (auto& o : AllClearResultPopup_)
        if (qx::Object* x = o.get()) x->SetActive(false);
    for (auto& o : isAllClear ? AllClearResultPopup_ : NormalResultPopup_)
        if (qx::Object* x = o.get()) x->SetActive(true);
    // 2. The first three results of a profile show the first tip.
    if (pd->DieCnt() <= 2) UI_PopUp::MakePopUp_OK(td->APP_NAME, "[ffff55]" + td->GAME_TIPS[0]);
    // 3-5.
    if (PlayController* pc = runController(scene())) pc->Controller_Not_Available();
    if (SC_PlayData* stats = runStats(scene())) {
        stats->SetAVAILABLE_SKILL_RESURRECTION(SC_PlayData::USED_RESSURRECTION);
        stats->SetAVAILABLE_POPUP_RESURRECTION(SC_PlayData::USED_RESSURRECTION);
    }
    pd->SavePlayingData(false);
    // 6.
    acheiveItemList_ = list;
    acheiveEquipmentItemList_.clear();
    // Nothing of this result is in the saved keys yet, so gaining focus must not load them until
    // this popup has saved once.
    isTempSavedSinceShow_ = false;
    // These four stay hidden until their turn: Appear shows the bar and maybe the rating,
    // ResultDelayRoot the loot, and Update the closing hint.
    if (qx::Object* o = Obj_TapCloset_.get()) o->SetActive(false);
    if (qx::Object* o = Obj_ResultItemGrid_.get()) o->SetActive(false);
    if (qx::Object* o = barObject_.get()) o->SetActive(false);
    if (qx::Object* o = ratingObject_.get()) o->SetActive(false);
    resultExpTimer_ = 0.0f;
    // 7. The experience figures, within the account's level.
    const int selected = pd->getSelectedChapter();
    nowLevel_ = pd->getUserLevel();
    // The profile holds experience as a running total, while the bar needs the part inside the
    // current level. If the levels before took 300 in total and the account has 350, this gives
    // 50.
    beforeExp_ = static_cast<int64_t>(static_cast<double>(pd->USER_EXP()) -
                                     DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(nowLevel_ - 1));
    nowLevelExp_ = static_cast<double>(beforeExp_);
    resultPlusExp_ = DB_Chapter::GetChapterStageClearExp(clearStage, selected);
    // May be more than the level needs; Update then carries the rest over into the next level.
    finalExp_ = beforeExp_ + resultPlusExp_;
    needExp_ = static_cast<int64_t>(DB_PlayerGameData::Need_USER_LEVEL_UP_EXP(nowLevel_));
    expValue_ = pd->USER_NOW_EXP_PERCENT();
    if (qx::UIProgressBar* s = Slider_User_Exp_.get()) s->setValue(expValue_);
    // 8. Display records of the equipment loot; they are not put into the inventory.
    for (const AcheiveItem& e : acheiveItemList_)
        if (IsBasicEquipmentCode(e.acheiveItemSubType))
            for (int i = 0; i < e.value; ++i)
                if (auto item = OS_Support::GetGachaItem(e.acheiveItemSubType, false))
                    acheiveEquipmentItemList_.push_back(std::move(item));
    // 9-11.
    if (qx::UILabel* l = Label_Result_User_Level_.get()) l->setText(std::to_string(pd->getUserLevel()));
    if (isAllClear) {
        // A chapter outside the list of names gives an empty name instead of an index out of
        // range.
        const std::string planet = selected >= 0 && selected < td->CHAPTER_PLANETS.Length() ? td->CHAPTER_PLANETS[selected] : "";
        SetPair(Label_Result_Title_, ItemNumberText::Fill(td->CONGRATULATIONS_SAVED_PLANET, "{0}", planet));
        if (qx::UILabel* l = Label_Result_Clear_Stage_.get()) l->setText(td->CHAPTER_CLEAR);
    } else {
        SetPair(Label_Result_Title_, td->STAGE);
        // Under "Stage" the stage the run ended on, as the play screen named it; the record,
        // the experience and the ranking still go by the stages cleared.
        const PlayRunState* run = director(scene());
        // Without a director, or with a stage on screen below 1, the number of cleared stages is
        // shown instead.
        const int endedOn = run && run->StageOnScreen() >= 1 ? run->StageOnScreen() : clearStage;
        if (qx::UILabel* l = Label_Result_Clear_Stage_.get()) l->setText(std::to_string(endedOn));
    }
    if (qx::UILabel* l = Label_Result_Clear_Chaper_.get()) l->setText(td->CHAPTER + " " + std::to_string(selected + 1));
    // The popup becomes active only after its texts and figures are set, and before the routines
    // below are started on it.
    object()->SetActive(true);
    // 12.
    const int open = pd->getOpenChapter();
    // Raised after the tip test above, so results that begin with a count of 0, 1 or 2 get the
    // tip.
    pd->DieCnt(pd->DieCnt() + 1);
    // 13. The record and the ranking.
    HXServerAction* server = HXServerAction::Ins();
    // A record counts only in the chapter that equals the open one, and only if it beats the
    // stored stage; replaying an earlier chapter gives none. This has to be decided before
    // SetChapterClearStage replaces the stored value.
    isNewRecord_ = selected == open && pd->GetSelectChapterClearStage(selected) < clearStage;
    if (isNewRecord_) {
        pd->SetChapterClearStage(clearStage);
        // The record is in the profile by now; the server hears of it only while connected, so
        // playing offline keeps it locally.
        if (Connected() && server) server->quellix_ranking_get_doing(pd->getChapterStageCleared(), 1);
    } else if (Connected() && server) {
        server->quellix_ranking_get_doing(pd->GetNowChapterNowStage(clearStage), 0);
    }
    // 14. The chapter completed: the next one opens (and is chosen when it can be played).
    DB_Chapter* chapters = DB_Chapter::Ins();
    const int chapterCount = chapters ? static_cast<int>(chapters->CHAPTER().size()) : 0;
    const int stageCnt = selected >= 0 && selected < chapterCount ? chapters->CHAPTER()[selected].stageCnt() : 0;
    // True only when the finished chapter is not behind the open one. With selected 2 and open 2
    // the test is 2 < 3 and a chapter opens; replaying chapter 1 gives 2 < 2 and nothing changes.
    if (chapterCount > 0 && clearStage >= stageCnt && open < selected + 1) {
        pd->plusOpenChapter(1);
        // The selection moves on only if a next chapter exists and is marked OPENABLE; otherwise
        // the player stays on the one just cleared.
        if (selected + 1 < chapterCount && chapters->CHAPTER()[selected + 1].chapterStatus() == ChapterStatus::OPENABLE)
            pd->setSelectedChapter(selected + 1);
        // Close raises this count by one, so the test asks about the value it will have after
        // closing.
        if (Connected() && server && pd->getUserGameAutoSaveCount() + 1 < HXConfig::AUTO_SAVE_COUNT)
            server->quellix_cloud_save_doing(true, 6);
    }
    // 15-17.
    SetPair(Label_Result_Root_, td->GAME_RESULT_ROOT);
    SetPair(Label_Result_Tap_Close_, td->TAP_EXIT);
    if (qx::UILabel* l = Label_New_.get()) l->setText(td->NEW_ENG);
    if (qx::UIGrid* g = Grid_Result_.get()) g->Reposition();
    // With no loot the routine is not started, and the slot grid stays hidden.
    if (!acheiveItemList_.empty()) StartRoutine(ResultDelayRoot(1.5f));
    if (qx::Object* o = Obj_NewSocre_.get()) o->SetActive(isNewRecord_);
    if (qx::Object* o = Obj_NewSocreEff_.get()) o->SetActive(isNewRecord_);
    StartRoutine(Appear());
}

qx::Routine PopUpPlayingResult::Appear() {
    // The popup's appearance: the bar and the rating come on once it has settled.
    co_await qx::WaitSecondsUnscaled(kAppearSeconds);
    if (qx::Object* o = barObject_.get()) o->SetActive(true);
    ShowRatingOnceRanked();
}

void PopUpPlayingResult::ShowRatingOnceRanked() {
    // Without a ranking from the server (offline, or not answered yet) the rating line keeps
    // away: "You won against 0 %" would be a result nobody reached.
    UIManagerPlay* ui = director(scene());
    // Switches the line on but not off again until the next ShowPopUp. Update repeats the call
    // while the bar is visible, so the rating cannot come on before the bar does.
    if (qx::Object* o = ratingObject_.get(); o && !o->activeSelf() && ui && ui->HasRanking()) o->SetActive(true);
}

// Asks for visibility through all parents, so the bar also stands still while the popup itself is
// hidden.
bool PopUpPlayingResult::isBarRunning() const {
    const qx::Object* o = barObject_.get();
    return o && o->activeInHierarchy();
}

// A slot for goods that are counted, such as coins or scrolls. If the tables have no entry for the
// code, the slot still appears with its count but without a picture.
void PopUpPlayingResult::etcSlot(qx::Object* grid, int code, int value) {
    using namespace uibuild;
    qx::Object* slot = Node(scene(), kEtcSlotName, grid);
    Sprite(scene(), "Frame", slot, "panel_slot", {0, 0}, 104, 104, 7, qx::Color::Bytes(70, 80, 120));
    qx::UISprite* icon = Sprite(scene(), "Icon", slot, "", {0, 6}, 72, 72, 8);
    if (ItemSystem::ItemBase* def = DB_Item::getItemEtc(code)) {
        icon->setAtlas(def->itemAtlas());
        icon->setSpriteName(def->itemIcon());
    }
    qx::UILabel* count = BoxLabel(scene(), slot, "Label_Count", {0, -40}, 24, 100, 30);
    count->setText("x" + std::to_string(value));
    count->depth = 9;
}

// A slot for one piece of equipment. It has no count, because ShowPopUp made one record for each
// piece.
void PopUpPlayingResult::itemSlot(qx::Object* grid, const SC_EquipmentItem& item) {
    using namespace uibuild;
    qx::Object* slot = Node(scene(), kItemSlotName, grid);
    Sprite(scene(), "Frame", slot, "panel_slot", {0, 0}, 104, 104, 7, qx::Color::Bytes(90, 110, 80));
    qx::UISprite* icon = Sprite(scene(), "Icon", slot, "", {0, 0}, 80, 80, 8);
    item.SetUISprite(icon);
}

// Fills the loot grid after a delay, first the counted goods, then the equipment. The wait is
// unscaled so that it ends whatever the play time does.
qx::Routine PopUpPlayingResult::ResultDelayRoot(float delay) {
    co_await qx::WaitSecondsUnscaled(delay);
    qx::Object* grid = Obj_ResultItemGrid_.get();
    if (!grid) co_return;
    grid->SetActive(true);
    for (const AcheiveItem& e : acheiveItemList_) {
        if (e.acheiveItemSubType == DB_Item::ITEM_TYPE_ALL_SCROLL) {
            // This code stands for one scroll of each kind: a value of 2 gives a slot marked x2
            // for each code in SCROLL_CODES.
            for (int code : DB_Item::SCROLL_CODES) etcSlot(grid, code, e.value);
        } else if (HasEtcSlot(e.acheiveItemSubType)) {
            etcSlot(grid, e.acheiveItemSubType, e.value);
        } else if (OS_Support::LOG_PLAY) {
            OS_Support::LogError("PopUpAcheiveItem -> Non Init() ");
        }
    }
    for (const auto& item : acheiveEquipmentItemList_)
        if (item) itemSlot(grid, *item);
    // Laid out after all slots are in; before this call they have not been given their cells.
    if (qx::UIGrid* g = grid->GetComponent<qx::UIGrid>()) g->Reposition();
    if (qx::UIGrid* g = Grid_Result_.get()) g->Reposition();
}

// Runs the bar and the closing touch from one timer, resultExpTimer_. It grows at a tenth of UI
// time, so it needs about ten seconds to reach 1 and two seconds to reach 0.2, where closing
// becomes possible.
void PopUpPlayingResult::Update() {
    UIManagerPlay* ui = director(scene());
    if (isBarRunning()) ShowRatingOnceRanked();  // the answer may come after the popup settled
    const bool ratingOn = ratingObject_.get() && ratingObject_->activeInHierarchy();
    // Written again on each frame while the timer runs, so a ranking that arrives late or changes
    // still reaches the text.
    if (ratingOn && resultExpTimer_ <= 1.0f && ui)
        SetPair(Label_Result_User_ChapterStageRating_,
                ItemNumberText::Fill(TD::Ins()->GAME_PLAYER_RATING, "{0}", ItemNumberText::General7(ui->PlayRanking())));
    if (isBarRunning() && resultExpTimer_ <= 1.0f) {
        resultExpTimer_ += GControl::deltaTime_UI() * 0.1f;
        // Starts from the value of the last frame, not from the beginning, so the bar speeds up
        // and then settles. From 0 towards 100, a frame at 0.1 gives 10, and a next frame at 0.2
        // gives 10 + 90 * 0.2 = 28.
        nowLevelExp_ = DB_PlayerGameData::Lerp(nowLevelExp_, finalExp_, resultExpTimer_);
        expValue_ = needExp_ != 0 ? static_cast<float>(nowLevelExp_ / static_cast<double>(needExp_)) : 1.0f;
        if (qx::UIProgressBar* s = Slider_User_Exp_.get()) s->setValue(expValue_);
        // A full bar moves on to the next level. If the level needs 100 and the target is 130, the
        // target becomes 30, the bar starts again at 0 and the level shown goes up by one. This
        // touches the display only; the profile gets its experience in Close.
        if (expValue_ >= 1.0f) {
            // Starting the timer again gives the next level a full run of its own, and it also
            // puts off the closing touch by another two seconds.
            resultExpTimer_ = 0.0f;
            finalExp_ -= needExp_;
            nowLevelExp_ = 0.0;
            beforeExp_ = 0;
            ++nowLevel_;
            needExp_ = static_cast<int64_t>(DB_PlayerGameData::Need_USER_LEVEL_UP_EXP(nowLevel_));
            if (qx::UILabel* l = Label_Result_User_Level_.get()) l->setText(std::to_string(nowLevel_));
        }
    }
    // Stays true after the bar has stopped, as the timer ends just above 1, so the popup can be
    // closed at any later time. The hint, once on, stays on even while a level-up holds the touch
    // back.
    if (resultExpTimer_ >= 0.2f) {
        if (qx::Object* o = Obj_TapCloset_.get()) o->SetActive(true);
        // A touch meant for a box on top, such as the tip, must not close the result behind it.
        if (UI_PopUp::iPopUpCnt() > 0 || !qx::Input::Of(scene()).anyTouch()) return;
        Close();
    }
}

// Hides the popup first and grants afterwards, from copies. The touch block keeps the same touch
// from pressing something on the screen that comes next.
void PopUpPlayingResult::Close() {
    if (UI_Controller* c = UI_Controller::Ins()) c->SetTouchBlock(1.0f);
    // What is granted, kept before the way back hides this popup.
    const int64_t exp = resultPlusExp_;
    const std::vector<AcheiveItem> loot = acheiveItemList_;
    if (UIManagerPlay* ui = director(scene())) ui->PressButton_GotoMain(false);
    // Covers the case where there is no director, or where it has left the popup on.
    if (object()->activeSelf()) object()->SetActive(false);
    DB_PlayerGameData* pd = DB_PlayerGameData::Ins();
    pd->plusUserGameAutoSaveCount(1);
    // The one place where this popup's experience reaches the profile; the bar has only been
    // showing it in advance.
    pd->plusUser_Exp(exp);
    // The pending result is granted: an earlier result's keys must never be read back as a
    // later one's.
    DB_PlayerGameData::SetPrefLong(kKeyResultPlusExp, 0);
    DB_PlayerGameData::SetPrefString(kKeyResultList, "[]");
    DB_ItemRewards::Acheive_Completed(loot, false, true, false);
}

// Clears the slots, so the next result starts with an empty grid instead of adding to the old one.
void PopUpPlayingResult::OnDisable() {
    if (qx::Object* grid = Obj_ResultItemGrid_.get())
        for (qx::Object* c : grid->children()) scene().Destroy(c);
    // When a parent was switched off, the popup's own flag would still be on; clearing it keeps an
    // old result from coming back together with the parent.
    object()->SetActive(false);
}

// Keeps just what Close would grant, the experience and the loot. The figures of the bar are not
// saved.
void PopUpPlayingResult::GameDataTempSave() {
    DB_PlayerGameData::SetPrefLong(kKeyResultPlusExp, resultPlusExp_);
    DB_PlayerGameData::SetPrefString(kKeyResultList, ProfileJson::WriteRewards(acheiveItemList_));
    isTempSavedSinceShow_ = true;
}

void PopUpPlayingResult::GameDataTempLoad() {
    resultPlusExp_ = DB_PlayerGameData::GetPrefLong(kKeyResultPlusExp, 0);
    // The list is emptied first, so a saved text that cannot be read leaves no loot rather than a
    // mix of old and new.
    acheiveItemList_.clear();
    const std::string text = DB_PlayerGameData::GetPrefString(kKeyResultList, "");
    if (auto list = ProfileJson::ReadRewards(text)) acheiveItemList_ = std::move(*list);
}

void PopUpPlayingResult::OnApplicationFocus(bool focused) {
    DB_PlayerGameData* pd = DB_PlayerGameData::Ins();
    // Nothing is saved or loaded unless the profile is loaded and the popup is on screen, so a
    // focus change at another time leaves the keys alone.
    if (!pd || !pd->isLoaded() || !object()->activeInHierarchy()) return;
    if (!focused) {
        GameDataTempSave();
    } else if (isTempSavedSinceShow_) {
        // Only what this popup saved is read back; the keys of an earlier result are not its own.
        GameDataTempLoad();
    }
}

namespace {

// The ranking the server answers lands on the director while one exists.
const qx::LinkFill<ServerLinks> kServerFill([](ServerLinks& l) {
    // The handler set earlier is copied before it is replaced, and it still gets the ranking when
    // no director exists. With a director the value goes there, where ShowRatingOnceRanked and
    // Update look for it.
    auto before = l.SetPlayRanking;
    l.SetPlayRanking = [before](float ranking) {
        if (UIManagerPlay* ui = UIManagerPlay::Ins()) ui->SetRanking(ranking);
        else if (before) before(ranking);
    };
});

// A player confirms the result: closes the tip box first, then touches the screen once the
// close hint shows.
const botmenus::Registration kBot([](qx::Scene& scene) {
    UIManagerPlay* ui = UIManagerPlay::Ins();
    PopUpPlayingResult* p = ui ? ui->BuiltResultPopUp() : nullptr;
    if (!p || !p->isShown()) return false;
    // Boxes come first because Update does not accept the closing touch while one is open. One
    // visible box is confirmed per call, and the next call looks again.
    if (UI_PopUp::iPopUpCnt() > 0) {
        for (UI_PopUp* box : scene.FindObjectsOfType<UI_PopUp>())
            if (box->object()->activeInHierarchy() && !box->object()->pendingDestroy())
                if (qx::Object* ok = box->Button_Object_OK().get(); ok && ok->activeInHierarchy()) {
                    qx::UI::Click(ok);
                    break;
                }
        return true;
    }
    qx::Input& in = qx::Input::Of(scene);
    // The touch is spread over two calls, pressed in one and released in the next, so that Update
    // can see it held in between. Releasing is tested first, so a touch is not left down.
    if (in.anyTouch()) in.InjectTouch(qx::TouchPhase::Ended, {0.0f, -300.0f});
    else if (qx::Object* tap = p->TapClose().get(); tap && tap->activeInHierarchy())
        in.InjectTouch(qx::TouchPhase::Began, {0.0f, -300.0f});
    return true;
});

}  // namespace
