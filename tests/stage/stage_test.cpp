// Stage driver, cells, drops and the clear, on the headless play screen.
#include <algorithm>
#include <vector>

#include "tests/field/cell_test_access.h"
#include "core/EffectParticles.h"
#include "base/HXConfig.h"
#include "engine/random/random.h"
#include "engine/resources.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "stage/SC_ItemDrop.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/StageController.h"
#include "stage/PlayController.h"
#include "stage_fixture.h"
#include "tables/DB_Chapter.h"
#include "../profile/profile_test_access.h"

namespace {
const char* kStage2 = "Prefabs/Chapter/Chapter001/StageController_C01_002A";

std::vector<SC_Cell*> Cells(StageController* sc) {
    std::vector<SC_Cell*> out;
    for (auto& r : sc->arCells)
        if (r) out.push_back(r.get());
    return out;
}
}  // namespace

TEST_F(StageTest, TemplateLoadsAndCellsRegisterByKind) {
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->iCnt_Block, 21);
    EXPECT_EQ(sc->iCnt_Enemy, 1);
    EXPECT_EQ(sc->iEnemyTotalCount, 22);
    EXPECT_EQ(sc->arCells.size(), 22u);
    EXPECT_EQ(sc->iTotal_Enemy, 1);
    EXPECT_FLOAT_EQ(sc->GetEnemyRestRate(), 1.0f);
    for (SC_Cell* c : Cells(sc)) {
        EXPECT_FALSE(c->isFiring());
        EXPECT_EQ(c->stageController().get(), sc);
        // Chapter 0 early stages sit at stage index 0: base hit points.
        EXPECT_EQ(c->iCellHP(), c->enemyType() == DB_Enemy::EnemyType::Block ? 100 : 400) << c->object()->name();
        auto* hp = c->object()->GetComponentInChildren<SC_CellHitPoint>();
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(hp->GetCell(), c);
        EXPECT_EQ(hp->object()->tag, "Hitable");
    }
    Frames(1);
    EXPECT_EQ(sc->AUTO_BLOCK_DESTROY_COUNT, 4);  // the chapter's value, taken at start-up
}

TEST_F(StageTest, TheLoaderHandsEveryCellBulletAndDropTheScreensRun) {
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    ASSERT_NE(sc, nullptr);
    ::Run* run = &screen.director->run();
    EXPECT_EQ(sc->handedRun().get(), run);
    Frames(1);  // the cells build their bullet pools as they wake
    int bullets = 0;
    for (SC_Cell* c : Cells(sc)) {
        EXPECT_EQ(c->handedRun().get(), run) << c->object()->name();
        for (const auto& pool : c->arBullet())
            for (const auto& b : pool)
                if (b.get()) {
                    EXPECT_EQ(b->handedRun().get(), run);
                    ++bullets;
                }
    }
    EXPECT_GT(bullets, 0);
    qx::Object* drop = qx::Resources::Instantiate("Prefabs/InGame/PlayObject/Drop_Base", screen.panel);
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(drop->GetComponent<SC_ItemDrop>(), nullptr);
    EXPECT_EQ(drop->GetComponent<SC_ItemDrop>()->handedRun().get(), run);
    EXPECT_EQ(run->stats(), screen.stats);
    EXPECT_EQ(run->hero(), screen.hero);
    EXPECT_EQ(run->ball(), screen.ball);
    EXPECT_EQ(run->stage(), nullptr) << "no stage is on the field until the director makes one";
    // The handle is weak: it goes empty with the play screen's director.
    const RunRef handle = drop->GetComponent<SC_ItemDrop>()->handedRun();
    scene().Destroy(screen.director->object());
    Frames(1);
    EXPECT_EQ(handle.get(), nullptr);
}

