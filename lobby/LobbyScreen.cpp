#include "lobby/LobbyScreen.h"

#include <cmath>

#include "base/UIBuild.h"
#include "core/HXAnalytics.h"
#include "core/HXMobileServices.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/progress.h"
#include "lobby/LobbyHooks.h"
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
Color PlanetColor(int i) { return kPlanetColors[static_cast<size_t>(i) % (sizeof kPlanetColors / sizeof kPlanetColors[0])]; }

struct Builder {
    qx::Scene& scene;
    LobbyScreen& out;
    // Labels on the light panel frames are dark; over the sky they stay white.
    Color text = Color::White();

    qx::UILabel* label(const std::string& name, Object* parent, Vec2 pos, int size, int depth, float boxW, float boxH = 0,
                       bool wrap = false) {
        qx::UILabel* l = uibuild::Label(scene, name, parent, "", pos, size, depth, wrap ? static_cast<int>(boxW) : 0);
        l->color = text;
        out.fits.push_back({l, boxW, boxH > 0 ? boxH : static_cast<float>(size) * 1.6f});
        return l;
    }
    // A button with a touch area of its size; the label, when asked for, must fit inside.
    qx::UIEventListener* button(const std::string& name, Object* parent, const std::string& sprite, Vec2 pos, int w, int h,
                                int depth, std::function<void()> onClick, qx::UILabel** labelOut = nullptr,
                                int fontSize = 30) {
        qx::UILabel* l = nullptr;
        qx::UIEventListener* b = uibuild::Button(scene, name, parent, sprite, pos, w, h, depth, std::move(onClick), &l, fontSize);
        b->object()->AddComponent<qx::UIHitArea>(Vec2{static_cast<float>(w), static_cast<float>(h)});
        if (labelOut) {
            *labelOut = l;
            // A long word in some language shrinks a little rather than run out of its button.
            l->setOverflow(qx::TextOverflow::ShrinkContent);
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
    // A panel with its frame and header, hidden.
    Object* framedPanel(const std::string& name, Object* parent, qx::UILabel** title, int frameH = 900) {
        Object* p = node(name, parent);
        sprite("Sprite_Dim", p, "bg_dim", {0, 0}, 720, 1280, 20);
        sprite("Sprite_Frame", p, "panel_frame", {0, -20}, 660, frameH, 21);
        sprite("Sprite_Header", p, "panel_header", {0, -20 + frameH / 2.0f - 30}, 520, 96, 22);
        if (title) {
            const Color keep = text;
            text = Color::White();
            *title = label("Label_Title", p, {0, -20 + frameH / 2.0f - 30}, 40, 23, 480);
            text = keep;
            (*title)->effect = qx::LabelEffect::Outline;
            (*title)->effectColor = Color::Bytes(150, 70, 10);
        }
        p->SetActive(false);
        return p;
    }
};

}  // namespace

LobbyScreen LobbyScreen::Build(qx::Scene& scene, qx::Random* cosmetic) {
    LobbyScreen out;
    Builder b{scene, out};
    // The chapter table stands from the start: the map reads it, the start check applies the
    // remote settings to it.
    if (!DB_Chapter::Ins()) scene.CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    // So does the reminders' wrapper: the settings switch reminders on and off through it, and
    // the start check sets them again.
    if (!HXMobileServices::Ins()) scene.CreateObject("HXMobileServices")->AddComponent<HXMobileServices>();
    // And the analytics wrapper: the run start and the login report through it.
    if (!HXAnalytics::Ins()) scene.CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    qx::UIRoot* root = qx::UIRoot::Of(scene);
    if (!root) root = qx::UIRoot::Create(scene);
    Object* hubObj = b.node(UIManagerMain::kObjectName, root->object());
    hubObj->AddComponent<qx::UIPanel>()->depth = 10;
    UIManagerMain* hub = hubObj->AddComponent<UIManagerMain>();
    out.hub = hub;
    qx::Ref<UIManagerMain> h(hub);
    auto call = [h](void (UIManagerMain::*m)()) {
        return [h, m] {
            if (UIManagerMain* x = h.get()) (x->*m)();
        };
    };

    Object* main = b.node("Panel_MainScreen", hubObj);
    hub->Panel_MainScreen = main;
    b.sprite("Sprite_Lobby_BG", main, "bg_lobby", {0, 0}, 720, 1280, 0);
    for (int i = 0; i < 28; ++i) {
        float x = std::fmod(137.0f * static_cast<float>(i) + 40.0f, 680.0f) - 340.0f;
        float y = std::fmod(241.0f * static_cast<float>(i) + 90.0f, 1100.0f) - 520.0f;
        int s = 6 + (i * 7) % 10;
        if (cosmetic) {
            x = cosmetic->Range(-340.0f, 340.0f);
            y = cosmetic->Range(-520.0f, 580.0f);
            s = cosmetic->Range(6, 16);
        }
        b.sprite("Sprite_Sky_Star", main, "star", {x, y}, s, s, 1, Color::Bytes(255, 246, 200, 170));
    }

    // ---- panels (codes 1 to 12) ----------------------------------------------------------
    const Color kDark = Color::Bytes(42, 52, 96);
    b.text = kDark;
    qx::UILabel* title = nullptr;
    Object* shop = b.framedPanel("Panel_Main_Shop", main, nullptr, 1000);
    hub->panels[0] = shop;
    Object* gacha = b.framedPanel("Panel_Popup_inShop_Gacha", main, nullptr, 1000);
    hub->panels[1] = gacha;
    Object* character = b.framedPanel("Panel_Main_Character", main, &title, 1000);
    title->setText("");
    hub->panels[2] = character;
    Object* mix = b.framedPanel("Panel_Main_Character_EquipementMix", main, nullptr, 1000);
    hub->panels[3] = mix;

    // 5: the chapter selection carousel.
    Object* select = b.framedPanel("Panel_Main_Planet_Select", main, nullptr, 980);
    hub->panels[4] = select;
    Object* window = b.node("Planet_Window", select, {0, 150});
    auto* windowPanel = window->AddComponent<qx::UIPanel>();
    windowPanel->depth = 24;
    windowPanel->clipping = true;
    windowPanel->clipSize = {620, 420};
    Object* carousel = b.node("PanelPlanetSelect", window);
    auto* planet = main->AddComponent<UIManagerMainPlanet>();
    out.planet = planet;
    planet->planetSelectTrs = carousel;
    DB_Chapter* chapters = DB_Chapter::Ins();
    const int count = chapters ? static_cast<int>(chapters->CHAPTER.size()) : 11;
    for (int i = 0; i < count; ++i) {
        Object* slot = b.node("Planet_" + std::to_string(i), carousel, {UIManagerMainPlanet::kPlanetSpacing * i, 0});
        b.sprite("Sprite_Planet_Glow", slot, "glow", {0, 0}, 380, 380, 25, Color{PlanetColor(i).r, PlanetColor(i).g, PlanetColor(i).b, 0.45f});
        planet->Sprite_Chapter_Planets.push_back(b.sprite("Sprite_Chapter_Planets", slot, "planet", {0, 0}, 260, 260, 26, PlanetColor(i)));
        planet->planetColors.push_back(PlanetColor(i));
        b.sprite("Sprite_Planet_Ring", slot, "planet_ring", {0, 0}, 340, 110, 27, Color::Bytes(255, 255, 255, 150));
        Object* lock = b.node("Obj_ChapterLock", slot);
        b.sprite("Sprite_Lock", lock, "main_icon_lock", {0, 0}, 96, 110, 28);
        planet->Obj_ChapterLock.push_back(lock);
    }
    planet->Sprite_Chapter_Planet_CommingSoon = b.sprite("Sprite_Chapter_Planet_CommingSoon", select, "star", {250, 300}, 60, 60, 26);
    planet->Label_Chapter_Planet_Select_Title.push_back(b.label("Label_Chapter_Planet_Select_Title", select, {0, 424}, 40, 26, 500));
    planet->Label_Chapter_Planet_Select_Title.back()->color = Color::White();
    uibuild::Stroke(planet->Label_Chapter_Planet_Select_Title.back().get());  // over the planet's glow
    planet->Label_Chapter_Planet_StageInfomation.push_back(b.label("Label_Chapter_Planet_StageInfomation", select, {0, -90}, 32, 26, 560));
    planet->Label_Chapter_Planet_Infomation.push_back(b.label("Label_Chapter_Planet_Infomation", select, {0, -200}, 28, 26, 580, 150, true));
    qx::Ref<UIManagerMainPlanet> pr(planet);
    auto* toLeft = b.button("Button_Planet_Left", select, "btn_blue", {-280, 150}, 80, 120, 27, [pr] { if (auto* p = pr.get()) p->Step(-1); });
    auto* toRight = b.button("Button_Planet_Right", select, "btn_blue", {280, 150}, 80, 120, 27, [pr] { if (auto* p = pr.get()) p->Step(1); });
    b.sprite("Icon", toLeft->object(), "icon_arrow_left", {-2, 0}, 56, 56, 29);
    b.sprite("Icon", toRight->object(), "icon_arrow_right", {2, 0}, 56, 56, 29);
    qx::UILabel* selectLabel = nullptr;
    planet->Button_Planet_Select = b.button("Button_Planet_Select", select, "btn_green", {110, -380}, 240, 96, 27,
                                            [pr] { if (auto* p = pr.get()) p->ChapterSelect_OK(); }, &selectLabel, 36)->object();
    hub->Label_Planet_Select = selectLabel;
    b.button("Button_Planet_Exit", select, "btn_close", {-170, -380}, 96, 96, 27, [pr] { if (auto* p = pr.get()) p->ChapterPlanet_Exit(); });
    // The carousel follows a drag on its window and settles on the nearest planet.
    Object* dragArea = b.node("Planet_Drag", select, {0, 150});
    dragArea->AddComponent<qx::UIHitArea>(Vec2{460, 400});
    dragArea->AddComponent<PlanetCarouselDrag>()->planet = planet;

    // 6: the chapter map, the home panel, over the sky.
    b.text = Color::White();
    Object* home = b.node("Panel_Main_Planet", main);
    hub->panels[5] = home;
    home->SetActive(false);
    for (int i = 0; i < count; ++i) {
        Object* big = b.node("Chapter_Planets_" + std::to_string(i), home, {0, 130});
        b.sprite("Sprite_Planet_Glow", big, "glow", {0, 0}, 560, 560, 2, Color{PlanetColor(i).r, PlanetColor(i).g, PlanetColor(i).b, 0.5f});
        b.sprite("Sprite_Planet", big, "planet", {0, 0}, 400, 400, 3, PlanetColor(i));
        b.sprite("Sprite_Planet_Ring", big, "planet_ring", {0, 0}, 520, 170, 4, Color::Bytes(255, 255, 255, 160));
        planet->Chapter_Planets.push_back(big);
    }
    qx::UILabel* homeTitle = b.label("Label_Chapter_Planet_Main_Title", home, {0, 440}, 44, 6, 560);
    homeTitle->effect = qx::LabelEffect::Outline;
    homeTitle->effectColor = Color::Bytes(30, 40, 110);
    planet->Label_Chapter_Planet_Main_Title.push_back(homeTitle);
    b.sprite("Sprite_StageClear_BG", home, "capsule", {0, -140}, 220, 56, 5, Color::Bytes(20, 30, 80, 170));
    planet->Label_Chapter_Planet_Main_TopStageClear.push_back(b.label("Label_Chapter_Planet_Main_TopStageClear", home, {0, -140}, 32, 6, 200));
    qx::UILabel* startLabel = nullptr;
    b.button("Button_Main_Planet_Start", home, "btn_orange", {0, -300}, 340, 120, 6, call(&UIManagerMain::PressPlayStart), &startLabel, 50);
    hub->Label_Main_Planet_Start = startLabel;
    // The chapter selection's button: a small ringed planet over the carousel's arrows, "the
    // other planets".
    Object* openSelect =
        b.button("Button_Planet_Select_Open", home, "btn_blue", {270, 130}, 110, 110, 6, call(&UIManagerMain::PressTabButton_Planet_Select))
            ->object();
    b.sprite("Sprite_Select_Planet", openSelect, "planet", {0, 12}, 48, 48, 8, Color::Bytes(255, 196, 120));
    b.sprite("Sprite_Select_Ring", openSelect, "planet_ring", {0, 12}, 78, 26, 9, Color::Bytes(255, 255, 255, 210));
    b.sprite("Sprite_Select_Arrows", openSelect, "icon_move_buttons", {0, -30}, 46, 34, 8);
    // The quest line: the current goal, opening the quest panel.
    Object* questBtn = b.button("Button_Quest_Line", home, "btn_green", {-190, -440}, 300, 80, 6,
                                call(&UIManagerMain::PressTabButton_Planet_Chapter_Stage_Quest_Select))->object();
    hub->Trs_Button_Achievement_Reward_Box = b.node("Trs_Button_Achievement_Reward_Box", questBtn, {0, 70});
    // The season-pass banner.
    Object* banner = b.node("Obj_BattlePass", home, {190, -440});
    planet->Obj_BattlePass = banner;
    b.sprite("Sprite_BattlePass_BG", banner, "btn_blue", {0, 0}, 300, 80, 6);
    banner->AddComponent<qx::UIHitArea>(Vec2{300, 80});
    banner->AddComponent<qx::UIEventListener>()->onClick = call(&UIManagerMain::ShowGameBattlePass);
    planet->Label_BattlePass_Season = b.label("Label_BattlePass_Season", banner, {-40, 16}, 22, 8, 200);
    planet->Label_BattlePass_Level = b.label("Label_BattlePass_Level", banner, {110, 16}, 22, 8, 70);
    // White on the blue banner, as on every button.
    for (qx::UILabel* l : {planet->Label_BattlePass_Season.get(), planet->Label_BattlePass_Level.get()}) {
        l->color = Color::White();
        uibuild::Stroke(l);
    }
    auto* bpBar = b.node("Slider_BattlePass_Exp", banner, {-30, -18});
    b.sprite("Sprite_Bar_BG", bpBar, "bar_bg", {0, 0}, 200, 18, 7);
    auto* bpFill = b.sprite("Sprite_Bar_Fill", bpBar, "bar_fill", {-100, 0}, 200, 18, 8);
    bpFill->pivot = qx::Vec2{0.0f, 0.5f};
    auto* bpSlider = bpBar->AddComponent<qx::UIProgressBar>();
    bpSlider->foreground = bpFill;
    planet->Slider_BattlePass_Exp = bpSlider;
    planet->Label_BattlePass_Exp_Percent = b.label("Label_BattlePass_Exp_Percent", banner, {110, -18}, 20, 8, 80);
    planet->Obj_BattlePass_Get_Star = b.sprite("Obj_BattlePass_Get_Star", banner, "star", {203, 0}, 44, 44, 9)->object();
    planet->Obj_BattlePass_Get_Effect = b.sprite("Obj_BattlePass_Get_Effect", banner, "glow", {0, 0}, 360, 120, 5, Color::Bytes(255, 240, 140, 150))->object();
    planet->Obj_BattlePass_BG_GET_Effect = b.sprite("Obj_BattlePass_BG_GET_Effect", banner, "ring", {0, 0}, 320, 100, 9, Color::Bytes(255, 240, 140))->object();
    for (const char* n : {"Label_BattlePass_Buy_Button", "Label_BattlePass_Buy", "Label_BattlePass_Buy_Infomation",
                          "Label_BattlePass_Price", "Label_BattlePass_Price_Discount"}) {
        qx::UILabel* l = uibuild::Label(scene, n, banner, "", {0, 0}, 20, 8);
        l->object()->SetActive(false);  // the purchase texts belong to the season-pass panel's offer
        if (std::string(n) == "Label_BattlePass_Buy_Button") planet->Label_BattlePass_Buy_Button = l;
        else if (std::string(n) == "Label_BattlePass_Buy") planet->Label_BattlePass_Buy = l;
        else if (std::string(n) == "Label_BattlePass_Buy_Infomation") planet->Label_BattlePass_Buy_Infomation = l;
        else if (std::string(n) == "Label_BattlePass_Price") planet->Label_BattlePass_Price = l;
        else planet->Label_BattlePass_Price_Discount = l;
    }

    // 7: the chapter quests.
    b.text = kDark;
    qx::UILabel* questTitle = nullptr;
    Object* questPanel = b.framedPanel("Panel_Main_Planet_Chapter_Stage_Quest", main, &questTitle, 900);
    hub->panels[6] = questPanel;
    auto* quest = questPanel->AddComponent<UIManagerMainQuest>();
    out.quest = quest;
    quest->Label_Chapter_Stage_Quest_Title = questTitle;
    Object* goals = b.node("Grid_Quest_Condition", questPanel, {0, 220});
    auto* goalsPanel = goals->AddComponent<qx::UIPanel>();
    goalsPanel->depth = 22;
    // The row of goals runs off both sides of the frame; it is cut at the frame's inside.
    goalsPanel->clipping = true;
    goalsPanel->clipSize = {600, 180};
    quest->Grid_Quest_Condition = goals;
    quest->Label_Chapter_Stage_Quest_Mission = b.label("Label_Chapter_Stage_Quest_Mission", questPanel, {0, 90}, 34, 23, 580);
    quest->Label_Chapter_Stage_Reward = b.label("Label_Chapter_Stage_Reward", questPanel, {0, 20}, 30, 23, 400);
    quest->Grid_Quest_Reward = b.node("Grid_Quest_Reward", questPanel, {0, -80});
    quest->Label_Chapter_Stage_Misson_Condition = b.label("Label_Chapter_Stage_Misson_Condition", questPanel, {0, -230}, 26, 23, 580, 90, true);
    qx::UILabel* gain = nullptr;
    qx::Ref<UIManagerMainQuest> qr(quest);
    quest->Obj_Btn_Recive = b.button("Obj_Btn_Recive", questPanel, "btn_green", {0, -250}, 280, 96, 23,
                                     [qr] { if (auto* q = qr.get()) q->Chapter_Stage_Reward_Gain(); }, &gain, 36)->object();
    quest->Label_Chapter_Stage_Reward_Recive = gain;
    hub->Trs_Button_Achievement_Reward_Box_Get = b.node("Trs_Button_Achievement_Reward_Box_Get", quest->Obj_Btn_Recive.get(), {0, 80});
    b.button("Button_Quest_Exit", questPanel, "btn_close", {270, 390}, 80, 80, 24, call(&UIManagerMain::PressTabButton_Planet));
    // The quest line on the chapter map.
    quest->Label_Planet_Chapter_Stage_Reward = b.label("Label_Planet_Chapter_Stage_Reward", questBtn, {0, 0}, 26, 8, 280);
    quest->Label_Planet_Chapter_Stage_Reward->color = Color::White();
    uibuild::Stroke(quest->Label_Planet_Chapter_Stage_Reward.get());

    // 8: talents.
    Object* talents = b.framedPanel("Panel_Main_Skill", main, nullptr, 1000);
    hub->panels[7] = talents;
    hub->Trs_Button_Upgrade_Talent = b.node("Trs_Button_Upgrade_Talent", talents, {0, -360});

    // 9: the settings.
    qx::UILabel* settingTitle = nullptr;
    Object* settings = b.framedPanel("Panel_Main_Setting", main, &settingTitle, 1080);
    hub->panels[8] = settings;
    auto* setting = settings->AddComponent<UIManagerMainSetting>();
    out.setting = setting;
    setting->Label_Main_Setting = settingTitle;
    qx::Ref<UIManagerMainSetting> sr(setting);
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
            l->setOverflow(qx::TextOverflow::ShrinkContent);
            l->setSize(214, 52);
            l->color = Color::White();
            uibuild::Stroke(l);
            *option = l;
        }
        return row;
    };
    float y = 380;
    const float step = 76;
    srow("Row_Sound", y, setting->Label_Main_Setting_Music, &setting->Label_Main_Setting_Music_Option,
         &setting->Sprite_Main_Setting_Music_BG, [sr] { if (auto* s = sr.get()) s->BGM_Setting(); });
    setting->Obj_Main_Setting_Music_X = b.sprite("Obj_Main_Setting_Music_X", settings->FindChild("Row_Sound"), "btn_close", {60, 0}, 40, 40, 25)->object();
    y -= step;
    srow("Row_Vibration", y, setting->Label_Main_Setting_Vibration, &setting->Label_Main_Setting_Vibration_Option,
         &setting->Sprite_Main_Setting_Vibration_BG, [sr] { if (auto* s = sr.get()) s->Main_Setting_Vibration(); });
    y -= step;
    srow("Row_Notification", y, setting->Label_Main_Setting_Notification, &setting->Label_Main_Setting_Notification_Option,
         &setting->Sprite_Main_Setting_Notification_BG, [sr] { if (auto* s = sr.get()) s->Main_Setting_Notification(); });
    y -= step;
    srow("Row_Graphic", y, setting->Label_Main_Setting_Graphic, &setting->Label_Main_Setting_Graphic_Option, nullptr,
         [sr] { if (auto* s = sr.get()) s->Graphic_Setting(); });
    y -= step;
    srow("Row_Fullscreen", y, setting->Label_Main_Setting_Fullscreen, &setting->Label_Main_Setting_Fullscreen_Option,
         &setting->Sprite_Main_Setting_Fullscreen_BG, [sr] { if (auto* s = sr.get()) s->Fullscreen_Setting(); });
    y -= step;
    setting->Obj_Move_Controller = srow("Row_MoveButtonType", y, setting->Label_Main_Setting_MoveButtonType,
                                        &setting->Label_Main_Setting_MoveButtonType_Option, nullptr,
                                        [sr] { if (auto* s = sr.get()) s->MoveButtonType(true); });
    y -= step;
    srow("Row_Ball_Outline", y, setting->Label_Main_Setting_Ball_Ountline, &setting->Label_Main_Setting_Ball_Ountline_Option,
         &setting->Sprite_Main_Setting_Ountline_BG, [sr] { if (auto* s = sr.get()) s->Ball_OutLine_Setting(); });
    y -= step;
    srow("Row_Language", y, setting->Label_Main_Setting_Language, &setting->Label_Main_Setting_Language_Option, nullptr,
         [sr] { if (auto* s = sr.get()) s->Language_Setting(); });
    y -= step;
    srow("Row_CloudSave", y, setting->Label_Main_Setting_CloudSave, &setting->Label_Main_Setting_CloudSave_Option, nullptr,
         [sr] { if (auto* s = sr.get()) s->CloudSave(); });
    y -= step;
    srow("Row_Support", y, setting->Label_Main_Setting_Support, &setting->Label_Main_Setting_Support_Option, nullptr,
         [sr] { if (auto* s = sr.get()) s->Main_Setting_FeedBack(); });
    y -= step;
    qx::UILabel* terms = nullptr;
    b.button("Button_Terms", settings, "btn_gray", {-150, y}, 290, 64, 23, [sr] { if (auto* s = sr.get()) s->Main_Setting_Terms_Of_Service(); }, &terms, 22);
    setting->Label_Main_Setting_Terms_Service = terms;
    qx::UILabel* privacy = nullptr;
    b.button("Button_Privacy", settings, "btn_gray", {150, y}, 290, 64, 23, [sr] { if (auto* s = sr.get()) s->Main_Setting_Privacy_Statement(); }, &privacy, 22);
    setting->Label_Main_Setting_Privacy_Statement = privacy;
    terms->color = privacy->color = kDark;
    terms->effect = privacy->effect = qx::LabelEffect::None;  // dark on the light grey
    y -= 70;
    setting->Label_Main_Player_UID = b.label("Label_Main_Player_UID", settings, {-82, y}, 20, 23, 440, 28);
    setting->Label_Main_Player_UID_GPGS = b.label("Label_Main_Player_UID_GPGS", settings, {-82, y - 28}, 20, 23, 440, 28);
    // A device id is 32 characters: the lines shrink to the room left of the copy button.
    for (qx::UILabel* id : {setting->Label_Main_Player_UID.get(), setting->Label_Main_Player_UID_GPGS.get()}) {
        id->setOverflow(qx::TextOverflow::ShrinkContent);
        id->setSize(440, 28);
    }
    qx::UILabel* copy = nullptr;
    b.button("Button_UID_Copy", settings, "btn_blue", {230, y - 14}, 150, 56, 23, [sr] { if (auto* s = sr.get()) s->CopyToClipboard_UID_UID_GPGS(); }, &copy, 22);
    setting->Label_Main_Player_UID_Copy = copy;
    setting->Label_Main_Setting_GameVersion = b.label("Label_Main_Setting_GameVersion", settings, {0, y - 70}, 20, 23, 560);
    b.button("Button_Setting_Exit", settings, "btn_close", {270, 440}, 80, 80, 24, call(&UIManagerMain::PressTabButton_Planet));
    // The volume slider belongs to the sound popup; the settings keep its value in view.
    auto* volume = settings->FindChild("Row_Sound")->AddComponent<qx::UIProgressBar>();
    setting->Slider_MasterVolume = volume;

    // The language picker, over the settings.
    Object* langObj = b.node("PopUpMainLanguageSetting", settings);
    langObj->AddComponent<qx::UIPanel>()->depth = 30;
    b.sprite("Sprite_Dim", langObj, "bg_dim", {0, 0}, 720, 1280, 0);
    b.sprite("Sprite_Frame", langObj, "panel_frame", {0, 0}, 560, 720, 1);
    auto* lang = langObj->AddComponent<PopUpMainLanguageSetting>();
    out.language = lang;
    setting->popUpMainLanguageSetting = lang;
    lang->Label_Language = b.label("Label_Language", langObj, {0, 300}, 38, 3, 480);
    static const char* kNames[6] = {"English", "한국어", "日本語", "简体中文", "繁體中文", "Deutsch"};
    static const char* kObj[6] = {"English", "Korean", "Japanese", "Chinese", "Taiwanese", "German"};
    qx::Ref<PopUpMainLanguageSetting> lr(lang);
    for (int i = 0; i < 6; ++i) {
        const TD::LANGUAGE_TYPE type = PopUpMainLanguageSetting::kLanguages[i];
        qx::UILabel* name = nullptr;
        auto* btn = b.button(std::string("Button_Language_") + kObj[i], langObj, "main_icon_mix_box_grey",
                             {0, 200 - 86.0f * i}, 420, 72, 2, [lr, type] { if (auto* l = lr.get()) l->SelectLanguage(type); }, &name, 30);
        name->setText(kNames[i]);
        name->color = kDark;
        lang->Sprite_Language_BG[i] = btn->object()->GetComponent<qx::UISprite>();
    }
    b.button("Button_Language_Exit", langObj, "btn_close", {230, 310}, 72, 72, 3, [lr] { if (auto* l = lr.get()) l->Exit(); });
    langObj->SetActive(false);

    // 10: the rating prompt.
    Object* rate = b.framedPanel("Panel_Main_Rate", main, nullptr, 520);
    hub->panels[9] = rate;
    hub->Label_Main_Rate_Contents = b.label("Label_Main_Rate_Contents", rate, {0, 40}, 32, 23, 560, 200, true);
    qx::UILabel* no = nullptr;
    qx::UILabel* yes = nullptr;
    b.button("Button_Rate_No", rate, "btn_gray", {-150, -160}, 260, 90, 23, [h] { if (auto* x = h.get()) x->Press_Game_Rate(0); }, &no, 28);
    b.button("Button_Rate_Yes", rate, "btn_green", {150, -160}, 260, 90, 23, [h] { if (auto* x = h.get()) x->Press_Game_Rate(1); }, &yes, 28);
    hub->Label_Main_Rate_No = no;
    hub->Label_Main_Rate_Yes = yes;

    // 11: the season pass (its content is the season-pass panel's own).
    Object* pass = b.framedPanel("Panel_Main_BattlePass", main, nullptr, 1100);
    hub->panels[10] = pass;
    b.button("Button_BattlePass_Exit", pass, "btn_close", {270, 470}, 80, 80, 30, call(&UIManagerMain::PressTabButton_Planet));

    // 12: the tutorial reward.
    Object* reward = b.framedPanel("Panel_Main_Tutorial_Reward", main, nullptr, 560);
    hub->panels[11] = reward;
    hub->Label_Totorial_Reward_TItle = b.label("Label_Totorial_Reward_TItle", reward, {0, 230}, 38, 23, 480);
    hub->Label_Totorial_Reward_Infomation = b.label("Label_Totorial_Reward_Infomation", reward, {0, 40}, 28, 23, 560, 220, true);
    qx::UILabel* get = nullptr;
    b.button("Button_TutorialReward_Receive", reward, "btn_green", {0, -190}, 280, 90, 23,
             call(&UIManagerMain::PressButton_TutorialReward_Receive), &get, 32);
    hub->Label_Totorial_Reward_Get = get;

    // ---- the top bar ---------------------------------------------------------------------
    b.text = Color::White();
    Object* top = b.node("Panel_Top_UI", main, {0, 590});
    hub->Panel_Top_UI = top;
    b.sprite("Sprite_Top_BG", top, "capsule", {0, 0}, 700, 84, 30, Color::Bytes(20, 30, 80, 200));
    b.sprite("Sprite_Level_BG", top, "hexagon", {-300, 0}, 70, 78, 31, Color::Bytes(255, 200, 80));
    hub->Label_Main_User_Level = b.label("Label_Main_User_Level", top, {-300, 0}, 22, 32, 66);
    uibuild::Stroke(hub->Label_Main_User_Level.get());  // on the gold badge
    Object* exp = b.node("Slider_User_Exp_Gage", top, {-300, -42});
    b.sprite("Sprite_Bar_BG", exp, "bar_bg", {0, 0}, 80, 10, 31);
    auto* expFill = b.sprite("Sprite_Bar_Fill", exp, "bar_fill", {-40, 0}, 80, 10, 32);
    expFill->pivot = qx::Vec2{0.0f, 0.5f};
    auto* expBar = exp->AddComponent<qx::UIProgressBar>();
    expBar->foreground = expFill;
    hub->Slider_User_Exp_Gage = expBar;
    b.sprite("Sprite_ActionPoint", top, "icon_heart", {-200, 0}, 44, 44, 31);
    // The points' corner of the top bar opens the refill popup.
    Object* apButton = b.node("Button_ActionPoint", top, {-160, 0});
    apButton->AddComponent<qx::UIHitArea>(Vec2{150, 80});
    apButton->AddComponent<qx::UIEventListener>()->onClick = [] {
        if (PopUpMainActionPoint* popup = PopUpMainActionPoint::Ins()) popup->Show();
    };
    hub->Label_Main_User_ActionPoint = b.label("Label_Main_User_ActionPoint", top, {-130, 8}, 26, 32, 100);
    hub->Label_Main_User_ActionPoint_Timer = b.label("Label_Main_User_ActionPoint_Timer", top, {-130, -20}, 18, 32, 100);
    b.sprite("Sprite_Coin", top, "main_icon_gold", {-20, 0}, 44, 44, 31);
    hub->Label_Main_User_Coin = b.label("Label_Main_User_Coin", top, {60, 0}, 26, 32, 120);
    b.sprite("Sprite_Gem", top, "main_icon_gem", {150, 0}, 44, 44, 31);
    hub->Label_Main_User_Gem = b.label("Label_Main_User_Gem", top, {230, 0}, 26, 32, 120);
    b.button("Button_Setting", top, "btn_gray", {315, 0}, 60, 60, 31, call(&UIManagerMain::PressTabButton_Setting));
    hub->Sprite_Setting = b.sprite("Sprite_Setting", top->FindChild("Button_Setting"), "main_icon_setting", {0, 0}, 40, 40, 33);
    hub->TabButton_Setting = b.node("TabButton_Setting", top);
    hub->Label_Setting = uibuild::Label(scene, "Label_Setting", hub->TabButton_Setting.get(), "", {0, 0}, 16, 33);

    // ---- the tab bar --------------------------------------------------------------------
    Object* bot = b.node("Panel_Bot_UI", main, {0, -584});
    hub->Panel_Bot_UI = bot;
    // The bars stay over the tabs' own panels.
    top->AddComponent<qx::UIPanel>()->depth = 20;
    bot->AddComponent<qx::UIPanel>()->depth = 20;
    b.sprite("Sprite_Bot_BG", bot, "capsule", {0, 0}, 720, 112, 30, Color::Bytes(20, 30, 80, 220));
    struct Tab {
        const char* name;
        void (UIManagerMain::*press)();
        const char* icon;
        qx::ObjRef* marker;
        qx::Ref<qx::UISprite>* sprite;
        qx::Ref<qx::UILabel>* label;
        qx::ObjRef* anchor;
    };
    Tab tabs[] = {
        {"Shop", &UIManagerMain::PressTabButton_Shop, "main_icon_market", &hub->TabButton_Shop, &hub->Sprite_Shop, &hub->Label_Shop, &hub->Trs_Button_Shop},
        {"Character", &UIManagerMain::PressTabButton_Character, "main_icon_costume", &hub->TabButton_Character, &hub->Sprite_Character, &hub->Label_Character, &hub->Trs_Button_Character},
        {"Planet", &UIManagerMain::PressTabButton_Planet, "main_icon_planet", &hub->TabButton_Planet, &hub->Sprite_Planet, &hub->Label_Planet, nullptr},
        {"Skill", &UIManagerMain::PressTabButton_Skill, "main_icon_skill", &hub->TabButton_Skill, &hub->Sprite_Talent, &hub->Label_Talent, &hub->Trs_Button_Talent},
    };
    for (int i = 0; i < 4; ++i) {
        const float x = -270.0f + 180.0f * static_cast<float>(i);
        Object* btn = b.node(std::string("Button_Tab_") + tabs[i].name, bot, {x, 0});
        btn->AddComponent<qx::UIHitArea>(Vec2{170, 108});
        btn->AddComponent<qx::UIEventListener>()->onClick = call(tabs[i].press);
        *tabs[i].marker = b.sprite(std::string("TabButton_") + tabs[i].name, btn, "main_tab_selected", {0, 0}, 172, 108, 31)->object();
        *tabs[i].sprite = b.sprite(std::string("Sprite_") + tabs[i].name, btn, tabs[i].icon, {0, 14}, 72, 72, 32);
        *tabs[i].label = b.label(std::string("Label_") + tabs[i].name, btn, {0, -36}, 24, 33, 166);
        if (tabs[i].anchor) *tabs[i].anchor = b.node("Trs_Button_" + std::string(tabs[i].name), btn, {0, 100});
    }
    // The two bottom bars the tab bar gives way to.
    Object* battleBot = b.node("Panel_BattleBot_UI", main, {0, -584});
    hub->Panel_BattleBot_UI = battleBot;
    b.button("Button_Battle_Back", battleBot, "btn_orange", {0, 0}, 300, 96, 31, call(&UIManagerMain::PressBattleBack));
    battleBot->SetActive(false);
    hub->Panel_SkinBot_UI = b.node("Panel_SkinBot_UI", main, {0, -584});
    hub->Panel_SkinBot_UI->SetActive(false);

    // ---- tutorial overlays and the update button -----------------------------------------
    auto overlay = [&](const char* name) {
        Object* o = b.sprite(name, main, "bg_dim", {0, 0}, 720, 1280, 50)->object();
        o->SetActive(false);
        return o;
    };
    hub->Obj_Tutorial_RewardBox_Block = overlay("Obj_Tutorial_RewardBox_Block");
    hub->Obj_Tutorial_RewardBox_Get_Block = overlay("Obj_Tutorial_RewardBox_Get_Block");
    hub->Obj_Tutorial_Shop_Block = overlay("Obj_Tutorial_Shop_Block");
    hub->Obj_Tutorial_Shop_NormalBox_Block = overlay("Obj_Tutorial_Shop_NormalBox_Block");
    Object* talentHint = b.sprite("Obj_Talent", main, "star", {90, -520}, 40, 40, 51, Color::Bytes(255, 230, 90))->object();
    talentHint->SetActive(false);
    hub->Obj_Talent = talentHint;
    qx::UILabel* update = nullptr;
    hub->Button_Need_Client_Update =
        b.button("Button_Need_Client_Update", main, "btn_red", {0, 480}, 420, 80, 40, call(&UIManagerMain::GoToMarket), &update, 28)->object();
    hub->Label_Button_Need_Client_Update = update;
    hub->Button_Need_Client_Update->SetActive(false);

    // ---- the panels other files fill --------------------------------------------------------
    LobbyHooks& hooks = qx::Links<LobbyHooks>(scene);
    hooks.UIManagerMainShop_Build(scene, shop);
    hooks.UIManagerMainShop_BuildGachaPanel(scene, gacha);
    hooks.UIManagerMainCharacter_Build(scene, character);
    hooks.UIManagerMainCharacter_BuildTalent(scene, talents);
    hooks.UIManagerMainBattlePass_Build(scene, pass);

    // ---- the action-point refill popup ---------------------------------------------------
    b.text = kDark;
    Object* apObj = b.node("PopUpMainActionPoint", root->object());
    apObj->AddComponent<qx::UIPanel>()->depth = 45;
    b.sprite("Sprite_Dim", apObj, "bg_dim", {0, 0}, 720, 1280, 0);
    b.sprite("Sprite_Frame", apObj, "panel_frame", {0, 0}, 700, 560, 1);
    auto* ap = apObj->AddComponent<PopUpMainActionPoint>();
    out.actionPoint = ap;
    ap->Label_ActionPoint_Buy_Title = b.label("Label_ActionPoint_Buy_Title", apObj, {0, 220}, 38, 3, 560);
    Object* row = b.node("popUpActionpointGrid", apObj, {0, 20});
    ap->popUpActionpointGrid = row;
    qx::Ref<PopUpMainActionPoint> ar(ap);
    auto* buy = b.button("Button_ActionPoint_Buy", row, "btn_green", {-170, 0}, 320, 200, 2,
                         [ar] { if (auto* a = ar.get()) a->ActionPointBuy(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_GEM); });
    ap->Sprite_Button_Buy_BG = buy->object()->GetComponent<qx::UISprite>();
    b.sprite("Sprite_AP", buy->object(), "icon_heart", {-60, 40}, 56, 56, 3);
    ap->Label_ActionPoint_Buy = b.label("Label_ActionPoint_Buy", buy->object(), {30, 40}, 34, 4, 120);
    b.sprite("Sprite_Price", buy->object(), "main_icon_gem", {-50, -50}, 44, 44, 3);
    ap->Label_ActionPoint_Buy_01_Price = b.label("Label_ActionPoint_Buy_01_Price", buy->object(), {30, -50}, 30, 4, 120);
    Object* ads = b.node("Obj_Ads_ActionPoint", row, {170, 0});
    ap->Obj_Ads_ActionPoint = ads;
    auto* adBtn = b.button("Button_ActionPoint_Ads", ads, "btn_blue", {0, 0}, 320, 200, 2,
                           [ar] { if (auto* a = ar.get()) a->ActionPointBuy(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_ADS); });
    ap->Sprite_Button_Ads_BG = adBtn->object()->GetComponent<qx::UISprite>();
    ap->Sprite_Button_Ads_Icon = b.sprite("Sprite_Button_Ads_Icon", adBtn->object(), "triangle", {-60, 40}, 50, 46, 3);
    ap->Sprite_Button_Ads_Icon->object()->setLocalRotation(-90.0f);  // a play mark
    ap->Label_ActionPoint_Ads = b.label("Label_ActionPoint_Ads", adBtn->object(), {30, 40}, 34, 4, 120);
    ap->Label_ActionPoint_Ads_Get = b.label("Label_ActionPoint_Ads_Get", adBtn->object(), {0, -20}, 28, 4, 300);
    ap->Label_ActionPoint_Ads_Remaining_Count = b.label("Label_ActionPoint_Ads_Remaining_Count", adBtn->object(), {0, -66}, 20, 4, 300);
    Object* adFree = b.node("Obj_Ad_Free", apObj, {0, -180});
    ap->Obj_Ad_Free = adFree;
    b.sprite("Sprite_Ad_Free_BG", adFree, "panel_slot", {0, 0}, 640, 120, 2);
    ap->Label_Ad_Free_Title = b.label("Label_Ad_Free_Title", adFree, {-80, 28}, 24, 3, 440);
    ap->Label_Ad_Free_Info = b.label("Label_Ad_Free_Info", adFree, {-80, -20}, 18, 3, 440, 60, true);
    ap->Label_Ad_Free_Icon_Title = uibuild::Label(scene, "Label_Ad_Free_Icon_Title", adFree, "", {230, 28}, 18, 3);
    ap->Label_Ad_Free_Icon_Title->color = Color::Bytes(160, 64, 8);
    qx::UILabel* shortcut = nullptr;
    b.button("Button_Ad_Free_Shortcut", adFree, "btn_orange", {230, -20}, 150, 56, 3, [h] { if (auto* x = h.get()) x->PressTapButton_Shop_Gacha10(); }, &shortcut, 20);
    ap->Label_Ad_Free_Button_Shortcut = shortcut;
    for (auto* l : {ap->Label_ActionPoint_Buy.get(), ap->Label_ActionPoint_Buy_01_Price.get(), ap->Label_ActionPoint_Ads.get(),
                    ap->Label_ActionPoint_Ads_Get.get(), ap->Label_ActionPoint_Ads_Remaining_Count.get()}) {
        l->color = Color::White();
        uibuild::Stroke(l);
    }
    b.button("Button_ActionPoint_Exit", apObj, "btn_close", {310, 240}, 72, 72, 4, [ar] { if (auto* a = ar.get()) a->Exit(); });
    apObj->SetActive(false);

    main->SetActive(false);
    return out;
}
