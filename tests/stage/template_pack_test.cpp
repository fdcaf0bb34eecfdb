// The build's packs of the templates: a pack holds the very tree the template's JSON parses to
// (every value of the same kind, every key in the file's order), a stage built from the pack
// is the stage built from the text, and a pack of other bytes or a damaged one is passed over.
#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/data_pack.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "stage/TemplatePack.h"
#include "stage_fixture.h"

namespace {

using qx::net::Json;

// Equal trees: each value of the same kind (a whole number stays one, unsigned or signed as
// parsed), objects with the same keys in the same order.
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& at = "") {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": kinds differ";
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": key counts differ";
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key()) return ::testing::AssertionFailure() << at << ": key " << i.key() << " vs " << j.key();
            if (auto r = SameTree(i.value(), j.value(), at + "/" + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t k = 0; k < a.size(); ++k)
            if (auto r = SameTree(a[k], b[k], at + "[" + std::to_string(k) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// What a built tree is: each object's name, state and place, its components' kinds, and the
// authored fields of its cells and bullets.
std::string Describe(const qx::Object* o, int depth = 0) {
    char line[512];
    std::snprintf(line, sizeof line, "%*s%s active=%d tag=%s layer=%d at=(%g,%g) rot=%g scale=(%g,%g)", depth * 2, "",
                  o->name().c_str(), o->activeSelf(), o->tag.c_str(), o->layer(), o->localPosition().x,
                  o->localPosition().y, o->localRotation(), o->localScale().x, o->localScale().y);
    std::string out = line;
    for (const auto& b : o->behaviours()) out += std::string(" ") + typeid(*b).name();
    if (const auto* c = const_cast<qx::Object*>(o)->GetComponent<SC_Cell>()) {
        std::snprintf(line, sizeof line, " cell %d/%d hp=%d grades=%d,%d fire=%d pre=%g rest=%g paths=%zu patterns=%zu",
                      static_cast<int>(c->enemyType()), static_cast<int>(c->enemyIndex()), c->iCellHPMax(),
                      static_cast<int>(c->enemyGradeHP()), static_cast<int>(c->enemyGradeAttack()), c->isFireableEnemy(),
                      c->fFiringPreDelay(), c->fRestingTime_Max(), c->arMovePath().size(), c->enemyBulletList().size());
        out += line;
        for (const EnemyBullet& p : c->enemyBulletList()) {
            std::snprintf(line, sizeof line, " [%d %d %d %g %g %d]", p.weaponIndex, static_cast<int>(p.enemyBulletType),
                          static_cast<int>(p.enemyBulletImageType), p.fSpeedBullet, p.fTermFireBullet,
                          p.iOnetimeBulletNumber);
            out += line;
        }
    }
    out += "\n";
    for (const qx::Object* child : o->children()) out += Describe(child, depth + 1);
    return out;
}

}  // namespace

TEST_F(StageTest, EveryTemplatePackHoldsTheTreeItsJsonParsesTo) {
    int checked = 0;
    for (const std::string& path : prefabs::Paths()) {
        auto text = qx::Resources::ReadText(path + ".json", {""});
        ASSERT_TRUE(text) << path;
        auto parsed = qx::net::ParseJson(*text);
        ASSERT_TRUE(parsed) << path;
        auto built = prefabs::PackedTemplate(path, *text);
        ASSERT_TRUE(built) << "the build packs " << path << " into " << qx::PackDir();
        EXPECT_TRUE(SameTree(*parsed, *built)) << path;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST_F(StageTest, StagesBuiltFromTheirPacksAreTheStagesBuiltFromTheirJson) {
    // Stages of several chapters, with monsters that fire, move and rest, and a boss stage.
    const char* stages[] = {
        "Prefabs/Chapter/Chapter001/StageController_C01_003A",
        "Prefabs/Chapter/Chapter001/StageController_C01_010A",
        "Prefabs/Chapter/Chapter003/StageController_C02_023A_1",
        "Prefabs/Chapter/Chapter006/StageController_C05_023A",
        "Prefabs/Chapter/Chapter008/StageController_C07_004A",
    };
    for (const char* path : stages) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(qx::Resources::HasPrefab(path));
        auto text = qx::Resources::ReadText(std::string(path) + ".json", {""});
        ASSERT_TRUE(text);
        ASSERT_TRUE(prefabs::PackedTemplate(path, *text)) << "no pack for the stage";
        // The same text registered under a path of its own is compiled from the parsed text.
        const std::string copy = std::string("Test/FromText/") + path;
        ASSERT_TRUE(prefabs::RegisterJson(copy, *text));
        qx::Object* fromPack = qx::Resources::Instantiate(path, nullptr);
        qx::Object* fromText = qx::Resources::Instantiate(copy, nullptr);
        ASSERT_NE(fromPack, nullptr);
        ASSERT_NE(fromText, nullptr);
        EXPECT_GT(fromPack->GetComponentsInChildren<SC_Cell>(true).size(), 0u);
        EXPECT_EQ(Describe(fromPack), Describe(fromText));
        scene().DestroyImmediate(fromPack);
        scene().DestroyImmediate(fromText);
    }
}

TEST_F(StageTest, TemplatePacksOfOtherBytesOrDamagedArePassedOver) {
    const std::string path = "Prefabs/Chapter/Chapter001/StageController_C01_003A";
    auto text = qx::Resources::ReadText(path + ".json", {""});
    ASSERT_TRUE(text);
    ASSERT_TRUE(prefabs::PackedTemplate(path, *text));
    // The file edited since the build: its pack is not believed.
    EXPECT_FALSE(prefabs::PackedTemplate(path, *text + " "));

    // A payload cut short, with bytes after its tree, or whose tree is not an object.
    auto file = prefabs::TemplatePackFromText(*text);
    ASSERT_TRUE(file);
    auto payload = qx::PackPayload(*file, "template", qx::PackHash(*text));
    ASSERT_TRUE(payload);
    const std::string p(*payload);
    ASSERT_TRUE(prefabs::TemplateTreeFromPayload(p));
    EXPECT_FALSE(prefabs::TemplateTreeFromPayload(p.substr(0, p.size() - 1)));
    EXPECT_FALSE(prefabs::TemplateTreeFromPayload(p + "x"));
    EXPECT_FALSE(prefabs::TemplateTreeFromPayload(std::string(1, '\x07') + std::string(4, '\0')));
    // A count larger than the bytes that follow, and an unknown kind of value.
    EXPECT_FALSE(prefabs::TemplateTreeFromPayload(std::string("\x08\xff\xff\xff\x7f", 5)));
    EXPECT_FALSE(prefabs::TemplateTreeFromPayload(std::string(1, '\x2a')));
    // Text that is not a template object makes no pack.
    EXPECT_FALSE(prefabs::TemplatePackFromText("[1, 2]"));
    EXPECT_FALSE(prefabs::TemplatePackFromText("{"));
}
