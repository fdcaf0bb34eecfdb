// The autoplay bot: it clears stages through the input path alone, and a seed gives one game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/SC_PopupMessage.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "field/SC_Ball.h"
#include "field/FieldLabel.h"
#include "field/SC_Figure.h"
#include "base/HXConfig.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/AcheiveItem.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/PlayBot.h"
#include "run/PlayBotMenus.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "stage/StageControllerTutorial.h"

namespace {

std::string Folder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qx_bot_test_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(PlayBotAim, PredictsWhereTheBallCrossesAHeight) {
    struct Case {
        const char* what;
        qx::Vec2 pos, dir;
        float y, expect;
    };
    const float s = 0.70710678f;
    const float limit = 352.0f;
    const Case cases[] = {
        {"straight down", {120, 300}, {0, -1}, -420, 120},
        {"slanted, no wall", {0, 100}, {s, -s}, 0, 100},
        // 100 across from x 300: 52 to the right limit and 48 back.
        {"off the right limit", {300, 100}, {s, -s}, 0, 304},
        {"off the left limit", {-300, 100}, {-s, -s}, 0, -304},
        // 1408 across is once to each limit and back to the start.
        {"off both limits", {0, 1508}, {s, -s}, 100, 0},
        {"rising: stays at its x", {50, 0}, {0, 1}, -400, 50},
    };
    for (const Case& c : cases) {
        float got = PlayBot::PredictX(c.pos, c.dir, limit, c.y);
        EXPECT_NEAR(got, c.expect, 0.05f) << c.what;
    }
}

// Where the ball first meets a circle, with no side limit on the way: the touch of the smash.
bool Touch(qx::Vec2 p, qx::Vec2 d, qx::Vec2 c, float r, qx::Vec2* at) {
    qx::Vec2 m = p - c;
    float b = qx::Dot(m, d), q = qx::Dot(m, m) - r * r, disc = b * b - q;
    if (disc < 0.0f) return false;
    *at = p + d * (-b - std::sqrt(disc));
    return true;
}

TEST(PlayBotAim, TheSmashSpotSendsTheBallAtTheTarget) {
    struct Case {
        const char* what;
        qx::Vec2 ball, dir, target;
        float clampedTo;  // the way out when the clamp bends it, else 0
    };
    const float s = 0.70710678f, heroY = -420.0f, radius = 77.0f;
    const Case cases[] = {
        {"straight down, straight up", {40, 200}, {0, -1}, {40, 500}, 0},
        {"straight down, up and right", {0, 200}, {0, -1}, {250, 450}, 0},
        {"slanted, back the way it came", {-300, 100}, {s, -s}, {-250, 520}, 0},
        {"slanted, across", {-150, 150}, {0.5f, -0.8660254f}, {-60, 480}, 0},
        {"a target beside the hero bends to the clamp", {0, 200}, {0, -1}, {300, -400}, 15.0f},
    };
    for (const Case& c : cases) {
        qx::Vec2 out;
        float spot = PlayBot::SmashSpot(c.ball, c.dir, 352.0f, heroY, radius, c.target, &out);
        // Play the touch through: the flight reflected about the circle's normal at the touch.
        qx::Vec2 at;
        ASSERT_TRUE(Touch(c.ball, c.dir.normalized(), {spot, heroY}, radius, &at)) << c.what;
        qx::Vec2 n = (at - qx::Vec2{spot, heroY}).normalized();
        qx::Vec2 d = c.dir.normalized();
        qx::Vec2 r = d - n * (2.0f * qx::Dot(d, n));
        EXPECT_NEAR(qx::Dot(r, out), 1.0f, 1e-4f) << c.what;
        if (c.clampedTo > 0.0f) {
            EXPECT_NEAR(std::atan2(out.y, out.x) * 180.0f / 3.14159265f, c.clampedTo, 0.01f) << c.what;
        } else {
            EXPECT_GT(qx::Dot(r, (c.target - at).normalized()), 0.9999f) << c.what;
        }
    }
}

TEST(PlayBot, ClearsTheFirstFiveStagesByPlayAndCountsOnlyThose) {
    BotSession run(Folder("five"), 3);
    UIManagerPlay* ui = run.play().director;
    // Watch every stage driver: each one that clears is one clear, and the angel's exit is
    // the other; only those count.
    int lastClearedStage = 0;
    int seenClears = 0;
    bool servedAngel = false, angelLeft = false;
    for (long f = 0; f < 16000 && ui->StagesCleared() < 5 && !ui->IsRunOver(); ++f) {
        run.Step();
        StageController* sc = ui->CurrentStage();
        if (sc && sc->isStageClear && ui->StageNumber() != lastClearedStage) {
            ++seenClears;
            lastClearedStage = ui->StageNumber();
        }
        // (A cleared driver's save moves the number on before the next stage loads.)
        if (ui->StageNumber() == 6 && sc && !sc->isStageClear) {
            // The chapter's angel slot: the shared figure stage, played like any other.
            ASSERT_EQ(sc->arCells.size(), 1u);
            const auto* angel = dynamic_cast<const SC_Figure*>(sc->arCells.front().get());
            ASSERT_NE(angel, nullptr);
            servedAngel = servedAngel || run.play().hero->isServeReady();
            angelLeft = angelLeft || angel->isLeaving();
        }
    }
    EXPECT_EQ(ui->StagesCleared(), 5) << "after " << run.frames() << " frames";
    EXPECT_EQ(ui->StagesCleared(), seenClears + 1);
    EXPECT_EQ(ui->getClearChapterStage(), 5);
    EXPECT_TRUE(servedAngel);
    EXPECT_TRUE(angelLeft);
    EXPECT_EQ(ui->StagesPassed(), 0);
    // Four monster stages cleared by play and the angel's stage: the fifth clear is stage 6.
    EXPECT_EQ(ui->StageNumber(), 6);
    EXPECT_FALSE(ui->IsRunOver());
    // A stage clears only once its drops are gathered: the run carries the gold they held.
    int gold = 0;
    for (const auto& e : SC_PlayData::Ins()->playingAcheiveItemList)
        if (e.acheiveItemSubType == 0) gold += e.value;
    EXPECT_GT(gold, 0);
}

TEST(PlayBot, ClearsTheFirstStagesThroughTheControllerOnly) {
    BotSession run(Folder("clears"), 3);
    SC_Player* hero = run.play().hero;
    ASSERT_NE(hero, nullptr);
    long frames = run.PlayUntilCleared(3, 3 * 60 * 60 * 2);  // two minutes a stage at most
    EXPECT_GE(run.cleared(), 3) << "after " << frames << " frames";
    EXPECT_FALSE(run.play().director->IsRunOver());
    // It served each stage and walked there by keys: a serve press per stage at least.
    EXPECT_GE(run.bot()->serves(), 3);
    EXPECT_GT(hero->shotCount(), 0);
}

TEST(PlayBot, KeepsItsHandsOffWhenTheControlsAreLocked) {
    BotSession run(Folder("locked"), 5);
    // From the start room over the lever and the ride to the first stage's serve.
    UIManagerPlay* ui = run.play().director;
    for (int i = 0; i < 1200 && (ui->IsElevatorMove() || !run.play().hero->isServeReady()); ++i) run.Step();
    ASSERT_EQ(ui->StageNumber(), 2);
    run.play().controller->Controller_Not_Available();
    qx::Vec2 before = run.play().hero->object()->localPosition();
    for (int i = 0; i < 120; ++i) run.Step();
    // The bot's keys go through the controller, which refuses them: no serve, no walk.
    EXPECT_TRUE(run.play().hero->isServeReady());
    EXPECT_EQ(run.play().hero->object()->localPosition().x, before.x);
}

TEST(PlayBot, PressesAgainWhenTheControlsDroppedItsHeldKey) {
    // Walking to the start room's lever, the controls go off and on again between two of the
    // bot's looks (as a figure's touch and the lever's coming do): the controller let go of the
    // walk while the bot's key stays down, and a key held on would never walk again.
    BotSession run(Folder("dropped"), 3);
    UIManagerPlay* ui = run.play().director;
    SC_Player* hero = run.play().hero;
    SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
    ASSERT_NE(lever, nullptr);
    int i = 0;
    for (; i < 1200 && !(lever->isAvailable() && (hero->bMoveLeft() || hero->bMoveRight())); ++i) run.Step();
    ASSERT_LT(i, 1200) << "the bot walks to the lever";
    run.play().controller->Controller_Not_Available();
    run.play().controller->Controller_Available();
    for (i = 0; i < 600 && ui->StageNumber() < 2; ++i) run.Step();
    EXPECT_EQ(ui->StageNumber(), 2) << "the hero walked on and pulled the lever";
}

// The play screen's two counts of the chapter, through a whole run of the first chapter: the
// lever that comes in after a stage names the floor the ride goes to ("4/10" over the third
// stage, its start room floor 1), the boss lever the boss's, and once there the HUD names that
// floor's stage ("Stage 4"); the HUD never counts ahead of the lever that brought it there.
TEST(PlayBot, TheLeverCountsTheFloorTheRideGoesToAndTheHudNamesItOnArrival) {
    BotSession run(Folder("floors"), 3);
    UIManagerPlay* ui = run.play().director;
    auto hud = [ui] {
        const std::string t = fielddraw::HudStageText(*ui);
        return t.empty() ? 0 : std::stoi(t.substr(t.rfind(' ') + 1));
    };
    int levers = 0, bossLevers = 0, arrivals = 0;
    int promised = -1;  // the floor the standing lever named; -1 before the first, 0 the boss's
    bool leverWasIn = false;
    int lastHud = hud();
    for (long f = 0; f < 30000 && !run.runOver(); ++f) {
        run.Step();
        SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
        const bool in = lever && lever->isAvailable();
        if (in && !leverWasIn) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const bool floorLever = lever->Label_Floor()->object()->activeInHierarchy();
            if (floorLever) {
                ++levers;
                EXPECT_EQ(lever->Label_Floor()->text, std::to_string(hud() + 1) + "/10") << "over stage " << hud();
                promised = hud() + 1;
            } else {
                ++bossLevers;
                // Over the last stage before the boss, and over the boss's as the way out.
                EXPECT_TRUE(hud() == 9 || hud() == 10) << "a boss lever over stage " << hud();
                promised = 10;
            }
        }
        leverWasIn = in;
        if (hud() != lastHud) {
            ++arrivals;
            EXPECT_EQ(hud(), promised) << "the HUD names the floor the lever named, once the ride is there";
            lastHud = hud();
        }
    }
    EXPECT_EQ(run.result(), "cleared");
    EXPECT_EQ(levers, 9) << "the start room's and the first eight stages'";
    EXPECT_EQ(bossLevers, 2);
    EXPECT_EQ(arrivals, 10);
}

