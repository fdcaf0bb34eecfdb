/*
 * Builds the lobby's whole object tree in one call and returns a LobbyScreen that points at its
 * main components. Builder turns rows of layout data into nodes, sprites, labels and buttons, and
 * writes the created objects straight into the fields of the hub, the planet map, the quests, the
 * settings and the popups. The frames of the twelve panels come first, then the bars and overlays;
 * after that the panel contents are added and built, since they need those frames. Presses go
 * through a qx::Ref that is tested at the time of the press. The main screen is left inactive for
 * the caller to switch on.
 */
#include "lobby/LobbyScreen.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/UIBuild.h"
#include "core/HXAnalytics.h"
#include "core/HXMobileServices.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/progress.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPanels.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"
#include "tables/DB_Chapter.h"

namespace {

using qx::Color;
using qx::Object;
using qx::Vec2;

// Each chapter's planet: its body and its glow.
const Color kPlanetColors[] = {
    Color::Bytes(120, 200, 255), Color::Bytes(255, 170, 90),  Color::Bytes(170, 120, 255), Color::Bytes(110, 220, 150),
    Color::Bytes(255, 120, 140), Color::Bytes(240, 220, 110), Color::Bytes(90, 160, 230),  Color::Bytes(230, 130, 220),
    Color::Bytes(150, 230, 230), Color::Bytes(255, 140, 60),  Color::Bytes(200, 200, 220), Color::Bytes(140, 180, 90),
};
// The colours repeat when there are more chapters than entries: with 12 colours, index 12 gets the
// colour of index 0 and index 13 that of index 1. A longer chapter table therefore needs no change
// here.
Color PlanetColor(int i) { return kPlanetColors[static_cast<size_t>(i) % (sizeof kPlanetColors / sizeof kPlanetColors[0])]; }

// Carries the scene, the result being filled and the current label colour through the build. It
// holds references, so it must not outlive the LobbyScreen it writes to, and none of the press
// callbacks capture it.
struct Builder {
    qx::Scene& scene;
    LobbyScreen& out;
    // Labels on the light panel frames are dark; over the sky they stay white.
    Color text = Color::White();

    // Makes an empty label in the builder's current text colour and notes in out.fits the box its
    // text has to stay within. The width reaches uibuild::Label as a wrap width just when wrap is
    // set; otherwise 0 is passed and boxW serves the fits entry alone.
    qx::UILabel* label(const std::string& name, Object* parent, Vec2 pos, int size, int depth, float boxW, float boxH = 0,
                       bool wrap = false) {
        qx::UILabel* l = uibuild::Label(scene, name, parent, "", pos, size, depth, wrap ? static_cast<int>(boxW) : 0);
        l->color = text;
        // A box height of 0 means one line, taken as 1.6 times the print size: a label of size 40
        // is noted with a height of 64.
        out.fits.push_back({l, boxW, boxH > 0 ? boxH : static_cast<float>(size) * 1.6f});
        return l;
    }
    // A button with a touch area of its size; the label, when asked for, must fit inside.
    qx::UIEventListener* button(const std::string& name, Object* parent, const std::string& sprite, Vec2 pos, int w, int h,
                                int depth, std::function<void()> onClick, qx::UILabel** labelOut = nullptr,
                                int fontSize = 30) {
        // The button's label is fetched in any case, but it is shrunk, noted in out.fits and
        // handed out just when the caller passes labelOut. A picture button such as an arrow
        // leaves labelOut null.
        qx::UILabel* l = nullptr;
        qx::UIEventListener* b = uibuild::Button(scene, name, parent, sprite, pos, w, h, depth, std::move(onClick), &l, fontSize);
        b->object()->AddComponent<qx::UIHitArea>(Vec2{static_cast<float>(w), static_cast<float>(h)});
        if (labelOut) {
            *labelOut = l;
            // A long word in some language shrinks a little rather than run out of its button.
            l->setOverflow(qx::TextOverflow::ShrinkContent);
            // The text box keeps a margin of 8 at the left and right and 4 above and below. A 240
            // by 96 button gives its label 224 by 88, while the fits entry holds 224 by 96, the
            // button's full height.
            l->setSize(w - 16, h - 8);
            out.fits.push_back({l, static_cast<float>(w) - 16.0f, static_cast<float>(h)});
        }
        return b;
    }
    Object* node(const std::string& name, Object* parent, Vec2 pos = {}) { return uibuild::Node(scene, name, parent, pos); }
    qx::UISprite* sprite(const std::string& name, Object* parent, const std::string& s, Vec2 pos, int w, int h, int depth,
                         Color c = Color::White()) {
        return uibuild::Sprite(scene, name, parent, s, pos, w, h, depth, c);
    }
    // One piece of a screen as a row of its layout table, placed under its parent (or under
    // the piece of that name placed before it in the same walk); the screen keeps the object,
    // the label and the sprite where the row says.
    struct Piece {
        enum class Kind { Node, Sprite, Label, Button };
        Kind kind;
        // Also the key that later rows of the same table use in their under field, so renaming a
        // row means changing those rows too.
        const char* name;
        // The parent used when under is not set or names nothing placed so far.
        Object* parent = nullptr;
        const char* under = nullptr;
        Vec2 pos{};
        int w = 0, h = 0;  // a sprite's or a button's size; a label's box (height 0: its print's)
        int depth = 0;
        const char* sprite = "";
        int font = 30;               // a label's or a button's print
        // Buttons do not read this field; their label's colour is changed after place() where it
        // has to differ.
        std::optional<Color> color{};  // a sprite's tint, a label's colour (else the builder's)
        bool wrap = false;           // a label that wraps in its box
        bool stroke = false;         // outlined, to read over what is under it
        std::function<void()> press{};
        // The three out pointers may be null. Those that are set must stay valid until place()
        // returns, which holds for fields of the components and for locals of Build.
        qx::ObjRef* object = nullptr;
        // For a button this also decides whether its label gets the shrinking text box and the
        // fits entry, so a button whose text is set later needs it.
        qx::Ref<qx::UILabel>* labelOut = nullptr;   // a label, or a button's own label
        qx::Ref<qx::UISprite>* spriteOut = nullptr;  // a sprite, or a button's picture
    };
    // Places the rows in order; returns the object of the first.
    Object* place(std::vector<Piece> rows) {
        // The names placed so far in this call. Each call of place() starts with an empty list, so
        // under cannot reach a row of an earlier table; such a piece has to be given as parent.
        std::vector<std::pair<std::string, Object*>> made;
        Object* first = nullptr;
        for (Piece& r : rows) {
            Object* parent = r.parent;
            if (r.under)
                for (auto it = made.rbegin(); it != made.rend(); ++it)
                    if (it->first == r.under) {
                        // The search runs from the newest row backwards, so a repeated name means
                        // the latest one. A row must therefore come after the piece it hangs
                        // under; if the name is not found, the row keeps its parent, which is null
                        // unless it was given.
                        parent = it->second;
                        break;
                    }
            Object* o = nullptr;
            qx::UILabel* l = nullptr;
            qx::UISprite* sp = nullptr;
            switch (r.kind) {
                case Piece::Kind::Node: o = node(r.name, parent, r.pos); break;
                case Piece::Kind::Sprite:
                    sp = sprite(r.name, parent, r.sprite, r.pos, r.w, r.h, r.depth, r.color.value_or(Color::White()));
                    o = sp->object();
                    break;
                case Piece::Kind::Label:
                    l = label(r.name, parent, r.pos, r.font, r.depth, static_cast<float>(r.w), static_cast<float>(r.h), r.wrap);
                    // Comes after label() has applied the builder's colour, so a colour in the row
                    // wins over it.
                    if (r.color) l->color = *r.color;
                    o = l->object();
                    break;
                case Piece::Kind::Button:
                    // The callback is moved out of the row, which is why place() takes the rows by
                    // value and uses them up. Without labelOut the local l stays null, and the
                    // stroke below is skipped for that button.
                    o = button(r.name, parent, r.sprite, r.pos, r.w, r.h, r.depth, std::move(r.press), r.labelOut ? &l : nullptr,
                               r.font)->object();
                    sp = o->GetComponent<qx::UISprite>();
                    break;
            }
            if (l && r.stroke) uibuild::Stroke(l);
            // Writes whatever the row's kind produced: a sprite row that set labelOut would
            // receive null here.
            if (r.labelOut) *r.labelOut = l;
            if (r.spriteOut) *r.spriteOut = sp;
            if (r.object) *r.object = o;
            if (!first) first = o;
            // Added after the row is finished, so a piece cannot be found as its own parent.
            made.emplace_back(r.name, o);
        }
        // Null when the table is empty.
        return first;
    }
    // A panel with its frame and header, hidden.
    Object* framedPanel(const std::string& name, Object* parent, qx::UILabel** title, int frameH = 900) {
        // The frame's centre is at y -20 and the header's centre is 30 below the frame's top edge.
        // With a frame height of 1000 the top is at 480 and the header at 450; with 900 they are
        // at 430 and 400. Callers that put their own close button or title near the header have to
        // follow this sum.
        Object* p = node(name, parent);
        sprite("Sprite_Dim", p, "bg_dim", {0, 0}, 720, 1280, 20);
        sprite("Sprite_Frame", p, "panel_frame", {0, -20}, 660, frameH, 21);
        sprite("Sprite_Header", p, "panel_header", {0, -20 + frameH / 2.0f - 30}, 520, 96, 22);
        if (title) {
            // Titles stand on the coloured header, so they are made white whatever the builder's
            // colour is. The old colour is put back afterwards, because the caller goes on making
            // labels with it.
            const Color keep = text;
            text = Color::White();
            *title = label("Label_Title", p, {0, -20 + frameH / 2.0f - 30}, 40, 23, 480);
            text = keep;
            (*title)->effect = qx::LabelEffect::Outline;
            (*title)->effectColor = Color::Bytes(150, 70, 10);
        }
        // All framed panels start hidden, so a new one does not cover the screen with its dim
        // picture before it is asked for.
        p->SetActive(false);
        return p;
    }
};

}  // namespace

