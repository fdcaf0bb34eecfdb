// Pets on the headless play screen: which worn item each side gets (and what is refused), the
// follow with its reaction delay, the fire queue's timings, the shots' angles, muzzles and
// damage from the run stats and the pet skills, the pools' ring, the switch the serve and the
// ball's loss throw, the validator's pet rules, and pets in the bot's run.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "../stage/stage_fixture.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/log.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_NewPet.h"
#include "field/SC_PetBeam.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tests/field/bullet_test_access.h"
#include "tests/profile/item_test_access.h"

namespace PT = ProfileTables;
using BT = SC_Bullet::BULLET_TYPE;

namespace {

// A pet of its own patterns (no figure), with two muzzles either side of its middle.
std::string PetJson(const std::string& patterns) {
    return R"({"components": {"SC_NewPet": {"petBulletList": [)" + patterns +
           R"(]}}, "children": [{"name": "M0", "position": [-10, 12]}, {"name": "M1", "position": [6, 12]}]})";
}
// One pattern: the kind, its muzzles and terms; speed 1, no waits unless given.
std::string Pattern(int index, int type, const std::string& muzzles, float term, float pre = 0.0f, float after = 0.0f,
                    const std::string& more = "") {
    return "{\"weaponIndex\": " + std::to_string(index) + ", \"petBulletType\": " + std::to_string(type) +
           ", \"petBulletImageType\": 0, \"PET_BULLET_START_POS\": [" + muzzles +
           "], \"fSpeedPetBullet\": 1, \"fTermFirePetBullet\": " + std::to_string(term) +
           ", \"fTermFirePetBulletPreDelay\": " + std::to_string(pre) +
           ", \"fTermFirePetBulletAfterDelay\": " + std::to_string(after) + more + "}";
}

}  // namespace

class PetTest : public StageTest {
protected:
    SC_Player* hero = nullptr;
    SC_PlayData* pd = nullptr;
    int made = 0;
    void SetUp() override {
        hero = screen.hero;
        pd = SC_PlayData::Ins();
        ASSERT_NE(pd, nullptr);
        // The pet values a run starts with.
        pd->PET_RATE_UP_ATTACK = SC_PlayData::BASE_PET_RATE_UP_ATTACK;
        pd->PET_RATE_CRITICAL = SC_PlayData::BASE_PET_RATE_UP_CRITICAL;
        pd->PET_RATE_CRITICAL_POWER = SC_PlayData::BASE_PET_RATE_UP_CRITICAL_DAMAMGE;
        pd->PET_RATE_ATTACK_SPEED = SC_PlayData::BASE_PET_RATE_UP_ATTACK_SPEED;
        pd->PET_BULLET_MULTIPLE = SC_PlayData::BASE_PET_BULLET_MULTIPLE;
    }
    // A pet item of the catalogue: code 1..6 (egg .. bear), lowest grade, level 1.
    SC_EquipmentItem Item(int code, int side = PT::EQUIPED_LEFT) {
        return SC_EquipmentItem(side, PT::ITEM_TYPE_EQUIPMENT_PET, 1, code, 1);
    }
    // A pet from test patterns, set up at the left anchor as the hero's set-up does it.
    SC_NewPet* MakePet(const std::string& patterns, int code = 5) {
        std::string path = "Test/Pet/P" + std::to_string(made++);
        EXPECT_TRUE(prefabs::RegisterJson(path, PetJson(patterns)));
        qx::Object* o = qx::Resources::Instantiate(path, hero->Obj_Pet.get());
        SC_NewPet* pet = o ? o->GetComponent<SC_NewPet>() : nullptr;
        EXPECT_NE(pet, nullptr);
        if (!pet) return nullptr;
        o->setPosition(hero->posLeftPet->position());
        pet->Init(Item(code), true);
        return pet;
    }
    static std::vector<SC_Bullet*> Flying(SC_NewPet* pet, size_t pool = 0) {
        std::vector<SC_Bullet*> out;
        if (pool >= pet->arPetBullet().size()) return out;
        for (auto& r : pet->arPetBullet()[pool])
            if (SC_Bullet* b = r.get(); b && b->object()->activeSelf()) out.push_back(b);
        return out;
    }
    // Steps until the pet decides its next volley (its shots start waiting); the frames it took.
    int UntilFired(SC_NewPet* pet, int most = 600) {
        for (int f = 1; f <= most; ++f) {
            size_t before = pet->pendingShots();
            Frames(1);
            if (pet->pendingShots() > before) return f;
        }
        return -1;
    }
};

