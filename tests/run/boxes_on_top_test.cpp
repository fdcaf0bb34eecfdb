// A message box stands over every screen of a run: it draws above the screen's nested panels,
// its dim takes the touches that miss its buttons, and it takes Enter, Esc and Space before any
// screen reads them; the confirmation dialog does the same once its buttons are live.
#include <algorithm>

#include "screens_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/SC_Skill_Upgrade.h"
#include "tables/DB_Skill.h"

namespace {

using Kind = PopUp_PlayingSkill::PlayingSkillType;

class BoxesOnTopTest : public ScreensTest {
protected:
    PopUp_PlayingSkill* OpenSkill(Kind k, int level) {
        EXPECT_TRUE(PopUp_PlayingSkill::Open(0, k, level));
        return scene().service<PopUp_PlayingSkill>();
    }
    // A tap where an object stands on the screen, as the window's mouse gives it.
    void TapAt(const qx::Object* o) { TapAtUi(qx::UIRoot::ToUi(o).apply({0, 0})); }
    void TapAtUi(qx::Vec2 at) {
        qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, at);
        qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Ended, at);
        Frames(3);
    }
    void Key(qx::Key k) {
        qx::Input::Of(scene()).InjectKey(k, true);
        qx::Input::Of(scene()).InjectKey(k, false);
        Frames(3);
    }
    bool Open(const UI_PopUp* box) {
        for (UI_PopUp* p : scene().FindObjectsOfType<UI_PopUp>())
            if (p == box && !p->object()->pendingDestroy()) return true;
        return false;
    }
};

// The game tip at a run's start over the start's skill choice: the tip's OK is what a tap on it
// reaches, not the card drawn under it, and the card's icons are drawn under the box.
TEST_F(BoxesOnTopTest, TheTipBoxOverTheSkillChoiceTakesTheTapAndDrawsOverTheCards) {
    PopUp_PlayingSkill* popup = OpenSkill(Kind::BLESSING, 0);
    ASSERT_NE(popup, nullptr);
    Seconds(2.5f);
    ASSERT_TRUE(popup->CardsReady());
    ASSERT_FALSE(popup->Cards().empty());
    UI_PopUp* tip = UI_PopUp::MakePopUp_OK(TD::Ins()->APP_NAME, "[ffff55]" + TD::Ins()->GAME_TIPS[0]);
    ASSERT_NE(tip, nullptr);
    Frames(1);

    // Every widget of the box is drawn after every widget of the choice, its icon reels too.
    const auto list = qx::UIRenderer::DrawList(scene());
    auto under = [&](const qx::Object* root) {
        size_t last = 0;
        for (size_t i = 0; i < list.size(); ++i)
            for (const qx::Object* o = list[i]->object(); o; o = o->parent())
                if (o == root) last = std::max(last, i + 1);
        return last;
    };
    size_t firstOfBox = list.size();
    for (size_t i = 0; i < list.size(); ++i)
        for (const qx::Object* o = list[i]->object(); o; o = o->parent())
            if (o == tip->object()) firstOfBox = std::min(firstOfBox, i);
    ASSERT_LT(firstOfBox, list.size());
    EXPECT_LE(under(popup->object()), firstOfBox);

    // The OK button stands over a card: the tap closes the box and learns nothing.
    qx::Object* ok = tip->Button_Object_OK().get();
    ASSERT_NE(ok, nullptr);
    const qx::Vec2 okAt = qx::UIRoot::ToUi(ok).apply({0, 0});
    tip->object()->SetActive(false);
    const qx::Object* beneath = qx::UICamera::HitTest(scene(), okAt);
    tip->object()->SetActive(true);
    const bool overCard = std::any_of(popup->Cards().begin(), popup->Cards().end(),
                                      [&](const auto& c) { return c && c->object() == beneath; });
    EXPECT_TRUE(overCard) << "the box's OK lies over a card, as in the window";
    EXPECT_EQ(qx::UICamera::HitTest(scene(), okAt), ok);
    TapAt(ok);
    EXPECT_FALSE(Open(tip));
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
    EXPECT_TRUE(popup->object()->activeSelf());

    // A tap on the dim beside a box's buttons reaches nothing under it.
    UI_PopUp* again = UI_PopUp::MakePopUp_OK(TD::Ins()->APP_NAME, "[ffff55]" + TD::Ins()->GAME_TIPS[2]);
    Frames(1);
    // The top card reaches out above the box's frame (440 high at the centre): a tap there.
    const qx::Vec2 cardAt = qx::UIRoot::ToUi(popup->Cards().front()->object()).apply({0, 60});
    ASSERT_GT(cardAt.y, 240.0f);
    again->object()->SetActive(false);
    ASSERT_EQ(qx::UICamera::HitTest(scene(), cardAt), popup->Cards().front()->object());
    again->object()->SetActive(true);
    TapAtUi(cardAt);
    EXPECT_TRUE(Open(again));
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
    // Enter confirms it; the choice below never sees the key.
    Key(qx::Key::Enter);
    EXPECT_FALSE(Open(again));
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
}

