// The result popup: the experience bar stepping through levels while the profile changes only
// at the closing touch, the touch's timing and what holds it back, the loot slots, the chapter
// record and the next chapter's opening; and the pending result kept across a focus loss.
#include <gtest/gtest.h>

#include "base/OS_Support.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/markup.h"
#include "engine/ui/ui_renderer.h"
#include "profile/DB_PlayerGameData.h"
#include "run/FieldDraw.h"
#include "run/PlayBotMenus.h"
#include "run/PopUpPlayingResult.h"
#include "stage/StageController.h"
#include "engine/links.h"
#include "server/ServerLinks.h"
#include "screens_fixture.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Item.h"
#include "../profile/profile_test_access.h"
#include "../tables/chapter_test_access.h"

// What the popup held, taken away as when the app was taken down while the result was pending.
struct PopUpPlayingResult_TestAccess {
    static std::vector<AcheiveItem>& Items(PopUpPlayingResult& p) { return p.acheiveItemList_; }
    static int64_t& PlusExp(PopUpPlayingResult& p) { return p.resultPlusExp_; }
};

namespace {

constexpr int kOld = DB_Item::ITEM_TYPE_OLD_ACHIVEMENT;

class ResultPopupTest : public ScreensTest {
protected:
    ResultPopupTest() {
        profile().DieCnt(5);  // past the first results' tip
        // No server answers here: with the clock not connected no ranking is asked for (whose
        // failure would stand a message box over the result).
        HXServerAction::TIME_SERVER_STATUS() = -1;
        screen.director->SetOnGotoMain([this] { ++returns; });
    }
    PopUpPlayingResult& popup() { return *screen.director->BuiltResultPopUp(); }
    void Open(int clearStage, const std::vector<AcheiveItem>& loot = {}, bool allClear = false) {
        screen.stats->playingAcheiveItemList = loot;
        screen.director->setClearChapterStage(clearStage);
        screen.director->ShowButton_GotoMain(allClear);
        ASSERT_NE(screen.director->BuiltResultPopUp(), nullptr);
        ASSERT_TRUE(popup().isShown());
    }
    void Touch(bool down) {
        qx::Input::Of(scene()).InjectTouch(down ? qx::TouchPhase::Began : qx::TouchPhase::Ended, {0, -300});
    }
    int Slots(const char* name) {
        int n = 0;
        if (qx::Object* grid = popup().ResultItemGrid().get())
            for (qx::Object* c : grid->children())
                if (c->name() == name && !c->pendingDestroy()) ++n;
        return n;
    }
    int returns = 0;
};

TEST_F(ResultPopupTest, TheBarStepsThroughLevelsAndTheProfileGainsAtTheTouch) {
    profile().setOpenChapter(5);
    profile().setSelectedChapter(3);
    // Chapter index 3 pays 83 per stage: 830 is five levels (100, 120, 144, 172.8, 207.36) and 85.84.
    Open(10);
    EXPECT_EQ(popup().ResultPlusExp(), 830);
    EXPECT_EQ(popup().NeedExp(), 100);
    EXPECT_EQ(popup().UserLevelLabel()->text(), "1");
    Seconds(60.0f);
    EXPECT_EQ(popup().NowLevel(), 6);
    EXPECT_EQ(popup().UserLevelLabel()->text(), "6");
    EXPECT_NEAR(popup().ExpValue(), 85.84 / 248.832, 0.01);
    EXPECT_EQ(profile().getUserLevel(), 1);
    EXPECT_EQ(profile().USER_EXP(), 0);
    EXPECT_TRUE(popup().isShown());
    Touch(true);
    Frames(2);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(popup().isShown());
    EXPECT_EQ(profile().USER_EXP(), 830);
    EXPECT_EQ(profile().getUserLevel(), 6);
}

TEST_F(ResultPopupTest, TheTouchIsTakenTwoSecondsAfterTheBarStartsAndNotUnderAMessageBox) {
    profile().setSelectedChapter(0);
    profile().DieCnt(0);  // the first result of a profile shows the tip box
    Open(2, {{kOld, DB_Item::ITEM_TYPE_COIN, 120}});
    UI_PopUp* tip = Box();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Label_Title()->text(), TD::Ins()->APP_NAME);
    EXPECT_EQ(profile().DieCnt(), 1);
    const int coins = profile().getCoin();
    Touch(true);
    Seconds(3.0f);
    EXPECT_TRUE(Active(popup().TapClose()));
    EXPECT_TRUE(popup().isShown()) << "the tip box holds the touch back";
    CloseBoxes();
    Frames(2);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(profile().getCoin(), coins + 120);