TEST_F(PetTest, WornPetsComeFromTheirItemsAndEachSideTakesItsOwn) {
    // Catalogue id 8 is the dolphin of the second grade: its template is (8 - 1) mod 6 = 1.
    profile().MakeInventoryItem(PT::EQUIPED_LEFT, PT::ITEM_TYPE_EQUIPMENT_PET, 2, 2, 1, true, false);
    profile().MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_PET, 1, 4, 1, true, false);  // in no pet slot
    profile().MakeInventoryItem(PT::EQUIPED_RIGHT, PT::ITEM_TYPE_EQUIPMENT_PET, 1, 6, 1, true, false);
    ASSERT_NE(SC_Player::WornPet(true), nullptr);
    EXPECT_EQ(SC_Player::WornPet(true)->itemPet()->itemID(), 8);
    EXPECT_EQ(SC_Player::PetTemplate(*SC_Player::WornPet(true)), "Prefabs/InGame/Pet/NewPet_02");
    hero->DoReset_FirstStart();
    SC_NewPet* left = hero->newPetLeft.get();
    SC_NewPet* right = hero->newPetRight.get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->object()->name(), "NewPet_02");
    EXPECT_EQ(right->object()->name(), "NewPet_06");
    EXPECT_EQ(left->petLocation(), SC_NewPet::PetLocation::Left);
    EXPECT_EQ(right->targetTransform().get(), hero->posRightPet.get());
    // Placed at the anchors, which stand either side above the hero.
    EXPECT_EQ(hero->posLeftPet->localPosition(), (qx::Vec2{-70.0f, 120.0f}));
    EXPECT_EQ(hero->posRightPet->localPosition(), (qx::Vec2{70.0f, 120.0f}));
    EXPECT_LT((left->object()->position() - hero->posLeftPet->position()).length(), 1e-6f);
    EXPECT_LT((right->object()->position() - hero->posRightPet->position()).length(), 1e-6f);
    // The damage comes from the item: (1 + its damage share) times the grade's pet value.
    EXPECT_EQ(left->iAttackPower(), SC_Player::WornPet(true)->GetPetFinalDamage());
    EXPECT_EQ(left->arPetBullet().size(), left->petBulletList().size());
    EXPECT_EQ(left->arPetBullet()[0].size(), 40u);

    // The next run start makes a new pet; an emptied slot hides its pet without destroying it.
    for (const auto& item : profile().listEquipment())
        if (item->iItemEquiped == PT::EQUIPED_RIGHT) item->iItemEquiped = PT::UNEQUIPED;
    hero->DoReset_FirstStart();
    Frames(1);
    EXPECT_NE(hero->newPetLeft.get(), left);
    ASSERT_NE(hero->newPetRight.get(), nullptr);
    EXPECT_EQ(hero->newPetRight.get(), right);
    EXPECT_FALSE(right->object()->activeSelf());
}

