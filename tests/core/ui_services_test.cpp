// Message boxes, the back key, the confirmation dialog, toasts, busy indicators and the touch
// blocker, driven headless through the same touch dispatch a player uses.
#include <cmath>
#include <string>
#include <vector>

#include "core/GControl.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "core_services_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/events.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

using Type = SC_PopupMessage::PopupMessageType;

namespace {
// Asks for activity through all the parents, so a button inside a hidden box counts as not shown.
// An empty reference gives false.
bool Shown(const qx::ObjRef& o) { return o && o->activeInHierarchy(); }
// The hit area is what makes an object take touches. It is checked apart from visibility because a
// hidden button must not keep one.
bool Touchable(const qx::ObjRef& o) { return o && o->GetComponent<qx::UIHitArea>() != nullptr; }
}  // namespace

TEST_F(CoreServicesTest, MessageBoxOpensUnderTheRootAndClosesOnAPress) {
    // The -1 cannot be mistaken for the expected 0 if the callback never runs.
    int ran = 0, countSeenByCallback = -1;
    UI_PopUp* box = UI_PopUp::MakePopUp_OK_CANCEL("Title", "Message", [&] {
        ++ran;
        countSeenByCallback = UI_PopUp::iPopUpCnt();
    });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->object()->parent(), core.ui->GetUI_Root());
    EXPECT_EQ(box->object()->name(), "UI_POPUP");
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 1);
    EXPECT_EQ(box->Label_Title()->text(), "Title");
    EXPECT_EQ(box->Label_OK()->text(), "Confirm");
    EXPECT_EQ(box->Label_CANCEL()->text(), "Cancel");
    // Two buttons with their default labels get cells 250 wide. The next test shows 200 for two
    // buttons with labels of their own.
    EXPECT_FLOAT_EQ(box->gridButtons()->cellWidth, 250.0f);
    EXPECT_FALSE(Shown(box->Button_Object_MID()));
    EXPECT_FALSE(Touchable(box->Button_Object_MID()));
    // The reference turns false once the object is destroyed, while the raw box pointer would
    // dangle. It has to be taken before the click.
    qx::ObjRef boxObject = box->object();

    ASSERT_TRUE(qx::UI::Click(box->Button_Object_OK().get()));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(countSeenByCallback, 0);  // lowered before the callback runs
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // Closing only marks the object, and it is really destroyed as the frame runs. The open count,
    // in contrast, drops at once.
    Frames(1);
    EXPECT_FALSE(boxObject);
    ASSERT_EQ(audio().PlaysOf("Sound/sound_push_button").size(), 1u);
}

TEST_F(CoreServicesTest, MessageBoxButtonsAndCellWidthFollowTheFill) {
    struct Case {
        const char* name;
        // A factory and not a finished box, so that each box is made in the loop after the one
        // before has closed. Made all together, the later ones would wait behind the first.
        std::function<UI_PopUp*()> make;
        bool ok, mid, cancel;
        float cellWidth;
    };
    const Case cases[] = {
        {"ok only", [] { return UI_PopUp::MakePopUp_OK("t", "m"); }, true, false, false, 200.0f},
        {"error box", [] { return UI_PopUp::MakePopUp_ERROR("t", "m"); }, true, false, false, 200.0f},
        {"ok mid cancel",
         [] {
             // Making and filling can be separate steps: the bare box is created first and then
             // given its text and buttons.
             UI_PopUp* p = UI_PopUp::MakePopUp();
             p->showPopUp_OK_MID_CANCEL("t", "m", [] {}, [] {});
             return p;
         },
         true, true, true, 197.0f},
        {"named buttons",
         [] { return UI_PopUp::MakePopUp_OK_CANCEL("t", "m", std::string("Go"), nullptr, std::string("Stay")); }, true,
         false, true, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_PopUp* box = c.make();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Shown(box->Button_Object_OK()), c.ok);
        EXPECT_EQ(Shown(box->Button_Object_MID()), c.mid);
        EXPECT_EQ(Shown(box->Button_Object_CANCEL()), c.cancel);
        EXPECT_EQ(Touchable(box->Button_Object_OK()), c.ok);
        EXPECT_EQ(Touchable(box->Button_Object_MID()), c.mid);
        EXPECT_EQ(Touchable(box->Button_Object_CANCEL()), c.cancel);
        EXPECT_FLOAT_EQ(box->gridButtons()->cellWidth, c.cellWidth);
        EXPECT_FALSE(Shown(box->Error_Message()));
        // Called directly, since some of these boxes show no cancel button to click. It closes the
        // box and brings the count back down for the next case.
        box->CLICK_CANCEL();
    }
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    UI_PopUp* withError = UI_PopUp::MakePopUp();
    // Every part is given by hand here: a label that is nullopt means no such button, and a
    // non-empty error text brings up the error line.
    withError->showPopUp("t", "m", "code 7", std::string("OK"), std::nullopt, std::nullopt, nullptr, nullptr, nullptr);
    EXPECT_TRUE(Shown(withError->Error_Message()));
    EXPECT_EQ(withError->Label_Error()->text(), "code 7");
}