// The devil's bargain takes Enter for its deal: with a box over it the box takes Enter alone.
TEST_F(BoxesOnTopTest, EnterAndEscGoToTheBoxOnTopAndNotToTheScreenBelow) {
    PopUp_PlayingSkill* devil = OpenSkill(Kind::DEVIL, 1);
    Frames(2);
    ASSERT_TRUE(devil->object()->activeSelf());
    const int hpMax = screen.stats->HP_MAX();
    int asked = 0, declined = 0;
    UI_PopUp* question = UI_PopUp::MakePopUp_OK_CANCEL(
        TD::Ins()->GAME_EXIT, TD::Ins()->GAME_EXIT_QUESTION, "Yes", [&asked] { ++asked; }, "No",
        [&declined] { ++declined; });
    Frames(1);
    Key(qx::Key::Escape);  // cancels the question
    EXPECT_FALSE(Open(question));
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(devil->object()->activeSelf()) << "the bargain below kept its Esc off";
    UI_PopUp* notice = UI_PopUp::MakePopUp_OK(TD::Ins()->APP_NAME, "notice", [&asked] { ++asked; });
    Frames(1);
    Key(qx::Key::Escape);  // a notice closes through its only button
    EXPECT_FALSE(Open(notice));
    EXPECT_EQ(asked, 1);
    question = UI_PopUp::MakePopUp_OK_CANCEL(TD::Ins()->GAME_EXIT, TD::Ins()->GAME_EXIT_QUESTION, [&asked] { ++asked; });
    Frames(1);
    Key(qx::Key::Enter);
    EXPECT_FALSE(Open(question));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(screen.stats->HP_MAX(), hpMax) << "the bargain was not struck";
    EXPECT_TRUE(DB_Skill::LEARNED_SKILL_LIST().empty());
    // With no box the bargain has its keys back.
    Key(qx::Key::Enter);
    EXPECT_LT(screen.stats->HP_MAX(), hpMax);
}

// In play, Esc pauses; with a box standing it is the box's, so the run does not pause under it.
TEST_F(BoxesOnTopTest, EscClosesTheBoxBeforeItPausesTheRun) {
    Frames(2);
    UI_PopUp* tip = UI_PopUp::MakePopUp_OK(TD::Ins()->APP_NAME, "tip");
    Frames(1);
    Key(qx::Key::Escape);
    EXPECT_FALSE(Open(tip));
    PopUpPlayingPause* pause = screen.director->BuiltPausePopUp();
    EXPECT_FALSE(pause && pause->isShown());
    Key(qx::Key::Escape);
    pause = screen.director->BuiltPausePopUp();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isShown());
}