TEST(PlayBot, SameSeedSameGame) {
    uint64_t digest[3];
    int cleared[3];
    const int seeds[3] = {3, 3, 11};
    for (int i = 0; i < 3; ++i) {
        BotSession run(Folder("seed" + std::to_string(i)), seeds[i]);
        for (int f = 0; f < 5000; ++f) run.Step();
        digest[i] = run.digest();
        cleared[i] = run.cleared();
    }
    EXPECT_EQ(digest[0], digest[1]);
    EXPECT_EQ(cleared[0], cleared[1]);
    EXPECT_NE(digest[0], digest[2]);
}

// The ball tutorial holds a falling ball all but still in the air until the hero walks to it.
// Beside the hero and flying almost level (as a ball comes in off a wall), the spot where its
// flight would come down is far from where it hangs: waiting there, the hero would stand for
// minutes. The bot walks into it and smashes it.
TEST(PlayBot, WalksIntoABallTheTutorialHoldsInTheAir) {
    // No pet: its shots would clear the stage while the ball hangs.
    BotSession run(Folder("held"), 3, true, false, "Prefabs/Chapter/Chapter001/StageController_C01_002A_Tutorial");
    UIManagerPlay* ui = run.play().director;
    SC_Player* hero = run.play().hero;
    auto* tutorial = dynamic_cast<StageControllerTutorial01*>(ui->CurrentStage());
    ASSERT_NE(tutorial, nullptr);
    SC_Ball* ball = nullptr;
    for (int i = 0; i < 3000 && !ball; ++i) {
        run.Step();
        for (auto& ref : hero->balls())
            if (SC_Ball* b = ref.get(); b && b->stepEnabled() && b->Direction().y < 0.0f && tutorial->tutorialStep() == 1) ball = b;
    }
    ASSERT_NE(ball, nullptr) << "the tutorial slows the falling ball";
    // Held 70 above the hero, 110 to its side, flying almost level towards it.
    const qx::Vec2 heroAt = hero->object()->localPosition();
    const float side = heroAt.x > 0.0f ? -1.0f : 1.0f;
    ball->object()->setLocalPosition({heroAt.x + side * 110.0f, heroAt.y + 70.0f});
    ball->SetDirection(qx::Vec2{-side * 0.99f, -0.13f}.normalized());
    ball->SetSmashable(true);  // it came off a wall
    const int shots = hero->shotCount();
    int frames = 0;
    while (frames < 600 && hero->shotCount() == shots) {
        run.Step();
        ++frames;
    }
    EXPECT_GT(hero->shotCount(), shots) << "the ball still hangs after " << frames << " frames";
    EXPECT_LT(std::fabs(hero->object()->localPosition().x - heroAt.x), 200.0f);
}

