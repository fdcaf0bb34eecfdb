// The stage content of the openable chapters: every position of every chapter list resolves to
// its own template through the loader (boss stages excepted until they are built), each chapter
// grows harder from its first stages to its last, and each chapter's look reads whole.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "field/SC_Cell.h"
#include "stage/SC_FieldBackground.h"
#include "stage/StageController.h"
#include "stage_fixture.h"
#include "tables/DB_Chapter.h"

namespace {

// The boss stages, built with the bosses: a position loading one of these may stay open until
// that template exists. Nothing else may.
const std::set<std::string> kBossStages = [] {
    std::set<std::string> s;
    const char* names[] = {
        "Chapter001/StageController_C01_010A",   "Chapter001/StageController_C01_020A",
        "Chapter001/StageController_C01_030A",   "Chapter001/StageController_C01_040A",
        "Chapter003/StageController_C02_010A",   "Chapter003/StageController_C02_020A",
        "Chapter003/StageController_C02_030A",   "Chapter004/StageController_C03_005A",
        "Chapter004/StageController_C03_010A",   "Chapter004/StageController_C03_015A",
        "Chapter005/StageController_C04_010A",   "Chapter005/StageController_C04_020A",
        "Chapter005/StageController_C04_030A",   "Chapter006/StageController_C05_010A",
        "Chapter006/StageController_C05_020A",   "Chapter006/StageController_C05_030A",
        "Chapter007/StageController_C06_005A",   "Chapter007/StageController_C06_010A",
        "Chapter007/StageController_C06_015A",   "Chapter008/StageController_C07_001A_1",
        "Chapter008/StageController_C07_001A_2", "Chapter008/StageController_C07_001A_3",
        "Chapter008/StageController_C07_006A_1", "Chapter008/StageController_C07_006A_2",
        "Chapter008/StageController_C07_006A_3", "Chapter008/StageController_C07_006A_4",
        "Chapter008/StageController_C07_010A"};
    for (const char* n : names) s.insert(std::string("Prefabs/Chapter/") + n);
    return s;
}();

constexpr int kOpenable = 8;  // chapter indices 0 to 7

// Each loadable path of the openable chapters, with its chapter index and position in the list.
struct Position {
    int chapter;
    int index;  // in the chapter's list
    std::string path;
};
std::vector<Position> OpenablePositions(const DB_Chapter& t) {
    std::vector<std::string> all = t.AllLoadableStagePaths();
    std::vector<Position> out;
    for (int c = 0; c < kOpenable; ++c) {
        const std::vector<std::string>& list = t.StageController()[c];
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            for (const std::string& p : all) {
                // The entry itself or the entry with a numeric suffix.
                if (p != list[i] && !(p.rfind(list[i] + "_", 0) == 0 && p.size() == list[i].size() + 2 &&
                                      std::isdigit(static_cast<unsigned char>(p.back()))))
                    continue;
                out.push_back({c, i, p});
            }
        }
    }
    return out;
}

struct Weight {
    int monsters = 0;
    int cells = 0;
    int blockGrades = 0;  // the blocks' hit-point grades, summed
};
Weight Measure(qx::Object* root) {
    Weight w;
    for (SC_Cell* c : root->GetComponentsInChildren<SC_Cell>(true)) {
        ++w.cells;
        if (c->enemyType() == DB_Enemy::EnemyType::Enemy) ++w.monsters;
        if (c->enemyType() == DB_Enemy::EnemyType::Block) w.blockGrades += static_cast<int>(c->enemyGradeHP());
    }
    return w;
}

}  // namespace

