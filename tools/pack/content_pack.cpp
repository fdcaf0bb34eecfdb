// Writes the packs of the content (engine/data_pack.h): the binary form of every sprite table
// in content/Atlas, of the item catalogue and of every object template under content/Prefabs,
// each keyed on the JSON it was made from. The
// build runs it whenever those files change:
//   qx_content_pack CONTENT_DIR PACK_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_pack.h"
#include "engine/render/atlas.h"
#include "engine/resources.h"
#include "profile/ItemCatalogue.h"
#include "stage/TemplatePack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qx_content_pack CONTENT_DIR PACK_DIR\n");
        return 2;
    }
    const std::string content = argv[1], out = argv[2];
    qx::Resources::SetContentDir(content);
    qx::SetPackDir("");  // made from the JSON alone
    // Every table: <Name>.json or <Name>.items.json, not the materials.
    std::vector<std::string> tables;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(content + "/Atlas", ec)) {
        std::string f = e.path().filename().string();
        if (f.size() <= 5 || f.compare(f.size() - 5, 5, ".json") != 0 || f.find(".material.") != std::string::npos)
            continue;
        f.resize(f.size() - 5);
        if (f.size() > 6 && f.compare(f.size() - 6, 6, ".items") == 0) f.resize(f.size() - 6);
        if (std::find(tables.begin(), tables.end(), f) == tables.end()) tables.push_back(f);
    }
    int failed = 0;
    for (const std::string& t : tables) {
        auto pack = qx::Atlas::PackFromContent(t);
        if (!pack || !qx::WritePack(out, qx::Atlas::PackName(t), *pack)) {
            std::fprintf(stderr, "qx_content_pack: the sprite table %s could not be packed into %s\n", t.c_str(),
                         out.c_str());
            ++failed;
        }
    }
    auto items = ItemSystem::VIDItemListsV32::PackFromContent();
    if (!items || !qx::WritePack(out, ItemSystem::VIDItemListsV32::PackName(), *items)) {
        std::fprintf(stderr, "qx_content_pack: the item catalogue could not be packed into %s\n", out.c_str());
        ++failed;
    }
    // Every template file, under its resource path (the path below the content folder,
    // without ".json"). A file that does not parse is left to the game, which reports it.
    std::vector<std::filesystem::path> templates;
    for (auto it = std::filesystem::recursive_directory_iterator(content + "/Prefabs", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") templates.push_back(it->path());
    std::filesystem::create_directories(out + "/templates", ec);
    for (const auto& file : templates) {
        std::string rel = file.lexically_relative(content).generic_string();
        auto text = qx::Resources::ReadText(rel, {""});
        auto pack = text ? prefabs::TemplatePackFromText(*text) : std::nullopt;
        if (!pack) continue;
        rel.resize(rel.size() - 5);
        if (!qx::WritePack(out, prefabs::TemplatePackName(rel), *pack)) {
            std::fprintf(stderr, "qx_content_pack: the template %s could not be packed into %s\n", rel.c_str(),
                         out.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
