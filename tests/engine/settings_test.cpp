// The settings: the defaults and the override file, merged as one flat object; files that
// are malformed, nested without bound or cannot be read are refused with a log line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qx_settings_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        defaults = (dir / "defaults.json").string();
        std::ofstream(defaults) << R"({"store.key": "shipped", "server.request_timeout_ms": 15000, "flag": true})";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::string defaults;
};

TEST_F(SettingsFiles, TheOverrideFileWinsAndAMissingOneIsNoFault) {
    std::string over = (dir / "settings.json").string();
    std::ofstream(over) << R"({"store.key": "mine", "nested": {"a": [1, 2]}})";
    qx::log::Capture capture;
    qx::Settings s;
    s.Load(defaults, over);
    EXPECT_EQ(s.GetString("store.key"), "mine");
    EXPECT_EQ(s.GetNumber("server.request_timeout_ms"), 15000);
    EXPECT_TRUE(s.GetBool("flag"));
    EXPECT_EQ(s.GetString("nested"), R"({"a":[1,2]})");

    qx::Settings alone;
    alone.Load(defaults, (dir / "absent.json").string());
    EXPECT_EQ(alone.GetString("store.key"), "shipped");
    EXPECT_EQ(capture.lines(), 0) << capture.text();
}

TEST_F(SettingsFiles, AnOverrideThatCannotBeUsedIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
    };
    fs::create_directory(dir / "folder.json");
    std::ofstream(dir / "array.json") << R"(["store.key", "mine"])";
    std::ofstream(dir / "broken.json") << R"({"store.key": "mine")";
    // Deep enough to overflow the stack of a recursive walk, in a value and at the top.
    const int deep = 100000;
    std::ofstream(dir / "deep_value.json") << R"({"store.key": "mine", "x": )" << std::string(deep, '[')
                                           << std::string(deep, ']') << "}";
    std::ofstream(dir / "deep_top.json") << std::string(deep, '[');  // cut short as well
    {
        std::ofstream objects(dir / "deep_objects.json");
        objects << R"({"store.key": "mine")";
        // Fewer levels than the arrays, to stay within the size a settings file may have.
        const int levels = deep * 6 / 10;
        for (int i = 0; i < levels; ++i) objects << R"(, "k": {"a": 1)";
        objects << std::string(levels + 1, '}');
    }
    // A pipe would hold the reader until some writer came; a link to a device would be read
    // until the memory runs out, and so would a file of any size.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.json");
    {
        std::ofstream big(dir / "big.json");
        big << R"({"store.key": "mine", "pad": ")" << std::string(2u << 20, 'x') << "\"}";
    }
    const Case cases[] = {
        {"a folder in its place", (dir / "folder.json").string(), "cannot be read (it is a folder)"},
        {"a pipe", (dir / "fifo.json").string(), "not a regular file"},
        {"a link to a device", (dir / "zero.json").string(), "not a regular file"},
        {"too large", (dir / "big.json").string(), "larger than 1048576 bytes"},
        // Reading this file fails with an I/O error at its first byte.
        {"an I/O error", "/proc/self/mem", "cannot be read (Input/output error)"},
        {"not an object", (dir / "array.json").string(), "is not a JSON object"},
        {"malformed", (dir / "broken.json").string(), "is not a JSON object"},
        {"nested without bound in a value", (dir / "deep_value.json").string(), "levels deep"},
        {"nested without bound at the top", (dir / "deep_top.json").string(), "levels deep"},
        {"nested objects", (dir / "deep_objects.json").string(), "levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx::log::Capture capture;
        qx::Settings s;
        s.Load(defaults, c.path);
        EXPECT_EQ(s.GetString("store.key"), "shipped");
        EXPECT_EQ(capture.lines(), 1) << capture.text();
        EXPECT_NE(capture.text().find(c.path), std::string::npos) << capture.text();
        EXPECT_NE(capture.text().find(c.logged), std::string::npos) << capture.text();
    }
}

// A number that bounds something (a time-out, a size) is refused outside its range, with one
// log line however often it is read.
TEST(Settings, NumbersOutsideTheirRangeGiveTheDefault) {
    qx::log::Capture capture;
    qx::Settings s;
    ASSERT_TRUE(s.MergeJson(R"({"zero": 0, "negative": -1, "huge": 1e308, "nan": "nan", "inf": "inf",
                               "text": "soon", "fine": 400, "edge": 50})", "test"));
    for (const char* name : {"zero", "negative", "huge", "nan", "inf", "text"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.GetNumberInRange(name, 50, 600000, 15000), 15000);
        EXPECT_EQ(s.GetNumberInRange(name, 50, 600000, 15000), 15000);
    }
    EXPECT_EQ(capture.lines(), 6) << capture.text();
    EXPECT_EQ(s.GetNumberInRange("fine", 50, 600000, 15000), 400);
    EXPECT_EQ(s.GetNumberInRange("edge", 50, 600000, 15000), 50);
    EXPECT_EQ(s.GetNumberInRange("absent", 50, 600000, 15000), 15000);
    EXPECT_EQ(capture.lines(), 6) << capture.text();
}

TEST(Settings, ModestNestingInsideAValueIsKept) {
    std::string nested = std::string(30, '[') + std::string(30, ']');
    qx::Settings s;
    EXPECT_TRUE(s.MergeJson(R"({"v": )" + nested + "}", "test"));
    EXPECT_EQ(s.GetString("v"), nested);
}

}  // namespace
