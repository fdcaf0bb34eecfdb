// The boss stages as the design lists them: every listed template holds its one boss of the
// listed class and passes the validator, the chapters' first boss stages carry a finished class, and no other stage
// template holds a boss. Each boss template's own rules are the validator's.
#include <gtest/gtest.h>

#include <set>

#include "bosses/SC_Boss.h"
#include "engine/net/wire_json.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "stage/PrefabLoader.h"

namespace {
// One entry of the design's list. cls stays as text here and is turned into a boss class by the
// test, which can then name an unknown one in its failure.
struct Listed {
    int chapter;
    std::string path;
    std::string cls;
};
// Gives an empty list when the text is missing, does not parse or has no "stages"; the caller's
// check of the size turns each of these into a failure.
std::vector<Listed> ReadList() {
    std::vector<Listed> out;
    auto text = qx::Resources::ReadText("Design/BossStages.json", {""});
    auto json = text ? qx::net::ParseJson(*text) : std::nullopt;
    if (!json || !json->contains("stages")) return out;
    // A field missing from an entry takes a default instead of stopping the read: chapter becomes
    // -1, and the path or class becomes empty.
    for (const auto& s : (*json)["stages"])
        out.push_back({s.value("chapter", -1), s.value("path", std::string()), s.value("class", std::string())});
    return out;
}
}  // namespace

TEST(BossStages, ListedStagesHoldTheirBossAndNoOtherStageDoes) {
    prefabs::RegisterAll();
    const auto list = ReadList();
    // Must stop the test, since with an empty list the loop below would check nothing. Adding or
    // removing a boss stage in the design means changing this count.
    ASSERT_EQ(list.size(), 27u);
    std::set<std::string> paths;
    std::set<int> chapters;
    for (const Listed& s : list) {
        SCOPED_TRACE(s.path);
        // insert reports false in second when the path is already in the set. The same set later
        // tells the listed templates from the others.
        EXPECT_TRUE(paths.insert(s.path).second) << "listed twice";
        auto cls = bossforms::FromName(s.cls);
        // Ends the test on an unknown class name, because cls is dereferenced further down.
        ASSERT_TRUE(cls.has_value()) << s.cls;
        chapters.insert(s.chapter);
        ASSERT_TRUE(qx::Resources::HasPrefab(s.path)) << "not written";
        EXPECT_EQ(prefabs::Validate(s.path), std::vector<std::string>{});
        qx::Scene scene;
        qx::Object* root = qx::Resources::Instantiate(s.path, nullptr);
        ASSERT_NE(root, nullptr);
        auto bosses = root->GetComponentsInChildren<SC_Boss>(true);
        // Exactly one boss is required, and the ASSERT also guards the bosses[0] that follows.
        ASSERT_EQ(bosses.size(), 1u);
        EXPECT_EQ(bosses[0]->bossClass(), *cls);
    }
    EXPECT_EQ(chapters.size(), 8u);
    for (const std::string& p : prefabs::Paths()) {
        // rfind with position 0 can match only at the start, so this keeps paths beginning with
        // Prefabs/Chapter/ and passes over others, such as the Prefabs/Test/ ones registered
        // below. Listed stages are skipped because the loop above has already checked them.
        if (p.rfind("Prefabs/Chapter/", 0) != 0 || paths.count(p)) continue;
        qx::Scene scene;
        qx::Object* root = qx::Resources::Instantiate(p, nullptr);
        ASSERT_NE(root, nullptr) << p;
        EXPECT_TRUE(root->GetComponentsInChildren<SC_Boss>(true).empty()) << p << " holds a boss but is no boss stage";
    }
}

