// A boss on the headless play screen: a small stage template (the boss, two blocks and a
// monster beside it) built from text, so each test states the patterns it needs.
#pragma once

#include <string>

#include "tests/field/cell_test_access.h"
#include "../stage/stage_fixture.h"
#include "bosses/SC_Boss.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

class BossTest : public StageTest {
protected:
    StageController* sc = nullptr;
    SC_Boss* boss = nullptr;
    int frame = 0;

    // One pattern in the template's form: `extra` adds or overrides fields.
    static std::string Pattern(int index, const std::string& extra) {
        return "{\"weaponIndex\": " + std::to_string(index) +
               ", \"enemyBossBulletType\": 0, \"BOSS_BULLET_START_POS\": [\"Muzzle\"], \"fBossBulletStartDelaytime\": [0.1],"
               " \"iOnetimeBossBulletNumber\": 1, \"fSpeedBossBullet\": 0.4, \"bulletTargetPhase\": 5, "
               "\"fTermFireBossBullet\": 2.0" +
               (extra.empty() ? std::string() : ", " + extra) + "}";
    }
    // Loads a stage with one boss of `cls`, its patterns and conditions, then runs its first
    // frame (creation and start) with the boss firing from then on.
    void Load(const std::string& cls, const std::string& patterns, const std::string& conditions = "[]",
              const std::string& bossExtra = "", bool firing = true, const std::string& bossChildren = "") {
        static int serial = 0;
        const std::string path = "Prefabs/Test/BossStage_" + std::to_string(++serial);
        const std::string text = R"({"name": "BossStage", "components": {"StageController": {"iTotal_Enemy": 2}}, "children": [
          {"name": "Boss", "position": [0, 400], "components": {
            "SC_Boss": {"bossClass": ")" + cls + R"(", "nextPhaseCondtion": )" + conditions +
                                 R"(, "enemyBossBulletList": [)" + patterns + "]" + bossExtra + R"(},
            "SC_Cell": {"enemyType": 4, "enemyIndex": 100000, "enemyDieType": 2, "enemyGradeAttack": 12, "enemyGradeHP": 30,
                        "enemyGradeEXP": 5, "isFireableEnemy": true}},
           "children": [
             {"name": "HitPoint", "layer": "Hitable", "tag": "Hitable", "components": {"SC_CellHitPoint": {}, "CircleCollider": {"radius": 40}}},
             {"name": "Muzzle", "position": [0, -40]}, {"name": "MuzzleL", "position": [-30, -30]}, {"name": "MuzzleR", "position": [30, -30]},
             {"name": "Muzzle4", "position": [0, -20]})" + bossChildren + R"(]},
          {"use": "Prefabs/InGame/Cell/Block_Square", "name": "BlockA", "position": [-200, 200]},
          {"use": "Prefabs/InGame/Cell/Block_Square", "name": "BlockB", "position": [200, 200]},
          {"use": "Prefabs/InGame/Cell/Enemy_Octopus", "name": "Octopus", "position": [0, 150]}]})";
        ASSERT_TRUE(prefabs::RegisterJson(path, text));
        screen.director->SetStageNumber(2);
        sc = screen.director->LoadStage(path);
        ASSERT_NE(sc, nullptr);
        boss = sc->object()->GetComponentInChildren<SC_Boss>(true);
        ASSERT_NE(boss, nullptr);
        Frame();
        SC_Cell_TestAccess::isFiring(*boss) = firing;
        frame = 0;
    }
    void Frame() {
        owned->Step();
        ++frame;
    }
    // Frames until `cond` holds (at most `limit`); the frame number, or -1.
    template <class F>
    int Until(F cond, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (cond()) return frame;
        }
        return -1;
    }
};