TEST_F(PetTest, AnItemThatIsNoPetOrWhoseIdIndexesNoTemplateGivesThatSideNoPet) {
    struct Case {
        const char* what;
        int kind;
        bool setId;
        int id;
        const char* logged;
    } cases[] = {
        {"a weapon worn in a pet slot", PT::ITEM_TYPE_EQUIPMENT_WEAPON, false, 0, "is not a pet"},
        {"an id past the catalogue's pets", PT::ITEM_TYPE_EQUIPMENT_PET, true, 37, "is no pet of the catalogue"},
        {"a stored id of 0", PT::ITEM_TYPE_EQUIPMENT_PET, true, 0, "refused"},
        {"a negative stored id", PT::ITEM_TYPE_EQUIPMENT_PET, true, -3, "refused"},
        {"a negative id whose index lands in range", PT::ITEM_TYPE_EQUIPMENT_PET, true, -5, "is no pet of the catalogue"},
    };
    for (const Case& c : cases) {
        SC_EquipmentItem item(PT::EQUIPED_LEFT, c.kind, 1, 1, 1);
        if (c.setId) ItemDefinitionTestAccess(item.itemPet()).itemID() = c.id;
        qx::log::Capture log;
        EXPECT_EQ(SC_Player::PetTemplate(item), "") << c.what;
        hero->PetSetting(&item, true);
        EXPECT_EQ(hero->newPetLeft.get(), nullptr) << c.what;
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.what << ": " << log.text();
    }
    // A real pet after them still comes.
    SC_EquipmentItem egg = Item(1);
    hero->PetSetting(&egg, true);
    EXPECT_NE(hero->newPetLeft.get(), nullptr);
}

TEST_F(PetTest, APetFollowsTheHeroAfterItsDelayAtItsSpeedAndFacesItsWay) {
    screen.director->StartRun();  // the hero walks at the run's pace, by the keys
    screen.director->EnterFirstStage();
    Frames(1);
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\"", 100.0f));
    ASSERT_NE(pet, nullptr);
    EXPECT_GE(pet->fFollowDelay(), 0.15f);
    EXPECT_LE(pet->fFollowDelay(), 0.5f);
    pet->SetFollowDelay(0.25f);
    pd->RATE_UP_SPEED_MOVE = 1.2f;
    Frames(20);  // comes to rest at the anchor
    const qx::Vec2 rest = pet->object()->position();
    EXPECT_EQ(pet->beforePos(), rest);
    EXPECT_EQ(pet->fFollowTimer(), 0.0f);

    // The hero walks right: the pet waits out its delay (15 frames), then closes in at
    // dt x 1.2 x 0.9 x map scale world units a frame, facing right.
    qx::Input& keys = qx::Input::Of(scene());
    keys.InjectKey(qx::Key::Right, true);
    int firstMove = -1;
    for (int f = 1; f <= 40 && firstMove < 0; ++f) {
        Frames(1);
        if (pet->object()->position() != rest) firstMove = f;
    }
    EXPECT_NEAR(firstMove, 16, 1);
    const float perFrame = (1.0f / 60.0f) * 1.2f * 0.9f * screen.controller->RATE_SPEED_BY_MAP_SIZE;
    qx::Vec2 before = pet->object()->position();
    Frames(1);
    EXPECT_NEAR((pet->object()->position() - before).length(), perFrame, 1e-6f);
    EXPECT_EQ(pet->side(), UNIT::SIDE::RIGHT);

    // It turns with the hero, and once the hero stands it catches up and rests on the anchor.
    keys.InjectKey(qx::Key::Right, false);
    keys.InjectKey(qx::Key::Left, true);
    Frames(1);
    EXPECT_EQ(pet->side(), UNIT::SIDE::LEFT);
    keys.InjectKey(qx::Key::Left, false);
    Frames(200);
    EXPECT_LT((pet->object()->position() - hero->posLeftPet->position()).length(), 1e-5f);
    EXPECT_EQ(pet->beforePos(), pet->object()->position());
}