// The chapter's tuning of the ball and the serve is the run's: a run takes its chapter's row,
// and the next play screen starts from the defaults until its run does.
TEST_F(StageTest, TheChapterTuningIsTheRunsOwn) {
    const Run::Tuning defaults;
    const auto same = [](const Run::Tuning& a, float smash, float below, float serve) {
        EXPECT_FLOAT_EQ(a.smashSpeedRate, smash);
        EXPECT_FLOAT_EQ(a.heightBelowEasyBallSpeed, below);
        EXPECT_FLOAT_EQ(a.serveGuideArrowDuration, serve);
    };
    same(screen.director->run().tuning, defaults.smashSpeedRate, defaults.heightBelowEasyBallSpeed,
         defaults.serveGuideArrowDuration);
    const int chapter = 3;
    profile().setSelectedChapter(chapter);
    screen.director->StartRun();
    const Chapter& row = DB_Chapter::Ins()->CHAPTER()[chapter];
    same(screen.director->run().tuning, row.ballSpeedFirst(), row.ballSpeedReduce(), row.ballGuideServeSpd());
    EXPECT_FALSE(row.ballSpeedFirst() == defaults.smashSpeedRate && row.ballSpeedReduce() == defaults.heightBelowEasyBallSpeed &&
                 row.ballGuideServeSpd() == defaults.serveGuideArrowDuration)
        << "a chapter whose row differs from the defaults";
    Restart();
    same(screen.director->run().tuning, defaults.smashSpeedRate, defaults.heightBelowEasyBallSpeed,
         defaults.serveGuideArrowDuration);
}

TEST_F(StageTest, VariantFallsBackToBasePath) {
    StageController* sc = screen.director->LoadStage("Prefabs/Chapter/Chapter001/StageController_C01_004A_4");
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->object()->name(), "StageController_C01_004A");
    EXPECT_EQ(screen.director->LoadStage("Prefabs/Chapter/Chapter001/Nowhere_1"), nullptr);
}

TEST(CellFormulas, GradesChapterAndStage) {
    struct Case {
        int (*f)(int, int, float);
        int g, idx;
        float P;
        int want;
    } cases[] = {
        {SC_Cell::GetCellHPMaxBase_Block, 1, 0, 1.0f, 100},   {SC_Cell::GetCellHPMaxBase_Enemy, 1, 0, 1.0f, 400},
        {SC_Cell::GetCellAttackBase_Enemy, 1, 0, 1.0f, 50},   {SC_Cell::GetCellHPMaxBase_Enemy, 27, 0, 1.0f, 5600},
        {SC_Cell::GetCellHPMaxBase_Enemy, 3, 10, 1.0f, 1300}, {SC_Cell::GetCellAttackBase_Enemy, 15, 10, 1.0f, 266},
        {SC_Cell::GetCellHPMaxBase_Block, 3, 20, 1.2f, 720},  {SC_Cell::GetCellAttackBase_Enemy, 5, 3, 1.5f, 151},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.g, c.idx, c.P), c.want) << c.g << " " << c.idx;
}

TEST_F(StageTest, StageIndexUsesChapterCountsAndReductions) {
    // Chapter 0 reduces five stages: stage 7 is the first with index 1.
    screen.director->SetStageNumber(7);
    EXPECT_EQ(SC_Cell::StageIndex(RunRef::Of(scene())), 1);
    screen.director->SetStageNumber(2);
    EXPECT_EQ(SC_Cell::StageIndex(RunRef::Of(scene())), 0);
    // Chapter 2: ten stages of chapter 0 and thirty of chapter 1 before it, 5+5+15 reduced.
    profile().setSelectedChapter(2);
    screen.director->SetStageNumber(3);
    EXPECT_EQ(SC_Cell::StageIndex(RunRef::Of(scene())), 40 + 3 - 1 - 25);
}

