// The widget tree headless: hit-testing and dispatch, panels, grids, sliders, scroll views
// and labels that follow the scene's font.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/markup.h"
#include "engine/ui/progress.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_renderer.h"

namespace {

using namespace qx;

struct UiFixture : ::testing::Test {
    Scene scene;
    UIRoot* root = UIRoot::Create(scene);

    Object* panel(const char* name, int depth) {
        Object* o = scene.CreateObject(name, root->object());
        o->AddComponent<UIPanel>()->depth = depth;
        return o;
    }
    // A sprite button of the given size, with a click counter.
    UIButton* button(const char* name, Object* parent, Vec2 pos, int w, int h, int* clicks, int depth = 0) {
        Object* o = scene.CreateObject(name, parent);
        o->setLocalPosition(pos);
        auto* s = o->AddComponent<UISprite>("Atlas_UI", "btn_blue");
        s->setSize(w, h);
        s->depth = depth;
        auto* b = o->AddComponent<UIButton>();
        b->onClick.push_back([clicks] { ++*clicks; });
        return b;
    }
    void tap(Vec2 ui) {
        Input& in = Input::Of(scene);
        in.InjectTouch(TouchPhase::Began, ui);
        in.InjectTouch(TouchPhase::Ended, ui);
        scene.Step();
        scene.Step();
    }
};

TEST_F(UiFixture, RootMapsUiUnitsToWorldUnits) {
    EXPECT_EQ(root->activeHeight(), 1280);
    EXPECT_FLOAT_EQ(root->object()->localScale().x, 1.0f / 640.0f);
    Object* o = scene.CreateObject("w", root->object());
    o->setLocalPosition({320, -640});
    EXPECT_EQ(o->position(), Vec2(0.5f, -1.0f));
    EXPECT_EQ(root->ScreenToUi({0, 0}), Vec2(-360, 640));
    root->setManualHeight(640);  // half the units for the same screen
    EXPECT_EQ(root->ScreenToUi({0, 0}), Vec2(-180, 320));
    EXPECT_FLOAT_EQ(root->object()->localScale().x, 1.0f / 320.0f);
}

TEST_F(UiFixture, AnAnchorPutsItsObjectOnItsScreenPointWhenSwitchedOn) {
    Object* parent = scene.CreateObject("Parent");
    parent->setLocalScale(1.0f / 640.0f);
    parent->setPosition({0.1f, 0.0f});
    Object* o = scene.CreateObject("Anchored", parent);
    auto* a = o->AddComponent<ScreenAnchor>();
    a->setEnabled(false);
    const struct {
        ScreenAnchor::Side side;
        Vec2 pixel;
        Vec2 ui;  // where it lands, in UI units from the screen's centre
    } cases[] = {{ScreenAnchor::Side::Center, {0, 0}, {0, 0}},
                 {ScreenAnchor::Side::TopRight, {-20, -30}, {340, 610}},
                 {ScreenAnchor::Side::Bottom, {0, 100}, {0, -540}},
                 {ScreenAnchor::Side::Left, {5, 0}, {-355, 0}}};
    for (const auto& c : cases) {
        o->setLocalPosition({123.0f, -45.0f});  // shaken off
        a->side = c.side;
        a->pixelOffset = c.pixel;
        scene.Step();
        EXPECT_NEAR(o->localPosition().x, 123.0f, 1e-3f) << "off: the object moves freely";
        a->setEnabled(true);
        scene.Step();
        EXPECT_NEAR(o->position().x * 640.0f, c.ui.x, 1e-2f);
        EXPECT_NEAR(o->position().y * 640.0f, c.ui.y, 1e-2f);
        EXPECT_FALSE(a->enabled()) << "once placed it lets go";
    }
    // Kept on, it holds the object every frame.
    a->runOnlyOnce = false;
    a->side = ScreenAnchor::Side::Center;
    a->pixelOffset = {};
    a->setEnabled(true);
    scene.Step();
    o->setLocalPosition({50.0f, 50.0f});
    scene.Step();
    EXPECT_NEAR(o->position().x, 0.0f, 1e-5f);
    EXPECT_TRUE(a->enabled());
}

TEST_F(UiFixture, TopmostByPanelDepthThenWidgetDepthWins) {
    int low = 0, high = 0, topWidget = 0;
    Object* back = panel("Back", 1);
    Object* front = panel("Front", 2);
    // Created later but on a lower panel: still below.
    button("High", front, {0, 0}, 200, 100, &high);
    button("Low", back, {0, 0}, 200, 100, &low, 50);
    EXPECT_EQ(UI::HitTest(scene, {0, 0})->name(), "High");
    // Within one panel the higher widget depth wins, whatever the creation order.
    button("Top", front, {0, 0}, 200, 100, &topWidget, -1)->object()->GetComponent<UISprite>()->depth = 5;
    EXPECT_EQ(UI::HitTest(scene, {0, 0})->name(), "Top");
    EXPECT_EQ(UI::HitTest(scene, {150, 0}), nullptr);  // outside every area
    tap({10, 10});
    EXPECT_EQ(topWidget, 1);
    EXPECT_EQ(high + low, 0);
    // The draw list agrees with the hit order.
    auto list = UIRenderer::DrawList(scene);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front()->object()->name(), "Low");
    EXPECT_EQ(list.back()->object()->name(), "Top");
}