TEST_F(PetTest, AVolleyLeavesFromEveryMuzzleOnceAPeriodWithItsWaitsAndMultipleShots) {
    // Two muzzles, period 0.5, pre-wait 0.2, after-wait 0.3, two shots per muzzle.
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\", \"M1\"", 0.5f, 0.2f, 0.3f));
    ASSERT_NE(pet, nullptr);
    pd->PET_BULLET_MULTIPLE = 2;
    pet->setFiring(true);
    // 0.5 s to queue, then 0.2 s at the head: 42 frames, at the frame's rounding.
    const int fired = UntilFired(pet);
    EXPECT_NEAR(fired, 42, 1);
    EXPECT_TRUE(Flying(pet).empty());
    // 0.1 s later one shot per muzzle, 0.1 s after that the second: four in all.
    std::vector<size_t> counts;
    for (int f = 0; f < 14; ++f) {
        Frames(1);
        counts.push_back(Flying(pet).size());
    }
    EXPECT_EQ(counts[4], 0u);
    EXPECT_EQ(counts[5], 2u);
    EXPECT_EQ(counts[10], 2u);
    EXPECT_EQ(counts[11], 4u);
    EXPECT_EQ(pet->pendingShots(), 0u);
    for (SC_Bullet* b : Flying(pet)) {
        EXPECT_FLOAT_EQ(b->angle(), 90.0f);
        EXPECT_EQ(b->iTypeBullet(), SC_Bullet::TYPE_BULLET_PET);
        EXPECT_TRUE(b->isPlayerBullet());
    }
    // The after-wait (0.3 s) ends the volley and the period (counted on meanwhile) queues it
    // again: the next volley is decided a period after the first.
    const int next = UntilFired(pet);
    EXPECT_NEAR(14 + next, 30, 1);
}

TEST_F(PetTest, TheFireRateShortensThePeriodAndTheWaitAtTheHeadButNotTheWaitAfter) {
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\"", 2.0f, 0.0f, 1.0f));
    ASSERT_NE(pet, nullptr);
    pd->PET_RATE_ATTACK_SPEED = 1.3f;
    pet->setFiring(true);
    // Queued every 2 / 1.3 s = 92.3 frames; the after-wait of 1 s stays 60 frames.
    const int first = UntilFired(pet);
    EXPECT_NEAR(first, 93, 1);
    EXPECT_TRUE(pet->isAllBulletEndFire());
    int ended = 0;
    for (int f = 1; f <= 120 && pet->isAllBulletEndFire(); ++f) {
        Frames(1);
        ended = f;
    }
    EXPECT_NEAR(ended, 60, 1);
    const int second = UntilFired(pet);
    EXPECT_NEAR(ended + second, 93, 2);
}

TEST_F(PetTest, PatternsDueTogetherFireOneAfterAnotherInTheOrderTheyCameDue) {
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\"", 1.0f, 0.1f, 0.5f) + ", " + Pattern(1, 7, "\"M1\"", 1.0f, 0.2f, 0.5f));
    ASSERT_NE(pet, nullptr);
    pet->setFiring(true);
    const int first = UntilFired(pet);
    EXPECT_EQ(pet->petBullet(), 0);
    ASSERT_EQ(pet->PET_BULLET_FIRE_QUEUE().size(), 2u);
    // The second waits out the first's after-wait, then its own wait at the head.
    int f = 0;
    while (pet->petBullet() != 1 || !pet->isAllBulletEndFire()) {
        Frames(1);
        if (++f > 200) break;
    }
    EXPECT_NEAR(f, 30 + 12, 2);
    EXPECT_NEAR(first, 66, 1);
    // The radial pattern: three per shot at 70, 90 and 110 degrees, from its own pool.
    Frames(7);
    std::vector<float> angles;
    for (SC_Bullet* b : Flying(pet, 1)) angles.push_back(b->angle());
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{70.0f, 90.0f, 110.0f}));
}