TEST_F(StageTest, KillingCellsRemovesTheLastBlocksAndClears) {
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    screen.controller->isFirstStart = false;  // played as if served: no serve pose is held
    Frames(1);
    StageController* sc = screen.director->CurrentStage();
    ASSERT_NE(sc, nullptr);
    sc->AUTO_BLOCK_DESTROY_COUNT = 3;
    std::vector<SC_Cell*> cells = Cells(sc);
    int blocks = sc->iCnt_Block;
    ASSERT_GT(blocks, 4);
    // Kill all but four blocks: nothing is removed automatically yet.
    for (int i = 0; i < blocks - 4; ++i) cells[i]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    EXPECT_EQ(sc->iCnt_Block, 4);
    EXPECT_FALSE(sc->isAutoBlockDestroyStarted);
    // The fourth-last block's death takes the other three with it.
    cells[blocks - 4]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    EXPECT_TRUE(sc->isAutoBlockDestroyStarted);
    EXPECT_EQ(sc->iEnemyTotalCount, 0);
    EXPECT_TRUE(sc->arCells.empty());
    for (size_t i = blocks - 3; i < cells.size(); ++i) EXPECT_TRUE(cells[i]->isDead());
    // A second death call changes nothing.
    int before = sc->iEnemyTotalCount;
    cells[0]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    EXPECT_EQ(sc->iEnemyTotalCount, before);
    // Drops fly to the hero; the stage clears with the last pickup and the next one loads.
    EXPECT_FALSE(sc->dropItemList.empty() && !sc->isStageClear);
    for (int i = 0; i < 600 && !sc->isStageClear; ++i) {
        for (auto& d : std::vector<qx::Ref<SC_ItemDrop>>(sc->dropItemList))
            if (d && (d->object()->position() - screen.hero->object()->position()).length() < 0.02f) d->ItemGot();
        Frames(1);
    }
    EXPECT_TRUE(sc->isStageClear);
    EXPECT_TRUE(screen.hero->isPlayrDontDie);
    EXPECT_EQ(screen.director->getClearChapterStage(), 1);
    // The hero takes its victory pose and stars fall over the field.
    EXPECT_EQ(screen.hero->nowAni, screen.hero->AName_Clear);
    EXPECT_TRUE(screen.hero->isAnimationWin);
    ASSERT_TRUE(screen.director->ClearStars());
    EXPECT_TRUE(screen.director->ClearStars()->playing());
    // The exit lever comes in 0.8 s after the clear, and its hit loads the next stage.
    SC_ElevatorLever* lever = SC_ElevatorLever::Ins();
    ASSERT_NE(lever, nullptr);
    Frames(45);
    EXPECT_FALSE(lever->isAvailable);
    Frames(10);
    EXPECT_TRUE(lever->isAvailable);
    lever->HitLever();
    EXPECT_EQ(screen.director->StageNumber(), 3);
    EXPECT_NE(screen.director->CurrentStage(), nullptr);
}

TEST_F(StageTest, MonsterHoldsTheAutomaticRemovalUntilItDies) {
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    Frames(1);
    sc->AUTO_BLOCK_DESTROY_COUNT = 3;
    SC_Cell* monster = nullptr;
    std::vector<SC_Cell*> blocks;
    for (SC_Cell* c : Cells(sc)) (c->enemyType() == DB_Enemy::EnemyType::Enemy ? monster : blocks.emplace_back(c)) = c;
    ASSERT_NE(monster, nullptr);
    for (size_t i = 0; i + 2 < blocks.size(); ++i) blocks[i]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    EXPECT_EQ(sc->iCnt_Block, 2);
    EXPECT_FALSE(sc->isAutoBlockDestroyStarted);
    monster->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    EXPECT_TRUE(sc->isAutoBlockDestroyStarted);
    EXPECT_EQ(sc->iEnemyTotalCount, 0);
}

TEST_F(StageTest, DropsComeFromThePlayStreamAndRepeatAfterARestart) {
    auto play = [&] {
        profile().setPlayRandomSeed(12345);
        profile().setPlayRandomUsingCount(0);
        profile().setPlayRandomBeroeUsingCount(0);
        screen.director->SetStageNumber(2);
        StageController* sc = screen.director->LoadStage(kStage2);
        Frames(1);
        sc->chapterDropItemList = {{0, DB_Chapter::DROP_ITEM_GOLD, 0.5f, 1, 5}, {0, DB_Chapter::DROP_ITEM_EXP, 0.6f, 0, 0},
                                   {1, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 3, 4}, {1, DB_Chapter::DROP_ITEM_SCROLL, 1.0f, 1, 2}};
        sc->FillDropRates();
        for (SC_Cell* c : Cells(sc)) {
            c->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
            if (sc->isAutoBlockDestroyStarted) break;
        }
        std::vector<std::tuple<int, int>> out;
        for (auto& d : sc->createdDrops) out.emplace_back(d.code, d.value);
        return out;
    };
    auto first = play();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](auto& d) { return std::get<0>(d) == SC_ItemDrop::ITEM_DROP_GOLD; }));
    Restart();
    EXPECT_EQ(play(), first);
}

TEST_F(StageTest, ReplayingTheStreamDrawsButCreatesNothingUntilLevel) {
    profile().setPlayRandomSeed(7);
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    Frames(1);
    sc->chapterDropItemList = {{0, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 1, 2}};
    sc->FillDropRates();
    // A continued stage: 20 draws already used before the restart.
    profile().setPlayRandomUsingCount(20);
    profile().setPlayRandomBeroeUsingCount(0);
    std::vector<SC_Cell*> cells = Cells(sc);
    cells[0]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);  // six amounts and eight chances: 14 < 20
    EXPECT_TRUE(sc->createdDrops.empty());
    EXPECT_EQ(profile().getPlayRandomBeforeUsingCount(), 14);
    // The next roll's amounts bring the counts level, so its gold chance creates the drop.
    cells[1]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    ASSERT_EQ(sc->createdDrops.size(), 1u);
    EXPECT_EQ(sc->createdDrops[0].code, SC_ItemDrop::ITEM_DROP_GOLD);
    EXPECT_EQ(sc->createdDrops[0].value, 1);  // [1, 2): the maximum is exclusive
    EXPECT_EQ(profile().getPlayRandomUsingCount(), profile().getPlayRandomBeforeUsingCount());
}

