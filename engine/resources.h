// Resources by path: the content folder (data files that mirror the game's resource paths,
// such as "Prefabs/Chapter/Chapter001/StageController_C01_001A.json") and the registry of
// object templates ("prefabs") that code builds by path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class Object;
class Scene;

// A material: how a sprite is blended when drawn. The game names three of them by path
// ("Atlas/Atlas_UI", "Atlas/Atlas_UI_Add", "Atlas/Atlas_UI_White"); each is a small data file
// in the content folder.
struct Material {
    enum class Blend { Normal, Additive, SolidWhite };
    std::string path;
    Blend blend = Blend::Normal;
};

class Resources {
public:
    // Root of the content folder: QUELLIX_CONTENT when set, else the folder the build was
    // configured with.
    static const std::string& ContentDir();
    static void SetContentDir(std::string dir);

    // The file for a resource path, trying the given extensions in order ("" = as is).
    static std::optional<std::string> FindFile(std::string_view path,
                                               const std::vector<std::string>& extensions = {"", ".json"});
    // The whole text of a resource file, or nothing when it does not exist.
    static std::optional<std::string> ReadText(std::string_view path,
                                               const std::vector<std::string>& extensions = {"", ".json"});
    static bool Exists(std::string_view path, const std::vector<std::string>& extensions = {"", ".json"}) {
        return FindFile(path, extensions).has_value();
    }

    // A material by path, loaded once and kept; null when the file is missing or is no
    // material. `MaterialLoads()` counts the file reads, for tests of caching callers.
    static const Material* LoadMaterial(std::string_view path);
    static int MaterialLoads();

    // Templates: a factory builds the object tree of a resource path under a parent.
    using Factory = std::function<Object*(Scene&, Object* parent)>;
    static void RegisterPrefab(std::string path, Factory factory);
    static bool HasPrefab(std::string_view path);
    // Builds a registered template; null (and a log line) when the path is unknown.
    static Object* Instantiate(std::string_view path, Object* parent = nullptr);
    static std::vector<std::string> PrefabPaths();
};

}  // namespace qx