TEST_F(PetTest, MuzzlesTurnToThePetsBackAndTheFortyFirstShotRefiresTheFirstBullet) {
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\", \"M1\"", 0.2f));
    ASSERT_NE(pet, nullptr);
    qx::Object* m0 = pet->object()->FindChild("M0");
    qx::Object* m1 = pet->object()->FindChild("M1");
    pet->setFiring(true);
    pet->SetSkeletonFlip(UNIT::SIDE::LEFT);
    UntilFired(pet);
    EXPECT_FLOAT_EQ(m0->localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(m1->localPosition().x, 6.0f);
    // Facing right: both go to negative x, and the bullets leave from there.
    pet->SetSkeletonFlip(UNIT::SIDE::RIGHT);
    UntilFired(pet);
    EXPECT_FLOAT_EQ(m0->localPosition().x, -10.0f);
    EXPECT_FLOAT_EQ(m1->localPosition().x, -6.0f);
    Frames(6);
    std::vector<float> xs;
    for (SC_Bullet* b : Flying(pet))
        if (SC_Bullet_TestAccess::fGeneratedTime(*b) == 0.0f) xs.push_back((b->object()->position().x - pet->object()->position().x) * 640.0f);
    ASSERT_FALSE(xs.empty());
    for (float x : xs) EXPECT_LT(x, 0.0f);

    // The ring: shot 41 takes the first bullet of the pool again.
    SC_Bullet* first = pet->arPetBullet()[0][0].get();
    pet->SetNextShot(0, 39);
    UntilFired(pet);
    Frames(6);
    EXPECT_EQ(pet->iOrderPetBullet()[0], 1);
    EXPECT_TRUE(first->object()->activeSelf());
}

TEST_F(PetTest, DamageRateCriticalsAndPowerComeFromThePatternTheItemAndThePetSkills) {
    // The egg's item: a critical share of 0.02 of its own.
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\"", 0.2f, 0.0f, 0.0f, ", \"fDamageRate\": 0.5"), 1);
    ASSERT_NE(pet, nullptr);
    pd->SkillUpPassive_Pet_Attack_Up();
    pd->SkillUpPassive_Pet_Critical_Up();
    pet->setFiring(true);
    UntilFired(pet);
    Frames(6);
    auto flying = Flying(pet);
    ASSERT_EQ(flying.size(), 1u);
    SC_Bullet* b = flying[0];
    // 50 x (0.5 + 1 + 0.2), truncated.
    EXPECT_EQ(pet->iAttackPower(), 50);
    EXPECT_EQ(b->iDamage(), 85);
    EXPECT_FLOAT_EQ(b->fCriticalRate(), 0.02f + 0.02f + 0.05f);
    EXPECT_FLOAT_EQ(b->fCriticalDamageRate(), 1.5f + 0.1f);
}

TEST_F(PetTest, APetBulletHitsACellForItsDamage) {
    screen.director->SetStageNumber(2);
    StageController* sc = screen.director->LoadStage("Prefabs/Chapter/Chapter001/StageController_C01_002A");
    ASSERT_NE(sc, nullptr);
    screen.director->SetCurrentStage(sc);
    Frames(1);
    // The penguin's item has no critical share: with none from the run either, no critical.
    pd->PET_RATE_CRITICAL = 0.0f;
    SC_NewPet* pet = MakePet(Pattern(0, 0, "\"M0\"", 0.3f, 0.0f, 0.0f, ", \"fSpeedPetBullet\": 2"), 5);
    ASSERT_NE(pet, nullptr);
    // Under the first cell, held there.
    SC_Cell* target = nullptr;
    for (auto& c : sc->arCells)
        if (c.get() && c->isHitable() && c->enemyType() == DB_Enemy::EnemyType::Block) target = c.get();
    ASSERT_NE(target, nullptr);
    pet->SetFollowing(false);
    qx::Object* m0 = pet->object()->FindChild("M0");
    pet->object()->setPosition(target->object()->position() - qx::Vec2{0.0f, 0.5f} -
                               (m0->position() - pet->object()->position()));
    // Held weakly: a cell the shot kills is gone by the end of its frame.
    std::vector<std::pair<qx::Ref<SC_Cell>, int>> hp;
    for (auto& c : sc->arCells)
        if (c.get()) hp.emplace_back(qx::Ref<SC_Cell>(c.get()), c->iCellHP());
    pet->setFiring(true);
    UntilFired(pet);
    int hits = 0, before = 0, after = 0;
    for (int f = 0; f < 120 && hits == 0; ++f) {
        Frames(1);
        for (auto& [cell, was] : hp) {
            const int now = cell.get() ? cell->iCellHP() : 0;
            if (now == was) continue;
            ++hits;
            before = was;
            after = now;
        }
    }
    EXPECT_EQ(hits, 1);
    // The penguin's item: 1.1 x 50 = 55 a bullet, at the pattern's rate 1 plus the run's 1.
    EXPECT_EQ(pet->iAttackPower(), 55);
    EXPECT_EQ(before - after, std::min(before, 110));
}