// The bot's pet is lent: the game saves the inventory whole at a grant, so the pet reaches the
// store then; taken back, the store keeps what the run really brought, a pet of its kind too.
TEST(BotSession, TheLentPetIsTakenBackAndWhatTheRunBroughtStays) {
    BotSession run(Folder("lent"), 3, true, false);
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    // The pets the store holds, and of them the ones worn in the left slot.
    auto stored = [&](int* worn) {
        const std::string text = DB_PlayerGameData::GetPrefString(HXConfig::INVENTORY_ITEM, "null");
        int n = 0;
        *worn = 0;
        for (const auto& r : ProfileJson::ReadEquipment(text).value_or(std::vector<DB_Equipment_Json>{}))
            if (r.T == ProfileTables::ITEM_TYPE_EQUIPMENT_PET) {
                ++n;
                if (r.E == ProfileTables::EQUIPED_LEFT) ++*worn;
            }
        return n;
    };
    auto lent = BotSession::WearBotPets(3);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(BotSession::WearBotPets(3), nullptr) << "one pet at most, and none over a worn one";
    // A grant of the same pet, unworn: the whole inventory is saved, the lent one with it.
    profile->AddEquipmentItemFromGetting(ProfileTables::UNEQUIPED, ProfileTables::ITEM_TYPE_EQUIPMENT_PET,
                                         lent->iItemGrade + 1, lent->iItemCode + 1, 1, true);
    int worn = 0;
    ASSERT_EQ(stored(&worn), 2);
    EXPECT_EQ(worn, 1);
    BotSession::ReturnBotPet(lent);
    EXPECT_EQ(stored(&worn), 1);
    EXPECT_EQ(worn, 0) << "the granted pet stays; the lent, worn one went";
}

