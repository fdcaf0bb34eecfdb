/*
 * Gathers what the game asks of the platform around it: log output, the client version, store
 * pages, vibration and the way out. Much of it is a thin front that passes the call on, to
 * HXHaptics for vibration and through BaseLinks for login and equipment items, so callers need
 * only this class. The identity, the version text and its cipher are kept in the scene's state,
 * while the log switches are shared by the whole process. Leaving the game is a sequence: time
 * scale, save, two waits, then the quit request.
 */
#include "base/OS_Support.h"

#include "base/BaseLinks.h"
#include "engine/links.h"

#include "base/HXHaptics.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"

OS_Support* OS_Support::Ins() { return qx::FindOrCreateService<OS_Support>("OS_Support"); }

// The entries point at the static flags themselves, so a write through this table changes the very
// bool that callers test. A new flag needs a row here too, or neither setting by name nor setting
// all will reach it.
const std::vector<OS_Support::LogSwitch>& OS_Support::LogSwitches() {
    static const std::vector<LogSwitch> switches{
        {"LOG", &LOG},
        {"LOG_SYSTEM", &LOG_SYSTEM},
        {"LOG_UI", &LOG_UI},
        {"LOG_LOGIN", &LOG_LOGIN},
        {"LOG_SERVER", &LOG_SERVER},
        {"LOG_SERVER_SETTING", &LOG_SERVER_SETTING},
        {"LOG_NATIVE", &LOG_NATIVE},
        {"LOG_DB", &LOG_DB},
        {"LOG_PLAY_START", &LOG_PLAY_START},
        {"LOG_PLAY", &LOG_PLAY},
        {"LOG_PLAY_PLAYER", &LOG_PLAY_PLAYER},
        {"LOG_PLAY_BOSS", &LOG_PLAY_BOSS},
        {"LOG_PLAY_ELEMENTAL_DAMAGE", &LOG_PLAY_ELEMENTAL_DAMAGE},
        {"LOG_PLAY_EFFECT", &LOG_PLAY_EFFECT},
        {"LOG_BALL", &LOG_BALL},
        {"LOG_BULLET", &LOG_BULLET},
        {"LOG_SHOP", &LOG_SHOP},
        {"LOG_GACHA", &LOG_GACHA},
        {"LOG_SOUND", &LOG_SOUND},
        {"LOG_BGM", &LOG_BGM},
        {"LOG_ADS", &LOG_ADS},
        {"LOG_MOBILE_SERVICES", &LOG_MOBILE_SERVICES},
        {"LOG_MEMORY", &LOG_MEMORY},
    };
    return switches;
}

// The whole name must match, case included: "LOG_PLAY" leaves LOG_PLAY_BOSS as it was. An unknown
// name changes nothing and gives false.
bool OS_Support::SetLogSwitch(std::string_view name, bool on) {
    for (const auto& s : LogSwitches())
        if (name == s.name) {
            *s.flag = on;
            return true;
        }
    return false;
}

void OS_Support::SetAllLogSwitches(bool on) {
    for (const auto& s : LogSwitches()) *s.flag = on;
}

void OS_Support::LogError(std::string_view text) { qx::log::Error(text); }
void OS_Support::LogWarning(std::string_view text) { qx::log::Warning(text); }
void OS_Support::LogPlain(std::string_view text) { qx::log::Plain(text); }

// The size counts bytes, not letters: "abc123" gives 6, while one Korean letter in UTF-8 gives 3.
std::string OS_Support::Mask(std::string_view secret) {
    return "<hidden, " + std::to_string(secret.size()) + " characters>";
}

OS_Support::Identity& OS_Support::identity() { return qx::Scene::Get().State<Identity>(); }

// Hands out a reference, so GetGameVersion fills the stored text in place.
std::string& OS_Support::cachedGameVersion() {
    struct VersionCache {
        std::string gameVersionString;
    };
    return qx::Scene::Get().State<VersionCache>().gameVersionString;
}

CS_Crypto& OS_Support::cryptoGameServer() {
    struct Holder {
        CS_Crypto crypto{CS_Crypto::SettingKey("game_server"), CS_Crypto::SettingIV("game_server")};
    };
    return qx::Scene::Get().State<Holder>().crypto;
}

std::string OS_Support::GetGameVersion() {
    std::string& cache = cachedGameVersion();
    // Deciphers only while nothing is cached. Callers get an empty string when the setting can't
    // be deciphered, so they must be ready for one.
    if (cache.empty()) {
        // A fault leaves the cache empty, so the next call tries again.
        auto text = cryptoGameServer().decrypt(qx::Settings::Current().GetString("client_version_cipher"));
        if (text) cache = *text;
    }
    return cache;
}

void OS_Support::GoToMarket() {
    // Every platform other than the iPhone takes the Android page, the desktop included.
    if (qx::Platform::Ins().kind == qx::PlatformKind::IPhone) URL_APP_STORE();
    else OPEN_GOOGLEPLAY_ANDROID();
}

