// The game's source tree as the tests that read it see it: its root, and its game folders in
// the order docs/architecture.md writes down.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace sourcetree {

inline std::filesystem::path Root() { return std::filesystem::path(QX_CONTENT_DIR).parent_path(); }

// "Folder order: base < texts < ... < stage = field < ... < app": each folder with its layer
// from the bottom, "=" joining folders of one layer. Empty, with the error set, when the
// document has no such line.
inline std::map<std::string, int> FolderOrder(std::string* error) {
    std::ifstream doc(Root() / "docs" / "architecture.md");
    std::string line;
    const std::string mark = "Folder order: ";
    while (std::getline(doc, line)) {
        const size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        std::map<std::string, int> rank;
        std::stringstream in(line.substr(at + mark.size()));
        std::string word;
        int layer = 0;
        while (in >> word) {
            if (word == "<") ++layer;
            else if (word != "=") rank[word] = layer;
        }
        return rank;
    }
    *error = "docs/architecture.md has no \"Folder order: \" line";
    return {};
}

}  // namespace sourcetree