// The box that stands is answered first (a box that comes while another stands waits behind it),
// and nothing under a box is touched meanwhile: one button is confirmed, a question is declined
// (the safe answer), the confirmation dialog once its buttons come alive.
TEST(PlayBotBoxes, AnswersTheBoxOnTopFirstAndDeclinesQuestions) {
    BotSession run(Folder("boxes"), 3);
    for (int i = 0; i < 30; ++i) run.Step();
    std::vector<std::string> answers;
    auto note = [&answers](const char* what) { return [&answers, what] { answers.emplace_back(what); }; };
    UI_PopUp::MakePopUp_OK("Notice", "one answer", note("notice ok"));
    UI_PopUp::MakePopUp_OK_CANCEL("Question", "yes or no?", "Yes", note("question yes"), "No", note("question no"));
    ASSERT_EQ(UI_PopUp::iPopUpCnt(), 2);
    for (int i = 0; i < 10 && UI_PopUp::iPopUpCnt() > 0; ++i) {
        EXPECT_TRUE(botmenus::Run(run.scene()));
        run.Step();
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"notice ok", "question no"}));

    SC_PopupMessage* dialog = SC_PopupMessage::Ins();
    ASSERT_NE(dialog, nullptr);
    for (auto type : {SC_PopupMessage::PopupMessageType::OK_CANCLE, SC_PopupMessage::PopupMessageType::OK}) {
        answers.clear();
        dialog->ShowPopup("Confirm", "sure?", type, note("dialog ok"), note("dialog cancel"));
        // The buttons are held off for a moment after the dialog shows; the bot waits on it.
        EXPECT_TRUE(botmenus::Run(run.scene()));
        EXPECT_TRUE(answers.empty());
        for (int i = 0; i < 30 && dialog->isShown(); ++i) {
            EXPECT_TRUE(botmenus::Run(run.scene()));
            run.Step();
        }
        EXPECT_FALSE(dialog->isShown());
        EXPECT_EQ(answers, std::vector<std::string>{type == SC_PopupMessage::PopupMessageType::OK ? "dialog ok"
                                                                                                   : "dialog cancel"});
    }
}

}  // namespace