TEST_F(StageTest, EveryPositionOfEveryOpenableChapterLoadsItsOwnTemplate) {
    DB_Chapter* t = DB_Chapter::Ins();
    ASSERT_NE(t, nullptr);
    std::vector<Position> positions = OpenablePositions(*t);
    std::set<std::string> ordinary;
    for (const Position& p : positions) {
        if (p.path == DB_Chapter::ANGEL) continue;
        const bool boss = kBossStages.count(p.path) > 0;
        if (!boss) ordinary.insert(p.path);
        // The template itself, never the director's fall-back to the suffix-free entry.
        if (!qx::Resources::HasPrefab(p.path)) {
            if (!boss) ADD_FAILURE() << "chapter " << p.chapter << " position " << p.index << ": no template " << p.path;
            continue;
        }
        qx::Object* o = qx::Resources::Instantiate(p.path, nullptr);
        ASSERT_NE(o, nullptr) << p.path;
        auto* sc = o->GetComponent<StageController>();
        ASSERT_NE(sc, nullptr) << p.path;
        EXPECT_EQ(o->name(), p.path.substr(p.path.rfind('/') + 1)) << "a template named after another stage";
        Weight w = Measure(o);
        if (!boss) {
            EXPECT_GE(w.cells, 12) << p.path << ": too few cells to be a stage";
        }
        for (const std::string& problem : prefabs::Validate(p.path)) ADD_FAILURE() << problem;
        scene().DestroyImmediate(o);
    }
    // Every boss stage named above is a path a run loads (a typo would excuse a missing stage).
    std::set<std::string> loadable;
    for (const Position& p : positions) loadable.insert(p.path);
    for (const std::string& b : kBossStages) EXPECT_TRUE(loadable.count(b)) << b;
    // 24 + 56 + 72 + 9 + 24 + 24 + 6 + 1 ordinary stages in chapter indices 0 to 7.
    EXPECT_EQ(ordinary.size(), 216u);
}

// Later stages of a chapter hold more monsters and tougher blocks than its first ones.
TEST_F(StageTest, EachChapterGrowsHarderTowardsItsEnd) {
    DB_Chapter* t = DB_Chapter::Ins();
    ASSERT_NE(t, nullptr);
    std::map<int, std::vector<std::pair<int, Weight>>> byChapter;
    for (const Position& p : OpenablePositions(*t)) {
        if (p.path == DB_Chapter::ANGEL || kBossStages.count(p.path) || !qx::Resources::HasPrefab(p.path)) continue;
        qx::Object* o = qx::Resources::Instantiate(p.path, nullptr);
        ASSERT_NE(o, nullptr);
        byChapter[p.chapter].push_back({p.index, Measure(o)});
        scene().DestroyImmediate(o);
    }
    for (int c = 0; c < kOpenable; ++c) {
        auto& v = byChapter[c];
        ASSERT_FALSE(v.empty()) << "chapter " << c;
        if (v.size() < 6) continue;  // one short chapter (index 7) has a single ordinary stage
        std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
        const size_t third = v.size() / 3;
        auto mean = [&](size_t from, size_t to, auto field) {
            double s = 0;
            for (size_t i = from; i < to; ++i) s += field(v[i].second);
            return s / static_cast<double>(to - from);
        };
        auto monsters = [](const Weight& w) { return static_cast<double>(w.monsters); };
        auto armour = [](const Weight& w) { return static_cast<double>(w.blockGrades); };
        EXPECT_GE(mean(v.size() - third, v.size(), monsters), mean(0, third, monsters)) << "chapter " << c;
        EXPECT_GT(mean(v.size() - third, v.size(), armour), mean(0, third, armour)) << "chapter " << c;
    }
}

TEST_F(StageTest, EveryOpenableChapterHasALookOfItsOwn) {
    DB_Chapter* t = DB_Chapter::Ins();
    ASSERT_NE(t, nullptr);
    std::set<std::vector<float>> skies;
    for (int c = 0; c < kOpenable; ++c) {
        const std::string& path = t->CHAPTER()[static_cast<size_t>(c)].chapterBackgroundPath();
        qx::Object* o = qx::Resources::Instantiate(path, nullptr);
        ASSERT_NE(o, nullptr) << path;
        auto* bg = o->GetComponent<SC_FieldBackground>();
        ASSERT_NE(bg, nullptr) << path;
        EXPECT_TRUE(bg->readProblems.empty()) << path;
        EXPECT_NE(bg->scenery, SC_FieldBackground::Scenery::Plain) << path;
        skies.insert({bg->skyTop.r, bg->skyTop.g, bg->skyTop.b, bg->skyBottom.r, bg->skyBottom.g, bg->skyBottom.b});
        // The armoured square and the plain one never share a colour: the player must tell them apart.
        const auto& pal = bg->blockPalette;
        const qx::Color sq = pal[0], hard = pal[SC_FieldBackground::kBlockKinds - 1];
        EXPECT_TRUE(sq.a > 0 && hard.a > 0) << path;
        EXPECT_FALSE(sq.r == hard.r && sq.g == hard.g && sq.b == hard.b) << path;
        scene().DestroyImmediate(o);
    }
    EXPECT_EQ(skies.size(), static_cast<size_t>(kOpenable)) << "two chapters share a sky";
}

