// A cell's physics step on the headless play screen: when firing starts (delay or the
// remaining-monster condition), the fire/rest cycle, the dead-hero hold, and the movement
// path chosen by its index.
#include <vector>

#include "tests/field/cell_test_access.h"
#include "../stage/stage_fixture.h"
#include "field/SC_Cell.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

namespace {
const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";
constexpr float kStep = 0.02f;
}  // namespace

class CellStepTest : public StageTest {
protected:
    StageController* sc = nullptr;
    SC_Cell* cell = nullptr;
    void SetUp() override {
        screen.director->SetStageNumber(2);
        sc = screen.director->LoadStage(kStage2);
        Frames(1);
        ASSERT_NE(sc, nullptr);
        ASSERT_FALSE(sc->arCells.empty());
        cell = sc->arCells.front().get();
        SC_Cell_TestAccess::isFiring(*cell) = true;
        SC_Cell_TestAccess::isFiringFinalCheck(*cell) = false;
        SC_Cell_TestAccess::fRestingCooltime_Max(*cell) = 0.0f;
        SC_Cell_TestAccess::fRestingTime_Delay(*cell) = -1.0f;
        SC_Cell_TestAccess::firingSteps(*cell) = 0;
    }
    // Steps until the cell first fires; -1 when it never does within the limit.
    int StepsToFire(int limit) {
        for (int i = 1; i <= limit; ++i) {
            cell->FiringStep(kStep);
            if (cell->firingSteps() > 0) return i;
        }
        return -1;
    }
};

TEST_F(CellStepTest, FiringStartsByDelayOrByTheRemainingMonsters) {
    const int n = sc->GetEnemyCount();
    const float r = sc->GetEnemyRestRate();
    ASSERT_GT(n, 0);
    using P = SC_Cell::PHASE_TYPE;
    struct Case { P type; int count; float rate; bool holds; };
    const Case cases[] = {
        {P::None, n, r, false},
        {P::TotalEnemyCount_Under, n, 0.0f, true},
        {P::TotalEnemyCount_Under, n - 1, 0.0f, false},
        {P::TotalEnemyCount_Over, n, 0.0f, true},
        {P::TotalEnemyCount_Over, n + 1, 0.0f, false},
        {P::TotalEnemyRate_Under, 0, r, true},
        {P::TotalEnemyRate_Under, 0, r - 0.01f, false},
        {P::TotalEnemyRate_Over, 0, r, true},
        {P::TotalEnemyRate_Over, 0, r + 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.count);
        SC_Cell_TestAccess::phaseType(*cell) = c.type;
        SC_Cell_TestAccess::phaseValue_Count(*cell) = c.count;
        SC_Cell_TestAccess::phaseValue_Rate(*cell) = c.rate;
        SC_Cell_TestAccess::isFiringFinalCheck(*cell) = false;
        SC_Cell_TestAccess::firingSteps(*cell) = 0;
        SC_Cell_TestAccess::fFiringPreDelay(*cell) = 100.0f;
        EXPECT_EQ(StepsToFire(5), c.holds ? 1 : -1);
    }
    // With no condition only the delay counts: 3 s of steps, then one more.
    SC_Cell_TestAccess::phaseType(*cell) = P::None;
    SC_Cell_TestAccess::isFiringFinalCheck(*cell) = false;
    SC_Cell_TestAccess::firingSteps(*cell) = 0;
    SC_Cell_TestAccess::fFiringPreDelay(*cell) = 3.0f;
    int steps = StepsToFire(400);
    EXPECT_GE(steps, 151);
    EXPECT_LE(steps, 152);
    // A zero delay fires one step after the serve; a cell not set firing never starts.
    SC_Cell_TestAccess::isFiringFinalCheck(*cell) = false;
    SC_Cell_TestAccess::firingSteps(*cell) = 0;
    SC_Cell_TestAccess::fFiringPreDelay(*cell) = 0.0f;
    EXPECT_EQ(StepsToFire(5), 2);
    SC_Cell_TestAccess::isFiring(*cell) = false;
    SC_Cell_TestAccess::isFiringFinalCheck(*cell) = false;
    SC_Cell_TestAccess::firingSteps(*cell) = 0;
    SC_Cell_TestAccess::fFiringPreDelay(*cell) = -1.0f;
    EXPECT_EQ(StepsToFire(5), -1);
}

TEST_F(CellStepTest, FiresFourSecondsThenRestsTwo) {
    SC_Cell_TestAccess::fFiringPreDelay(*cell) = -1.0f;
    SC_Cell_TestAccess::fRestingCooltime_Max(*cell) = 4.0f;
    SC_Cell_TestAccess::fRestingCooltime_Delay(*cell) = 0.0f;
    SC_Cell_TestAccess::fRestingTime_Max(*cell) = 2.0f;
    SC_Cell_TestAccess::fRestingTime_Delay(*cell) = 0.0f;
    // Lengths of the alternating firing and resting runs, in steps.
    std::vector<int> runs;
    bool firing = true;
    int len = 0;
    for (int i = 0; i < 520; ++i) {
        int before = cell->firingSteps();
        cell->FiringStep(kStep);
        bool now = cell->firingSteps() > before;
        if (now != firing) {
            runs.push_back(len);
            firing = now;
            len = 0;
        }
        ++len;
    }
    ASSERT_GE(runs.size(), 3u);
    EXPECT_NEAR(runs[0], 200, 1);
    EXPECT_NEAR(runs[1], 100, 1);
    EXPECT_NEAR(runs[2], 200, 1);
    // An authored rest up front rests first.
    SC_Cell_TestAccess::fRestingTime_Delay(*cell) = 1.0f;
    SC_Cell_TestAccess::fRestingCooltime_Delay(*cell) = 0.0f;
    SC_Cell_TestAccess::firingSteps(*cell) = 0;
    for (int i = 0; i < 49; ++i) cell->FiringStep(kStep);
    EXPECT_EQ(cell->firingSteps(), 0);
}