// Creates the services the lobby reads, then the objects from back to front. The cosmetic
// generator may be null; it affects the background stars and nothing else. The scene should hold
// no lobby yet, since the hub and its panels are created here without looking for existing ones,
// unlike the three services and the UI root.
LobbyScreen LobbyScreen::Build(qx::Scene& scene, qx::Random* cosmetic) {
    // The builder below refers to this object, so the fits entries and the component pointers
    // collect here while the tree grows.
    LobbyScreen out;
    Builder b{scene, out};
    using K = Builder::Piece::Kind;
    // The chapter table stands from the start: the map reads it, the start check applies the
    // remote settings to it.
    if (!DB_Chapter::Ins()) scene.CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    // So does the reminders' wrapper: the settings switch reminders on and off through it, and
    // the start check sets them again.
    if (!HXMobileServices::Ins()) scene.CreateObject("HXMobileServices")->AddComponent<HXMobileServices>();
    // And the analytics wrapper: the run start and the login report through it.
    if (!HXAnalytics::Ins()) scene.CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    // An existing UI root is reused, so the lobby shares it with whatever else is under it; a
    // scene without one gets a new root.
    qx::UIRoot* root = qx::UIRoot::Of(scene);
    if (!root) root = qx::UIRoot::Create(scene);
    Object* hubObj = b.node(UIManagerMain::kObjectName, root->object());
    hubObj->AddComponent<qx::UIPanel>()->depth = 10;
    UIManagerMain* hub = hubObj->AddComponent<UIManagerMain>();
    out.hub = hub;
    // The press callbacks copy this reference rather than the raw pointer, so that they can test
    // it when they run.
    qx::Ref<UIManagerMain> h(hub);
    // Turns a hub method without arguments into a press callback. The method pointer is stored in
    // the callback, which does nothing when the reference gives null.
    auto call = [h](void (UIManagerMain::*m)()) {
        return [h, m] {
            if (UIManagerMain* x = h.get()) (x->*m)();
        };
    };

    // Everything below hangs under this node apart from the popups placed directly under the UI
    // root, such as the action-point refill. Switching it off hides the panels, both bars and the
    // overlays together.
    Object* main = b.node("Panel_MainScreen", hubObj);
    hub->Panel_MainScreen_ = main;
    b.sprite("Sprite_Lobby_BG", main, "bg_lobby", {0, 0}, 720, 1280, 0);
    // Without a generator the 28 stars are spread by fixed steps wrapped into the sky, so that
    // each build looks the same. Star 5 gets x = 725 mod 680 - 340 = -295, y = 1295 mod 1100 - 520
    // = -325 and size 6 + 35 mod 10 = 11.
    for (int i = 0; i < 28; ++i) {
        float x = std::fmod(137.0f * static_cast<float>(i) + 40.0f, 680.0f) - 340.0f;
        float y = std::fmod(241.0f * static_cast<float>(i) + 90.0f, 1100.0f) - 520.0f;
        int s = 6 + (i * 7) % 10;
        // Three draws are made per star, x, y and size in that order, 84 in all. Adding a draw or
        // changing the order alters what the generator gives to anyone who uses it afterwards.
        if (cosmetic) {
            x = cosmetic->Range(-340.0f, 340.0f);
            y = cosmetic->Range(-520.0f, 580.0f);
            s = cosmetic->Range(6, 16);
        }
        b.sprite("Sprite_Sky_Star", main, "star", {x, y}, s, s, 1, Color::Bytes(255, 246, 200, 170));
    }

    // ---- panels (codes 1 to 12) ----------------------------------------------------------
    const Color kDark = Color::Bytes(42, 52, 96);
    // From here labels are dark, for the light frames. The colour stays in force until it is set
    // again, so moving a section also means checking which colour it starts with.
    b.text = kDark;
    qx::UILabel* title = nullptr;
    Object* shop = b.framedPanel("Panel_Main_Shop", main, nullptr, 1000);
    // The array counts from 0 and the panel codes from 1, so code 1, the shop, is at index 0 and
    // code 11, the season pass, at index 10. The contents added near the end are built under these
    // objects.
    hub->panels_[0] = shop;
    Object* gacha = b.framedPanel("Panel_Popup_inShop_Gacha", main, nullptr, 1000);
    hub->panels_[1] = gacha;
    Object* character = b.framedPanel("Panel_Main_Character", main, &title, 1000);
    title->setText("");
    hub->panels_[2] = character;
    Object* mix = b.framedPanel("Panel_Main_Character_EquipementMix", main, nullptr, 1000);
    hub->panels_[3] = mix;

    // 5: the chapter selection carousel.
    Object* select = b.framedPanel("Panel_Main_Planet_Select", main, nullptr, 980);
    hub->panels_[4] = select;
    Object* window = b.node("Planet_Window", select, {0, 150});
    // Clipping belongs to a UIPanel, so the carousel needs one of its own. It cuts the row of
    // planets to 620 by 420 around the window's centre, and neighbours slide out of sight instead
    // of over the frame.
    auto* windowPanel = window->AddComponent<qx::UIPanel>();
    windowPanel->depth = 24;
    windowPanel->clipping = true;
    windowPanel->clipSize = {620, 420};
    // The node that carries all the slots. It is separate from the window, so that it can move
    // while the clipping area stays where it is.
    Object* carousel = b.node("PanelPlanetSelect", window);
    // The component is put on the main screen and not on the selection panel, because it also
    // fills the chapter map, a different panel. Hiding either of the two leaves it on an active
    // object.
    auto* planet = main->AddComponent<UIManagerMainPlanet>();
    out.planet = planet;
    planet->planetSelectTrs_ = carousel;
    DB_Chapter* chapters = DB_Chapter::Ins();
    // The number of carousel slots and of large planets on the map. Both loops use the same count,
    // so that one chapter index fits both; 11 is the fallback when there is no chapter table.
    const int count = chapters ? static_cast<int>(chapters->CHAPTER().size()) : 11;
    for (int i = 0; i < count; ++i) {
        // Slots stand in a row from x 0, one spacing apart: chapter index 3 is at three times
        // kPlanetSpacing. Code that moves the carousel to a chapter has to use the same constant.
        Object* slot = b.node("Planet_" + std::to_string(i), carousel, {UIManagerMainPlanet::kPlanetSpacing * i, 0});
        b.sprite("Sprite_Planet_Glow", slot, "glow", {0, 0}, 380, 380, 25, Color{PlanetColor(i).r, PlanetColor(i).g, PlanetColor(i).b, 0.45f});
        // The planet sprites, their colours and the locks are each added once per pass, so index i
        // means the same chapter in all three lists. Skipping one for some chapter would shift all
        // the later ones.
        planet->Sprite_Chapter_Planets_.push_back(b.sprite("Sprite_Chapter_Planets", slot, "planet", {0, 0}, 260, 260, 26, PlanetColor(i)));
        planet->planetColors_.push_back(PlanetColor(i));
        b.sprite("Sprite_Planet_Ring", slot, "planet_ring", {0, 0}, 340, 110, 27, Color::Bytes(255, 255, 255, 150));
        Object* lock = b.node("Obj_ChapterLock", slot);
        b.sprite("Sprite_Lock", lock, "main_icon_lock", {0, 0}, 96, 110, 28);
        planet->Obj_ChapterLock_.push_back(lock);
    }
    qx::Ref<UIManagerMainPlanet> pr(planet);
    // The same kind of wrapper as the hub's, but it takes a plain function pointer, so the lambdas
    // passed to it cannot capture anything.
    auto onPlanet = [pr](void (*f)(UIManagerMainPlanet&)) {
        return [pr, f] {
            if (auto* p = pr.get()) f(*p);
        };
    };
    // The planet component keeps these labels in lists, which a row cannot append to. The table
    // writes them into these locals, and they are added to the lists straight after it.
    qx::Ref<qx::UILabel> selectTitle, selectStage, selectInfo;
    // Two rows are called Icon. Nothing hangs under that name, so they do not get in each other's
    // way, and each finds its own arrow button through under.
    b.place({
        {.kind = K::Sprite, .name = "Sprite_Chapter_Planet_CommingSoon", .parent = select, .pos = {250, 300}, .w = 60, .h = 60,
         .depth = 26, .sprite = "star", .spriteOut = &planet->Sprite_Chapter_Planet_CommingSoon_},
        // White and outlined over the planet's glow.
        {.kind = K::Label, .name = "Label_Chapter_Planet_Select_Title", .parent = select, .pos = {0, 424}, .w = 500, .depth = 26,
         .font = 40, .color = Color::White(), .stroke = true, .labelOut = &selectTitle},
        {.kind = K::Label, .name = "Label_Chapter_Planet_StageInfomation", .parent = select, .pos = {0, -90}, .w = 560, .depth = 26,
         .font = 32, .labelOut = &selectStage},
        {.kind = K::Label, .name = "Label_Chapter_Planet_Infomation", .parent = select, .pos = {0, -200}, .w = 580, .h = 150,
         .depth = 26, .font = 28, .wrap = true, .labelOut = &selectInfo},
        {.kind = K::Button, .name = "Button_Planet_Left", .parent = select, .pos = {-280, 150}, .w = 80, .h = 120, .depth = 27,
         .sprite = "btn_blue", .press = onPlanet([](UIManagerMainPlanet& p) { p.Step(-1); })},
        {.kind = K::Button, .name = "Button_Planet_Right", .parent = select, .pos = {280, 150}, .w = 80, .h = 120, .depth = 27,
         .sprite = "btn_blue", .press = onPlanet([](UIManagerMainPlanet& p) { p.Step(1); })},
        {.kind = K::Sprite, .name = "Icon", .under = "Button_Planet_Left", .pos = {-2, 0}, .w = 56, .h = 56, .depth = 29,
         .sprite = "icon_arrow_left"},
        {.kind = K::Sprite, .name = "Icon", .under = "Button_Planet_Right", .pos = {2, 0}, .w = 56, .h = 56, .depth = 29,
         .sprite = "icon_arrow_right"},
        {.kind = K::Button, .name = "Button_Planet_Select", .parent = select, .pos = {110, -380}, .w = 240, .h = 96, .depth = 27,
         .sprite = "btn_green", .font = 36, .press = onPlanet([](UIManagerMainPlanet& p) { p.ChapterSelect_OK(); }),
         .object = &planet->Button_Planet_Select_, .labelOut = &hub->Label_Planet_Select_},
        {.kind = K::Button, .name = "Button_Planet_Exit", .parent = select, .pos = {-170, -380}, .w = 96, .h = 96, .depth = 27,
         .sprite = "btn_close", .press = onPlanet([](UIManagerMainPlanet& p) { p.ChapterPlanet_Exit(); })},
    });
    planet->Label_Chapter_Planet_Select_Title_.push_back(selectTitle);
    planet->Label_Chapter_Planet_StageInfomation_.push_back(selectStage);
    planet->Label_Chapter_Planet_Infomation_.push_back(selectInfo);
    // The carousel follows a drag on its window and settles on the nearest planet.
    Object* dragArea = b.node("Planet_Drag", select, {0, 150});
    // Narrower than the 620 wide window on purpose of reach: it spans x -230 to 230, while the
    // arrow buttons begin at 240 on either side. A wider area would overlap the arrows and compete
    // for their touches.
    dragArea->AddComponent<qx::UIHitArea>(Vec2{460, 400});
    dragArea->AddComponent<PlanetCarouselDrag>()->planet = planet;

    // 6: the chapter map, the home panel, over the sky.
    b.text = Color::White();
    // A bare node rather than a framed panel, so that the sky and the stars show behind the map.
    // It has no dim picture, frame or header, and has to be hidden by hand, as the next lines do.
    Object* home = b.node("Panel_Main_Planet", main);
    hub->panels_[5] = home;
    home->SetActive(false);
    for (int i = 0; i < count; ++i) {
        // The large planets all stand on the same spot, so two active ones would be drawn over
        // each other. Index i is the same chapter as slot i of the carousel.
        Object* big = b.node("Chapter_Planets_" + std::to_string(i), home, {0, 130});
        b.sprite("Sprite_Planet_Glow", big, "glow", {0, 0}, 560, 560, 2, Color{PlanetColor(i).r, PlanetColor(i).g, PlanetColor(i).b, 0.5f});
        b.sprite("Sprite_Planet", big, "planet", {0, 0}, 400, 400, 3, PlanetColor(i));
        b.sprite("Sprite_Planet_Ring", big, "planet_ring", {0, 0}, 520, 170, 4, Color::Bytes(255, 255, 255, 160));
        planet->Chapter_Planets_.push_back(big);
    }
    qx::Ref<qx::UILabel> homeTitle, homeStage;
    // Kept beyond this table because the quest section further down puts its label on this button;
    // the map has to be built before the quest panel.
    qx::ObjRef questLine;
    b.place({
        {.kind = K::Label, .name = "Label_Chapter_Planet_Main_Title", .parent = home, .pos = {0, 440}, .w = 560, .depth = 6, .font = 44,
         .labelOut = &homeTitle},
        {.kind = K::Sprite, .name = "Sprite_StageClear_BG", .parent = home, .pos = {0, -140}, .w = 220, .h = 56, .depth = 5,
         .sprite = "capsule", .color = Color::Bytes(20, 30, 80, 170)},
        {.kind = K::Label, .name = "Label_Chapter_Planet_Main_TopStageClear", .parent = home, .pos = {0, -140}, .w = 200, .depth = 6,
         .font = 32, .labelOut = &homeStage},
        {.kind = K::Button, .name = "Button_Main_Planet_Start", .parent = home, .pos = {0, -300}, .w = 340, .h = 120, .depth = 6,
         .sprite = "btn_orange", .font = 50, .press = call(&UIManagerMain::PressPlayStart), .labelOut = &hub->Label_Main_Planet_Start_},
        // The chapter selection's button: a small ringed planet over the carousel's arrows, "the
        // other planets".
        {.kind = K::Button, .name = "Button_Planet_Select_Open", .parent = home, .pos = {270, 130}, .w = 110, .h = 110, .depth = 6,
         .sprite = "btn_blue", .press = call(&UIManagerMain::PressTabButton_Planet_Select)},
        {.kind = K::Sprite, .name = "Sprite_Select_Planet", .under = "Button_Planet_Select_Open", .pos = {0, 12}, .w = 48, .h = 48,
         .depth = 8, .sprite = "planet", .color = Color::Bytes(255, 196, 120)},
        {.kind = K::Sprite, .name = "Sprite_Select_Ring", .under = "Button_Planet_Select_Open", .pos = {0, 12}, .w = 78, .h = 26,
         .depth = 9, .sprite = "planet_ring", .color = Color::Bytes(255, 255, 255, 210)},
        {.kind = K::Sprite, .name = "Sprite_Select_Arrows", .under = "Button_Planet_Select_Open", .pos = {0, -30}, .w = 46, .h = 34,
         .depth = 8, .sprite = "icon_move_buttons"},
        // The quest line: the current goal, opening the quest panel.
        {.kind = K::Button, .name = "Button_Quest_Line", .parent = home, .pos = {-190, -440}, .w = 300, .h = 80, .depth = 6,
         .sprite = "btn_green", .press = call(&UIManagerMain::PressTabButton_Planet_Chapter_Stage_Quest_Select), .object = &questLine},
        {.kind = K::Node, .name = "Trs_Button_Achievement_Reward_Box", .under = "Button_Quest_Line", .pos = {0, 70},
         .object = &hub->Trs_Button_Achievement_Reward_Box_},
        // The season-pass banner.
        {.kind = K::Node, .name = "Obj_BattlePass", .parent = home, .pos = {190, -440}, .object = &planet->Obj_BattlePass_},
        {.kind = K::Sprite, .name = "Sprite_BattlePass_BG", .under = "Obj_BattlePass", .w = 300, .h = 80, .depth = 6, .sprite = "btn_blue"},
    });
    homeTitle->effect = qx::LabelEffect::Outline;
    homeTitle->effectColor = Color::Bytes(30, 40, 110);
    planet->Label_Chapter_Planet_Main_Title_.push_back(homeTitle);
    planet->Label_Chapter_Planet_Main_TopStageClear_.push_back(homeStage);
    Object* questBtn = questLine.get();
    Object* banner = planet->Obj_BattlePass_.get();
    // The banner is a plain node with a picture under it and not a button row, so its touch area
    // and listener are added here. The area matches the 300 by 80 background and must be changed
    // along with it.
    banner->AddComponent<qx::UIHitArea>(Vec2{300, 80});
    banner->AddComponent<qx::UIEventListener>()->onClick = call(&UIManagerMain::ShowGameBattlePass);
    // White on the blue banner, as on every button.
    b.place({
        {.kind = K::Label, .name = "Label_BattlePass_Season", .parent = banner, .pos = {-40, 16}, .w = 200, .depth = 8, .font = 22,
         .color = Color::White(), .stroke = true, .labelOut = &planet->Label_BattlePass_Season_},
        {.kind = K::Label, .name = "Label_BattlePass_Level", .parent = banner, .pos = {110, 16}, .w = 70, .depth = 8, .font = 22,
         .color = Color::White(), .stroke = true, .labelOut = &planet->Label_BattlePass_Level_},
    });
    auto* bpBar = b.node("Slider_BattlePass_Exp", banner, {-30, -18});
    b.sprite("Sprite_Bar_BG", bpBar, "bar_bg", {0, 0}, 200, 18, 7);
    auto* bpFill = b.sprite("Sprite_Bar_Fill", bpBar, "bar_fill", {-100, 0}, 200, 18, 8);
    // The pivot is at the middle of the left edge and the fill is placed at x -100, the left end
    // of the 200 wide bar. A shorter fill then keeps its left end in place and grows to the right.
    bpFill->pivot = qx::Vec2{0.0f, 0.5f};
    auto* bpSlider = bpBar->AddComponent<qx::UIProgressBar>();
    bpSlider->foreground = bpFill;
    planet->Slider_BattlePass_Exp_ = bpSlider;
    // The depths sort the effects around the banner's picture at 6: the glow at 5 lies behind it,
    // the star and the ring at 9 lie over the labels at 8.
    b.place({
        {.kind = K::Label, .name = "Label_BattlePass_Exp_Percent", .parent = banner, .pos = {110, -18}, .w = 80, .depth = 8, .font = 20,
         .labelOut = &planet->Label_BattlePass_Exp_Percent_},
        {.kind = K::Sprite, .name = "Obj_BattlePass_Get_Star", .parent = banner, .pos = {203, 0}, .w = 44, .h = 44, .depth = 9,
         .sprite = "star", .object = &planet->Obj_BattlePass_Get_Star_},
        {.kind = K::Sprite, .name = "Obj_BattlePass_Get_Effect", .parent = banner, .w = 360, .h = 120, .depth = 5, .sprite = "glow",
         .color = Color::Bytes(255, 240, 140, 150), .object = &planet->Obj_BattlePass_Get_Effect_},
        {.kind = K::Sprite, .name = "Obj_BattlePass_BG_GET_Effect", .parent = banner, .w = 320, .h = 100, .depth = 9, .sprite = "ring",
         .color = Color::Bytes(255, 240, 140), .object = &planet->Obj_BattlePass_BG_GET_Effect_},
    });
    for (const char* n : {"Label_BattlePass_Buy_Button", "Label_BattlePass_Buy", "Label_BattlePass_Buy_Infomation",
                          "Label_BattlePass_Price", "Label_BattlePass_Price_Discount"}) {
        // Made through uibuild directly and not through the builder, so these five labels get no
        // entry in out.fits and do not take the builder's colour.
        qx::UILabel* l = uibuild::Label(scene, n, banner, "", {0, 0}, 20, 8);
        l->object()->SetActive(false);  // the purchase texts belong to the season-pass panel's offer
        // Converted to a string because comparing two char pointers would compare addresses and
        // not text. The last branch takes whatever is left, so a sixth name in the list needs a
        // branch of its own or it would replace the discount label.
        if (std::string(n) == "Label_BattlePass_Buy_Button") planet->Label_BattlePass_Buy_Button_ = l;
        else if (std::string(n) == "Label_BattlePass_Buy") planet->Label_BattlePass_Buy_ = l;
        else if (std::string(n) == "Label_BattlePass_Buy_Infomation") planet->Label_BattlePass_Buy_Infomation_ = l;
        else if (std::string(n) == "Label_BattlePass_Price") planet->Label_BattlePass_Price_ = l;
        else planet->Label_BattlePass_Price_Discount_ = l;
    }

    // 7: the chapter quests.
    b.text = kDark;
    qx::UILabel* questTitle = nullptr;
    // The title made by the frame is handed to the quest component below, which holds the label's
    // reference. With a frame height of 900 it stands at y 400.
    Object* questPanel = b.framedPanel("Panel_Main_Planet_Chapter_Stage_Quest", main, &questTitle, 900);
    hub->panels_[6] = questPanel;
    auto* quest = questPanel->AddComponent<UIManagerMainQuest>();
    out.quest = quest;
    quest->Label_Chapter_Stage_Quest_Title_ = questTitle;
    Object* goals = b.node("Grid_Quest_Condition", questPanel, {0, 220});
    auto* goalsPanel = goals->AddComponent<qx::UIPanel>();
    goalsPanel->depth = 22;
    // The row of goals runs off both sides of the frame; it is cut at the frame's inside.
    goalsPanel->clipping = true;
    // The frame is 660 wide, so a width of 600 leaves 30 free on each side between the cut row and
    // the frame's edge.
    goalsPanel->clipSize = {600, 180};
    quest->Grid_Quest_Condition_ = goals;
    qx::Ref<UIManagerMainQuest> qr(quest);
    // The condition text spans y -185 to -275 and the receive button -202 to -298, so they overlap
    // when both are shown. The last row hangs under the quest line button of the map: this
    // component also owns a label that lives on another panel.
    b.place({
        {.kind = K::Label, .name = "Label_Chapter_Stage_Quest_Mission", .parent = questPanel, .pos = {0, 90}, .w = 580, .depth = 23,
         .font = 34, .labelOut = &quest->Label_Chapter_Stage_Quest_Mission_},
        {.kind = K::Label, .name = "Label_Chapter_Stage_Reward", .parent = questPanel, .pos = {0, 20}, .w = 400, .depth = 23, .font = 30,
         .labelOut = &quest->Label_Chapter_Stage_Reward_},
        {.kind = K::Node, .name = "Grid_Quest_Reward", .parent = questPanel, .pos = {0, -80}, .object = &quest->Grid_Quest_Reward_},
        {.kind = K::Label, .name = "Label_Chapter_Stage_Misson_Condition", .parent = questPanel, .pos = {0, -230}, .w = 580, .h = 90,
         .depth = 23, .font = 26, .wrap = true, .labelOut = &quest->Label_Chapter_Stage_Misson_Condition_},
        {.kind = K::Button, .name = "Obj_Btn_Recive", .parent = questPanel, .pos = {0, -250}, .w = 280, .h = 96, .depth = 23,
         .sprite = "btn_green", .font = 36, .press = [qr] { if (auto* q = qr.get()) q->Chapter_Stage_Reward_Gain(); },
         .object = &quest->Obj_Btn_Recive_, .labelOut = &quest->Label_Chapter_Stage_Reward_Recive_},
        {.kind = K::Node, .name = "Trs_Button_Achievement_Reward_Box_Get", .under = "Obj_Btn_Recive", .pos = {0, 80},
         .object = &hub->Trs_Button_Achievement_Reward_Box_Get_},
        {.kind = K::Button, .name = "Button_Quest_Exit", .parent = questPanel, .pos = {270, 390}, .w = 80, .h = 80, .depth = 24,
         .sprite = "btn_close", .press = call(&UIManagerMain::PressTabButton_Planet)},
        // The quest line on the chapter map, white and outlined on its green button.
        {.kind = K::Label, .name = "Label_Planet_Chapter_Stage_Reward", .parent = questBtn, .w = 280, .depth = 8, .font = 26,
         .color = Color::White(), .stroke = true, .labelOut = &quest->Label_Planet_Chapter_Stage_Reward_},
    });

    // 8: talents.
    Object* talents = b.framedPanel("Panel_Main_Skill", main, nullptr, 1000);
    hub->panels_[7] = talents;
    // An empty node that marks a place on the talents panel. It is made here, before the panel's
    // content is built, so the hub's reference does not depend on who fills the panel.
    hub->Trs_Button_Upgrade_Talent_ = b.node("Trs_Button_Upgrade_Talent", talents, {0, -360});

    // 9: the settings.
    qx::UILabel* settingTitle = nullptr;
    Object* settings = b.framedPanel("Panel_Main_Setting", main, &settingTitle, 1080);
    hub->panels_[8] = settings;
    auto* setting = settings->AddComponent<UIManagerMainSetting>();
    out.setting = setting;
    setting->Label_Main_Setting_ = settingTitle;
    qx::Ref<UIManagerMainSetting> sr(setting);
    // Builds one settings row: the caption on the left, and on the right an option with its own
    // touch area, so that a press on the caption does nothing. The caption is required; option and
    // bg may be null, and then the label is not made or the picture is not handed out.
    auto srow = [&](const std::string& name, float y, qx::Ref<qx::UILabel>& caption, qx::Ref<qx::UILabel>* option,
                    qx::Ref<qx::UISprite>* bg, std::function<void()> press) {
        Object* row = b.node(name, settings, {0, y});
        b.sprite("Sprite_Row", row, "panel_slot", {0, 0}, 600, 72, 22);
        caption = b.label("Label_Caption", row, {-140, 0}, 28, 24, 300);
        Object* opt = b.node("Button_Option", row, {170, 0});
        auto* optBg = b.sprite("Sprite_Option_BG", opt, "main_select_bar_green", {0, 0}, 230, 60, 23);
        if (bg) *bg = optBg;
        opt->AddComponent<qx::UIHitArea>(Vec2{230, 60});
        opt->AddComponent<qx::UIEventListener>()->onClick = std::move(press);
        if (option) {
            qx::UILabel* l = b.label("Label_Option", opt, {0, 0}, 26, 24, 214);
            // The box is 214 wide on a 230 wide picture, which leaves 8 at each side. A long
            // option text in some language gets smaller instead of running over the edge.
            l->setOverflow(qx::TextOverflow::ShrinkContent);
            l->setSize(214, 52);
            // The builder's colour is dark in this section, so the option's text is changed to
            // white and outlined to read on the green bar.
            l->color = Color::White();
            uibuild::Stroke(l);
            *option = l;
        }
        return row;
    };
    // The rows, top down, each with its caption, its option's label and picture, and its press.
    struct SettingRow {
        // The pointers lead to fields of the settings component. They are filled when srow runs,
        // so the table holds addresses and not labels.
        const char* name;
        qx::Ref<qx::UILabel>* caption;
        qx::Ref<qx::UILabel>* option;
        qx::Ref<qx::UISprite>* bg;
        void (*press)(UIManagerMainSetting&);
    };
    // A short name for the table below; its rows take the addresses of this component's fields, so
    // the component has to exist before the table does.
    UIManagerMainSetting& st = *setting;
    const SettingRow rows[] = {
        {"Row_Sound", &st.Label_Main_Setting_Music_, &st.Label_Main_Setting_Music_Option_, &st.Sprite_Main_Setting_Music_BG_,
         [](UIManagerMainSetting& s) { s.BGM_Setting(); }},
        {"Row_Vibration", &st.Label_Main_Setting_Vibration_, &st.Label_Main_Setting_Vibration_Option_,
         &st.Sprite_Main_Setting_Vibration_BG_, [](UIManagerMainSetting& s) { s.Main_Setting_Vibration(); }},
        {"Row_Notification", &st.Label_Main_Setting_Notification_, &st.Label_Main_Setting_Notification_Option_,
         &st.Sprite_Main_Setting_Notification_BG_, [](UIManagerMainSetting& s) { s.Main_Setting_Notification(); }},
        {"Row_Graphic", &st.Label_Main_Setting_Graphic_, &st.Label_Main_Setting_Graphic_Option_, nullptr,
         [](UIManagerMainSetting& s) { s.Graphic_Setting(); }},
        {"Row_Fullscreen", &st.Label_Main_Setting_Fullscreen_, &st.Label_Main_Setting_Fullscreen_Option_,
         &st.Sprite_Main_Setting_Fullscreen_BG_, [](UIManagerMainSetting& s) { s.Fullscreen_Setting(); }},
        {"Row_MoveButtonType", &st.Label_Main_Setting_MoveButtonType_, &st.Label_Main_Setting_MoveButtonType_Option_, nullptr,
         [](UIManagerMainSetting& s) { s.MoveButtonType(true); }},
        {"Row_Ball_Outline", &st.Label_Main_Setting_Ball_Ountline_, &st.Label_Main_Setting_Ball_Ountline_Option_,
         &st.Sprite_Main_Setting_Ountline_BG_, [](UIManagerMainSetting& s) { s.Ball_OutLine_Setting(); }},
        {"Row_Language", &st.Label_Main_Setting_Language_, &st.Label_Main_Setting_Language_Option_, nullptr,
         [](UIManagerMainSetting& s) { s.Language_Setting(); }},
        {"Row_CloudSave", &st.Label_Main_Setting_CloudSave_, &st.Label_Main_Setting_CloudSave_Option_, nullptr,
         [](UIManagerMainSetting& s) { s.CloudSave(); }},
        {"Row_Support", &st.Label_Main_Setting_Support_, &st.Label_Main_Setting_Support_Option_, nullptr,
         [](UIManagerMainSetting& s) { s.Main_Setting_FeedBack(); }},
    };
    // Row k stands at 380 - 76k, and since rows are 72 high, 4 stay free between them. The ten
    // rows end at -304 and leave y at -380 for the pieces below. The version line then falls at
    // -520, with the frame's lower edge at -560; one more row would push it to -596, outside the
    // frame.
    float y = 380;
    const float step = 76;
    for (const SettingRow& r : rows) {
        // The function pointer is copied into the callback. The table is a local of Build and is
        // gone by the time a row is pressed, so the callback must not refer to r.
        Object* row = srow(r.name, y, *r.caption, r.option, r.bg, [sr, press = r.press] {
            if (auto* s = sr.get()) press(*s);
        });
        // The sound row's mark of the sound switched off; the controls row that the
        // controller's choice hides.
        if (std::string(r.name) == "Row_Sound")
            setting->Obj_Main_Setting_Music_X_ = b.sprite("Obj_Main_Setting_Music_X", row, "btn_close", {60, 0}, 40, 40, 25)->object();
        // The whole row is kept and not just its option, so hiding it takes the caption and
        // background away too.
        if (std::string(r.name) == "Row_MoveButtonType") setting->Obj_Move_Controller_ = row;
        y -= step;
    }
    // Wraps a settings action for the buttons below the rows, with the same test of the reference
    // as in the rows' own presses.
    auto onSetting = [sr](void (*f)(UIManagerMainSetting&)) {
        return [sr, f] {
            if (auto* s = sr.get()) f(*s);
        };
    };
    // Under the rows (y is the row after the last): the two documents, the player's ids with
    // their copy button, the game's version.
    b.place({
        {.kind = K::Button, .name = "Button_Terms", .parent = settings, .pos = {-150, y}, .w = 290, .h = 64, .depth = 23,
         .sprite = "btn_gray", .font = 22, .press = onSetting([](UIManagerMainSetting& s) { s.Main_Setting_Terms_Of_Service(); }),
         .labelOut = &setting->Label_Main_Setting_Terms_Service_},
        {.kind = K::Button, .name = "Button_Privacy", .parent = settings, .pos = {150, y}, .w = 290, .h = 64, .depth = 23,
         .sprite = "btn_gray", .font = 22, .press = onSetting([](UIManagerMainSetting& s) { s.Main_Setting_Privacy_Statement(); }),
         .labelOut = &setting->Label_Main_Setting_Privacy_Statement_},
        {.kind = K::Label, .name = "Label_Main_Player_UID", .parent = settings, .pos = {-82, y - 70}, .w = 440, .h = 28, .depth = 23,
         .font = 20, .labelOut = &setting->Label_Main_Player_UID_},
        {.kind = K::Label, .name = "Label_Main_Player_UID_GPGS", .parent = settings, .pos = {-82, y - 98}, .w = 440, .h = 28,
         .depth = 23, .font = 20, .labelOut = &setting->Label_Main_Player_UID_GPGS_},
        {.kind = K::Button, .name = "Button_UID_Copy", .parent = settings, .pos = {230, y - 84}, .w = 150, .h = 56, .depth = 23,
         .sprite = "btn_blue", .font = 22, .press = onSetting([](UIManagerMainSetting& s) { s.CopyToClipboard_UID_UID_GPGS(); }),
         .labelOut = &setting->Label_Main_Player_UID_Copy_},
        {.kind = K::Label, .name = "Label_Main_Setting_GameVersion", .parent = settings, .pos = {0, y - 140}, .w = 560, .depth = 23,
         .font = 20, .labelOut = &setting->Label_Main_Setting_GameVersion_},
        {.kind = K::Button, .name = "Button_Setting_Exit", .parent = settings, .pos = {270, 440}, .w = 80, .h = 80, .depth = 24,
         .sprite = "btn_close", .press = call(&UIManagerMain::PressTabButton_Planet)},
    });
    for (qx::UILabel* doc : {setting->Label_Main_Setting_Terms_Service_.get(), setting->Label_Main_Setting_Privacy_Statement_.get()}) {
        // These two are changed after place() because the row's colour field has no effect on a
        // button's label.
        doc->color = kDark;
        doc->effect = qx::LabelEffect::None;  // dark on the light grey
    }
    // A device id is 32 characters: the lines shrink to the room left of the copy button.
    for (qx::UILabel* id : {setting->Label_Main_Player_UID_.get(), setting->Label_Main_Player_UID_GPGS_.get()}) {
        id->setOverflow(qx::TextOverflow::ShrinkContent);
        // The same 440 by 28 as in the rows, now applied to the label itself. Centred at x -82 it
        // ends at 138, and the copy button begins at 155, so widening the box soon runs into the
        // button.
        id->setSize(440, 28);
    }
    // The volume slider belongs to the sound popup; the settings keep its value in view.
    auto* volume = settings->FindChild("Row_Sound")->AddComponent<qx::UIProgressBar>();
    // The bar sits on the row found by the name Row_Sound, so the rows must be built first and a
    // rename in the table has to be repeated there. No foreground is set on it here.
    setting->Slider_MasterVolume_ = volume;

    // The language picker, over the settings.
    Object* langObj = b.node("PopUpMainLanguageSetting", settings);
    // The picker is a child of the settings panel and is hidden along with it. Its own UIPanel has
    // a higher depth than the bars' 20, and the depths inside it start again from 0.
    langObj->AddComponent<qx::UIPanel>()->depth = 30;
    b.place({{.kind = K::Sprite, .name = "Sprite_Dim", .parent = langObj, .w = 720, .h = 1280, .depth = 0, .sprite = "bg_dim"},
             {.kind = K::Sprite, .name = "Sprite_Frame", .parent = langObj, .w = 560, .h = 720, .depth = 1, .sprite = "panel_frame"}});
    auto* lang = langObj->AddComponent<PopUpMainLanguageSetting>();
    out.language = lang;
    setting->popUpMainLanguageSetting_ = lang;
    lang->Label_Language_ = b.label("Label_Language", langObj, {0, 300}, 38, 3, 480);
    // Each language is written in its own script and is not translated, so players can find theirs
    // whatever language is on. This list, the object names below and kLanguages are read with the
    // same index and must keep the same order.
    static const char* kNames[6] = {"English", "한국어", "日本語", "简体中文", "繁體中文", "Deutsch"};
    static const char* kObj[6] = {"English", "Korean", "Japanese", "Chinese", "Taiwanese", "German"};
    qx::Ref<PopUpMainLanguageSetting> lr(lang);
    for (int i = 0; i < 6; ++i) {
        // Copied by value into the press callback, since the loop variable is gone when the button
        // is pressed.
        const TD::LANGUAGE_TYPE type = PopUpMainLanguageSetting::kLanguages[i];
        qx::UILabel* name = nullptr;
        auto* btn = b.button(std::string("Button_Language_") + kObj[i], langObj, "main_icon_mix_box_grey",
                             {0, 200 - 86.0f * i}, 420, 72, 2, [lr, type] { if (auto* l = lr.get()) l->SelectLanguage(type); }, &name, 30);
        // The buttons stand 86 apart, from y 200 for the first down to -230 for the sixth.
        name->setText(kNames[i]);
        name->color = kDark;
        // Filled by the same index as kLanguages, so entry i is the background of language i.
        lang->Sprite_Language_BG_[i] = btn->object()->GetComponent<qx::UISprite>();
    }
    b.button("Button_Language_Exit", langObj, "btn_close", {230, 310}, 72, 72, 3, [lr] { if (auto* l = lr.get()) l->Exit(); });
    langObj->SetActive(false);

    // 10: the rating prompt.
    Object* rate = b.framedPanel("Panel_Main_Rate", main, nullptr, 520);
    hub->panels_[9] = rate;
    // The hub's wrapper above takes methods without arguments, so the answer is bound here: 0 for
    // the No button and 1 for the Yes button.
    auto rateWith = [h](int answer) {
        return [h, answer] {
            if (auto* x = h.get()) x->Press_Game_Rate(answer);
        };
    };
    b.place({
        {.kind = K::Label, .name = "Label_Main_Rate_Contents", .parent = rate, .pos = {0, 40}, .w = 560, .h = 200, .depth = 23,
         .font = 32, .wrap = true, .labelOut = &hub->Label_Main_Rate_Contents_},
        {.kind = K::Button, .name = "Button_Rate_No", .parent = rate, .pos = {-150, -160}, .w = 260, .h = 90, .depth = 23,
         .sprite = "btn_gray", .font = 28, .press = rateWith(0), .labelOut = &hub->Label_Main_Rate_No_},
        {.kind = K::Button, .name = "Button_Rate_Yes", .parent = rate, .pos = {150, -160}, .w = 260, .h = 90, .depth = 23,
         .sprite = "btn_green", .font = 28, .press = rateWith(1), .labelOut = &hub->Label_Main_Rate_Yes_},
    });

    // 11: the season pass (its content is the season-pass panel's own).
    Object* pass = b.framedPanel("Panel_Main_BattlePass", main, nullptr, 1100);
    hub->panels_[10] = pass;
    // The exit button is made with the frame, so the panel can be left even if its content adds
    // nothing. Its depth of 30 puts it above the frame's own pictures at 20 to 22.
    b.button("Button_BattlePass_Exit", pass, "btn_close", {270, 470}, 80, 80, 30, call(&UIManagerMain::PressTabButton_Planet));

    // 12: the tutorial reward.
    Object* reward = b.framedPanel("Panel_Main_Tutorial_Reward", main, nullptr, 560);
    // No title was asked from the frame; the title row below stands at y 230, which is where the
    // header of a 560 high frame falls (-20 + 280 - 30). It takes the builder's dark colour and
    // has no outline.
    hub->panels_[11] = reward;
    b.place({
        {.kind = K::Label, .name = "Label_Totorial_Reward_TItle", .parent = reward, .pos = {0, 230}, .w = 480, .depth = 23, .font = 38,
         .labelOut = &hub->Label_Totorial_Reward_TItle_},
        {.kind = K::Label, .name = "Label_Totorial_Reward_Infomation", .parent = reward, .pos = {0, 40}, .w = 560, .h = 220,
         .depth = 23, .font = 28, .wrap = true, .labelOut = &hub->Label_Totorial_Reward_Infomation_},
        {.kind = K::Button, .name = "Button_TutorialReward_Receive", .parent = reward, .pos = {0, -190}, .w = 280, .h = 90,
         .depth = 23, .sprite = "btn_green", .font = 32, .press = call(&UIManagerMain::PressButton_TutorialReward_Receive),
         .labelOut = &hub->Label_Totorial_Reward_Get_},
    });

    // ---- the top bar ---------------------------------------------------------------------
    b.text = Color::White();
    // The bars use white text again. Positions in this section count from the bar's centre at y
    // 590, so the 84 high background reaches from 548 to 632 on a screen whose top is 640.
    Object* top = b.node("Panel_Top_UI", main, {0, 590});
    hub->Panel_Top_UI_ = top;
    b.place({
        {.kind = K::Sprite, .name = "Sprite_Top_BG", .parent = top, .w = 700, .h = 84, .depth = 30, .sprite = "capsule",
         .color = Color::Bytes(20, 30, 80, 200)},
        {.kind = K::Sprite, .name = "Sprite_Level_BG", .parent = top, .pos = {-300, 0}, .w = 70, .h = 78, .depth = 31,
         .sprite = "hexagon", .color = Color::Bytes(255, 200, 80)},
        // Outlined on the gold badge.
        {.kind = K::Label, .name = "Label_Main_User_Level", .parent = top, .pos = {-300, 0}, .w = 66, .depth = 32, .font = 22,
         .stroke = true, .labelOut = &hub->Label_Main_User_Level_},
    });
    Object* exp = b.node("Slider_User_Exp_Gage", top, {-300, -42});
    b.sprite("Sprite_Bar_BG", exp, "bar_bg", {0, 0}, 80, 10, 31);
    auto* expFill = b.sprite("Sprite_Bar_Fill", exp, "bar_fill", {-40, 0}, 80, 10, 32);
    // As on the season-pass bar, the fill hangs by its left edge, here at x -40 for a bar 80 wide.
    expFill->pivot = qx::Vec2{0.0f, 0.5f};
    auto* expBar = exp->AddComponent<qx::UIProgressBar>();
    expBar->foreground = expFill;
    hub->Slider_User_Exp_Gage_ = expBar;
    b.sprite("Sprite_ActionPoint", top, "icon_heart", {-200, 0}, 44, 44, 31);
    // The points' corner of the top bar opens the refill popup.
    Object* apButton = b.node("Button_ActionPoint", top, {-160, 0});
    apButton->AddComponent<qx::UIHitArea>(Vec2{150, 80});
    // The popup is looked up at the moment of the press, because it is created further down in
    // this function and does not exist yet here.
    apButton->AddComponent<qx::UIEventListener>()->onClick = [] {
        if (PopUpMainActionPoint* popup = PopUpMainActionPoint::Ins()) popup->Show();
    };
    b.place({
        {.kind = K::Label, .name = "Label_Main_User_ActionPoint", .parent = top, .pos = {-130, 8}, .w = 100, .depth = 32, .font = 26,
         .labelOut = &hub->Label_Main_User_ActionPoint_},
        {.kind = K::Label, .name = "Label_Main_User_ActionPoint_Timer", .parent = top, .pos = {-130, -20}, .w = 100, .depth = 32,
         .font = 18, .labelOut = &hub->Label_Main_User_ActionPoint_Timer_},
        {.kind = K::Sprite, .name = "Sprite_Coin", .parent = top, .pos = {-20, 0}, .w = 44, .h = 44, .depth = 31,
         .sprite = "main_icon_gold"},
        {.kind = K::Label, .name = "Label_Main_User_Coin", .parent = top, .pos = {60, 0}, .w = 120, .depth = 32, .font = 26,
         .labelOut = &hub->Label_Main_User_Coin_},
        {.kind = K::Sprite, .name = "Sprite_Gem", .parent = top, .pos = {150, 0}, .w = 44, .h = 44, .depth = 31, .sprite = "main_icon_gem"},
        {.kind = K::Label, .name = "Label_Main_User_Gem", .parent = top, .pos = {230, 0}, .w = 120, .depth = 32, .font = 26,
         .labelOut = &hub->Label_Main_User_Gem_},
        {.kind = K::Button, .name = "Button_Setting", .parent = top, .pos = {315, 0}, .w = 60, .h = 60, .depth = 31, .sprite = "btn_gray",
         .press = call(&UIManagerMain::PressTabButton_Setting)},
        {.kind = K::Sprite, .name = "Sprite_Setting", .under = "Button_Setting", .w = 40, .h = 40, .depth = 33,
         .sprite = "main_icon_setting", .spriteOut = &hub->Sprite_Setting_},
        {.kind = K::Node, .name = "TabButton_Setting", .parent = top, .object = &hub->TabButton_Setting_},
    });
    // Made without the builder, so it has no entry in out.fits. It needs the TabButton_Setting
    // node of the table above as its parent and so has to come after it.
    hub->Label_Setting_ = uibuild::Label(scene, "Label_Setting", hub->TabButton_Setting_.get(), "", {0, 0}, 16, 33);

    // ---- the tab bar --------------------------------------------------------------------
    Object* bot = b.node("Panel_Bot_UI", main, {0, -584});
    hub->Panel_Bot_UI_ = bot;
    // The bars stay over the tabs' own panels.
    top->AddComponent<qx::UIPanel>()->depth = 20;
    // The hub's panel has depth 10. The planet window at 24 and the goal row at 22 are higher than
    // the bars, but they end at y 360 and 310, well below the top bar's lower edge at 548.
    bot->AddComponent<qx::UIPanel>()->depth = 20;
    b.sprite("Sprite_Bot_BG", bot, "capsule", {0, 0}, 720, 112, 30, Color::Bytes(20, 30, 80, 220));
    // The fields of one tab: its press, its icon, and where the hub keeps the selected picture,
    // the icon, the label and the arrow's place. The anchor is null for a tab that has no arrow
    // point, here the planet tab.
    struct Tab {
        const char* name;
        void (UIManagerMain::*press)();
        const char* icon;
        qx::ObjRef* marker;
        qx::Ref<qx::UISprite>* sprite;
        qx::Ref<qx::UILabel>* label;
        qx::ObjRef* anchor;
    };
    // The objects are named after the first column, while the hub's fields for the last tab say
    // Talent. A search by name for that tab has to use Skill, as in Button_Tab_Skill or
    // Label_Skill.
    Tab tabs[] = {
        {"Shop", &UIManagerMain::PressTabButton_Shop, "main_icon_market", &hub->TabButton_Shop_, &hub->Sprite_Shop_, &hub->Label_Shop_, &hub->Trs_Button_Shop_},
        {"Character", &UIManagerMain::PressTabButton_Character, "main_icon_costume", &hub->TabButton_Character_, &hub->Sprite_Character_, &hub->Label_Character_, &hub->Trs_Button_Character_},
        {"Planet", &UIManagerMain::PressTabButton_Planet, "main_icon_planet", &hub->TabButton_Planet_, &hub->Sprite_Planet_, &hub->Label_Planet_, nullptr},
        {"Skill", &UIManagerMain::PressTabButton_Skill, "main_icon_skill", &hub->TabButton_Skill_, &hub->Sprite_Talent_, &hub->Label_Talent_, &hub->Trs_Button_Talent_},
    };
    // The count must match the table. The tabs stand at x -270, -90, 90 and 270, and with touch
    // areas 170 wide there is a gap of 10 between neighbours, so a touch falls on one tab at most.
    for (int i = 0; i < 4; ++i) {
        const float x = -270.0f + 180.0f * static_cast<float>(i);
        Object* btn = b.node(std::string("Button_Tab_") + tabs[i].name, bot, {x, 0});
        btn->AddComponent<qx::UIHitArea>(Vec2{170, 108});
        // The method pointer is copied into the callback, so the local table may go away after the
        // build.
        btn->AddComponent<qx::UIEventListener>()->onClick = call(tabs[i].press);
        *tabs[i].marker = b.sprite(std::string("TabButton_") + tabs[i].name, btn, "main_tab_selected", {0, 0}, 172, 108, 31)->object();
        *tabs[i].sprite = b.sprite(std::string("Sprite_") + tabs[i].name, btn, tabs[i].icon, {0, 14}, 72, 72, 32);
        *tabs[i].label = b.label(std::string("Label_") + tabs[i].name, btn, {0, -36}, 24, 33, 166);
        // The tutorial arrow's point over the tab: in the strip between the bar's top and the
        // map's bottom row, just over the tab it points at.
        if (tabs[i].anchor) *tabs[i].anchor = b.node("Trs_Button_" + std::string(tabs[i].name), btn, {0, 76});
    }
    // The two bottom bars the tab bar gives way to.
    Object* battleBot = b.node("Panel_BattleBot_UI", main, {0, -584});
    // Placed at the same spot as the tab bar, so the bars have to be switched against each other;
    // this one and the skin bar start hidden.
    hub->Panel_BattleBot_UI_ = battleBot;
    b.button("Button_Battle_Back", battleBot, "btn_orange", {0, 0}, 300, 96, 31, call(&UIManagerMain::PressBattleBack));
    battleBot->SetActive(false);
    // Just the empty, hidden node is made here, with no children.
    hub->Panel_SkinBot_UI_ = b.node("Panel_SkinBot_UI", main, {0, -584});
    hub->Panel_SkinBot_UI_->SetActive(false);

    // ---- tutorial overlays and the update button -----------------------------------------
    auto overlay = [&](const char* name) {
        // A dim picture over the full 720 by 1280 at depth 50, higher than the other pictures
        // placed straight under the main screen, apart from the talent star at 51. It starts
        // hidden, since an active one would darken the lobby.
        Object* o = b.sprite(name, main, "bg_dim", {0, 0}, 720, 1280, 50)->object();
        o->SetActive(false);
        return o;
    };
    hub->Obj_Tutorial_RewardBox_Block_ = overlay("Obj_Tutorial_RewardBox_Block");
    hub->Obj_Tutorial_RewardBox_Get_Block_ = overlay("Obj_Tutorial_RewardBox_Get_Block");
    hub->Obj_Tutorial_Shop_Block_ = overlay("Obj_Tutorial_Shop_Block");
    hub->Obj_Tutorial_Shop_NormalBox_Block_ = overlay("Obj_Tutorial_Shop_NormalBox_Block");
    Object* talentHint = b.sprite("Obj_Talent", main, "star", {90, -520}, 40, 40, 51, Color::Bytes(255, 230, 90))->object();
    talentHint->SetActive(false);
    hub->Obj_Talent_ = talentHint;
    qx::UILabel* update = nullptr;
    // Hidden from the start. The link in LobbyLinks passes the server's ShowNeedClientUpdate on to
    // the hub, which keeps both the button and its label.
    hub->Button_Need_Client_Update_ =
        b.button("Button_Need_Client_Update", main, "btn_red", {0, 480}, 420, 80, 40, call(&UIManagerMain::GoToMarket), &update, 28)->object();
    hub->Label_Button_Need_Client_Update_ = update;
    hub->Button_Need_Client_Update_->SetActive(false);

    // ---- the panels other files fill --------------------------------------------------------
    hub->AddPanel(UIManagerMain::MAIN_MENU_TYPE_SHOP, std::make_unique<lobby::ShopPanel>());
    // Must be added after the shop: the hub builds the panels in the order they were added, and
    // this one asks the finished shop object to build its content. The other way round it would
    // find no shop and leave the panel an empty frame.
    hub->AddPanel(UIManagerMain::MAIN_TYPE_INSHOP_GACHA, std::make_unique<lobby::BoxOpeningPanel>());
    // The link does nothing by default, so in a scene where no one fills it the character and
    // talent panels keep their bare frames and the rest of the lobby still works.
    qx::Links<LobbyLinks>(scene).AddPanels(scene, *hub);  // the character tab and the talents
    hub->AddPanel(UIManagerMain::MAIN_MENU_TYPE_BATTLE_PASS, std::make_unique<lobby::SeasonPassPanel>());
    // Runs after the last AddPanel and after all twelve frames are stored in panels_, because each
    // content is built under the hub's object for its code.
    hub->BuildPanels();

    // ---- the action-point refill popup ---------------------------------------------------
    b.text = kDark;
    // Placed under the UI root and not under the main screen, so hiding the main screen does not
    // hide the popup.
    Object* apObj = b.node("PopUpMainActionPoint", root->object());
    // Higher than the bars at 20 and the language picker at 30, so the popup covers them. The
    // depths of its own pieces start again from 0.
    apObj->AddComponent<qx::UIPanel>()->depth = 45;
    b.place({{.kind = K::Sprite, .name = "Sprite_Dim", .parent = apObj, .w = 720, .h = 1280, .depth = 0, .sprite = "bg_dim"},
             {.kind = K::Sprite, .name = "Sprite_Frame", .parent = apObj, .w = 700, .h = 560, .depth = 1, .sprite = "panel_frame"}});
    auto* ap = apObj->AddComponent<PopUpMainActionPoint>();
    out.actionPoint = ap;
    qx::Ref<PopUpMainActionPoint> ar(ap);
    // Binds the way of paying, gems or an ad, so that both buttons end in the same ActionPointBuy
    // call.
    auto buyWith = [ar](int kind) {
        return [ar, kind] {
            if (auto* a = ar.get()) a->ActionPointBuy(kind);
        };
    };
    const Color white = Color::White();
    // The rows nest three deep through under: the grid, the two offers in it, then each offer's
    // icon and texts. The ad button sits in a node of its own, so the whole ad offer can be hidden
    // as one piece. Neither button asks for its own label; the texts on them are separate label
    // rows.
    b.place({
        {.kind = K::Label, .name = "Label_ActionPoint_Buy_Title", .parent = apObj, .pos = {0, 220}, .w = 560, .depth = 3, .font = 38,
         .labelOut = &ap->Label_ActionPoint_Buy_Title_},
        {.kind = K::Node, .name = "popUpActionpointGrid", .parent = apObj, .pos = {0, 20}, .object = &ap->popUpActionpointGrid_},
        {.kind = K::Button, .name = "Button_ActionPoint_Buy", .under = "popUpActionpointGrid", .pos = {-170, 0}, .w = 320, .h = 200,
         .depth = 2, .sprite = "btn_green", .press = buyWith(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_GEM),
         .spriteOut = &ap->Sprite_Button_Buy_BG_},
        {.kind = K::Sprite, .name = "Sprite_AP", .under = "Button_ActionPoint_Buy", .pos = {-60, 40}, .w = 56, .h = 56, .depth = 3,
         .sprite = "icon_heart"},
        {.kind = K::Label, .name = "Label_ActionPoint_Buy", .under = "Button_ActionPoint_Buy", .pos = {30, 40}, .w = 120, .depth = 4,
         .font = 34, .labelOut = &ap->Label_ActionPoint_Buy_},
        {.kind = K::Sprite, .name = "Sprite_Price", .under = "Button_ActionPoint_Buy", .pos = {-50, -50}, .w = 44, .h = 44, .depth = 3,
         .sprite = "main_icon_gem"},
        {.kind = K::Label, .name = "Label_ActionPoint_Buy_01_Price", .under = "Button_ActionPoint_Buy", .pos = {30, -50}, .w = 120,
         .depth = 4, .font = 30, .labelOut = &ap->Label_ActionPoint_Buy_01_Price_},
        {.kind = K::Node, .name = "Obj_Ads_ActionPoint", .under = "popUpActionpointGrid", .pos = {170, 0}, .object = &ap->Obj_Ads_ActionPoint_},
        {.kind = K::Button, .name = "Button_ActionPoint_Ads", .under = "Obj_Ads_ActionPoint", .w = 320, .h = 200, .depth = 2,
         .sprite = "btn_blue", .press = buyWith(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_ADS), .spriteOut = &ap->Sprite_Button_Ads_BG_},
        {.kind = K::Sprite, .name = "Sprite_Button_Ads_Icon", .under = "Button_ActionPoint_Ads", .pos = {-60, 40}, .w = 50, .h = 46,
         .depth = 3, .sprite = "triangle", .spriteOut = &ap->Sprite_Button_Ads_Icon_},
        {.kind = K::Label, .name = "Label_ActionPoint_Ads", .under = "Button_ActionPoint_Ads", .pos = {30, 40}, .w = 120, .depth = 4,
         .font = 34, .labelOut = &ap->Label_ActionPoint_Ads_},
        {.kind = K::Label, .name = "Label_ActionPoint_Ads_Get", .under = "Button_ActionPoint_Ads", .pos = {0, -20}, .w = 300, .depth = 4,
         .font = 28, .labelOut = &ap->Label_ActionPoint_Ads_Get_},
        {.kind = K::Label, .name = "Label_ActionPoint_Ads_Remaining_Count", .under = "Button_ActionPoint_Ads", .pos = {0, -66}, .w = 300,
         .depth = 4, .font = 20, .labelOut = &ap->Label_ActionPoint_Ads_Remaining_Count_},
        {.kind = K::Node, .name = "Obj_Ad_Free", .parent = apObj, .pos = {0, -180}, .object = &ap->Obj_Ad_Free_},
        {.kind = K::Sprite, .name = "Sprite_Ad_Free_BG", .under = "Obj_Ad_Free", .w = 640, .h = 120, .depth = 2, .sprite = "panel_slot"},
        {.kind = K::Label, .name = "Label_Ad_Free_Title", .under = "Obj_Ad_Free", .pos = {-80, 28}, .w = 440, .depth = 3, .font = 24,
         .labelOut = &ap->Label_Ad_Free_Title_},
        {.kind = K::Label, .name = "Label_Ad_Free_Info", .under = "Obj_Ad_Free", .pos = {-80, -20}, .w = 440, .h = 60, .depth = 3,
         .font = 18, .wrap = true, .labelOut = &ap->Label_Ad_Free_Info_},
    });
    ap->Sprite_Button_Ads_Icon_->object()->setLocalRotation(-90.0f);  // a play mark
    Object* adFree = ap->Obj_Ad_Free_.get();
    // Made without the builder and so without an entry in out.fits; the next line sets its colour,
    // as the builder's is not applied.
    ap->Label_Ad_Free_Icon_Title_ = uibuild::Label(scene, "Label_Ad_Free_Icon_Title", adFree, "", {230, 28}, 18, 3);
    ap->Label_Ad_Free_Icon_Title_->color = Color::Bytes(160, 64, 8);
    // A second table, because the first one has to finish before Obj_Ad_Free_ can be read as a
    // parent. The shortcut calls the hub and not the popup, since it leads to the shop.
    b.place({
        {.kind = K::Button, .name = "Button_Ad_Free_Shortcut", .parent = adFree, .pos = {230, -20}, .w = 150, .h = 56, .depth = 3,
         .sprite = "btn_orange", .font = 20, .press = [h] { if (auto* x = h.get()) x->PressTapButton_Shop_Gacha10(); },
         .labelOut = &ap->Label_Ad_Free_Button_Shortcut_},
    });
    // White on the two buttons.
    for (auto* l : {ap->Label_ActionPoint_Buy_.get(), ap->Label_ActionPoint_Buy_01_Price_.get(), ap->Label_ActionPoint_Ads_.get(),
                    ap->Label_ActionPoint_Ads_Get_.get(), ap->Label_ActionPoint_Ads_Remaining_Count_.get()}) {
        // The rows gave no colour, so these labels came out in the dark one meant for the frame
        // and are changed here for the coloured buttons.
        l->color = white;
        uibuild::Stroke(l);
    }
    b.place({{.kind = K::Button, .name = "Button_ActionPoint_Exit", .parent = apObj, .pos = {310, 240}, .w = 72, .h = 72, .depth = 4,
              .sprite = "btn_close", .press = [ar] { if (auto* a = ar.get()) a->Exit(); }}});
    // Hidden until its Show is called, from the top bar's button or through the
    // ShowActionPointPopup link.
    apObj->SetActive(false);

    // Switched off last, once all the contents are built. The caller has to activate the main
    // screen, or the hub has to, before anything under it can be seen.
    main->SetActive(false);
    return out;
}