    // Without a box: the bar comes on with the appearance (0.5 s), the touch 2 s later.
    Restart();
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    core = CoreScene::Build(scene());
    HXServerAction::TIME_SERVER_STATUS() = -1;
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    Frames(2);
    profile().DieCnt(3);
    screen.director->SetOnGotoMain([this] { ++returns; });
    Open(2);
    EXPECT_EQ(Box(), nullptr);
    Touch(true);
    Seconds(2.4f);
    EXPECT_TRUE(popup().isShown());
    EXPECT_FALSE(Active(popup().TapClose()));
    Seconds(0.3f);
    EXPECT_EQ(returns, 2);
}

TEST_F(ResultPopupTest, LootSlotsFollowTheKindOfEachEntry) {
    struct Case {
        const char* what;
        std::vector<AcheiveItem> loot;
        int etc, items;
        bool gridOn;
    } cases[] = {
        {"nothing: no grid", {}, 0, 0, false},
        {"coins and gems", {{kOld, DB_Item::ITEM_TYPE_COIN, 120}, {kOld, DB_Item::ITEM_TYPE_GEM, 10}}, 2, 0, true},
        {"three of a basic item", {{kOld, DB_Item::ITEM_TYPE_PLAYING_BASIC_WAEPON_HAMMER_CODE, 3}}, 0, 3, true},
        {"all scrolls: one slot per kind", {{kOld, DB_Item::ITEM_TYPE_ALL_SCROLL, 2}}, 6, 0, true},
        {"an unknown code: none", {{kOld, 9999, 1}}, 0, 0, true},
    };
    for (const Case& c : cases) {
        Open(1, c.loot);
        Seconds(1.4f);
        EXPECT_FALSE(Active(popup().ResultItemGrid())) << c.what;
        Seconds(0.2f);
        EXPECT_EQ(Active(popup().ResultItemGrid()), c.gridOn) << c.what;
        EXPECT_EQ(Slots(PopUpPlayingResult::kEtcSlotName), c.etc) << c.what;
        EXPECT_EQ(Slots(PopUpPlayingResult::kItemSlotName), c.items) << c.what;
        EXPECT_EQ(popup().EquipmentItemCount(), static_cast<size_t>(c.items)) << c.what;
        // The display records are not put into the inventory.
        popup().object()->SetActive(false);
        Frames(1);
        EXPECT_EQ(Slots(PopUpPlayingResult::kEtcSlotName) + Slots(PopUpPlayingResult::kItemSlotName), 0) << c.what;
    }
}

TEST_F(ResultPopupTest, OnlyTheBasicEquipmentCodesAreShownAsEquipment) {
    // The basic codes are 200xy: x the model (1-6), y the category (1 weapon ... 6 ball); weapons
    // and pets have six models, the others four.
    int basic = 0;
    for (int code = 0; code < 30000; ++code) {
        const int model = (code / 10) % 10, category = code % 10;
        const bool expected = code / 100 == 200 && category >= 1 && category <= 6 && model >= 1 &&
                              model <= ((category == 1 || category == 4) ? 6 : 4);
        EXPECT_EQ(PopUpPlayingResult::IsBasicEquipmentCode(code), expected) << code;
        basic += expected;
    }
    EXPECT_EQ(basic, 28);

    // Coin loot is a consumable: it asks the box draw for nothing.
    const bool logGacha = OS_Support::LOG_GACHA;
    OS_Support::LOG_GACHA = true;
    qx::log::Capture log;
    Open(3, {{kOld, DB_Item::ITEM_TYPE_COIN, 11}, {kOld, DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_BEAR_CODE, 1}});
    Seconds(1.6f);
    OS_Support::LOG_GACHA = logGacha;
    EXPECT_EQ(log.text().find("no item for kind"), std::string::npos) << log.text();
    EXPECT_EQ(popup().EquipmentItemCount(), 1u);
    EXPECT_EQ(Slots(PopUpPlayingResult::kEtcSlotName), 1);
    EXPECT_EQ(Slots(PopUpPlayingResult::kItemSlotName), 1);
}

