// The game's two preference stores, as the rest of the code reaches them: PlayerPrefs (the
// plain store: volumes and a few device counters) and EncryptedPlayerPrefs (the profile, the
// identity, the language, the remote-settings cache). Both sit in one database file, so one
// Save writes both. The app opens the database in the player's data folder and installs it
// in the scene; a scene without one (a unit test) gets a fresh database in a temporary folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene.h"
#include "engine/store/pref_database.h"

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Commits both stores to the file now.
    static bool Save();

    // Opens the database in a data folder under a key given as a setting text, installs it in
    // the scene, commits it at the end of every frame and saves it on focus loss and quit. A
    // folder thrown away at the end takes Durability::Scratch.
    static std::shared_ptr<qx::PrefDatabase> Open(
        qx::Scene& scene, const std::string& dataFolder, const std::string& keySetting,
        qx::PrefDatabase::Durability durability = qx::PrefDatabase::Durability::Kept);
    static void Install(qx::Scene& scene, std::shared_ptr<qx::PrefDatabase> db);
    static qx::PrefDatabase& Database();
};

class EncryptedPlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetInt(std::string_view key, int32_t value);
    static int64_t GetLong(std::string_view key, int64_t def = 0);
    static void SetLong(std::string_view key, int64_t value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static double GetDouble(std::string_view key, double def = 0.0);
    static void SetDouble(std::string_view key, double value);
    static bool GetBool(std::string_view key, bool def = false);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static bool Save();
    // True when the file holds an entry under this key that did not open (sealed under
    // another key, or altered), and nothing of the game's own has been written over it yet.
    static bool CouldNotOpen(std::string_view key);
};

// The signed-in player's stored settings: the sealed store under the user id followed
// directly by the key text, the id reading "null" until the login has resolved it.
namespace UserPrefs {
std::string UidText();
std::string Key(std::string_view keyText);
int32_t GetInt(std::string_view keyText, int32_t def);
}  // namespace UserPrefs

// Saves the stores when the app loses focus or quits.
class PrefsKeeper : public qx::Behaviour {
public:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