TEST_F(UiFixture, BlockerSwallowsAndDisabledAreasAreSkipped) {
    int clicks = 0, under = 0;
    Object* p = panel("Main", 0);
    UIButton* ok = button("Button_OK", p, {0, 0}, 197, 90, &clicks);
    button("Under", p, {0, 0}, 300, 300, &under, -10);
    tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // A full-screen blocker on a higher panel takes every touch.
    Object* blockPanel = panel("Block", 100);
    Object* blocker = scene.CreateObject("TouchBlock", blockPanel);
    blocker->AddComponent<UIHitArea>()->fullScreen = true;
    tap({0, 0});
    EXPECT_EQ(UI::HitTest(scene, {300, -600}), blocker);
    EXPECT_EQ(clicks, 1);
    blocker->SetActive(false);

    // A switched-off hit area lets touches through to what is below it.
    ok->object()->GetComponent<UIHitArea>()->setEnabled(false);
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(under, 1);
    log::Capture cap;
    EXPECT_FALSE(UI::PressByName(scene, "Button_OK"));
    EXPECT_FALSE(UI::PressByName(scene, "Nope"));
    EXPECT_EQ(cap.lines(), 2);

    ok->object()->GetComponent<UIHitArea>()->setEnabled(true);
    EXPECT_TRUE(UI::PressByName(scene, "Button_OK"));
    EXPECT_EQ(clicks, 2);
    ok->setEnabled(false);  // a disabled button still takes the touch but does nothing
    EXPECT_TRUE(UI::PressByName(scene, "Button_OK"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ok->object()->GetComponent<UISprite>()->color, ok->disabledColor);
}

TEST_F(UiFixture, ClickNeedsDownAndUpOnTheSameTarget) {
    int a = 0, b = 0;
    std::vector<bool> presses;
    Object* p = panel("Main", 0);
    UIButton* btnA = button("A", p, {-200, 0}, 150, 100, &a);
    btnA->onPress = [&](bool down) { presses.push_back(down); };
    button("B", p, {200, 0}, 150, 100, &b);
    Input& in = Input::Of(scene);

    in.InjectTouch(TouchPhase::Began, {-200, 0});
    scene.Step();
    EXPECT_TRUE(btnA->isPressed());
    EXPECT_EQ(btnA->object()->GetComponent<UISprite>()->color, btnA->pressedColor);
    in.InjectTouch(TouchPhase::Moved, {200, 0});
    in.InjectTouch(TouchPhase::Ended, {200, 0});  // released over B
    scene.Step();
    scene.Step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));  // the press always gets its release
    EXPECT_FALSE(btnA->isPressed());

    in.InjectTouch(TouchPhase::Began, {200, 0});
    in.InjectTouch(TouchPhase::Canceled, {200, 0});
    scene.Step();
    scene.Step();
    EXPECT_EQ(b, 0);  // a cancelled touch never clicks
    tap({200, 0});
    EXPECT_EQ(b, 1);
}