TEST_F(ResultPopupTest, TheChapterRecordAndTheNextChapter) {
    DB_Chapter& chapters = *DB_Chapter::Ins();
    const int full0 = chapters.CHAPTER()[0].stageCnt();
    struct Case {
        const char* what;
        int open, selected, storedCleared, clearStage;
        bool developingNext;
        bool record;
        int clearedAfter, openAfter, selectedAfter;
    } cases[] = {
        {"beyond the record", 0, 0, 3, 5, false, true, 5, 0, 0},
        {"short of the record", 0, 0, 7, 5, false, false, 7, 0, 0},
        {"the opened chapter completed", 0, 0, 2, full0, false, true, full0, 1, 1},
        {"completed, the next still in the making", 0, 0, 2, full0, true, true, full0, 1, 0},
        {"a replay of an earlier chapter", 1, 0, full0 + 4, full0, false, false, full0 + 4, 1, 0},
    };
    for (const Case& c : cases) {
        ChapterTestAccess(chapters, 1).chapterStatus() = c.developingNext ? ChapterStatus::DEVELOPING : ChapterStatus::OPENABLE;
        profile().setOpenChapter(c.open);
        profile().setSelectedChapter(c.selected);
        profile().setChapterStageCleared(c.storedCleared);
        const int dies = profile().DieCnt();
        Open(c.clearStage);
        EXPECT_EQ(popup().IsNewRecord(), c.record) << c.what;
        EXPECT_EQ(Active(popup().NewRecordMark()), c.record) << c.what;
        EXPECT_EQ(profile().getChapterStageCleared(), c.clearedAfter) << c.what;
        EXPECT_EQ(profile().getOpenChapter(), c.openAfter) << c.what;
        EXPECT_EQ(profile().getSelectedChapter(), c.selectedAfter) << c.what;
        EXPECT_EQ(profile().DieCnt(), dies + 1) << c.what;
        popup().object()->SetActive(false);
    }
    ChapterTestAccess(chapters, 1).chapterStatus() = ChapterStatus::OPENABLE;
}

// The new-record badge says "NEW" in the player's language from the text tables, on a glow of
// a clear, bright colour (not the dull mix of a faint yellow over the dark card).
TEST_F(ResultPopupTest, TheNewRecordBadgeReadsFromTheTablesOnABrightGlow) {
    profile().setSelectedChapter(0);
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        profile().setChapterStageCleared(0);
        TD::Ins()->ResetLanguage(lang);
        Open(5);
        ASSERT_TRUE(Active(popup().NewRecordMark()));
        auto* label = popup().NewRecordMark()->GetComponentInChildren<qx::UILabel>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(qx::StripMarkup(label->text()), TD::Ins()->NEW_ENG);
        auto r = qx::Renderer::CreateOffscreen();
        ASSERT_TRUE(r);
        r->Clear(qx::Color::Black());
        qx::UIRenderer::Draw(scene(), *r);
        const std::vector<uint32_t> px = r->ReadPixels();
        // The glow round the badge, above and below the red plate.
        const qx::Vec2 mid = qx::UIRoot::ToScreen(popup().NewRecordMark().get()).apply({0, 0});
        for (float dy : {-50.0f, 50.0f}) {
            const uint32_t p = px[static_cast<size_t>(mid.y + dy) * 720 + static_cast<size_t>(mid.x)];
            const int R = (p >> 16) & 255, G = (p >> 8) & 255, B = p & 255;
            const int hi = std::max({R, G, B}), lo = std::min({R, G, B});
            EXPECT_GE(hi, 200) << "bright: " << R << "," << G << "," << B;
            EXPECT_GE(hi - lo, hi / 2) << "a clear colour, not a grey mix: " << R << "," << G << "," << B;
        }
        popup().object()->SetActive(false);
    }
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
}

