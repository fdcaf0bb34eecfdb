// The folders build upward in the order docs/architecture.md writes down: a file includes from
// its own layer and the layers below, never from one above (those calls go through the links
// of engine/links.h), and the engine includes no game folder at all. The order is read from the
// document itself, so the two cannot drift apart.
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

std::vector<Include> IncludesUnder(const std::string& folder) {
    static const std::regex kInclude(R"(^\s*#\s*include\s+"([a-z_]+)/[^"]+")");
    std::vector<Include> out;
    const fs::path dir = SourceRoot() / folder;
    if (!fs::exists(dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), SourceRoot()).string(), n, m[1].str()});
        }
    }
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

}  // namespace