TEST_F(CellStepTest, NothingTicksWhileTheHeroIsDead) {
    SC_Cell_TestAccess::fFiringPreDelay(*cell) = 0.5f;
    screen.hero->SetPlayerDead(true);
    for (int i = 0; i < 60; ++i) cell->FixedUpdate();
    EXPECT_FLOAT_EQ(cell->fFiringPreDelay(), 0.5f);
    EXPECT_EQ(cell->firingSteps(), 0);
    screen.hero->SetPlayerDead(false);
    for (int i = 0; i < 60; ++i) cell->FixedUpdate();
    EXPECT_GT(cell->firingSteps(), 0);
    // A freeze stops firing; its end sets the cell firing again even after the driver
    // stopped it.
    cell->Freeze();
    int fired = cell->firingSteps();
    cell->FixedUpdate();
    EXPECT_EQ(cell->firingSteps(), fired);
    sc->StopMovement();
    cell->Unfreeze();
    cell->FixedUpdate();
    EXPECT_GT(cell->firingSteps(), fired);
}

TEST_F(CellStepTest, MovementPlaysTheSelectedPathOnly) {
    SC_Cell_TestAccess::arMovePath(*cell) = {SC_MovePath::Sweep(30.0f, 4.0f), SC_MovePath::Sweep(60.0f, 2.0f)};
    qx::Vec2 home = cell->object()->localPosition();
    SC_Cell_TestAccess::iMovementOrderPath(*cell) = -1;
    cell->StartMovement();
    for (int i = 0; i < 25; ++i) cell->FixedUpdate();
    EXPECT_FLOAT_EQ(cell->object()->localPosition().x, home.x);

    SC_Cell_TestAccess::iMovementOrderPath(*cell) = 1;
    cell->StartMovement();
    EXPECT_FALSE(cell->arMovePath()[0].isPlaying);
    // Called outside a physics step, the step reads the frame time (1/60 s).
    for (int i = 0; i < 30; ++i) cell->FixedUpdate();  // a quarter of path 1's sweep
    float peak = cell->object()->localPosition().x;
    for (int i = 0; i < 60; ++i) cell->FixedUpdate();  // half a sweep on, the far side
    EXPECT_NEAR(peak - cell->object()->localPosition().x, 120.0f, 0.05f);
    cell->StopMovement();
    float x = cell->object()->localPosition().x;
    for (int i = 0; i < 10; ++i) cell->FixedUpdate();
    EXPECT_FLOAT_EQ(cell->object()->localPosition().x, x);
    // An index past the list logs and leaves the cell still.
    SC_Cell_TestAccess::iMovementOrderPath(*cell) = 5;
    cell->StartMovement();
    EXPECT_FALSE(cell->isPathPlaying());
}

TEST(MovePath, WaypointsAreWalkedAtAnEvenSpeed) {
    SC_MovePath loop = SC_MovePath::Sweep(0.0f, 4.0f);
    loop.points = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};  // a square lap of 160 units in 4 s
    SC_MovePath yoyo = loop;
    yoyo.yoyo = true;  // out along 120 units and back in 4 s
    struct Case {
        const SC_MovePath* path;
        float t;
        qx::Vec2 at;
    } cases[] = {{&loop, 0.0f, {0, 0}},  {&loop, 0.5f, {20, 0}},  {&loop, 1.5f, {40, 20}}, {&loop, 3.5f, {0, 20}},
                 {&loop, 4.5f, {20, 0}}, {&yoyo, 1.0f, {40, 20}}, {&yoyo, 2.0f, {0, 40}},  {&yoyo, 3.0f, {40, 20}},
                 {&yoyo, 3.999f, {0.06f, 0}}};
    for (const Case& c : cases) {
        qx::Vec2 p = c.path->OffsetAt(c.t);
        EXPECT_NEAR(p.x, c.at.x, 0.01f) << (c.path->yoyo ? "yoyo " : "loop ") << c.t;
        EXPECT_NEAR(p.y, c.at.y, 0.01f) << (c.path->yoyo ? "yoyo " : "loop ") << c.t;
    }
    // One point, or no lap time, is no path: it never plays and never moves the cell.
    SC_MovePath single = loop;
    single.points = {{10, 10}};
    SC_MovePath still = loop;
    still.period = 0.0f;
    EXPECT_FALSE(single.exists());
    EXPECT_FALSE(still.exists());
    EXPECT_FLOAT_EQ(still.OffsetAt(1.0f).x, 0.0f);
}