// The play screen names the stage on the field: the run's save at a clear moves the director's
// number on at once, but the HUD keeps naming the cleared stage until the next one is made, and
// the result names the stage the run ended on (the record still counts the stages cleared).
TEST_F(ResultPopupTest, TheHudAndTheTitleNameTheStageOnTheFieldOrThePlanetSaved) {
    profile().setSelectedChapter(0);
    UIManagerPlay& ui = *screen.director;
    ASSERT_EQ(ui.StageNumber(), 2);
    EXPECT_EQ(fielddraw::HudStageText(ui), "Stage 1") << "the chapter's first stage after the start room";
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::KOR);
    EXPECT_EQ(fielddraw::HudStageText(ui), "스테이지 1") << "in the player's language";
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    ASSERT_NE(ui.CurrentStage(), nullptr);
    ui.CurrentStage()->StageClear();
    EXPECT_EQ(ui.StageNumber(), 3) << "the save at the clear points the run at the next stage";
    Seconds(1.0f);
    EXPECT_EQ(fielddraw::HudStageText(ui), "Stage 1") << "the cleared stage is still on the field";
    ASSERT_TRUE(ui.GenerateNextStage(false, 0));
    EXPECT_EQ(fielddraw::HudStageText(ui), "Stage 2");
    EXPECT_EQ(ui.getClearChapterStage(), 1);

    // The hero falls on stage 2.
    screen.stats->playingAcheiveItemList.clear();
    ui.ShowButton_GotoMain(false);
    ASSERT_TRUE(popup().isShown());
    EXPECT_EQ(popup().TitleLabel(0)->text(), TD::Ins()->STAGE);
    EXPECT_EQ(popup().ClearStageLabel()->text(), "2");
    EXPECT_EQ(popup().ClearChapterLabel()->text(), TD::Ins()->CHAPTER + " 1");
    EXPECT_EQ(profile().GetSelectChapterClearStage(0), 1) << "the record is the stages cleared";
    EXPECT_EQ(popup().ResultPlusExp(), DB_Chapter::GetChapterStageClearExp(1, 0));
    popup().object()->SetActive(false);

    // A new run's start room names no stage.
    ui.StartRun();
    EXPECT_EQ(ui.StageNumber(), 1);
    EXPECT_EQ(fielddraw::HudStageText(ui), "");
    Open(10, {}, true);
    EXPECT_EQ(popup().TitleLabel(1)->text(), "Saved the " + TD::Ins()->CHAPTER_PLANETS[0] + ".");
    EXPECT_EQ(popup().ClearStageLabel()->text(), TD::Ins()->CHAPTER_CLEAR);
}

// ---- the pending result across focus loss -----------------------------------------------------

TEST_F(ResultPopupTest, AFocusLossStoresThePendingResultAndTheReturnReadsItBack) {
    ProfileState(profile()).isLoaded() = true;
    profile().setSelectedChapter(0);
    Open(3, {{kOld, DB_Item::ITEM_TYPE_COIN, 120}, {kOld, DB_Item::ITEM_TYPE_GEM, 10}});
    scene().SendApplicationFocus(false);
    EXPECT_EQ(DB_PlayerGameData::GetPrefLong(PopUpPlayingResult::kKeyResultPlusExp, -1), 15);
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(PopUpPlayingResult::kKeyResultList, ""),
              "[{\"ItemType\":100000000,\"acheiveItemType\":0,\"value\":120},"
              "{\"ItemType\":100000000,\"acheiveItemType\":1,\"value\":10}]");
    // What the popup holds is lost (the app was taken down meanwhile) and comes back.
    PopUpPlayingResult_TestAccess::Items(popup()).clear();
    PopUpPlayingResult_TestAccess::PlusExp(popup()) = 0;
    scene().SendApplicationFocus(true);
    EXPECT_EQ(popup().ResultPlusExp(), 15);
    EXPECT_EQ(popup().AcheiveItems(),
              (std::vector<AcheiveItem>{{kOld, DB_Item::ITEM_TYPE_COIN, 120}, {kOld, DB_Item::ITEM_TYPE_GEM, 10}}));

    PopUpPlayingResult_TestAccess::Items(popup()).clear();
    scene().SendApplicationFocus(false);
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(PopUpPlayingResult::kKeyResultList, ""), "[]");
    PopUpPlayingResult_TestAccess::Items(popup()) = {{kOld, DB_Item::ITEM_TYPE_GEM, 1}};
    scene().SendApplicationFocus(true);
    EXPECT_TRUE(popup().AcheiveItems().empty());
}