TEST_F(StageTest, AClearSavesThePlayStreamPositionAndAResumedRunGoesOnFromIt) {
    // The first stage of a run, cleared by play: every cell killed, every drop picked up. No
    // block is removed automatically, so the clear comes with the last kill or the last pickup.
    auto clearFirstStage = [&] {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        StageController* sc = screen.director->CurrentStage();
        EXPECT_NE(sc, nullptr);
        if (!sc) return sc;
        sc->AUTO_BLOCK_DESTROY_COUNT = 0;
        sc->chapterDropItemList = {{0, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 1, 5}, {1, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 1, 5}};
        sc->FillDropRates();
        for (SC_Cell* c : Cells(sc)) c->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
        for (int i = 0; i < 100 && !sc->dropItemList.empty(); ++i)
            for (auto& d : std::vector<qx::Ref<SC_ItemDrop>>(sc->dropItemList))
                if (d) d->ItemGot();
        EXPECT_TRUE(sc->isStageClear);
        return sc;
    };
    const int seed = 4711;
    profile().setPlayRandomSeed(seed);
    profile().setPlayRandomUsingCount(0);
    profile().setPlayRandomBeroeUsingCount(0);
    profile().setSavePlayRandomUsingCount(0);
    StageController* sc = clearFirstStage();
    ASSERT_NE(sc, nullptr);
    ASSERT_FALSE(sc->createdDrops.empty());
    const int used = profile().getPlayRandomUsingCount();
    ASSERT_GT(used, 0);

    // The draws themselves store nothing: what a restart finds is what the clear saved.
    Restart();
    ASSERT_EQ(profile().getPlayRandomUsingCount(), used);
    ASSERT_LT(profile().getPlayRandomBeforeUsingCount(), used);

    // The resumed run replays the stream behind the saved position, so it creates nothing;
    // its clear moves the replay position up to the saved one.
    sc = clearFirstStage();
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(sc->createdDrops.empty());
    EXPECT_EQ(profile().getPlayRandomBeforeUsingCount(), used);
    EXPECT_EQ(profile().getPlayRandomUsingCount(), used);
    // The next draw is the stream's next new value, not a repeat.
    qx::Random expected(seed);
    expected.Discard(used);
    EXPECT_EQ(profile().RandomSeedPlay(0, 1'000'000), expected.Range(0, 1'000'000));
    EXPECT_EQ(profile().getPlayRandomUsingCount(), used + 1);
}

TEST_F(StageTest, ServeStartsTheCellsAndWatchStrikesCandidates) {
    ProfileState(profile()).Equip_Item_SmartWatch_Target_Count() = 5;
    ProfileState(profile()).Equip_Item_SmartWatch_Target() = 1;  // monsters
    ProfileState(profile()).Equip_Item_SmartWatch_AttackOption() = 0;
    ProfileState(profile()).Equip_Item_SmartWatch_Option_Value() = 0.5f;
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    Frames(1);
    for (auto& r : sc->arCells) SC_Cell_TestAccess::isFireableEnemy(*r.get()) = true;
    sc->StageStart();
    int struck = 0;
    for (SC_Cell* c : Cells(sc)) {
        EXPECT_TRUE(c->isFiring());
        struck += static_cast<int>(c->deBuffList().size());
        if (!c->deBuffList().empty()) {
            EXPECT_EQ(c->enemyType(), DB_Enemy::EnemyType::Enemy);
            EXPECT_EQ(c->deBuffList()[0].deBuffCount, 5);
        }
    }
    EXPECT_EQ(struck, 1);  // five asked, one candidate
    sc->StopMovement();
    for (SC_Cell* c : Cells(sc)) EXPECT_FALSE(c->isFiring());
}

