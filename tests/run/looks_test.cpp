// The run's screens as a player sees them: every button shown says what it does (a word or a
// drawn icon) and every slider shown has its knob, on the play screen, the pause menu with its
// sound settings, the skill, angel and devil offers, the roulette, the merchant and revive; and
// the angel over its offer is the figure the field draws.
#include <gtest/gtest.h>

#include "../engine/ui/button_checks.h"
#include "core/CoreScene.h"
#include "core/PopUpSoundController.h"
#include "engine/links.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "field/SC_Cell.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUpResurrection.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/UIManagerPlay.h"
#include "screens_fixture.h"
#include "tables/DB_Roulette.h"
#include "tables/DB_Skill.h"

namespace {

class RunButtonsTest : public ScreensTest {
protected:
    // The buttons and sliders of what is shown now, each listed with what it lacks.
    void Expect(const char* screenName) { uicheck::ExpectEverythingSaysWhatItDoes(scene(), screenName); }
    void OpenSkill(PopUp_PlayingSkill::PlayingSkillType k, int level) {
        EXPECT_TRUE(PopUp_PlayingSkill::Open(0, k, level));
        Seconds(2.5f);
    }
};

TEST_F(RunButtonsTest, EveryButtonOfTheRunsScreensSaysWhatItDoes) {
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        Frames(1);
        Expect("play screen");

        DB_Skill::LEARNED_SKILL_LIST() = {DB_Skill::SKILL_CHECK::ATTACK_1, DB_Skill::SKILL_CHECK::FIRE_BALL};
        ASSERT_TRUE(Press("Trs_Button_Pause"));
        Seconds(0.5f);
        Expect("pause");
        ASSERT_TRUE(Press("Button_BGM"));
        Seconds(0.5f);
        Expect("sound settings");
        core.soundPopup->Exit();
        screen.director->PausePopUp()->Exit();
        Seconds(3.0f);

        using K = PopUp_PlayingSkill::PlayingSkillType;
        for (K k : {K::LEVEL_UP, K::ANGEL, K::DEVIL}) {
            OpenSkill(k, 2);
            Expect(k == K::LEVEL_UP ? "level-up choice" : k == K::ANGEL ? "angel" : "devil");
            PopUp_PlayingSkill::Ins()->Dismiss();
            Frames(2);
        }

        PopUpPlayingRouletteRobot::Ins()->Show(DB_Roulette::RouletteType::RANDOM);
        Seconds(1.0f);
        Expect("roulette");
        if (auto* w = scene().service<PopUpPlayingRouletteRobot>()) w->object()->SetActive(false);

        PopupPlayingBlackMerchant::Ins()->ShowMerchantBuyItem();
        Seconds(1.0f);
        Expect("black merchant");
        if (auto* m = PopupPlayingBlackMerchant::Ins()) m->object()->SetActive(false);

        DB_PlayerGameData::Ins()->setResurectionKit(1);
        DB_PlayerGameData::Ins()->setResurrectionFreeCount(1);
        hero().SetPlayerDead(true);
        screen.director->ShowResurrectionOffer();
        Seconds(1.0f);
        Expect("revive");
        screen.director->ResurrectionPopUp()->Hide();
        hero().SetPlayerDead(false);
        Frames(2);
    }
}

TEST_F(RunButtonsTest, TheAngelOverItsOfferIsTheFiguresPictureWithItsWings) {
    OpenSkill(PopUp_PlayingSkill::PlayingSkillType::ANGEL, 2);
    PopUp_PlayingSkill* popup = scene().service<PopUp_PlayingSkill>();
    ASSERT_TRUE(popup && popup->AngelFigure() && popup->AngelFigure()->activeInHierarchy());
    qx::Object* angel = popup->AngelFigure();
    qx::Object* wingL = nullptr;
    qx::Object* wingR = nullptr;
    std::vector<qx::Object*> tree{angel};
    for (size_t i = 0; i < tree.size(); ++i)
        for (qx::Object* c : tree[i]->children()) {
            tree.push_back(c);
            if (c->name() == "Wing_L") wingL = c;
            if (c->name() == "Wing_R") wingR = c;
        }
    ASSERT_TRUE(wingL && wingR) << "the popup's angel has the template's wings";

    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_TRUE(r);
    r->Clear(qx::Color::Black());
    qx::UIRenderer::Draw(scene(), *r);
    const std::vector<uint32_t> px = r->ReadPixels();
    // Light feathers where each wing stands, beside the body, over the dark dim.
    auto light = [&](qx::Object* part) {
        const qx::Vec2 s = qx::UIRoot::ToScreen(part).apply({0, 0});
        const uint32_t p = px[static_cast<size_t>(s.y) * 720 + static_cast<size_t>(s.x)];
        return ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 220;
    };
    EXPECT_TRUE(light(wingL));
    EXPECT_TRUE(light(wingR));
    // The figure is a picture only: nothing of it is a cell that could wake on the field.
    for (qx::Object* o : tree) EXPECT_EQ(o->GetComponent<SC_Cell>(), nullptr) << o->name();
}

}  // namespace