TEST_F(UiFixture, PanelAlphaClampsAndMultipliesDownTheTree) {
    Object* outer = panel("Outer", 0);
    auto* op = outer->GetComponent<UIPanel>();
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.25f, 0.25f}}) {
        op->setAlpha(in);
        EXPECT_FLOAT_EQ(op->alpha(), out);
    }
    Object* inner = scene.CreateObject("Inner", outer);
    inner->AddComponent<UIPanel>()->setAlpha(0.5f);
    auto* s = scene.CreateObject("S", inner)->AddComponent<UISprite>("Atlas_UI", "white");
    s->setAlpha(0.8f);
    op->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(s->finalAlpha(), 0.2f);
    EXPECT_TRUE(s->isVisible());
    op->setAlpha(0);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(UIRenderer::DrawList(scene).empty());
}

TEST_F(UiFixture, ClippedPanelHidesTouchesOutsideItsWindow) {
    int clicks = 0;
    Object* p = panel("List", 0);
    auto* panelC = p->GetComponent<UIPanel>();
    panelC->clipping = true;
    panelC->clipSize = {400, 200};
    button("Row", p, {0, 150}, 200, 80, &clicks);  // above the 200-unit-high window
    EXPECT_EQ(UI::HitTest(scene, {0, 150}), nullptr);
    panelC->clipOffset = {0, 150};
    EXPECT_NE(UI::HitTest(scene, {0, 150}), nullptr);
}

TEST_F(UiFixture, GridSortsByNameHidesInactiveAndReportsBack) {
    Object* g = scene.CreateObject("Grid", panel("P", 0));
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    int calls = 0;
    grid->onReposition = [&] { ++calls; };
    for (const char* n : {"Slot_10", "Slot_02", "Slot_01", "Hidden", "Slot_03"}) scene.CreateObject(n, g);
    g->FindChild("Hidden")->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(calls, 1);
    struct Want {
        const char* name;
        Vec2 pos;
    } wants[] = {{"Slot_01", {0, 0}}, {"Slot_02", {100, 0}}, {"Slot_03", {0, -50}}, {"Slot_10", {100, -50}}};
    for (auto& w : wants) EXPECT_EQ(g->FindChild(w.name)->localPosition(), w.pos) << w.name;

    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->repositionNow = true;
    scene.Step();  // Start lays out once, the flag asks for nothing more than one pass
    EXPECT_EQ(g->FindChild("Slot_02")->localPosition(), Vec2(0, -50));
    EXPECT_EQ(g->FindChild("Slot_03")->localPosition(), Vec2(100, 0));
    EXPECT_FALSE(grid->repositionNow);

    // Rebuilt in one frame (the old children destroyed, new ones made): the new ones start at
    // the first cell, not after the ones on their way out.
    for (Object* c : g->children()) scene.Destroy(c);
    Object* fresh = scene.CreateObject("Fresh", g);
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    grid->sorting = UIGrid::Sorting::None;  // in the order made
    grid->Reposition();
    EXPECT_EQ(fresh->localPosition(), Vec2(0, 0));
}

TEST_F(UiFixture, SliderFiresOnEveryChangeIncludingCodeAndFollowsTouches) {
    Object* p = panel("P", 0);
    Object* sObj = scene.CreateObject("Volume", p);
    auto* fg = sObj->AddComponent<UISprite>("Atlas_UI", "bar_fill");
    fg->setSize(400, 40);
    fg->type = SpriteType::Filled;
    auto* slider = sObj->AddComponent<UISlider>();
    slider->foreground = fg;
    Object* thumb = scene.CreateObject("Thumb", sObj);
    slider->thumb = thumb;
    std::vector<float> seen;
    slider->onChange.push_back([&] { seen.push_back(slider->value()); });

    slider->setValue(0.25f);
    slider->setValue(0.25f);  // no change, no event
    slider->setValue(3.0f);   // clamped
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fg->fillAmount(), 1.0f);

    Input& in = Input::Of(scene);
    in.InjectTouch(TouchPhase::Began, {-100, 0});  // a quarter along the 400-wide bar
    scene.Step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(thumb->localPosition().x, -100, 1e-3f);
    in.InjectTouch(TouchPhase::Moved, {100, 5});
    scene.Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fg->fillAmount(), 0.75f, 1e-4f);
    in.InjectTouch(TouchPhase::Ended, {100, 5});
    scene.Step();

    // A progress bar over a plain sprite shows the value by width.
    auto* barSprite = scene.CreateObject("Exp", p)->AddComponent<UISprite>("Atlas_UI", "bar_fill");
    barSprite->setSize(300, 30);
    auto* bar = barSprite->object()->AddComponent<UIProgressBar>();
    bar->foreground = barSprite;
    bar->setValue(0.5f);
    EXPECT_EQ(barSprite->width(), 150);
    bar->setValue(1.0f);
    EXPECT_EQ(barSprite->width(), 300);
}