TEST_F(CoreServicesTest, BackKeyAsksToExitOnceAndWaitsOutTheTouchBlock) {
    auto& input = qx::Input::Of(scene);
    // Key down and key up each get a frame of their own, so every call is seen as one new press
    // and not as a key still held.
    auto pressBack = [&] {
        input.InjectKey(qx::Key::Escape, true);
        Frames(1);
        input.InjectKey(qx::Key::Escape, false);
        Frames(1);
    };
    core.ui->SetTouchBlock(0.5f);
    Frames(1);
    pressBack();
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // The block was 0.5 s and a few frames of it are gone already, so 0.6 s surely ends it. The
    // press made during the block is lost, not kept for later.
    Seconds(0.6f);
    EXPECT_FALSE(UI_TouchBlock::isTouchBlocking());

    // The dialog on top takes the key: it answers it (a dialog of one button through that
    // button) and no exit question comes over it.
    int closed = 0;
    core.dialog->ShowPopup("Dialog", "open", Type::OK, [&closed] { ++closed; });
    Seconds(0.2f);  // its buttons' touch guard
    pressBack();
    EXPECT_FALSE(core.dialog->isShown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // With nothing left in front, the same key now opens the exit question.
    pressBack();
    ASSERT_EQ(UI_PopUp::iPopUpCnt(), 1);
    auto boxes = scene.FindObjectsOfType<UI_PopUp>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Label_Title()->text(), "Exit Game");
    EXPECT_EQ(boxes[0]->Label_Message()->text(), "Would you like to exit the game?");
    // The key again cancels the question, and asks nothing new in that press.
    pressBack();
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    Frames(1);
    // One more frame, in case the press that cancelled the question opened another a frame late.
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
}

// ---- one box at a time ----------------------------------------------------------------------

namespace {
// What stands in front of the player: message boxes, the dialog, and the toasts not held.
struct Front {
    std::vector<std::string> boxes;
    bool dialog = false, toast = false, errorToast = false;
    // Each flag adds 0 or 1 to the number of boxes, so a count of 1 means exactly one thing is in
    // front of the player.
    int count() const { return static_cast<int>(boxes.size()) + dialog + toast + errorToast; }
};
// Gathers what is really visible at this moment. A box that has closed but is not yet destroyed is
// left out, and a toast counts only if it is active, not held back and not faded to nothing.
Front InFront(qx::Scene& scene, CoreScene& core) {
    Front f;
    for (UI_PopUp* b : scene.FindObjectsOfType<UI_PopUp>())
        if (!b->object()->pendingDestroy()) f.boxes.push_back(b->Label_Message()->text());
    f.dialog = core.dialog->isShown();
    UI_Toast* t = core.ui->uiToast().get();
    f.toast = t->object()->activeSelf() && !t->isHeld() && t->Label()->color.a > 0.0f;
    SC_ErrorMessage* e = core.errorToast;
    f.errorToast = e->object()->activeSelf() && !e->isHeld() && e->Panel_ErroMessage()->alpha() > 0.0f;
    return f;
}
}  // namespace

