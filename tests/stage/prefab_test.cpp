// The template loader and its validator: every template under content/ passes, every block
// and monster kind has a cell template, the cells' authored firing, resting and movement
// fields are read, and values out of range are logged and left out.
#include <algorithm>
#include <set>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "field/SC_Cell.h"
#include "stage/StageController.h"
#include "stage_fixture.h"

namespace {
// Looks for the text anywhere inside each problem, so a test can name the telling words without
// the template path around them. An empty list gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}
}  // namespace

TEST_F(StageTest, EveryContentTemplatePassesTheValidator) {
    int checked = 0;
    for (const std::string& path : prefabs::Paths()) {
        // Counted before the template is checked, so the figure stages excused below still add to
        // the total.
        ++checked;
        // The shared figure stages wait for their figures, which come with the figures' own
        // play; the run director passes over such a stage until then.
        bool figureStage = path.find("StageController_Angel") != std::string::npos ||
                           path.find("StageController_Devil") != std::string::npos ||
                           path.find("StageController_BlackTrader") != std::string::npos;
        // A figure stage is excused only for the problem that ends in ": no cells". Anything else
        // wrong with it fails like any other template, and every problem is reported rather than
        // just the first.
        for (const std::string& problem : prefabs::Validate(path))
            if (!(figureStage && problem.ends_with(": no cells"))) ADD_FAILURE() << problem;
    }
    // Without a lower bound the test would pass with no templates found at all, because the loop
    // would then check nothing.
    EXPECT_GE(checked, 30);
}

TEST_F(StageTest, EveryBlockAndMonsterKindHasACellTemplate) {
    // Sets, because several templates may share one index, as the plain and the hard square block
    // do. Only the presence of each kind matters.
    std::set<int> blocks, monsters;
    for (const std::string& path : prefabs::Paths()) {
        if (path.find("InGame/Cell/") == std::string::npos) continue;
        qx::Object* o = qx::Resources::Instantiate(path, nullptr);
        ASSERT_NE(o, nullptr) << path;
        auto* c = o->GetComponent<SC_Cell>();
        ASSERT_NE(c, nullptr) << path;
        int idx = static_cast<int>(c->enemyIndex());
        // Cells wake with their grades applied: every kind has hit points and an attack.
        EXPECT_GT(c->iCellHPMax(), 0) << path;
        EXPECT_GT(c->iAttackPower(), 0) << path;
        if (c->enemyType() == DB_Enemy::EnemyType::Block) blocks.insert(idx);
        if (c->enemyType() == DB_Enemy::EnemyType::Enemy) monsters.insert(idx);
        // Each cell is destroyed before the next is placed, so they do not gather in the scene.
        scene().DestroyImmediate(o);
    }
    // Both ranges include their ends and are the numeric values of the enemy index. A kind added
    // outside them is not looked for until the range is widened.
    for (int i = 3; i <= 11; ++i) EXPECT_TRUE(blocks.count(i)) << "block " << i;
    for (int i = 101; i <= 114; ++i) EXPECT_TRUE(monsters.count(i)) << "monster " << i;
}