TEST_F(UiFixture, ScrollViewDragsMomentumAndBounds) {
    Object* view = panel("Scroll", 0);
    auto* p = view->GetComponent<UIPanel>();
    p->clipping = true;
    p->clipSize = {400, 300};
    auto* sv = view->AddComponent<UIScrollView>();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {  // ten 100-high rows: 1000 units of content in a 300 window
        std::string n = "Row" + std::to_string(i);
        button(n.c_str(), view, {0, 100.0f - i * 100.0f}, 380, 100, &clicks);
    }
    sv->ResetPosition();
    EXPECT_FLOAT_EQ(sv->scrollValue(), 0.0f);
    Vec2 start = view->localPosition();

    Input& in = Input::Of(scene);
    in.InjectTouch(TouchPhase::Began, {0, 0});
    scene.Step();
    for (int i = 1; i <= 4; ++i) {
        in.InjectTouch(TouchPhase::Moved, {5, i * 40.0f});
        scene.Step();
    }
    EXPECT_TRUE(sv->isDragging());
    float dragged = view->localPosition().y - start.y;
    EXPECT_NEAR(dragged, 160, 1e-3f);  // follows the finger from the press point, y only
    EXPECT_EQ(view->localPosition().x, start.x);
    EXPECT_NEAR(p->clipOffset.y, -(view->localPosition().y - start.y), 1e-3f) << "window stays in place";
    in.InjectTouch(TouchPhase::Ended, {5, 160});
    scene.Step();
    EXPECT_EQ(clicks, 0);  // a drag is not a click
    float afterRelease = view->localPosition().y;
    scene.clock().setTimeScale(0.00001f);  // paused game: momentum runs on unscaled time
    for (int i = 0; i < 10; ++i) scene.Step();
    EXPECT_GT(view->localPosition().y, afterRelease);
    for (int i = 0; i < 200; ++i) scene.Step();
    EXPECT_EQ(sv->momentum(), Vec2());
    EXPECT_GE(sv->scrollValue(), 0.0f);
    EXPECT_LE(sv->scrollValue(), 1.0f);

    sv->SetScrollValue(1.0f);
    EXPECT_NEAR(sv->scrollValue(), 1.0f, 1e-4f);
    Vec2 mn, mx;
    ASSERT_TRUE(sv->contentBounds(mn, mx));
    EXPECT_NEAR(mn.y, p->regionMin().y, 1e-3f);  // the last row at the bottom edge
    sv->SetScrollValue(-2.0f);
    EXPECT_NEAR(sv->scrollValue(), 0.0f, 1e-4f);

    Object* row5 = view->FindChild("Row5");
    sv->CenterOn(row5);
    Vec2 rowLocal = view->InverseTransformPoint(row5->position());
    EXPECT_NEAR(rowLocal.y, (p->regionMin().y + p->regionMax().y) / 2, 1e-3f);
    sv->ResetPosition();
    EXPECT_NEAR(view->localPosition().y, start.y, 1e-3f);
}