TEST_F(CoreServicesTest, ABoxThatComesWhileAnotherStandsWaitsItsTurn) {
    std::vector<std::string> order;
    UI_PopUp* first = UI_PopUp::MakePopUp_OK("Server", "first", [&] { order.push_back("first"); });
    UI_PopUp* second = UI_PopUp::MakePopUp_OK("Server", "second", [&] { order.push_back("second"); });
    UI_PopUp* third = UI_PopUp::MakePopUp_OK_CANCEL("Other", "third");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 3) << "a waiting box is open all the same";
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"first"});
    EXPECT_TRUE(second->isWaiting());
    // Filled while it waited, it comes with its buttons ready to take a touch.
    EXPECT_NE(second->Button_Object_OK()->GetComponent<qx::UIHitArea>(), nullptr);
    // Closing the front box hands its place to the next in line, in the order they were made:
    // first, second, third.
    ASSERT_TRUE(qx::UI::Click(first->Button_Object_OK().get()));
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"second"});
    ASSERT_TRUE(qx::UI::Click(second->Button_Object_OK().get()));
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"third"});
    EXPECT_TRUE(Shown(third->Button_Object_CANCEL()));
    third->CLICK_CANCEL();
    Frames(1);
    EXPECT_EQ(InFront(scene, core).count(), 0);
    // The third box was made without a callback and was cancelled, so it leaves no mark here.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);

    // A box closed while it still waits leaves the line; one opened by a callback comes after
    // those that waited before it.
    UI_PopUp* a = UI_PopUp::MakePopUp_OK("t", "a", [] { UI_PopUp::MakePopUp_OK("t", "from a's callback"); });
    UI_PopUp* b = UI_PopUp::MakePopUp_OK("t", "b");
    UI_PopUp* c = UI_PopUp::MakePopUp_OK("t", "c");
    // b is closed while a still stands, so it must never appear. Closing a then runs the callback,
    // whose new box goes behind c.
    b->CLICK_OK();
    a->CLICK_OK();
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"c"});
    c->CLICK_OK();
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"from a's callback"});
}

TEST_F(CoreServicesTest, TheSameNewsTwiceOpensOneBox) {
    UI_PopUp* first = UI_PopUp::MakePopUp_OK("Server", "No connection.");
    // A repeat is judged by title and message together, and only a box without a callback can be
    // dropped for it. A callback means that someone is waiting for the answer.
    UI_PopUp::MakePopUp_OK("Server", "No connection.");  // repeats it: not opened
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 1);
    UI_PopUp::MakePopUp_OK("Other title", "No connection.");  // another title is other news
    int ran = 0;
    UI_PopUp::MakePopUp_OK("Server", "No connection.", [&] { ++ran; });  // kept for what it does
    // The first box, the one with another title and the one with a callback; the plain repeat is
    // missing from the count.
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 3);
    first->CLICK_OK();
    Frames(1);
    ASSERT_EQ(InFront(scene, core).boxes.size(), 1u);
    // The list is taken once, before the loop starts. A box that gets its turn because of a close
    // in this pass may not be in it, so the pass is made twice for the two boxes left.
    for (UI_PopUp* b : scene.FindObjectsOfType<UI_PopUp>())
        if (!b->object()->pendingDestroy()) b->CLICK_OK();
    for (UI_PopUp* b : scene.FindObjectsOfType<UI_PopUp>())
        if (!b->object()->pendingDestroy()) b->CLICK_OK();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // Once closed, the news may come again.
    UI_PopUp::MakePopUp_OK("Server", "No connection.");
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 1);
}

