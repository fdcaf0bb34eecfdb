// The folders build upward in the order docs/architecture.md writes down: a file includes from
// its own layer and the layers below, never from one above (those calls go through the links
// of engine/links.h), and the engine includes no game folder at all. The order is read from the
// document itself, so the two cannot drift apart. Every include names its file from the source
// root ("run/UIManagerPlay.h"), never relative to the includer ("../run/UIManagerPlay.h" would
// slip past the folder check).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "source_tree.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return sourcetree::Root(); }

std::map<std::string, int> ReadOrder(std::string* error) { return sourcetree::FolderOrder(error); }

struct Include {
    std::string file;
    int line;
    std::string target;
};

// The path of an include line, quoted or in angle brackets; empty for any other line.
std::string IncludedPath(const std::string& line) {
    static const std::regex kAny(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
    std::smatch m;
    return std::regex_search(line, m, kAny) ? m[1].str() : std::string();
}

// A path that walks from the includer's own place: a "." or ".." step anywhere in it.
bool IsRelative(const std::string& path) {
    std::stringstream steps(path);
    std::string step;
    while (std::getline(steps, step, '/'))
        if (step == "." || step == "..") return true;
    return false;
}

template <class Visit>
void ForEachLine(const std::string& folder, Visit visit) {
    const fs::path dir = SourceRoot() / folder;
    if (!fs::exists(dir)) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) visit(fs::relative(entry.path(), SourceRoot()).string(), ++n, text);
    }
}

std::vector<Include> IncludesUnder(const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s+"([a-z_]+)/[^"]+")");
    std::vector<Include> out;
    ForEachLine(folder, [&](const std::string& file, int line, const std::string& text) {
        std::smatch m;
        if (std::regex_search(text, m, kInclude)) out.push_back({file, line, m[1].str()});
    });
    return out;
}

TEST(FolderOrder, NoIncludeGoesUpTheOrder) {
    std::string error;
    const std::map<std::string, int> rank = ReadOrder(&error);
    ASSERT_TRUE(error.empty()) << error;
    // Every game folder that exists has its place.
    for (const auto& entry : fs::directory_iterator(SourceRoot())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
        if (name == "engine" || name == "content" || name == "docs" || name == "tests" || name == "tools" ||
            name == "bench")
            continue;
        EXPECT_TRUE(rank.count(name)) << name << "/ has no place in the folder order";
    }
    std::vector<std::string> upward;
    for (const auto& [folder, layer] : rank)
        for (const Include& inc : IncludesUnder(folder)) {
            auto it = rank.find(inc.target);
            if (it != rank.end() && it->second > layer)
                upward.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + "/");
        }
    for (const Include& inc : IncludesUnder("engine"))
        if (rank.count(inc.target)) upward.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + "/");
    EXPECT_TRUE(upward.empty()) << [&] {
        std::string all;
        for (const auto& u : upward) all += "\n  " + u;
        return "includes that go up the order:" + all;
    }();
}

TEST(FolderOrder, NoIncludeIsRelativeToItsFile) {
    EXPECT_TRUE(IsRelative(IncludedPath("#include \"../run/UIManagerPlay.h\"")));
    EXPECT_TRUE(IsRelative(IncludedPath("  #  include <./PlayLinks.h>")));
    EXPECT_TRUE(IsRelative(IncludedPath("#include \"stage/../lobby/LobbyHooks.h\"")));
    EXPECT_FALSE(IsRelative(IncludedPath("#include \"run/UIManagerPlay.h\"")));
    EXPECT_FALSE(IsRelative(IncludedPath("#include <nlohmann/json.hpp>")));
    EXPECT_FALSE(IsRelative(IncludedPath("// #include is how a file takes another")));

    std::string error;
    const std::map<std::string, int> rank = ReadOrder(&error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> folders{"engine"};
    for (const auto& [folder, layer] : rank) folders.push_back(folder);
    std::string relative;
    for (const std::string& folder : folders)
        ForEachLine(folder, [&](const std::string& file, int line, const std::string& text) {
            if (IsRelative(IncludedPath(text))) relative += "\n  " + file + ":" + std::to_string(line) + ": " + text;
        });
    EXPECT_TRUE(relative.empty()) << "includes relative to their file (name them from the source root):" << relative;
}

}  // namespace