// The mouse wheel over a list scrolls it a step a notch, over a row or the panel's own hit
// area alike, and stops at either end; a turn elsewhere, or over a box on top of the list, leaves
// it where it is. A horizontal list takes the vertical wheel along its axis.
TEST_F(UiFixture, TheWheelScrollsTheListUnderThePointerByAStepUpToItsEnds) {
    Object* view = panel("Scroll", 0);
    auto* p = view->GetComponent<UIPanel>();
    p->clipping = true;
    p->clipSize = {400, 300};
    view->AddComponent<UIHitArea>(Vec2{400, 300});
    auto* sv = view->AddComponent<UIScrollView>();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {  // 980 units of content in a 300 window: 680 to scroll
        std::string n = "Row" + std::to_string(i);
        button(n.c_str(), view, {0, 100.0f - i * 100.0f}, 380, 80, &clicks);
    }
    sv->ResetPosition();
    const float top = view->localPosition().y;
    const float end = 680;
    Input& in = Input::Of(scene);
    auto turn = [&](int steps, Vec2 at) {
        in.InjectWheel(steps, at);
        scene.Step();
        return view->localPosition().y - top;
    };
    EXPECT_FLOAT_EQ(turn(-1, {0, 0}), sv->wheelStep) << "down a notch over a row";
    EXPECT_FLOAT_EQ(turn(-2, {0, 60}), 3 * sv->wheelStep) << "over the gap between two rows";
    EXPECT_FLOAT_EQ(turn(1, {0, 0}), 2 * sv->wheelStep) << "up again";
    EXPECT_FLOAT_EQ(turn(-1, {0, 400}), 2 * sv->wheelStep) << "above the list's window";
    EXPECT_NEAR(turn(-50, {0, 0}), end, 1e-3f) << "held at the end";
    EXPECT_NEAR(sv->scrollValue(), 1.0f, 1e-4f);
    EXPECT_NEAR(p->clipOffset.y, -(top + end), 1e-3f) << "the window stays in place";
    // The panel's own hit area stays with its window however far the content has gone.
    EXPECT_NEAR(turn(1, {0, -60}), end - sv->wheelStep, 1e-3f) << "over a gap far down the list";
    EXPECT_NEAR(turn(-1, {0, 0}), end, 1e-3f);
    for (int i = 0; i < 30; ++i) scene.Step();
    EXPECT_NEAR(view->localPosition().y - top, end, 1e-3f) << "nothing springs back or runs on";
    EXPECT_FLOAT_EQ(turn(WheelTurn::kMaxSteps, {0, 0}), 0) << "and at the start";
    EXPECT_EQ(clicks, 0);

    // A box over the list takes the wheel as it takes the touches.
    Object* box = panel("Box", 5);
    box->AddComponent<UIHitArea>()->fullScreen = true;
    EXPECT_FLOAT_EQ(turn(-1, {0, 0}), 0);
    box->SetActive(false);
    EXPECT_FLOAT_EQ(turn(-1, {0, 0}), sv->wheelStep);

    // A list that runs sideways: down shows what lies to the right.
    sv->movement = UIScrollView::Movement::Horizontal;
    for (int i = 0; i < 10; ++i) {
        Object* row = view->FindChild("Row" + std::to_string(i));
        row->setLocalPosition({-100.0f + i * 100.0f, 0});
        row->GetComponent<UISprite>()->setSize(80, 80);
    }
    sv->ResetPosition();
    const Vec2 left = view->localPosition();
    in.InjectWheel(-1, {0, 0});
    scene.Step();
    EXPECT_FLOAT_EQ(view->localPosition().x - left.x, -sv->wheelStep);
    EXPECT_FLOAT_EQ(view->localPosition().y, left.y);
}