TEST_F(CoreServicesTest, ToastsWaitBehindABoxAndDropWhatItSays) {
    UI_Toast* toast = core.ui->uiToast().get();
    SC_ErrorMessage* error = core.errorToast;
    UI_PopUp* box = UI_PopUp::MakePopUp_OK("Server", "A server error has occurred.");
    core.ui->ShowToast("Not connected.", 1.0f);
    error->Show("Try again.", 1.0f);
    // Held for as long as the box stands, unseen and with their time stopped.
    for (int i = 0; i < 5 * 60; ++i) {
        Frames(1);
        const Front f = InFront(scene, core);
        ASSERT_EQ(f.count(), 1) << "frame " << i;
        ASSERT_EQ(f.boxes.size(), 1u);
    }
    EXPECT_TRUE(toast->isHeld());
    EXPECT_TRUE(error->isHeld());
    box->CLICK_OK();
    // Both toasts come out together after the box. They wait for boxes, not for each other.
    Frames(1);
    Front f = InFront(scene, core);
    EXPECT_TRUE(f.toast);
    EXPECT_TRUE(f.errorToast);
    EXPECT_EQ(toast->Label()->text(), "Not connected.");
    EXPECT_FLOAT_EQ(toast->Label()->color.a, 1.0f);
    // Their whole time comes after the box: the toast fades from 1 s, the error toast in its last second.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(toast->Alpha(), 1.0f);
    Seconds(0.7f);
    // 1.6 s after the box closed: past the toast's 1 s with its half second of fading, and past
    // the error toast's 1 s.
    EXPECT_FALSE(toast->object()->activeSelf());
    EXPECT_FALSE(error->object()->activeSelf());

    // A toast that says what a standing (or waiting) box says is not shown at all.
    UI_PopUp* standing = UI_PopUp::MakePopUp_OK("Server", "Your device is not connected.");
    UI_PopUp::MakePopUp_OK("Server", "Please update.", [] {});
    // Each toast repeats the message of one box, this one the standing box and the next one the
    // waiting box. Both are dropped at once, so nothing follows when the boxes close.
    core.ui->ShowToast("Your device is not connected.", 2.5f);
    error->Show("Please update.", 3.0f);
    standing->CLICK_OK();
    for (UI_PopUp* b : scene.FindObjectsOfType<UI_PopUp>())
        if (!b->object()->pendingDestroy()) b->CLICK_OK();
    Frames(1);
    f = InFront(scene, core);
    EXPECT_EQ(f.count(), 0);
}

TEST_F(CoreServicesTest, TheDialogAndTheBoxesTakeTurns) {
    SC_PopupMessage* d = core.dialog;
    int oks = 0;
    // Shown behind a standing box, the dialog waits, filled, and comes with its touch guard.
    UI_PopUp* box = UI_PopUp::MakePopUp_OK("Server", "offline");
    d->ShowPopup("Continue?", "stage 4", Type::OK_CANCLE, [&] { ++oks; });
    EXPECT_FALSE(d->isShown());
    EXPECT_TRUE(d->isWaiting());
    // Ten frames are longer than the 0.1 s guard of the buttons. The click refused below therefore
    // shows that the guard starts when the dialog appears and not when it was asked for.
    Frames(10);
    box->CLICK_OK();
    EXPECT_TRUE(d->isShown());
    EXPECT_FALSE(d->isWaiting());
    EXPECT_FALSE(qx::UI::Click(d->Collider_Button_OK()->object())) << "the guard of its own showing";
    // 7 / 60 = 0.117 s, just over the guard.
    Frames(7);
    ASSERT_TRUE(qx::UI::Click(d->Collider_Button_OK()->object()));
    EXPECT_EQ(oks, 1);

    // A box that comes while the dialog stands alone is seen at once; the dialog comes back
    // after it, before a box that came later still.
    d->ShowPopup("Buy?", "x300", Type::OK_CANCLE, [&] { ++oks; });
    // This box covers the dialog at once, while the one after it joins the line. The dialog then
    // stands between them, so the order seen is news, dialog, later.
    UI_PopUp* news = UI_PopUp::MakePopUp_OK("Server", "news");
    UI_PopUp* later = UI_PopUp::MakePopUp_OK("Server", "later");
    Frames(1);
    Front f = InFront(scene, core);
    EXPECT_EQ(f.boxes, std::vector<std::string>{"news"});
    EXPECT_FALSE(f.dialog);
    news->CLICK_OK();
    Frames(1);
    f = InFront(scene, core);
    EXPECT_TRUE(f.dialog);
    EXPECT_TRUE(f.boxes.empty());
    // Being covered does not empty the dialog: it returns with the same text and callbacks.
    EXPECT_EQ(d->Label_PopupMessage()->text(), "x300");
    Frames(7);
    d->Press_Cancle();
    Frames(1);
    EXPECT_EQ(InFront(scene, core).boxes, std::vector<std::string>{"later"});
    later->CLICK_OK();
    // Still the single press from the first half of the test; cancelling the second dialog did not
    // run its OK callback.
    EXPECT_EQ(oks, 1);
}

