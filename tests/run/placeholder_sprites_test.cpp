// Every screen of a run, drawn off screen as a player sees it, over a run the bot has played a
// while: the HUD, the pause with every skill learned, the learned-skill banner, the revive
// offer, the skill choice in its four forms, the roulette, the black merchant, the result and
// the elevator ride between stages.
// None of them may draw a placeholder (a sprite name its atlas table lacks). With
// QX_SCREENSHOT_DIR set the frames are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/HXConfig.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/PlayBot.h"
#include "run/PopUpPlayingLearnSkill.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/SC_RouletteRobot.h"
#include "run/PopUpResurrection.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"
#include "texts/TD.h"

namespace {

class RunScreensPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = qx::Renderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        // The bot plays the first stages a while, then lets go so the screens stay as opened.
        Frames(400);
        s.bot()->setEnabled(false);
    }
    void TearDown() override { HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) s.Step();
    }
    // Draws the frame as the app does and fails on every placeholder in it.
    void Expect(const std::string& screen) {
        renderer->clearMissingSprites();
        renderer->Clear(qx::Color::Bytes(12, 16, 40));
        fielddraw::Draw(s.scene(), *renderer);
        qx::UIRenderer::Draw(s.scene(), *renderer);
        std::string names;
        for (const std::string& n : renderer->missingSprites()) names += " " + n;
        EXPECT_EQ(renderer->missingSpriteDraws(), 0) << screen << " draws placeholders for" << names;
        if (const char* dir = std::getenv("QX_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            renderer->SavePng(std::string(dir) + "/" + screen + ".png");
        }
    }
    UIManagerPlay* ui() { return s.play().director; }
    void OpenSkillChoice(PopUp_PlayingSkill::PlayingSkillType kind, int level) {
        ASSERT_TRUE(PopUp_PlayingSkill::Open(0, kind, level));
    }

    BotSession s{(std::filesystem::path(::testing::TempDir()) / "qx_run_screens_pictures").string(), 3};
    std::unique_ptr<qx::Renderer> renderer;
};

TEST_F(RunScreensPictureTest, NoScreenOfARunDrawsAPlaceholder) {
    Expect("hud");

    // Every skill of the catalogue in the pause's list.
    auto& learned = DB_Skill::LEARNED_SKILL_LIST();
    learned.clear();
    for (int k = 0; k < DB_Skill::END; ++k) learned.push_back(static_cast<DB_Skill::SKILL_CHECK>(k));
    ui()->ShowPopUp_PlayingPauge();
    Frames(30);
    ASSERT_TRUE(ui()->PausePopUp()->isShown());
    Expect("pause");
    ui()->PausePopUp()->Exit();
    Frames(200);

    ui()->LearnSkillPopUp()->Init(DB_Skill::SKILL_CHECK::INSTANT_DEATH, true, 3.0f);
    Frames(50);
    Expect("banner");
    ui()->LearnSkillPopUp()->object()->SetActive(false);

    using Kind = PopUp_PlayingSkill::PlayingSkillType;
    const std::pair<Kind, const char*> choices[] = {{Kind::LEVEL_UP, "skill_choice_level_up"},
                                                    {Kind::BLESSING, "skill_choice_blessing"},
                                                    {Kind::ANGEL, "skill_choice_angel"},
                                                    {Kind::DEVIL, "skill_choice_devil"}};
    for (const auto& [kind, name] : choices) {
        OpenSkillChoice(kind, 2);
        Frames(160);  // the reels have stopped
        ASSERT_NE(PopUp_PlayingSkill::Ins(), nullptr);
        ASSERT_TRUE(PopUp_PlayingSkill::Ins()->object()->activeSelf()) << name;
        Expect(name);
        PopUp_PlayingSkill::Ins()->Dismiss();
        Frames(2);
    }

    using RType = DB_Roulette::RouletteType;
    SC_RouletteRobot::Ins()->GenerateRobot(RType::RANDOM);
    Frames(70);
    PopUpPlayingRouletteRobot::Ins()->Show(RType::RANDOM);
    Frames(20);
    Expect("roulette");
    PopUpPlayingRouletteRobot::Ins()->object()->SetActive(false);
    Frames(2);

    PopupPlayingBlackMerchant::Ins()->ShowMerchantBuyItem();
    Frames(25);
    Expect("merchant");
    if (auto* shop = s.scene().service<PopupPlayingBlackMerchant>()) shop->object()->SetActive(false);
    Frames(2);

    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    p->setResurectionKit(1);
    p->setResurrectionFreeCount(1);
    s.play().hero->SetPlayerDead(true);
    ui()->ShowResurrectionOffer();
    Frames(80);
    Expect("revive");
    ui()->ResurrectionPopUp()->Hide();

    HXServerAction::TIME_SERVER_STATUS() = -1;
    s.play().stats->playingAcheiveItemList = {
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_COIN, 1240},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, 12},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_SCROLL_WEAPON, 2},
        {DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_PLAYING_BASIC_PET_DOLPHIN_CODE, 1}};
    ui()->setClearChapterStage(7);
    ui()->ShowButton_GotoMain(false);
    Frames(300);
    Expect("result_tip");
    // The tip box closed: the result with its loot.
    for (int guard = 0; guard < 8; ++guard) {
        UI_PopUp* box = nullptr;
        for (UI_PopUp* b : s.scene().FindObjectsOfType<UI_PopUp>())
            if (b->object()->activeInHierarchy() && !b->object()->pendingDestroy()) box = b;
        if (!box) break;
        box->CLICK_OK();
        Frames(1);
    }
    Frames(60);
    Expect("result");
}

// The ride between stages: the lever, the gearboxes and the shaft.
TEST_F(RunScreensPictureTest, TheElevatorRideDrawsNoPlaceholder) {
    s.bot()->setEnabled(true);
    for (int i = 0; i < 6000 && !ui()->IsElevatorMove(); ++i) s.Step();
    ASSERT_TRUE(ui()->IsElevatorMove());
    Frames(100);
    Expect("elevator_ride");
}

}  // namespace