// A list whose panel carries its own hit area (so a drag on the gaps between rows scrolls it):
// a tap on a row's button reaches the button, a tap on a gap the panel, and a higher panel
// still covers both.
TEST_F(UiFixture, APanelsOwnHitAreaLiesBehindWhatThePanelHolds) {
    Object* list = panel("List", 5);
    list->AddComponent<UIHitArea>(Vec2{400, 600});
    int clicks = 0, gaps = 0;
    button("Row", list, {0, 100}, 300, 80, &clicks, 14);
    // A mark drawn above the buttons elsewhere in the list.
    Object* mark = scene.CreateObject("Mark", list);
    mark->setLocalPosition({0, 250});
    mark->AddComponent<UISprite>("Atlas_UI", "btn_blue")->depth = 15;
    list->AddComponent<UIEventListener>()->onClick = [&gaps] { ++gaps; };
    EXPECT_EQ(UI::HitTest(scene, {0, 100})->name(), "Row");
    EXPECT_EQ(UI::HitTest(scene, {0, -200}), list);
    EXPECT_EQ(UI::HitTest(scene, {0, 250}), list) << "the mark takes no touches";
    tap({0, 100});
    tap({0, -200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gaps, 1);
    Object* over = panel("Over", 6);
    over->AddComponent<UIHitArea>()->fullScreen = true;
    EXPECT_EQ(UI::HitTest(scene, {0, 100}), over);
    EXPECT_EQ(UI::HitTest(scene, {0, -200}), over);
}

// A popup covers everything of the screen below it, the panels nested in that screen too: a
// card's icon window (a panel deeper than the popup's) neither draws over the popup nor takes
// its touches, and the card's own hit area (no widget of its own, so it stands where the
// highest thing it holds is drawn) stays under it. Inside one panel nesting keeps its order.
TEST_F(UiFixture, APopupCoversThePanelsNestedInTheScreenBelow) {
    Object* screen = panel("Screen", 90);
    int cardClicks = 0, okClicks = 0;
    Object* card = scene.CreateObject("Card", screen);
    card->AddComponent<UIHitArea>(Vec2{580, 190});
    card->AddComponent<UIEventListener>()->onClick = [&cardClicks] { ++cardClicks; };
    Object* window = scene.CreateObject("IconWindow", card);
    window->AddComponent<UIPanel>()->depth = 120;
    Object* icon = scene.CreateObject("Icon", window);
    icon->AddComponent<UISprite>("Atlas_UI", "btn_blue")->setSize(140, 140);
    auto* frame = scene.CreateObject("Frame", card)->AddComponent<UISprite>("Atlas_UI", "btn_blue");
    frame->setSize(580, 190);
    frame->depth = 10;

    Object* box = panel("Box", 100);
    Object* dim = scene.CreateObject("Dim", box);
    dim->AddComponent<UISprite>("Atlas_UI", "btn_blue")->setSize(720, 1280);
    dim->AddComponent<UIHitArea>()->fullScreen = true;
    button("OK", box, {0, 0}, 186, 80, &okClicks, 4);

    // Drawn: the screen's frame, then its icon window (nested, above the frame), then the box.
    auto list = UIRenderer::DrawList(scene);
    std::vector<std::string> names;
    for (UIWidget* w : list) names.push_back(w->object()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Frame", "Icon", "Dim", "OK"}));
    EXPECT_EQ(UI::HitTest(scene, {0, 0})->name(), "OK");
    EXPECT_EQ(UI::HitTest(scene, {200, 50}), dim) << "the dim takes what misses the box's buttons";
    tap({0, 0});
    tap({200, 50});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cardClicks, 0);
    // The box gone, the card takes its touches again.
    box->SetActive(false);
    EXPECT_EQ(UI::HitTest(scene, {0, 0}), card);
    // A panel nested at a lower depth than its parent draws under the parent's own widgets, and a
    // sibling panel under one parent orders among the others by depth, before any outer panel.
    Object* under = scene.CreateObject("Under", screen);
    under->AddComponent<UIPanel>()->depth = 5;
    under->AddComponent<UISprite>("Atlas_UI", "btn_blue");
    list = UIRenderer::DrawList(scene);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->object()->name(), "Under");
    EXPECT_EQ(list.back()->object()->name(), "Icon");
}

// Enter's button: the topmost marked one that a tap on its centre reaches; one covered by a
// higher panel's blocker, hidden or switched off is none.
TEST_F(UiFixture, TheConfirmTargetIsTheMarkedButtonNothingCovers) {
    int a = 0, b = 0;
    Object* screen = panel("Screen", 10);
    UIButton* plain = button("Plain", screen, {0, 200}, 200, 80, &a);
    plain->object()->AddComponent<UIHitArea>(Vec2{200, 80});
    EXPECT_EQ(UI::ConfirmTarget(scene), nullptr) << "nothing is marked";
    UIButton* ok = button("Ok", screen, {0, 0}, 200, 80, &b);
    UIHitArea* okArea = ok->object()->AddComponent<UIHitArea>(Vec2{200, 80});
    okArea->confirmKey = true;
    EXPECT_EQ(UI::ConfirmTarget(scene), ok->object());
    Object* over = panel("Over", 20);
    over->AddComponent<UIHitArea>()->fullScreen = true;
    EXPECT_EQ(UI::ConfirmTarget(scene), nullptr) << "covered by a popup's blocker";
    // The popup's own marked button wins over the one it covers.
    UIButton* top = button("Top", over, {0, -200}, 200, 80, &b);
    top->object()->AddComponent<UIHitArea>(Vec2{200, 80})->confirmKey = true;
    EXPECT_EQ(UI::ConfirmTarget(scene), top->object());
    top->object()->SetActive(false);
    over->SetActive(false);
    EXPECT_EQ(UI::ConfirmTarget(scene), ok->object());
    okArea->setEnabled(false);
    EXPECT_EQ(UI::ConfirmTarget(scene), nullptr);
}