void OS_Support::OPEN_GOOGLEPLAY_ANDROID() {
    qx::Platform::Ins().urls->Open(qx::Settings::Current().GetString("url.store.android"));
}

void OS_Support::URL_APP_STORE() {
    qx::Platform::Ins().urls->Open(qx::Settings::Current().GetString("url.store.ios"));
}

std::string OS_Support::URL_CAFE() {
    const auto& s = qx::Settings::Current();
    // The language is asked for at each call, so a change of text language shows in the next
    // address returned.
    switch (qx::Links<BaseLinks>(qx::Scene::Get()).TextLanguage()) {
        case BaseLinks::kLanguageKorean: return s.GetString("url.community.kor");
        case BaseLinks::kLanguageJapanese: return s.GetString("url.community.jpn");
        default: return s.GetString("url.community.global");
    }
}

void OS_Support::StartLoginInit(int LOGIN_TRY_STATE) { qx::Links<BaseLinks>(scene()).StartLoginInit(LOGIN_TRY_STATE); }

void OS_Support::DoVibration(HapticPattern hapticType) { HXHaptics::Ins()->DoVibration(hapticType); }
void OS_Support::DoVibration(HapticPattern hapticType, float PRE_WAIT) {
    HXHaptics::Ins()->DoVibration(hapticType, PRE_WAIT);
}
void OS_Support::DoVibration(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT) {
    HXHaptics::Ins()->DoVibration(hapticType, LOOP, LOOP_DELAY, PRE_WAIT);
}

// Goes through BaseLinks, as the login does, so this file gets by with the forward declaration of
// SC_EquipmentItem and needn't include the code that makes items.
std::shared_ptr<SC_EquipmentItem> OS_Support::GetGachaItem(int _gachaType, bool isAddInventory) {
    return qx::Links<BaseLinks>(qx::Scene::Get()).GetGachaItem(_gachaType, isAddInventory);
}

std::shared_ptr<SC_EquipmentItem> OS_Support::GetEquipmentItem(int _itemType, int _itemGrade, int _itemCode,
                                                               bool isAddInventory) {
    return qx::Links<BaseLinks>(qx::Scene::Get()).GetEquipmentItem(_itemType, _itemGrade, _itemCode, isAddInventory);
}

void OS_Support::GameExit_Ostrivan() {
    // Back to full speed first: the waits below run on scaled time, and at the pause scale
    // the half second would last about fourteen hours.
    scene().clock().setTimeScale(1.0f);
    // The call returns while the routine is still waiting, so the game runs on for about half a
    // second more.
    StartRoutine(SaveAndClose());
}

qx::Routine OS_Support::SaveAndClose() {
    // Saving comes before the waits and the quit, so the stores are written while the game is
    // still fully running. The result isn't looked at: a failed save doesn't hold up the exit.
    PlayerPrefs::Save();
    co_await qx::WaitFixedStep();
    co_await qx::WaitSeconds(0.5f);
    Quit_Ostrivan_AN_QuitHelper();
}

void OS_Support::Quit_Ostrivan_AN_QuitHelper() {
    if (LOG_SYSTEM) LogError("[ OS_Support ] Quit_Ostrivan_AN_QuitHelper start\n");
    AN_QuitHelper::Instance().AN_Exit();
    if (LOG_SYSTEM) LogError("[ OS_Support ] Quit_Ostrivan_AN_QuitHelper end\n");
}

void OS_Support::initOS() {
    if (ASSEMBLE) {
        if (LOG_NATIVE) {
            LogPlain("OS 합쳐짐!");
            LogPlain("안드로이드 액티비티 객체 받기");
        }
        _activity_ = nullptr;  // this desktop build has no native activity to take
    } else if (LOG_NATIVE) {
        LogPlain("OS 합쳐지지 않았음...");
    }
}

void OS_Support::GetAndroidmanifestMetaDataKey() {
    // The desktop has no application manifest: the distribution channel is a setting, read
    // and dropped as the mobile builds do with theirs.
    (void)qx::Settings::Current().GetString("distribution_channel");
}

void OS_Support::Awake() {
    // A server client handed over before this wake is kept; BaseLinks is asked to attach one only
    // when there is none.
    if (!serverAction_) qx::Links<BaseLinks>(scene()).AttachServerAction(*this);
    // The pointer is empty on a platform without haptics, hence the test.
    if (auto& haptics = qx::Platform::Ins().haptics) haptics->Prepare();
}

AN_QuitHelper& AN_QuitHelper::Instance() {
    static AN_QuitHelper helper;
    return helper;
}

void AN_QuitHelper::AN_Exit() {
    // With no current scene there is no screen to ask, and the call does nothing.
    if (qx::Scene* s = qx::Scene::Current()) qx::Platform::Of(*s).screen->RequestQuit();
}