TEST_F(StageTest, LoaderReadsTheCellsFiringRestingAndMovement) {
    // The template takes the frog cell as its base and overrides only the fields it lists, which
    // is why the enemy index checked below is still the frog's.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Gunner", R"({
      "use": "Prefabs/InGame/Cell/Enemy_Frog",
      "components": {"SC_Cell": {
        "isFireableEnemy": true, "fFiringPreDelay": 2.5, "phaseType": 3, "phaseValue_Count": 4,
        "phaseValue_Rate": 0.5, "fRestingCooltime_Max": 4, "fRestingCooltime_Delay": 1,
        "fRestingTime_Max": 2, "fRestingTime_Delay": 0.5, "hpPosType": 1,
        "iMovementOrderPath": 1,
        "arMovePath": [{"range": 30, "period": 4}, {"points": [[0, 0], [40, 0], [40, -40]], "period": 3, "yoyo": true}]
      }}})"));
    qx::Object* o = qx::Resources::Instantiate("Test/Prefab/Gunner", nullptr);
    ASSERT_NE(o, nullptr);
    auto* c = o->GetComponent<SC_Cell>();
    EXPECT_EQ(c->enemyIndex(), DB_Enemy::EnemyIndex::Enemy_Chapter_Frog);  // from the used template
    EXPECT_TRUE(c->isFireableEnemy());
    EXPECT_FLOAT_EQ(c->fFiringPreDelay(), 2.5f);
    // The file gives the phase as the bare number 3, so renumbering that enum would change what
    // existing templates mean.
    EXPECT_EQ(c->phaseType(), SC_Cell::PHASE_TYPE::TotalEnemyRate_Under);
    EXPECT_EQ(c->phaseValue_Count(), 4);
    EXPECT_FLOAT_EQ(c->phaseValue_Rate(), 0.5f);
    EXPECT_FLOAT_EQ(c->fRestingCooltime_Max(), 4.0f);
    EXPECT_FLOAT_EQ(c->fRestingCooltime_Delay(), 1.0f);
    EXPECT_FLOAT_EQ(c->fRestingTime_Max(), 2.0f);
    EXPECT_FLOAT_EQ(c->fRestingTime_Delay(), 0.5f);  // a cycle is authored: creation keeps it
    EXPECT_EQ(c->hpPosType(), SC_Cell::HP_POS_TYPE::HP_POS_1);
    EXPECT_EQ(c->iMovementOrderPath(), 1);
    // The two entries show the two ways to write a path: the first by range and period, the second
    // by a list of points.
    ASSERT_EQ(c->arMovePath().size(), 2u);
    EXPECT_TRUE(c->arMovePath()[0].exists());
    ASSERT_EQ(c->arMovePath()[1].points.size(), 3u);
    EXPECT_TRUE(c->arMovePath()[1].yoyo);
    // Movement index 1 names the second of two paths, so it lies within the list and there is
    // nothing to report.
    EXPECT_TRUE(prefabs::Validate("Test/Prefab/Gunner").empty());
}