TEST_F(PetTest, TheServeStartsFiringAndLosingTheBallStopsItButNotTheShotsAlreadyWaiting) {
    SC_EquipmentItem egg = Item(1);
    hero->PetSetting(&egg, true);
    SC_NewPet* pet = hero->newPetLeft.get();
    ASSERT_NE(pet, nullptr);
    hero->ServeReady();
    hero->Serve(UNIT::SIDE::RIGHT, 90.0f);
    EXPECT_TRUE(pet->isFiring());
    UntilFired(pet);
    Frames(8);  // the first shot is in flight
    ASSERT_FALSE(Flying(pet).empty());
    pd->PET_BULLET_MULTIPLE = 3;
    UntilFired(pet);
    Frames(6);  // one of three shots has left, two wait
    EXPECT_EQ(pet->pendingShots(), 2u);
    hero->Ball_Disable();
    EXPECT_FALSE(pet->isFiring());
    EXPECT_TRUE(Flying(pet).empty());
    Frames(12);
    EXPECT_EQ(Flying(pet).size(), 2u);
}

TEST_F(PetTest, ALaserHoldsThePetStillUntilItsWaitEndsAndStaysWhenTheBallIsLost) {
    SC_NewPet* pet = MakePet(Pattern(0, 5, "\"M0\"", 0.5f, 0.0f, 0.5f, ", \"fBulletRange\": 0.02, \"fSpeedPetBullet\": 0"));
    ASSERT_NE(pet, nullptr);
    pet->setFiring(true);
    UntilFired(pet);
    EXPECT_FALSE(pet->isMove());
    hero->SetMove(1);
    const qx::Vec2 at = pet->object()->position();
    Frames(15);
    EXPECT_EQ(pet->object()->position(), at);
    ASSERT_EQ(Flying(pet).size(), 1u);
    EXPECT_EQ(Flying(pet)[0]->bulletType(), BT::BULLET_LASER);
    pet->setFiring(false);
    EXPECT_EQ(Flying(pet).size(), 1u);
    EXPECT_TRUE(pet->isMove());
}

TEST_F(PetTest, APatternOfAKindPetsDoNotFireIsWarnedAtLoadReportedAndStopsTheQueue) {
    qx::log::Capture log;
    SC_NewPet* pet = MakePet(Pattern(0, 9, "\"M0\"", 0.2f) + ", " + Pattern(1, 0, "\"M1\"", 0.2f));
    ASSERT_NE(pet, nullptr);
    EXPECT_NE(log.text().find("not a kind pets fire"), std::string::npos);
    pet->setFiring(true);
    Frames(120);
    EXPECT_EQ(pet->PET_BULLET_FIRE_QUEUE().size(), 2u);
    EXPECT_EQ(pet->PET_BULLET_FIRE_QUEUE().front(), 0);
    EXPECT_TRUE(Flying(pet, 0).empty());
    EXPECT_TRUE(Flying(pet, 1).empty());
    auto problems = prefabs::Validate("Test/Pet/P0");
    auto mentions = [&](const std::string& what) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("pattern 0: petBulletType 9"));
    // The first pet bullet flies straight (type 0), so the second pattern agrees with it.
    EXPECT_FALSE(mentions("pattern 1: Prefabs/Bullet/Bullet_Pet_001 flies as"));
    EXPECT_TRUE(mentions("no figure"));
}