TEST_F(UiFixture, LabelsReLayOutWhenTheDynamicFontChanges) {
    if (!FontLibrary::Get().Available(fontpaths::kLatin) || !FontLibrary::Get().Available(fontpaths::kCjk))
        GTEST_SKIP() << "system fonts not installed";
    auto* label = scene.CreateObject("Title", panel("P", 0))->AddComponent<UILabel>();
    label->setText("[b]Start[/b] 게임");
    auto fallbackText = [&] {
        std::string s;
        for (auto& line : label->layout().lines)
            for (auto& piece : line.pieces)
                if (piece.fallback) s += piece.text;
        return s;
    };
    EXPECT_EQ(fallbackText(), "게임");
    float latinWidth = label->width();
    EXPECT_GT(latinWidth, 0);  // resize-freely labels take their printed size

    UIFont::SetDynamicFont(fontpaths::kCjk, fontpaths::kCjkBold);
    EXPECT_EQ(fallbackText(), "");  // the CJK face covers both scripts
    EXPECT_NE(label->width(), latinWidth);
    EXPECT_EQ(label->layout().lines[0].pieces[0].font.path, fontpaths::kCjkBold);

    // Shrink to fit: a long text in a narrow box prints smaller.
    label->setOverflow(TextOverflow::ShrinkContent);
    label->setSize(120, 40);
    label->setText("A rather long line of text");
    EXPECT_LT(label->printedFontSize(), label->fontSize());
    EXPECT_LE(label->printedSize().x, 120.5f);
    label->setOverflow(TextOverflow::ResizeHeight);
    int h = label->height();
    label->layout();
    EXPECT_GT(label->height(), h);  // wrapped onto more lines at full size
}

TEST_F(UiFixture, ShrinkToFitPrintsTheLargestSizeThatFits) {
    if (!FontLibrary::Get().Available(fontpaths::kLatin)) GTEST_SKIP() << "system fonts not installed";
    // One line of two words in a box one line high: at its own size it wraps onto a second
    // line, which overflows the box by a whole line; a step or two smaller fits on one.
    auto* label = scene.CreateObject("Id", panel("P", 0))->AddComponent<UILabel>();
    label->setFontSize(20);
    label->setOverflow(TextOverflow::ShrinkContent);
    label->setText("User ID : 3f9c2a71d0b84e6a9c51e07b42d8f1a6");
    TextLayoutParams p;
    p.fontSize = 20;
    const float natural = LayoutText(ParseMarkup(label->text()), UIToolkit::Of(scene).fonts(), p).width;
    label->setSize(static_cast<int>(natural * 0.93f), 28);
    const int printed = label->printedFontSize();
    EXPECT_EQ(label->layout().lines.size(), 1u);
    EXPECT_LE(label->printedSize().x, label->width() + 0.5f);
    EXPECT_GE(printed, 17);
    // The next size up no longer fits.
    p.fontSize = printed + 1;
    p.maxWidth = static_cast<float>(label->width());
    const TextLayout bigger = LayoutText(ParseMarkup(label->text()), UIToolkit::Of(scene).fonts(), p);
    EXPECT_TRUE(bigger.width > label->width() + 0.5f || bigger.height > label->height() + 0.5f);
}