// A template is read and checked once, at its first placement; every placement builds the
// same tree from that, and a template registered again is compiled anew, with what uses it.
TEST_F(StageTest, ATemplateIsCompiledOnceAndEveryPlacementBuildsTheSame) {
    // The phase type of 9 is out of range on purpose, while the hit-point grade beside it is
    // valid. The template using this one adds a malformed scale of its own.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Base", R"({"use": "Prefabs/InGame/Cell/Block_Square",
      "name": "Base", "tag": "Enemy", "components": {"SC_Cell": {"enemyGradeHP": 3, "phaseType": 9}}})"));
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/User", R"({"use": "Test/Prefab/Base", "name": "User",
      "position": [12, -4], "scale": "big", "layer": "Hitable",
      "children": [{"name": "Hit", "components": {"CircleCollider": {"radius": 5, "trigger": true}}},
                   {"name": "Off", "active": false}]})"));
    // Capturing has to begin before the first placement, since that is when the template is
    // compiled and its problems are logged.
    qx::log::Capture log;
    auto reports = [&log] {
        int n = 0;
        // Counts the loader's tag in the captured text, starting each search one character past
        // the last hit so that the same one is not found twice.
        for (size_t at = log.text().find("[ Prefabs ]"); at != std::string::npos; at = log.text().find("[ Prefabs ]", at + 1)) ++n;
        return n;
    };
    qx::Object* first = qx::Resources::Instantiate("Test/Prefab/User", nullptr);
    ASSERT_NE(first, nullptr);
    // Two values are malformed, in two templates, yet the whole first placement is expected to
    // give a single tagged report.
    EXPECT_EQ(reports(), 1) << log.text();
    EXPECT_NE(log.text().find("Base: phaseType"), std::string::npos) << log.text();
    qx::Object* second = qx::Resources::Instantiate("Test/Prefab/User", nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reports(), 1) << "checked again at the second placement: " << log.text();
    for (qx::Object* o : {first, second}) {
        // The user's own name wins over the one in its base, while the tag, which it does not set,
        // comes through from the base.
        EXPECT_EQ(o->name(), "User");
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(o->layer(), qx::Physics2D::NameToLayer("Hitable"));
        EXPECT_FLOAT_EQ(o->localPosition().x, 12.0f);
        EXPECT_FLOAT_EQ(o->localPosition().y, -4.0f);
        EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);  // malformed: left as it was
        // The grade is kept although the phase type next to it was refused: a bad field is dropped
        // alone, not with its whole component.
        EXPECT_EQ(static_cast<int>(o->GetComponent<SC_Cell>()->enemyGradeHP()), 3);
        EXPECT_EQ(o->GetComponent<SC_Cell>()->phaseType(), SC_Cell::PHASE_TYPE::None);
        qx::Object* hit = o->FindChild("Hit");
        ASSERT_NE(hit, nullptr);
        auto* circle = hit->GetComponent<qx::CircleCollider>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->radius(), 5.0f);
        EXPECT_TRUE(circle->isTrigger());
        ASSERT_NE(o->FindChild("Off"), nullptr);
        EXPECT_FALSE(o->FindChild("Off")->activeSelf());
    }
    // Only the base is registered again. The user template is left alone, so the third object
    // shows whether a change reaches the templates built on it.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Base",
                                      R"({"use": "Prefabs/InGame/Cell/Block_Square", "components": {"SC_Cell": {"enemyGradeHP": 4}}})"));
    qx::Object* third = qx::Resources::Instantiate("Test/Prefab/User", nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(static_cast<int>(third->GetComponent<SC_Cell>()->enemyGradeHP()), 4);
    // The new base sets no tag, so the object must have the default one. "Enemy" here would mean
    // that something of the old base had been kept.
    EXPECT_EQ(third->tag, "Untagged");
    for (qx::Object* o : {first, second, third}) scene().DestroyImmediate(o);
    // A template that uses one that does not exist builds nothing, and says so each time.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Orphan", R"({"use": "Test/Prefab/Nowhere"})"));
    // The earlier report is cleared away so that the count below covers the orphan's two
    // placements only.
    log.clear();
    EXPECT_EQ(qx::Resources::Instantiate("Test/Prefab/Orphan", nullptr), nullptr);
    EXPECT_EQ(qx::Resources::Instantiate("Test/Prefab/Orphan", nullptr), nullptr);
    // Unlike the malformed fields above, which are reported once, a template that cannot be built
    // is reported at each attempt, so two attempts give two.
    EXPECT_EQ(reports(), 2) << log.text();
    // Nor does one that uses itself, however it goes round.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Loop", R"({"use": "Test/Prefab/Loop"})"));
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Ping", R"({"use": "Test/Prefab/Pong"})"));
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Pong", R"({"children": [{"use": "Test/Prefab/Ping"}]})"));
    EXPECT_EQ(qx::Resources::Instantiate("Test/Prefab/Loop", nullptr), nullptr);
    // Here the circle runs through a child instead of straight from one base to the next, so a
    // tree is still built, down to a limit.
    qx::Object* ping = qx::Resources::Instantiate("Test/Prefab/Ping", nullptr);
    ASSERT_NE(ping, nullptr);  // the chain of children stops at the deepest level a build goes to
    int levels = 0;
    // Follows the first child down from the root and counts the steps, not the objects: 5 steps
    // mean a chain of six objects.
    for (qx::Object* o = ping; o->child(0); o = o->child(0)) ++levels;
    EXPECT_EQ(levels, 5);  // Pong at depths 1, 4 ... 16: a child, its Ping and its Pong are three levels
}

