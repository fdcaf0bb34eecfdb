/*
 * Resolves resource paths to files under one content root, caches materials parsed from JSON, and
 * keeps a registry of factories that build object trees. Reads go from LoadMaterial or ReadText
 * through FindFile, which checks the path before it touches the disk. The root, the material cache
 * and the template map are process-wide statics built on first use.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/scene.h"

namespace qx {
namespace {
std::string& ContentRoot() {
    static std::string dir = [] {
        // An empty variable counts as unset and falls through to the configured folder.
        if (const char* env = std::getenv("QUELLIX_CONTENT"); env && *env) return std::string(env);
#ifdef QX_CONTENT_DIR
        return std::string(QX_CONTENT_DIR);
#else
        return std::string("content");
#endif
    }();
    return dir;
}
std::map<std::string, Resources::Factory, std::less<>>& Prefabs() {
    // Built on the first call, so a registration made while another source file's statics are
    // being initialised still finds a constructed map.
    static std::map<std::string, Resources::Factory, std::less<>> map;
    return map;
}
bool SafeRelative(std::string_view path) {
    // Resource paths are relative and never climb out of the content folder.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts, so "a..b/c" passes while "a/../b" is refused.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

const std::string& Resources::ContentDir() { return ContentRoot(); }
// Materials already in the cache stay as they were loaded from the earlier folder.
void Resources::SetContentDir(std::string dir) { ContentRoot() = std::move(dir); }

std::optional<std::string> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    for (const auto& ext : extensions) {
        std::filesystem::path full = std::filesystem::path(ContentRoot()) / (std::string(path) + ext);
        // With the error_code overload a failed file query counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path, const std::vector<std::string>& extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

namespace {
std::map<std::string, std::unique_ptr<Material>, std::less<>>& Materials() {
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> map;
    return map;
}
int g_materialLoads = 0;
}  // namespace

const Material* Resources::LoadMaterial(std::string_view path) {
    if (auto it = Materials().find(path); it != Materials().end()) return it->second.get();
    // Counted before the read, and failures are not cached, so asking twice for a missing material
    // adds two.
    ++g_materialLoads;
    auto text = ReadText(path, {".material.json"});
    if (!text) return nullptr;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("blend")) return nullptr;
    auto m = std::make_unique<Material>();
    m->path = std::string(path);
    std::string blend = j.value("blend", "normal");
    if (blend == "additive") m->blend = Material::Blend::Additive;
    else if (blend == "solid_white") m->blend = Material::Blend::SolidWhite;
    else if (blend != "normal") return nullptr;
    const Material* raw = m.get();
    Materials()[std::string(path)] = std::move(m);
    return raw;
}

int Resources::MaterialLoads() { return g_materialLoads; }

// Registering a path again replaces its factory.
void Resources::RegisterPrefab(std::string path, Factory factory) { Prefabs()[std::move(path)] = std::move(factory); }

bool Resources::HasPrefab(std::string_view path) { return Prefabs().find(path) != Prefabs().end(); }

Object* Resources::Instantiate(std::string_view path, Object* parent) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        log::Error("[Resources] no template at '" + std::string(path) + "'");
        return nullptr;
    }
    return it->second(Scene::Get(), parent);
}

std::vector<std::string> Resources::PrefabPaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Prefabs()) out.push_back(k);
    return out;
}

}  // namespace qx
