/*
 * Keeps the player's saved values in one database per scene, with a plain and an encrypted side.
 * PlayerPrefs works on the plain side, EncryptedPlayerPrefs on the encrypted one, and UserPrefs
 * puts the user's id before the key and reads through the encrypted side. They all reach the store
 * through PlayerPrefs::Database, which takes it from the current scene's state. Open or Install
 * should therefore run before the first read or write. Saving happens on request and when
 * PrefsKeeper sees the application lose focus, pause or quit.
 */
#include "base/PlayerPrefs.h"

#include "base/OS_Support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"

namespace {
struct PrefsState {
    std::shared_ptr<qx::PrefDatabase> db;
    std::string tempFolder;
    ~PrefsState() {
        // Members are destroyed only after this body has run, so without the reset the store would
        // outlive the folder its file is in.
        db.reset();
        // Set only by the fallback in Database, so the folder of a store opened through Open is
        // never deleted here.
        if (!tempFolder.empty()) {
            std::error_code ec;
            // The form with an error code doesn't throw, which matters in a destructor: a folder
            // that can't be removed is left behind.
            std::filesystem::remove_all(tempFolder, ec);
        }
    }
};

PrefsState& state() { return qx::Scene::Get().State<PrefsState>(); }

void HookUp(qx::Scene& scene, const std::shared_ptr<qx::PrefDatabase>& db) {
    // The callback holds the store weakly, so it doesn't keep it alive. Once a store has been
    // replaced and its last owner is gone, its callback finds nothing and does nothing.
    std::weak_ptr<qx::PrefDatabase> weak = db;
    scene.addEndOfFrame([weak] {
        if (auto d = weak.lock()) d->EndOfFrame();
    });
    // One keeper is enough even after a second Install, as it looks the store up anew at each
    // save.
    if (!scene.FindObjectOfType<PrefsKeeper>(true)) {
        qx::Object* o = scene.CreateObject("PrefsKeeper");
        o->DontDestroyOnLoad();
        o->AddComponent<PrefsKeeper>();
    }
}
}  // namespace

std::shared_ptr<qx::PrefDatabase> PlayerPrefs::Open(qx::Scene& scene, const std::string& dataFolder,
                                                    const std::string& keySetting,
                                                    qx::PrefDatabase::Durability durability) {
    auto db = std::make_shared<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dataFolder),
                                                 qx::DerivePrefKey(keySetting), durability);
    Install(scene, db);
    return db;
}

void PlayerPrefs::Install(qx::Scene& scene, std::shared_ptr<qx::PrefDatabase> db) {
    auto& s = scene.State<PrefsState>();
    s.db = std::move(db);
    // Passes s.db, since db is empty after the move.
    HookUp(scene, s.db);
}

// The fallback store lasts only as long as the scene's state. Values written to it before a late
// Install are not carried over, and its folder is still removed at the end.
qx::PrefDatabase& PlayerPrefs::Database() {
    auto& s = state();
    if (!s.db) {
        // No store was opened for this scene: a test. Keep its data in a folder of its own.
        std::string tmpl = (std::filesystem::temp_directory_path() / "quellix-prefs-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in tmpl and creates the folder, so it
        // needs the writable buffer, and tests running side by side get separate folders.
        if (char* dir = mkdtemp(tmpl.data())) s.tempFolder = dir;
        s.db = std::make_shared<qx::PrefDatabase>(qx::PrefDatabase::FileIn(s.tempFolder),
                                                  qx::DerivePrefKey("unit-test-store"));
        HookUp(qx::Scene::Get(), s.db);
    }
    return *s.db;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) { return Database().plain().GetInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Database().plain().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Database().plain().GetFloat(key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Database().plain().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Database().plain().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Database().plain().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Database().plain().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Database().plain().DeleteKey(key); }
bool PlayerPrefs::Save() { return Database().Save(); }

int32_t EncryptedPlayerPrefs::GetInt(std::string_view key, int32_t def) {
    return PlayerPrefs::Database().encrypted().GetInt(key, def);
}
void EncryptedPlayerPrefs::SetInt(std::string_view key, int32_t value) {
    PlayerPrefs::Database().encrypted().SetInt(key, value);
}
int64_t EncryptedPlayerPrefs::GetLong(std::string_view key, int64_t def) {
    return PlayerPrefs::Database().encrypted().GetLong(key, def);
}
void EncryptedPlayerPrefs::SetLong(std::string_view key, int64_t value) {
    PlayerPrefs::Database().encrypted().SetLong(key, value);
}
float EncryptedPlayerPrefs::GetFloat(std::string_view key, float def) {
    return PlayerPrefs::Database().encrypted().GetFloat(key, def);
}
void EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
    PlayerPrefs::Database().encrypted().SetFloat(key, value);
}
double EncryptedPlayerPrefs::GetDouble(std::string_view key, double def) {
    return PlayerPrefs::Database().encrypted().GetDouble(key, def);
}
void EncryptedPlayerPrefs::SetDouble(std::string_view key, double value) {
    PlayerPrefs::Database().encrypted().SetDouble(key, value);
}
bool EncryptedPlayerPrefs::GetBool(std::string_view key, bool def) {
    return PlayerPrefs::Database().encrypted().GetBool(key, def);
}
void EncryptedPlayerPrefs::SetBool(std::string_view key, bool value) {
    PlayerPrefs::Database().encrypted().SetBool(key, value);
}
std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return PlayerPrefs::Database().encrypted().GetString(key, def);
}
void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::Database().encrypted().SetString(key, value);
}
bool EncryptedPlayerPrefs::HasKey(std::string_view key) { return PlayerPrefs::Database().encrypted().HasKey(key); }
void EncryptedPlayerPrefs::DeleteKey(std::string_view key) { PlayerPrefs::Database().encrypted().DeleteKey(key); }
// The same save as PlayerPrefs::Save, on the same database; calling one of them is enough.
bool EncryptedPlayerPrefs::Save() { return PlayerPrefs::Database().Save(); }
bool EncryptedPlayerPrefs::CouldNotOpen(std::string_view key) { return PlayerPrefs::Database().unopened(key); }

// An empty id counts as "null", the text an identity starts with, so both cases lead to the same
// keys.
std::string UserPrefs::UidText() {
    const std::string& uid = OS_Support::identity().UID;
    return uid.empty() ? std::string("null") : uid;
}
// With UID "42" the key "Gold" becomes "42Gold"; before the id is resolved it is "nullGold". A
// value stored under one id isn't found under another.
std::string UserPrefs::Key(std::string_view keyText) { return UidText() + std::string(keyText); }
int32_t UserPrefs::GetInt(std::string_view keyText, int32_t def) { return EncryptedPlayerPrefs::GetInt(Key(keyText), def); }

void PrefsKeeper::OnApplicationFocus(bool focused) {
    if (!focused) PlayerPrefs::Save();
}
// On a phone the system may end a paused application without a further call, so this can be the
// last chance to save.
void PrefsKeeper::OnApplicationPause(bool paused) {
    if (paused) PlayerPrefs::Save();
}
void PrefsKeeper::OnApplicationQuit() { PlayerPrefs::Save(); }