TEST(PetRun, TheBotsRunWearsItsPetWhichFiresAndTwoRunsAgree) {
    const auto dir = (std::filesystem::temp_directory_path() / ("qx_pets_run_" + std::to_string(::getpid()))).string();
    uint64_t digests[2] = {};
    for (int round = 0; round < 2; ++round) {
        BotSession run(dir + std::to_string(round), 5);
        SC_Player* hero = run.play().hero;
        // Seed 5: the bear, with its paw shots and its missiles, on the left; nothing on the right.
        ASSERT_NE(hero->newPetLeft.get(), nullptr);
        EXPECT_EQ(hero->newPetRight.get(), nullptr);
        SC_NewPet* pet = hero->newPetLeft.get();
        EXPECT_EQ(pet->object()->name(), "NewPet_06");
        int shotFrames = 0;
        bool missiles = false;
        for (int f = 0; f < 1500; ++f) {
            run.Step();
            bool any = false;
            for (size_t i = 0; i < pet->arPetBullet().size(); ++i)
                for (auto& b : pet->arPetBullet()[i])
                    if (b->object()->activeSelf()) {
                        any = true;
                        missiles = missiles || b->bulletType() == BT::BULLET_GUIDED_MISSILE;
                    }
            if (any) ++shotFrames;
        }
        EXPECT_GT(shotFrames, 100);
        EXPECT_TRUE(missiles);
        EXPECT_GE(run.cleared(), 1);
        digests[round] = run.digest();
    }
    EXPECT_EQ(digests[0], digests[1]);
    // Without the kit a fresh profile has no pet: the game gives new players none.
    BotSession plain(dir + "plain", 5, true, false);
    EXPECT_EQ(plain.play().hero->newPetLeft.get(), nullptr);
    EXPECT_EQ(plain.play().hero->newPetRight.get(), nullptr);
}

TEST(PetRun, ThePetAndItsBeamAreDrawnWhereTheyAre) {
    // Seed 2: the robot, whose beam shows for a moment after it hits.
    BotSession run((std::filesystem::temp_directory_path() / ("qx_pets_draw_" + std::to_string(::getpid()))).string(), 2);
    SC_NewPet* pet = run.play().hero->newPetLeft.get();
    ASSERT_NE(pet, nullptr);
    SC_Bullet* beam = nullptr;
    for (int f = 0; f < 3000 && !beam; ++f) {
        run.Step();
        for (auto& b : pet->arPetBullet()[0])
            if (b->object()->activeSelf() && !b->isDamagable() && b->object()->GetComponent<SC_PetBeam>()) beam = b.get();
    }
    ASSERT_NE(beam, nullptr) << "the robot never hit with its beam";
    auto r = qx::Renderer::CreateOffscreen();
    ASSERT_NE(r, nullptr);
    r->Clear(qx::Color::Black());
    ASSERT_TRUE(fielddraw::Draw(run.scene(), *r));
    const auto px = r->ReadPixels();
    const int w = r->width(), h = r->height();
    auto at = [&](qx::Vec2 p) {
        uint32_t v = px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
        return qx::Color::Bytes(static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255));
    };
    // The robot's red antenna light, in its skin's colour, where the figure puts it.
    bool light = false;
    for (const qx::DrawCommand& d : pet->skeletonAnim_Character()->DrawCommands()) {
        if (d.slotName != "top") continue;
        qx::Color got = at(fielddraw::WorldToScreen(d.position));
        light = std::fabs(got.r - d.color.r) < 0.1f && std::fabs(got.g - d.color.g) < 0.1f && std::fabs(got.b - d.color.b) < 0.1f;
    }
    EXPECT_TRUE(light);
    // The beam: a near-white core a little way along its aim from the muzzle.
    const qx::Vec2 from = beam->object()->position();
    const qx::Vec2 p = fielddraw::WorldToScreen(from + beam->Direction().normalized() * 0.25f);
    ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h);
    qx::Color core = at(p);
    EXPECT_GT(core.r + core.g + core.b, 2.4f) << core.r << " " << core.g << " " << core.b;
}