// The dialog: its keys wait out its touch guard, then Enter confirms and Esc cancels.
TEST_F(BoxesOnTopTest, TheDialogTakesItsKeysOnceItsButtonsAreLive) {
    SC_PopupMessage* d = SC_PopupMessage::Ins();
    ASSERT_NE(d, nullptr);
    int ok = 0, cancel = 0;
    d->ShowPopup("t", "m", SC_PopupMessage::PopupMessageType::OK_CANCLE, [&ok] { ++ok; }, [&cancel] { ++cancel; });
    qx::Input::Of(scene()).InjectKey(qx::Key::Enter, true);
    Frames(1);
    qx::Input::Of(scene()).InjectKey(qx::Key::Enter, false);
    Frames(1);
    EXPECT_TRUE(d->isShown()) << "a key inside the touch guard does nothing";
    EXPECT_EQ(ok, 0);
    Seconds(0.2f);
    Key(qx::Key::Escape);
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(cancel, 1);
    PopUpPlayingPause* pause = screen.director->BuiltPausePopUp();
    EXPECT_FALSE(pause && pause->isShown()) << "the Esc was the dialog's";
    d->ShowPopup("t", "m", SC_PopupMessage::PopupMessageType::OK, [&ok] { ++ok; });
    Seconds(0.2f);
    Key(qx::Key::Escape);  // a dialog with one button closes through it
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(d->isShown());
}

// Without a box, Enter presses the main button of the screen on top: the pause popup resumes.
TEST_F(BoxesOnTopTest, EnterPressesTheMainButtonOfTheScreenOnTop) {
    Frames(2);
    screen.director->ShowPopUp_PlayingPauge();
    Seconds(0.3f);
    PopUpPlayingPause* pause = screen.director->BuiltPausePopUp();
    ASSERT_TRUE(pause && pause->isShown());
    // Under a box the key is the box's.
    UI_PopUp* tip = UI_PopUp::MakePopUp_OK(TD::Ins()->APP_NAME, "tip");
    Frames(1);
    Key(qx::Key::Enter);
    EXPECT_FALSE(Open(tip));
    EXPECT_TRUE(pause->isShown());
    Key(qx::Key::Enter);
    EXPECT_FALSE(pause->isShown());
}

}  // namespace

namespace {
// Esc on a popup of the run closes that popup (or, where it must be answered, keeps it), and
// never opens the pause over it: the key is the popup's on top.
TEST_F(BoxesOnTopTest, EscGoesToTheRunsPopupOnTopAndOpensNoPauseOverIt) {
    auto pauseShown = [&] {
        PopUpPlayingPause* p = screen.director->BuiltPausePopUp();
        return p && p->isShown();
    };
    // The devil's bargain: Esc declines it.
    PopUp_PlayingSkill* devil = OpenSkill(Kind::DEVIL, 0);
    ASSERT_NE(devil, nullptr);
    Seconds(2.5f);
    ASSERT_TRUE(devil->object()->activeInHierarchy());
    Key(qx::Key::Escape);
    EXPECT_FALSE(devil->object()->activeInHierarchy()) << "the bargain is declined";
    EXPECT_FALSE(pauseShown()) << "over the bargain";
    Seconds(4.0f);
    if (pauseShown()) screen.director->BuiltPausePopUp()->Exit();
    Seconds(3.0f);

    // The level-up choice must be answered: Esc leaves it standing and pauses nothing.
    PopUp_PlayingSkill* pick = OpenSkill(Kind::LEVEL_UP, 3);
    Seconds(2.5f);
    ASSERT_TRUE(pick->object()->activeInHierarchy());
    Key(qx::Key::Escape);
    EXPECT_TRUE(pick->object()->activeInHierarchy());
    EXPECT_FALSE(pauseShown()) << "over the level-up choice";
    Key(qx::Key::Num1);
    Seconds(3.0f);

    // The black merchant: Esc closes a purchase, then the shop.
    auto* shop = PopupPlayingBlackMerchant::Ins();
    ASSERT_NE(shop, nullptr);
    shop->ShowMerchantBuyItem();
    Seconds(0.5f);
    ASSERT_TRUE(shop->object()->activeInHierarchy());
    Key(qx::Key::Escape);
    EXPECT_FALSE(shop->object()->activeInHierarchy());
    EXPECT_FALSE(pauseShown()) << "over the merchant";
}
}  // namespace