TEST_F(CoreServicesTest, DialogTypesCostAndCancel) {
    SC_PopupMessage* d = SC_PopupMessage::Ins();
    ASSERT_EQ(d, core.dialog);
    int cancels = 0, oks = 0;
    // With the OK type a cancel callback may be given, yet neither the cancel nor the new game
    // button is shown. Without a cost the item icon stays hidden too.
    d->ShowPopup("t", "m", Type::OK, [&] { ++oks; }, [&] { ++cancels; });
    EXPECT_FALSE(Shown(d->Obj_ButtonCancle()));
    EXPECT_FALSE(Shown(d->Obj_ButtonNewGame()));
    EXPECT_FALSE(d->Sprite_Ok_ConsumeItem()->object()->activeInHierarchy());

    d->ShowPopup("t", "m", Type::OK_CANCLE, [&] { ++oks; }, nullptr, AcheiveItem(0, DB_Item::ITEM_TYPE_GEM, 300),
                 nullptr);
    EXPECT_TRUE(Shown(d->Obj_ButtonCancle()));
    // The amount of the cost item takes the place of the OK label, 300 becoming x300, and the gem
    // type selects the icon.
    EXPECT_EQ(d->Label_PopupOk()->text(), "x300");
    EXPECT_EQ(d->Sprite_Ok_ConsumeItem()->spriteName(), "main_icon_gem");

    // Another currency keeps the icon it had; the continue type writes over the cost text.
    d->ShowPopup("t", "m", Type::OK_CANCLE_NEWGAME, nullptr, nullptr,
                 AcheiveItem(0, DB_Item::ITEM_TYPE_RESURRECTION_KIT, 2), nullptr);
    EXPECT_TRUE(d->Sprite_Ok_ConsumeItem()->object()->activeInHierarchy());
    EXPECT_EQ(d->Sprite_Ok_ConsumeItem()->spriteName(), "main_icon_gem");
    EXPECT_EQ(d->Label_PopupOk()->text(), "Continue");
    EXPECT_EQ(d->Label_PopUp_NewGame()->text(), "New Game");
    EXPECT_TRUE(Shown(d->Obj_ButtonNewGame()));

    d->ShowPopup("t", "m", Type::OK_CANCLE, [&] { ++oks; }, [&] { ++cancels; });
    // Called directly and not through a click, so the touch guard of the fresh show does not stand
    // in the way.
    d->Press_Cancle();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(d->isShown());
    d->Press_Ok();  // cancel cleared the OK callback
    EXPECT_EQ(oks, 0);
}

TEST_F(CoreServicesTest, DialogButtonsIgnoreTouchesForATenthOfASecondAfterEachShow) {
    SC_PopupMessage* d = core.dialog;
    int first = 0, second = 0;
    d->ShowPopup("a", "first", Type::OK_CANCLE, [&] { ++first; });
    Frames(3);  // 0.05 s
    // A second show replaces the first in the same dialog instead of waiting behind it, callback
    // included.
    d->ShowPopup("b", "second", Type::OK_CANCLE, [&] { ++second; });
    EXPECT_FALSE(qx::UI::Click(d->Collider_Button_OK()->object()));
    // The first show's guard ends at 0.1 s and switches the buttons on again.
    Frames(4);
    ASSERT_TRUE(qx::UI::Click(d->Collider_Button_OK()->object()));
    // The replaced callback is dropped, neither run at the time of replacing nor by the later
    // press.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(d->Label_PopupTitle()->text(), "b");
}