TEST_F(UiFixture, LabelSizeIsTheEndOfFrameLayoutWhenReadLater) {
    if (!FontLibrary::Get().Available(fontpaths::kLatin)) GTEST_SKIP() << "system fonts not installed";
    auto* label = scene.CreateObject("Count", panel("P", 0))->AddComponent<UILabel>();
    label->setText("12");
    scene.Step();
    const int shortWidth = label->width();
    EXPECT_GT(shortWidth, 0);

    // A new text takes effect at the end of the frame; what is read before is the old size,
    // and a change made before the first read leaves the end-of-frame size as it was laid.
    label->setText("12345678");
    EXPECT_EQ(label->width(), shortWidth);
    scene.Step();
    label->setText("1");
    const int longWidth = label->width();
    EXPECT_GT(longWidth, shortWidth);
    scene.Step();
    EXPECT_LT(label->width(), shortWidth);

    // The digest takes what the layout is made from, not the layout: the same whether the
    // label was read since it changed or not, and a new text (or size) changes it at once.
    label->setText("123456");
    scene.Step();
    const uint64_t unread = scene.ComputeDigest();
    EXPECT_NE(label->width(), longWidth);
    EXPECT_EQ(scene.ComputeDigest(), unread);
    label->setText("1234567");
    const uint64_t longer = scene.ComputeDigest();
    EXPECT_NE(longer, unread);
    label->setFontSize(label->fontSize() + 1);
    EXPECT_NE(scene.ComputeDigest(), longer);
}

TEST_F(UiFixture, ShrunkLabelChangedUnreadPrintsAsOneSetOnce) {
    if (!FontLibrary::Get().Available(fontpaths::kLatin)) GTEST_SKIP() << "system fonts not installed";
    // A shrunk label skips the layout of a text nobody read before the next change: what it
    // prints and its size are those of a label given the last text alone.
    auto shrunk = [&](const char* name) {
        auto* l = scene.CreateObject(name, panel(name, 0))->AddComponent<UILabel>();
        l->setOverflow(TextOverflow::ShrinkContent);
        l->setSize(120, 40);
        return l;
    };
    UILabel* changed = shrunk("Changed");
    UILabel* once = shrunk("Once");
    for (const char* t : {"a long first text that shrinks", "short", "another text, longer than the box"}) {
        changed->setText(t);
        scene.Step();
    }
    changed->setFontSize(30);
    changed->setText("the last one, shrunk to fit");
    once->setFontSize(30);
    once->setText("the last one, shrunk to fit");
    scene.Step();
    EXPECT_EQ(changed->printedFontSize(), once->printedFontSize());
    EXPECT_EQ(changed->printedSize().x, once->printedSize().x);
    EXPECT_EQ(changed->width(), 120);
    EXPECT_EQ(changed->height(), 40);
    EXPECT_LT(changed->printedFontSize(), 30);
}

// The scene's digest comes in two: the play digest over the objects marked as play and what
// stands below them, the screens digest over the rest and every widget's looks, wherever the
// widget stands. Each change moves the one it belongs to and leaves the other alone.
TEST_F(UiFixture, APlayChangeMovesThePlayDigestAndAScreenChangeTheScreensOne) {
    struct Counter : Behaviour {
        int hits = 0;
        void Digest(uint64_t& h) const override { DigestValue(h, hits); }
    };
    Object* field = scene.CreateObject("Field");
    field->setPlayDigest(true);
    Object* hero = scene.CreateObject("Hero", field);
    auto* counter = hero->AddComponent<Counter>();
    auto* fieldSprite = scene.CreateObject("Spark", hero)->AddComponent<UISprite>("Atlas_UI", "btn_blue");
    auto* title = scene.CreateObject("Title", panel("Lobby", 0))->AddComponent<UILabel>();
    title->setText("Stage 1");
    scene.Step();
    EXPECT_TRUE(fieldSprite->object()->inPlayDigest());
    EXPECT_FALSE(title->object()->inPlayDigest());

    const struct {
        const char* change;
        std::function<void()> make;
        bool play, screens;  // which digests it moves
    } cases[] = {
        {"a label's text", [&] { title->setText("Stage 2"); }, false, true},
        {"a screen's layout", [&] { title->object()->setLocalPosition({0, 40}); }, false, true},
        {"a widget's looks on the field", [&] { fieldSprite->setSpriteName("btn_red"); }, false, true},
        {"a field object's place", [&] { hero->setLocalPosition({3, 0}); }, true, false},
        {"a field behaviour's state", [&] { ++counter->hits; }, true, false},
        // It leaves the screens for the field; its label's text stays with the screens.
        {"an object moving onto the field", [&] { title->object()->SetParent(field); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const SceneDigests before = scene.ComputeDigests();
        c.make();
        const SceneDigests after = scene.ComputeDigests();
        EXPECT_EQ(after.play != before.play, c.play);
        EXPECT_EQ(after.screens != before.screens, c.screens);
    }
}

}  // namespace