TEST_F(StageTest, ChapterTemplatesPassTheValidator) {
    int checked = 0;
    for (const std::string& path : prefabs::Paths()) {
        if (path.find("Chapter/Chapter001/") == std::string::npos) continue;
        ++checked;
        for (const std::string& problem : prefabs::Validate(path)) ADD_FAILURE() << problem;
    }
    EXPECT_GE(checked, 25);
    // Every path chapter index 0 asks for has its own template, each variant of a stage a
    // layout of its own.
    int requested = 0;
    for (int n = 2; n <= 11; ++n) {
        std::string p = UIManagerPlay::StagePath(0, n);
        if (p.find("StageController_Angel") != std::string::npos) continue;
        if (!UIManagerPlay::HasVariant(0, n)) {
            ++requested;
            EXPECT_TRUE(qx::Resources::HasPrefab(p)) << p;
            continue;
        }
        std::vector<std::vector<std::pair<std::string, float>>> layouts;
        for (int v = 1; v <= 3; ++v) {
            std::string path = p + "_" + std::to_string(v);
            ++requested;
            ASSERT_TRUE(qx::Resources::HasPrefab(path)) << path;
            qx::Object* o = qx::Resources::Instantiate(path, nullptr);
            std::vector<std::pair<std::string, float>> cells;
            for (auto* c : o->GetComponentsInChildren<SC_Cell>(true))
                cells.emplace_back(c->object()->name(), c->object()->localPosition().y);
            std::sort(cells.begin(), cells.end());
            for (const auto& other : layouts) EXPECT_NE(other, cells) << path;
            layouts.push_back(cells);
            scene().Destroy(o);
        }
    }
    EXPECT_EQ(requested, 25);
}

TEST_F(StageTest, ValidatorReportsAnUnboundHitCollider) {
    qx::Resources::RegisterPrefab("Test/LooseHitPoint", [](qx::Scene& s, qx::Object* parent) {
        qx::Object* root = s.CreateObject("Loose", parent);
        root->AddComponent<StageController>();
        qx::Object* hp = s.CreateObject("HitPoint", root);
        hp->AddComponent<SC_CellHitPoint>();
        return root;
    });
    auto problems = prefabs::Validate("Test/LooseHitPoint");
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("outside a cell") != std::string::npos; }));
    // And the ball's hit on it answers "alive" instead of reaching a missing cell.
    qx::Object* o = qx::Resources::Instantiate("Test/LooseHitPoint", nullptr);
    EXPECT_EQ(o->child(0)->GetComponent<SC_CellHitPoint>()->Hit_Ball(nullptr, 1.0f), SC_Cell::STATE_ALIVE);
}

TEST_F(StageTest, PickupsGrantByKind) {
    screen.director->StartRun();
    screen.director->EnterFirstStage();
    Frames(1);
    auto make = [&](int code, int value) {
        qx::Object* o = qx::Resources::Instantiate("Prefabs/InGame/PlayObject/Drop_Base",
                                                   screen.director->DropItemPanel());
        auto* d = o->GetComponent<SC_ItemDrop>();
        d->Init(code, 0, value, false);
        return d;
    };
    auto loot = [&](int sub) {
        int v = 0, entries = 0;
        for (auto& e : screen.stats->playingAcheiveItemList)
            if (e.acheiveItemSubType == sub) v += e.value, ++entries;
        return std::make_pair(v, entries);
    };
    // The run's first coins make the entry without the bonus; later ones carry it.
    ProfileState(profile()).Equip_Item_Acc_Add_BattleGetCoinPer() = 0.25f;
    make(SC_ItemDrop::ITEM_DROP_GOLD, 10)->ItemGot();
    EXPECT_EQ(loot(0).first, 10);
    make(SC_ItemDrop::ITEM_DROP_GOLD, 10)->ItemGot();
    EXPECT_EQ(loot(0).first, 22);  // 10 + round-half-even(2.5)
    // Two rackets: one entry, the run's equipment count up by two.
    int equipment = screen.director->StageEquipmentItemGetCount();
    make(SC_ItemDrop::ITEM_DROP_EQUIPMENT_WEAPON_RACKET, 1)->ItemGot();
    make(SC_ItemDrop::ITEM_DROP_EQUIPMENT_WEAPON_RACKET, 1)->ItemGot();
    EXPECT_EQ(loot(20011), std::make_pair(2, 1));
    EXPECT_EQ(screen.director->StageEquipmentItemGetCount(), equipment + 2);
    // A potion heals (max HP + 100) / 5 + 50 at talent levels 0.
    ProfileState(profile()).Base_User_HP_MAX() = 1000;
    ProfileState(profile()).Equip_Item_Armor_RecoveryItemEffect() = 0.0f;
    screen.stats->AddHP(-screen.stats->HP());
    int before = screen.stats->HP();
    make(SC_ItemDrop::ITEM_DROP_POTION, 1)->ItemGot();
    EXPECT_EQ(screen.stats->HP() - before, std::min(270, screen.stats->HP_MAX - before));
    // An unknown code grants nothing and still leaves the field.
    size_t entries = screen.stats->playingAcheiveItemList.size();
    SC_ItemDrop* odd = make(99, 5);
    odd->ItemGot();
    EXPECT_EQ(screen.stats->playingAcheiveItemList.size(), entries);
    EXPECT_FALSE(odd->object()->activeSelf());
}