TEST_F(StageTest, OutOfRangeCellFieldsAreLoggedAndLeftOut) {
    // The values are pasted into the JSON as they stand, so 1.5 is a number, the escaped "soon" a
    // string and {} an object. The rows thus cover wrong types and fractions as well as numbers
    // out of range.
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {{"phaseType", "7"},          {"phaseType", "1.5"},       {"phaseValue_Rate", "1.5"},
                 {"phaseValue_Count", "-2"},  {"fRestingTime_Max", "-1"}, {"fRestingTime_Delay", "-3"},
                 {"iMovementOrderPath", "-4"}, {"isFireableEnemy", "1"},  {"fFiringPreDelay", "\"soon\""},
                 {"enemyGradeHP", "45"},      {"enemyIndex", "50"},       {"enemyDieType", "8"},
                 {"arMovePath", "{}"}};
    int n = 0;
    for (const Case& k : cases) {
        // Each case gets a path of its own, from Bad0 to Bad12, so none registers over the
        // template of another.
        std::string path = "Test/Prefab/Bad" + std::to_string(n++);
        ASSERT_TRUE(prefabs::RegisterJson(
            path, std::string(R"({"use": "Prefabs/InGame/Cell/Enemy_Frog", "components": {"SC_Cell": {")") + k.field +
                      "\": " + k.value + "}}}"));
        // A fresh capture for each case keeps an earlier message from satisfying the search below,
        // which matters for phaseType as it is tried twice.
        qx::log::Capture log;
        qx::Object* o = qx::Resources::Instantiate(path, nullptr);
        ASSERT_NE(o, nullptr) << k.field;
        EXPECT_NE(log.text().find(k.field), std::string::npos) << k.field << " = " << k.value;
        auto* c = o->GetComponent<SC_Cell>();
        // The frog's authored values and the class defaults stand.
        EXPECT_EQ(c->phaseType(), SC_Cell::PHASE_TYPE::None);
        // All the fields are compared in every case, not just the one under test, so a refused
        // value that spilled into a neighbour would show.
        EXPECT_EQ(c->phaseValue_Count(), 0);
        // A bad value is refused, not pulled into range: a rate of 1.5 leaves 0, not 1.
        EXPECT_FLOAT_EQ(c->phaseValue_Rate(), 0.0f);
        EXPECT_FLOAT_EQ(c->fRestingTime_Max(), 0.0f);
        EXPECT_EQ(c->iMovementOrderPath(), -1);
        EXPECT_TRUE(c->isFireableEnemy());
        EXPECT_FLOAT_EQ(c->fFiringPreDelay(), 3.0f);
        EXPECT_EQ(c->enemyGradeHP(), DB_Enemy::EnemyGrade_HP::GRADE_2);
        EXPECT_EQ(c->enemyIndex(), DB_Enemy::EnemyIndex::Enemy_Chapter_Frog);
        EXPECT_EQ(c->enemyDieType(), DB_Enemy::EnemyDieType::EXPLOSION_FIRE);
        scene().DestroyImmediate(o);
    }
}

TEST_F(StageTest, ValidatorReportsAMovementIndexWithoutAPath) {
    // The rows are an index with no paths at all, index 2 where only path 0 exists, and an index
    // that does find its path, but one with a single point and so nowhere to move.
    struct Case {
        const char* cell;
        const char* problem;
    } cases[] = {
        {R"("iMovementOrderPath": 0)", "past its paths"},
        {R"("iMovementOrderPath": 2, "arMovePath": [{"range": 20, "period": 2}])", "past its paths"},
        {R"("iMovementOrderPath": 0, "arMovePath": [{"points": [[0, 0]], "period": 2}])", "cannot play"},
    };
    int n = 0;
    for (const Case& k : cases) {
        std::string path = "Test/Prefab/Path" + std::to_string(n++);
        // The text opens three braces, for the template, its components and the cell. The tail
        // closes them, so a row holds only the cell's fields.
        ASSERT_TRUE(prefabs::RegisterJson(path, std::string(R"({"use": "Prefabs/InGame/Cell/Block_Square", "components": {"SC_Cell": {)") +
                                                    k.cell + "}}}"));
        EXPECT_TRUE(Mentions(prefabs::Validate(path), k.problem)) << k.cell;
    }
    // The stage files' one-patrol shorthand counts as path 0.
    ASSERT_TRUE(prefabs::RegisterJson("Test/Prefab/Patrol", R"({"use": "Prefabs/InGame/Cell/Block_Square",
        "components": {"SC_Cell": {"iMovementOrderPath": 0, "fPatrolRange": 30, "fPatrolPeriod": 4}}})"));
    // The patrol range and period alone must supply path 0. If they did not count, index 0 would
    // be reported as in the first row above.
    EXPECT_TRUE(prefabs::Validate("Test/Prefab/Patrol").empty());
}
