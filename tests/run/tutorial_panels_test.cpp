// The second chapter's explanation panels from their shipped templates, as the stage driver puts
// them up: the words for each move layout, where they stand, the card drawn under them, once per
// player, and gone after 10 s of play (a pause holds them).
#include <string>
#include <vector>

#include "../stage/stage_fixture.h"
#include "core/GControl.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "field/FieldLabel.h"
#include "run/FieldDraw.h"
#include "run/TutorialStagePanels.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "../profile/profile_test_access.h"

namespace {

class TutorialPanelsTest : public StageTest {
protected:
    UIManagerPlay& ui() { return *screen.director; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A returning player's run of chapter index 1 taken to the start of `stage`.
    void RunTo(int stage, int moveType) {
        profile().USER_EXP(50);
        profile().setUserMoveButtonType(moveType);
        profile().ClearSwapController();  // no controller tutorial in the start room
        profile().setSelectedChapter(1);
        // Not yet explained to this player (the store outlives a restart).
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_REFLECTION_BOMB_EXPLANATION, 0);
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_DASH_EXPLANATION, 0);
        ui().StartRun();
        ui().EnterFirstStage();
        Frames(1);  // the first stage starts before the jump
        ASSERT_TRUE(ui().GenerateNextStage(true, stage));
        ui().FinishElevatorRide();
        Frames(1);
    }
    template <class Panel>
    Panel* Shown() {
        auto found = scene().FindObjectsOfType<Panel>();
        return found.empty() ? nullptr : found.front();
    }
    static std::string Text(const qx::Ref<FieldLabel>& l) { return l ? l->text : "(no label)"; }
};

TEST_F(TutorialPanelsTest, TheReflectionBombPanelSpeaksToEachLayoutAndGoesAfterTenSecondsOfPlay) {
    const struct {
        int moveType;
        std::string TD::*text;
    } cases[] = {{0, &TD::TUTORIAL_REFLECTION_BOMB_0}, {1, &TD::TUTORIAL_REFLECTION_BOMB_0},
                 {2, &TD::TUTORIAL_REFLECTION_BOMB_1}};
    for (const auto& c : cases) {
        Restart();
        const std::string& text = TD::Ins()->*c.text;
        qx::log::Capture log;
        RunTo(11, c.moveType);
        EXPECT_EQ(log.text().find("no tutorial template"), std::string::npos) << log.text();
        auto* panel = Shown<TutorialStageReflectionBomb>();
        ASSERT_NE(panel, nullptr) << "move type " << c.moveType;
        EXPECT_EQ(panel->object()->parent(), ui().CurrentStage()->object());
        EXPECT_FLOAT_EQ(panel->object()->localPosition().y, 0.0f);
        EXPECT_EQ(Text(panel->Label_Tutorial_ReflectionBomb_Explanation_01), text) << "move type " << c.moveType;
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_REFLECTION_BOMB_EXPLANATION, 0), 100);
        // A pause holds the panel; play time takes it away after 10 s.
        GControl::TimeScalePause();
        Seconds(12.0f);
        EXPECT_TRUE(panel->object()->activeSelf()) << "paused";
        GControl::TimeScalePlay();
        Seconds(9.8f);
        EXPECT_TRUE(panel->object()->activeSelf());
        Seconds(0.4f);
        EXPECT_FALSE(panel->object()->activeSelf());
    }
    // Seen once: the stage does not explain it again.
    ui().StartRun();
    ui().EnterFirstStage();
    Frames(1);
    ASSERT_TRUE(ui().GenerateNextStage(true, 11));
    Frames(2);
    EXPECT_EQ(Shown<TutorialStageReflectionBomb>(), nullptr);
}

TEST_F(TutorialPanelsTest, TheDashPanelAtTheEndStageNamesTheDashOfTheLayoutAndIsDrawnOnItsCard) {
    const int end = DB_Chapter::Ins()->CHAPTER()[1].chpaterEndStage();
    for (int type : {0, 1, 2}) {
        Restart();
        RunTo(end, type);
        TD* td = TD::Ins();
        auto* panel = Shown<TutorialStageDash>();
        ASSERT_NE(panel, nullptr) << "move type " << type;
        EXPECT_FLOAT_EQ(panel->object()->localPosition().y, -150.0f);
        EXPECT_EQ(Text(panel->Label_Tutorial_Dash_Explanation_01),
                  type == 2 ? td->TUTORIAL_STAGE_STEP_02_02 : td->TUTORIAL_STAGE_STEP_02_01);
        EXPECT_EQ(Text(panel->Label_Tutorial_Dash_Explanation_02), td->TUTORIAL_STAGE_STEP_03);
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_DASH_EXPLANATION, 0), 100);
        EXPECT_EQ(Shown<TutorialStageReflectionBomb>(), nullptr) << "the bomb is stage 11's";
        if (type != 0) continue;
        // The card under the words, in its own colour, where the panel stands.
        auto r = qx::Renderer::CreateOffscreen();
        ASSERT_NE(r, nullptr);
        r->Clear(qx::Color::Black());
        ASSERT_TRUE(fielddraw::Draw(scene(), *r));
        const std::vector<uint32_t> px = r->ReadPixels();
        const qx::Vec2 at = fielddraw::WorldToScreen(panel->object()->TransformPoint({-200.0f, -5.0f}));
        const uint32_t v = px[static_cast<size_t>(at.y) * r->width() + static_cast<size_t>(at.x)];
        const int red = (v >> 16) & 255, green = (v >> 8) & 255, blue = v & 255;
        EXPECT_LT(red, 70);
        EXPECT_LT(green, 70);
        EXPECT_GT(blue, red + 15) << "the card's deep blue at " << at.x << "," << at.y;
        Seconds(10.2f);
        EXPECT_FALSE(panel->object()->activeSelf());
    }
}

}  // namespace