TEST_F(StageTest, LastEnemyDropsWaitInListOrderThenFlyToTheHero) {
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage(kStage2);
    screen.director->SetCurrentStage(sc);
    Frames(1);
    sc->chapterDropItemList = {{0, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 1, 2}, {1, DB_Chapter::DROP_ITEM_GOLD, 1.0f, 1, 2}};
    sc->FillDropRates();
    sc->AUTO_BLOCK_DESTROY_COUNT = 0;
    std::vector<SC_Cell*> cells = Cells(sc);
    for (size_t i = 0; i + 4 < cells.size(); ++i) cells[i]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    // A drop that lands outside the field starts at its edge.
    SC_ItemDrop* stray = sc->dropItemList.back().get();
    stray->object()->setLocalPosition({-350.0f, 700.0f});
    stray->Init(SC_ItemDrop::ITEM_DROP_GOLD, 0, 1, false);
    EXPECT_FLOAT_EQ(stray->object()->localPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(stray->object()->localPosition().y, 600.0f);
    Frames(40);  // the pop-outs end
    for (size_t i = cells.size() - 4; i < cells.size(); ++i) cells[i]->DoDead(SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL);
    ASSERT_EQ(sc->iEnemyTotalCount, 0);
    size_t n = sc->dropItemList.size();
    ASSERT_GE(n, 4u);
    for (size_t i = 0; i < n; ++i) {
        SC_ItemDrop* d = sc->dropItemList[i].get();
        EXPECT_TRUE(d->isMagnetic);
        EXPECT_FLOAT_EQ(d->moveFloat, -(0.6f / static_cast<float>(n) * static_cast<float>(i) + 0.5f));
    }
    // The last enemy's own drops do not pop out: they lie where it died, ready to fly.
    EXPECT_TRUE(sc->dropItemList.back()->isEnd);
    EXPECT_FALSE(sc->isStageClear);
    // They all reach the hero, whose hit box collects them, and the stage clears.
    for (int i = 0; i < 600 && !sc->isStageClear; ++i) Frames(1);
    EXPECT_TRUE(sc->dropItemList.empty());
    EXPECT_TRUE(sc->isStageClear);
}

TEST_F(StageTest, SecondChapterExplainsTheReflectionBombOncePerPlayer) {
    profile().setSelectedChapter(1);
    screen.director->SetStageNumber(11);
    auto explanations = [&](StageController* stage) {
        int n = 0;
        for (qx::Object* c : stage->object()->children()) n += c->name() == "Tutorial_RefectionBomb";
        return n;
    };
    // A template that does not build leaves the explanation for next time.
    const auto shipped = qx::Resources::ReadText(HXConfig::TUTORIAL_REFLECTION_BOMB, {".json"});
    ASSERT_TRUE(shipped.has_value());
    qx::Resources::RegisterPrefab(HXConfig::TUTORIAL_REFLECTION_BOMB,
                                  [](qx::Scene&, qx::Object*) -> qx::Object* { return nullptr; });
    StageController* sc = screen.director->LoadStage(kStage2);
    Frames(1);
    EXPECT_EQ(explanations(sc), 0);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_REFLECTION_BOMB_EXPLANATION, 0), 0);
    scene().Destroy(sc->object());
    ASSERT_TRUE(prefabs::RegisterJson(HXConfig::TUTORIAL_REFLECTION_BOMB, *shipped));
    sc = screen.director->LoadStage(kStage2);
    Frames(1);
    EXPECT_EQ(explanations(sc), 1);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::TUTORIAL_REFLECTION_BOMB_EXPLANATION, 0), 100);
    scene().Destroy(sc->object());
    sc = screen.director->LoadStage(kStage2);
    Frames(1);
    EXPECT_EQ(explanations(sc), 0);
}