TEST_F(ResultPopupTest, NothingIsWrittenOrReadBeforeTheProfileHasLoaded) {
    ProfileState(profile()).isLoaded() = false;
    Open(3, {{kOld, DB_Item::ITEM_TYPE_COIN, 120}});
    scene().SendApplicationFocus(false);
    EXPECT_EQ(DB_PlayerGameData::GetPrefLong(PopUpPlayingResult::kKeyResultPlusExp, -1), -1);
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(PopUpPlayingResult::kKeyResultList, "none"), "none");
}

TEST_F(ResultPopupTest, AnEarlierResultsKeysAreNeverGrantedAgain) {
    ProfileState(profile()).isLoaded() = true;
    profile().setSelectedChapter(0);
    // An earlier result's pending values, still stored.
    DB_PlayerGameData::SetPrefLong(PopUpPlayingResult::kKeyResultPlusExp, 999);
    DB_PlayerGameData::SetPrefString(PopUpPlayingResult::kKeyResultList,
                                     "[{\"ItemType\":100000000,\"acheiveItemType\":1,\"value\":500}]");
    const int gems = profile().getGem();
    Open(2, {{kOld, DB_Item::ITEM_TYPE_COIN, 40}});
    // The app comes back without having gone away during this popup.
    scene().SendApplicationFocus(true);
    EXPECT_EQ(popup().ResultPlusExp(), 10);
    Seconds(3.0f);
    Touch(true);
    Frames(2);
    ASSERT_EQ(returns, 1);
    EXPECT_EQ(profile().USER_EXP(), 10);
    EXPECT_EQ(profile().getGem(), gems);
    // The granted result leaves nothing to read back.
    EXPECT_EQ(DB_PlayerGameData::GetPrefString(PopUpPlayingResult::kKeyResultList, ""), "[]");
}

TEST_F(ResultPopupTest, TheBotClosesTheTipAndConfirms) {
    profile().DieCnt(0);
    Open(2);
    for (int f = 0; f < 600 && returns == 0; ++f) {
        botmenus::Run(scene());
        Frames(1);
    }
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(Box() == nullptr || Box()->Label_Title()->text() == TD::Ins()->SERVER, true);
}

}  // namespace

namespace {

TEST_F(ResultPopupTest, WithoutARankingTheRatingStaysAwayAndComesWithTheAnswer) {
    profile().setSelectedChapter(0);
    Open(3);
    Seconds(3.0f);
    qx::Object* rating = popup().RatingLabel(0)->object();
    ASSERT_TRUE(popup().isBarRunning());
    EXPECT_FALSE(rating->activeInHierarchy()) << "no ranking came: no \"0 %\" either";
    qx::Links<ServerLinks>(scene()).SetPlayRanking(37.0f);  // the server's answer, late
    Frames(2);
    EXPECT_TRUE(rating->activeInHierarchy());
    EXPECT_NE(popup().RatingLabel(0)->text().find("37"), std::string::npos)
        << popup().RatingLabel(0)->text();
}

}  // namespace

namespace {

TEST_F(ResultPopupTest, ARunStartedAtTheBossCountsTheStagesBeforeItAndItsClearOpensTheNextChapter) {
    profile().setOpenChapter(0);
    ASSERT_TRUE(screen.director->StartRunAtStage("Prefabs/Chapter/Chapter001/StageController_C01_010A"));
    ASSERT_EQ(profile().getSelectedChapter(), 0);
    const int stageCnt = DB_Chapter::Ins()->CHAPTER()[0].stageCnt();
    EXPECT_EQ(screen.director->getClearChapterStage(), stageCnt - 1) << "the stages before the boss";
    // The boss's clear is the chapter's last: the result opens the next chapter.
    screen.director->setClearChapterStage(screen.director->getClearChapterStage() + 1);
    screen.director->ShowButton_GotoMain(true);
    EXPECT_EQ(profile().getOpenChapter(), 1);
    EXPECT_EQ(profile().GetSelectChapterClearStage(0), stageCnt);
}

}  // namespace