// The validator names the template at fault for each rule a boss's patterns must keep.
TEST(BossStages, ValidatorNamesEachBrokenRule) {
    prefabs::RegisterAll();
    // pattern is the JSON of a single fire pattern, and expect is a fragment of the message looked
    // for. boss is spliced in after the last field of SC_Cell, not of SC_Boss, so a non-empty one
    // has to begin with a comma.
    struct Case { const char* pattern; const char* boss; const char* expect; };
    const Case cases[] = {
        {R"({"weaponIndex": 1, "BOSS_BULLET_START_POS": ["Muzzle"], "fBossBulletStartDelaytime": [0.1]})", "", "weaponIndex 1"},
        {R"({"BOSS_BULLET_START_POS": ["Muzzle", "Muzzle"], "fBossBulletStartDelaytime": [0.1, 0.1], "BOSS_BULLET_START_ANGLE": [270]})", "", "fewer start angles"},
        {R"({"BOSS_BULLET_START_POS": ["Muzzle", "Muzzle"], "fBossBulletStartDelaytime": [0.1]})", "", "start delay missing"},
        {R"({"enemyBossBulletType": 2, "BOSS_BULLET_START_POS": ["Muzzle"], "fBossBulletStartDelaytime": [0.1]})", "", "aiming-line pattern"},
        {R"({"enemyBossBulletType": 1004, "BOSS_BULLET_START_POS": ["Muzzle"], "fBossBulletStartDelaytime": [0.1]})", "", "festival bullets"},
        {R"({"BOSS_BULLET_START_POS": ["Nowhere"], "fBossBulletStartDelaytime": [0.1]})", "", "no muzzle Nowhere"},
        {R"({"BOSS_BULLET_START_POS": ["Muzzle"], "fBossBulletStartDelaytime": [0.1]})", R"(, "enemyIndex": 100100)", "100100 belongs to New_002"},
    };
    struct ClassCase { const char* cls; const char* expect; };
    // The template below has Muzzle0 to Muzzle3 only, so each class is expected to miss a muzzle
    // with a higher number.
    const ClassCase classCases[] = {{"005", "no muzzle Muzzle5"}, {"006", "no muzzle Muzzle4"}};
    // Shared by both loops so that no two templates get the same path: the seven patterns take
    // BrokenBoss_1 to 7 and the two classes take 8 and 9.
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        const std::string path = "Prefabs/Test/BrokenBoss_" + std::to_string(++serial);
        const std::string text = std::string(R"({"components": {"SC_Boss": {"bossClass": "Base", "enemyBossBulletList": [)") + c.pattern +
                                 R"(]}, "SC_Cell": {"enemyType": 4, "enemyGradeAttack": 10, "enemyGradeHP": 10, "isFireableEnemy": true)" +
                                 c.boss + R"(}}, "children": [{"name": "Muzzle"},
                                 {"name": "Hit", "layer": "Hitable", "components": {"SC_CellHitPoint": {}, "CircleCollider": {"radius": 10}}}]})";
        // Registering has to succeed even with a broken pattern, since the rules are checked by
        // Validate afterwards.
        ASSERT_TRUE(prefabs::RegisterJson(path, text));
        // The pattern lacks a period on purpose in every case but the rule it names: only look for that rule.
        bool named = false;
        // Matches a fragment anywhere in a message, so the words around it may change, but
        // rewording the fragment itself means updating the case.
        for (const std::string& p : prefabs::Validate(path)) named = named || p.find(c.expect) != std::string::npos;
        EXPECT_TRUE(named);
    }
    // The hand-coded bosses' volleys need their numbered muzzles.
    for (const ClassCase& c : classCases) {
        SCOPED_TRACE(c.expect);
        const std::string path = "Prefabs/Test/BrokenBoss_" + std::to_string(++serial);
        // This template gives no enemyBossBulletList, so the muzzle asked for can only come from
        // the class.
        const std::string text = std::string(R"({"components": {"SC_Boss": {"bossClass": ")") + c.cls +
                                 R"("}, "SC_Cell": {"enemyType": 4, "enemyGradeAttack": 10, "enemyGradeHP": 10, "isFireableEnemy": true}},
                                 "children": [{"name": "Muzzle0"}, {"name": "Muzzle1"}, {"name": "Muzzle2"}, {"name": "Muzzle3"},
                                 {"name": "Hit", "layer": "Hitable", "components": {"SC_CellHitPoint": {}, "CircleCollider": {"radius": 10}}}]})";
        ASSERT_TRUE(prefabs::RegisterJson(path, text));
        bool named = false;
        for (const std::string& p : prefabs::Validate(path)) named = named || p.find(c.expect) != std::string::npos;
        EXPECT_TRUE(named);
    }
}