TEST_F(CoreServicesTest, ErrorToastFadesOnUnscaledTimeWhilePlayIsPaused) {
    GControl::TimeScalePause();
    SC_ErrorMessage* toast = SC_ErrorMessage::Ins();
    ASSERT_NE(toast, nullptr);
    toast->Show("Network error. Please try again.", 3.0f);
    qx::UIPanel* panel = toast->Panel_ErroMessage().get();
    // The fade fills the last of the three seconds, so at 1.9 s the panel is still opaque. At 2.5
    // s it is half gone and at 3.05 s the object is off, all with the game's time stopped.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
    Seconds(0.6f);  // 2.5 s
    EXPECT_NEAR(panel->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(toast->object()->activeSelf());
    Seconds(0.55f);
    EXPECT_FALSE(toast->object()->activeSelf());

    // A time of 0 is not taken as without limit: the toast is gone after one frame.
    toast->Show("gone at once", 0.0f);
    Frames(1);
    EXPECT_FALSE(toast->object()->activeSelf());
}

// A text of two or three lines stays on its toast's card, with room above and below.
TEST_F(CoreServicesTest, ToastCardsGrowWithTheirText) {
    const std::string longText = TD::Ins()->MESSAGE_INTERNET_CONNECTION_ERROR;
    // Corner 0 gives the lower edge and corner 1 the upper one, with y growing upwards. The text
    // must keep at least 8 units from the card's edge at both ends.
    auto inside = [](qx::UIWidget& text, qx::UIWidget& card) {
        const auto t = text.uiCorners(), c = card.uiCorners();
        return t[0].y >= c[0].y + 8 && t[1].y <= c[1].y - 8;
    };
    SC_ErrorMessage* error = SC_ErrorMessage::Ins();
    ASSERT_NE(error, nullptr);
    qx::UISprite* errorCard = error->object()->FindChild("BG")->GetComponent<qx::UISprite>();
    for (const std::string& text : {std::string("Network error."), longText}) {
        SCOPED_TRACE(text);
        error->Show(text, 3.0f);
        Frames(1);
        EXPECT_TRUE(inside(*error->Label_ErroMessage().get(), *errorCard));
        UI_Toast* toast = core.ui->uiToast().get();
        // The text is doubled over a line break, so even the short one has two lines here and the
        // card has to grow.
        core.ui->ShowToast(text + "\n" + text, 1.0f);
        Frames(1);
        EXPECT_TRUE(inside(*toast->Label().get(), *toast->BG().get()));
        EXPECT_EQ(toast->BG()->height(), toast->BG_Shadow()->height());
    }
    // A one-line text keeps the card's own height.
    error->Show("Network error.", 3.0f);
    Frames(1);
    EXPECT_EQ(errorCard->height(), 90);
}

TEST_F(CoreServicesTest, ToastPositionsAndFade) {
    UI_Toast* toast = core.ui->uiToast().get();
    core.ui->ShowToast("hello", 1.0f);
    EXPECT_EQ(toast->object()->localPosition(), toast->vecBottom());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(toast->Alpha(), 1.0f);
    Seconds(0.25f);
    // The toast stays full for its 1 s and then fades over half a second: at 1.25 s it is half
    // way, and at 1.55 s it is off.
    EXPECT_NEAR(toast->Label()->color.a, 0.5f, 0.05f);
    Seconds(0.3f);
    EXPECT_FALSE(toast->object()->activeSelf());
    for (int pos : {1, 2, 3}) {
        core.ui->ShowToast(pos, "where");
        // Only position 2 is the top; 1 and 3 both end up at the bottom.
        EXPECT_EQ(toast->object()->localPosition(), pos == 2 ? toast->vecTop() : toast->vecBottom()) << pos;
    }
    core.ui->DismissToast();  // leaves the toast running
    EXPECT_TRUE(toast->object()->activeSelf());
}

TEST_F(CoreServicesTest, BusyIndicatorLimitsAndDelayedReveal) {
    UI_Progressbar* normal = core.ui->uiProgressbar_Normal().get();
    normal->Show("Loading");
    EXPECT_TRUE(normal->Label_Progressbar_Text()->object()->activeSelf());
    // The form with only a time has no text, so it must hide the label left from the show before.
    // The indicator closes by itself when the 2 s are over.
    normal->Show(2.0f);
    EXPECT_FALSE(normal->Label_Progressbar_Text()->object()->activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(normal->isShown());

    normal->Show(5.0f, std::nullopt, nullptr, UI_Progressbar::kCallerLongWait);
    Seconds(6.0f);
    EXPECT_TRUE(normal->isShown());
    // The long wait caller overrides the 5 s passed in: 594 s are left after 6 s, so the limit was
    // 600.
    EXPECT_NEAR(normal->fDelayLimitProgressBar(), 594.0f, 0.1f);

    int cancelled = 0;
    // Giving a callback brings the cancel button with its default label. Pressing it runs the
    // callback once and hides the indicator.
    normal->Show("Waiting", [&] { ++cancelled; }, 0);
    EXPECT_EQ(normal->Label_Button_Cancel_Text()->text(), "Cancel");
    ASSERT_TRUE(qx::UI::Click(normal->Button_Cancel().get()));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(normal->isShown());

    UI_Progressbar* server = core.ui->uiProgressbar_Server().get();
    core.ui->ShowProgressBar_Server(-1.0f);  // 0 or less: the delayed form
    EXPECT_TRUE(server->isShown());
    EXPECT_FALSE(server->Rotation_Circle()->activeSelf());
    // Shown but all but transparent, with the circle off, so a short request passes without a
    // flicker on the screen.
    EXPECT_FLOAT_EQ(server->Sprite_BG()->color.a, 0.004f);
    Seconds(0.2f);
    // Dismissed 0.2 s into the wait, before the reveal. The reveal still has 0.3 s to go and is
    // not reset by this.
    core.ui->DismissProgressBar_Server();
    EXPECT_FALSE(server->isShown());
    core.ui->ShowProgressBar_Server(10.0f);
    Seconds(0.25f);
    // 0.25 s is short of the 0.3 s left over. With a wait started anew by the second show, the
    // reveal would not yet have come at the 0.35 s checked next.
    EXPECT_FALSE(server->Rotation_Circle()->activeSelf());
    Seconds(0.1f);  // the pending reveal counted on from 0.3 s left
    EXPECT_TRUE(server->Rotation_Circle()->activeSelf());
    EXPECT_FLOAT_EQ(server->Sprite_BG()->color.a, 0.7f);
}

TEST_F(CoreServicesTest, TouchBlockCountsDownAndANewShowReplacesTheTime) {
    UI_TouchBlock* block = core.ui->uiTouchBlock().get();
    core.ui->SetTouchBlock(5.0f);
    EXPECT_TRUE(UI_TouchBlock::isTouchBlocking());
    EXPECT_EQ(qx::UI::HitTest(scene, {0, 0}), block->object());  // it takes every touch
    Seconds(1.0f);
    // Four seconds of the first block are left at this point. The new time replaces them instead
    // of adding to them or keeping the longer, so the block ends 1 s from here.
    core.ui->SetTouchBlock(1.0f);
    Seconds(0.95f);
    EXPECT_TRUE(UI_TouchBlock::isTouchBlocking());
    Seconds(0.1f);
    EXPECT_FALSE(UI_TouchBlock::isTouchBlocking());
    EXPECT_FALSE(block->object()->activeSelf());

    core.ui->SetTouchBlock();
    // Without an argument the block lasts 24 x 3600 = 86400 s, a whole day, so in practice it
    // stands until it is dismissed.
    EXPECT_FLOAT_EQ(block->getDelay(), 86400.0f);
    core.ui->DissmissTouchBlock();
    Frames(1);
    EXPECT_FALSE(UI_TouchBlock::isTouchBlocking());
}
