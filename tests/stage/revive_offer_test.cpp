// The revive offer and the result box on a play screen with the UI layer: paying the revive
// price revives, a shortage keeps the offer up, declining ends the run in a result box whose
// confirm leaves the run.
#include <gtest/gtest.h>

#include "core/CoreScene.h"
#include "core/UI_PopUp.h"
#include "engine/ui/label.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage_fixture.h"
#include "texts/TD.h"

namespace {

// Plays the end of a run through its pop-up boxes: the hero is marked dead, the offer is opened,
// and the tests click whichever box is on top. Each click is followed by a few frames before the
// next box is looked up. The outcome is read from the gems in the profile, the director's flags
// and the box titles.
class ReviveOfferTest : public StageTest {
protected:
    ReviveOfferTest() {
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        CoreScene::Build(scene());
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(2);
    }
    // The newest open box.
    UI_PopUp* Box() {
        UI_PopUp* last = nullptr;
        for (UI_PopUp* p : scene().FindObjectsOfType<UI_PopUp>())
            if (p->object()->activeInHierarchy() && !p->object()->pendingDestroy()) last = p;
        return last;
    }
    void Die() {
        screen.hero->isPlayerDead = true;
        screen.director->ShowResurrectionOffer();
        Frames(1);
    }
};

TEST_F(ReviveOfferTest, PayingTheGemPriceRevives) {
    profile().setGem(100);
    Die();
    UI_PopUp* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Label_Title->text(), TD::Ins()->GAME_RESURRECTION);
    box->CLICK_OK();
    Frames(2);
    EXPECT_EQ(profile().getGem(), 100 - UIManagerPlay::kResurrectionGemPrice);
    EXPECT_FALSE(screen.director->isResurrectionOfferOpen);
    EXPECT_EQ(SC_PlayData::Ins()->AVAILABLE_POPUP_RESURRECTION, SC_PlayData::USING_RESSURRECTION);
    EXPECT_FALSE(screen.director->isRunOver);
}

TEST_F(ReviveOfferTest, AShortageKeepsTheOfferAndDecliningEndsTheRunInAResultBox) {
    // One gem short is the closest case to being able to pay, so a comparison that is off by one
    // would let the revive through.
    profile().setGem(UIManagerPlay::kResurrectionGemPrice - 1);
    Die();
    UI_PopUp* first = Box();
    ASSERT_NE(first, nullptr);
    first->CLICK_OK();
    Frames(2);
    EXPECT_EQ(profile().getGem(), UIManagerPlay::kResurrectionGemPrice - 1);
    EXPECT_TRUE(screen.director->isResurrectionOfferOpen);
    // The box is looked up again because the click may have closed the first one. Only the offer
    // must still be up, not the same object.
    UI_PopUp* again = Box();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Label_Title->text(), TD::Ins()->GAME_RESURRECTION);

    int leaves = 0;
    // Stands in for leaving the run, so the test can count how often the result box asks for it.
    screen.director->onGotoMain = [&] { ++leaves; };
    again->CLICK_CANCEL();
    Frames(2);
    EXPECT_TRUE(screen.director->isRunOver);
    EXPECT_TRUE(screen.hero->isGameOver);
    UI_PopUp* result = Box();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Label_Title->text(), TD::Ins()->GAME_RESULT_ROOT);
    result->CLICK_OK();
    EXPECT_EQ(leaves, 1);
}

}  // namespace