TEST_F(StageTest, PaletteColoursBlocksByKindAndLeavesMonstersAlone) {
    ASSERT_TRUE(prefabs::RegisterJson("Test/Look/Palette", R"({"components": {"SC_FieldBackground": {
        "blockPalette": {"square": [0.1, 0.2, 0.3], "armour": [0.5, 0.5, 0.5, 1], "teleport": [0.9, 0.8, 0.7]}}}})"));
    qx::Object* o = qx::Resources::Instantiate("Test/Look/Palette", nullptr);
    ASSERT_NE(o, nullptr);
    auto* bg = o->GetComponent<SC_FieldBackground>();
    ASSERT_NE(bg, nullptr);
    struct Case {
        const char* cell;
        bool coloured;
        float r;
    } cases[] = {
        {"Prefabs/InGame/Cell/Block_Square", true, 0.1f},
        {"Prefabs/InGame/Cell/Block_Square_Hard", true, 0.5f},  // the same index, told apart by its attack grade
        {"Prefabs/InGame/Cell/Block_Square_MoveTeleport", true, 0.9f},
        {"Prefabs/InGame/Cell/Block_Triangle", false, 0.0f},  // not in this palette: the template's colour
        {"Prefabs/InGame/Cell/Enemy_Frog", false, 0.0f},
    };
    for (const Case& k : cases) {
        qx::Object* cell = qx::Resources::Instantiate(k.cell, nullptr);
        ASSERT_NE(cell, nullptr) << k.cell;
        qx::Color got{0, 0, 0, 0};
        EXPECT_EQ(bg->BlockColour(*cell->GetComponent<SC_Cell>(), got), k.coloured) << k.cell;
        if (k.coloured) {
            EXPECT_FLOAT_EQ(got.r, k.r) << k.cell;
        }
        scene().DestroyImmediate(cell);
    }
    // Only an enabled background is the field's; switching it off leaves the field plain.
    EXPECT_EQ(SC_FieldBackground::Current(scene()), bg);
    o->SetActive(false);
    EXPECT_EQ(SC_FieldBackground::Current(scene()), nullptr);
    scene().DestroyImmediate(o);
}

TEST_F(StageTest, ValidatorNamesWhatALookCouldNotRead) {
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"scenery": "jungle"})", "unknown scenery"},
        {R"({"skyTop": [1.5, 0, 0]})", "skyTop is not a colour"},
        {R"({"near": [0.1, 0.2]})", "near is not a colour"},
        {R"({"blockPalette": {"marble": [0.1, 0.1, 0.1]}})", "no kind marble"},
        {R"({"blockPalette": {"ice": "blue"}})", "blockPalette ice is not a colour"},
        {R"({"blockPalette": [1, 2]})", "blockPalette is not an object"},
    };
    int i = 0;
    for (const Case& k : cases) {
        std::string path = "Test/Look/Bad" + std::to_string(i++);
        ASSERT_TRUE(prefabs::RegisterJson(path, std::string(R"({"components": {"SC_FieldBackground": )") + k.json + "}}"));
        std::vector<std::string> problems = prefabs::Validate(path);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(k.problem) != std::string::npos; }))
            << k.json;
    }
    ASSERT_TRUE(prefabs::RegisterJson("Test/Look/Good", R"({"components": {"SC_FieldBackground": {"scenery": "caves",
        "skyTop": [0, 0.5, 1], "blockPalette": {"hexagon": [0.2, 0.4, 0.6, 1]}}}})"));
    EXPECT_TRUE(prefabs::Validate("Test/Look/Good").empty());
}
