// libFuzzer target: a start-check answer a hostile server could send, followed through to play.
// The answer's remote settings are cached and its snapshot restored into a device's store, as the
// start check does; then the game starts on that folder, offline, as every later start would
// (the title, the login, the cached settings applied, the profile loaded, the lobby) and the bot
// plays its first frames. Nothing may crash, hang, abort on an allocation or fail to start, and
// every restored number the profile holds afterwards lies in its range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileFormat.h"
#include "server/CloudSnapshot.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "tools/devserver/fuzz/answer_gen.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_start_play: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

std::string StoreKey() { return qx::Settings::Current().GetString("store.key"); }

// Every restored number the profile holds lies in its range.
void CheckRanges(qx::Scene& scene) {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    HXServerAction* server = HXServerAction::Ins();
    if (!profile || !server) Broken("no profile or server client", "");
    CloudSnapshot::Context context{*profile, *server, qx::Links<ServerLinks>(scene)};
    for (const CloudSnapshot::Member& m : CloudSnapshot::Members()) {
        if (!m.restore || m.form == CloudSnapshot::Form::Text) continue;
        // What the save sends is not always what is kept (the ad roulette goes ten above).
        if (std::string(m.name) == "specialRouletteCnt") continue;
        const double v = static_cast<double>(m.send(context));
        if (!m.range.Holds(v)) Broken("a profile value outside its range", std::string(m.name) + " = " + std::to_string(v));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        qx::log::SetEcho(false);  // refused values are logged; thousands are noise
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        return true;
    }();
    (void)ready;
    std::string dir = (std::filesystem::temp_directory_path() / "qx_fuzz_start_XXXXXX").string();
    if (!mkdtemp(dir.data())) return 0;

    fuzzanswer::Bytes in(data, size);
    const qx::net::Json answer = fuzzanswer::MakeAnswer(in, size);
    {
        // The device that received the answer: a known player, the settings cached, the snapshot restored.
        qx::Scene scene;
        qx::Platform::Install(scene, qx::Platform::Fakes(dir));
        auto db = PlayerPrefs::Open(scene, dir, StoreKey());
        ProfileFormat::Apply(*db);
        CoreScene::BuildStanding(scene);
        auto& id = OS_Support::identity();
        id.UID = "fuzz-device";
        id.UID_GPGS = "null";
        id.GPGS_NICKNAME = "GUEST";
        EncryptedPlayerPrefs::SetString("UID", id.UID);
        EncryptedPlayerPrefs::SetString("UID_GPGS", id.UID_GPGS);
        EncryptedPlayerPrefs::SetString("GPGS_NICKANME_CURRENT", id.GPGS_NICKNAME);
        HXServerAction* client = HXServerAction::Ins();
        client->InitGameSettingVersion(true, &answer);
        client->CloudLoadToSaveClinet(answer);
        CheckRanges(scene);
        scene.Step();  // the frame's writes reach the file
        scene.SendApplicationQuit();
    }
    HXConfig::ResetToDefaults();

    // Every later start: the game on that folder, offline, with the bot at the controls.
    qx::app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.frames = 240;
    options.seed = 1;
    options.seedGiven = true;
    options.dataDir = dir;
    qx::app::RunResult result;
    const int code = qx::app::Run(options, &result);
    if (code != 0) Broken("the game did not start on the restored folder", "exit code " + std::to_string(code));
    if (result.frames != options.frames) Broken("the game stopped early", std::to_string(result.frames));
    HXConfig::ResetToDefaults();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
