// The platform-services object: the per-topic switches of the diagnostic log, two locks on
// the touch controls, the client version text, the store and community links and the clean
// exit. The login identity, haptics and the treasure-box draw live on the same object.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "base/CS_Crypto.h"

class HXServerAction;
class SC_EquipmentItem;
enum class HapticPattern;

class OS_Support : public qx::Behaviour {
public:
    static OS_Support* Ins();

    // ---- diagnostic log switches: all off in the shipped configuration ------------------
    static inline bool LOG = false;
    static inline bool LOG_SYSTEM = false;
    static inline bool LOG_UI = false;
    static inline bool LOG_LOGIN = false;
    static inline bool LOG_SERVER = false;
    static inline bool LOG_SERVER_SETTING = false;
    static inline bool LOG_NATIVE = false;
    static inline bool LOG_DB = false;
    static inline bool LOG_PLAY_START = false;
    static inline bool LOG_PLAY = false;
    static inline bool LOG_PLAY_PLAYER = false;
    static inline bool LOG_PLAY_BOSS = false;
    static inline bool LOG_PLAY_ELEMENTAL_DAMAGE = false;
    static inline bool LOG_PLAY_EFFECT = false;
    static inline bool LOG_BALL = false;
    static inline bool LOG_BULLET = false;
    static inline bool LOG_SHOP = false;
    static inline bool LOG_GACHA = false;
    static inline bool LOG_SOUND = false;
    static inline bool LOG_BGM = false;
    static inline bool LOG_ADS = false;
    static inline bool LOG_MOBILE_SERVICES = false;
    static inline bool LOG_MEMORY = false;

    struct LogSwitch {
        const char* name;
        bool* flag;
    };
    // Every switch by name, for the --log flag and the developer tools.
    static const std::vector<LogSwitch>& LogSwitches();
    static bool SetLogSwitch(std::string_view name, bool on);
    static void SetAllLogSwitches(bool on);

    // Write a line to a channel; callers test their topic's switch first.
    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogPlain(std::string_view text);
    // A secret shown in a log line: its length only, never its letters.
    static std::string Mask(std::string_view secret);

    // ---- touch-control locks ------------------------------------------------------------
    static inline bool BUTTON_MOVE_CONTROLLER_LOCK = false;
    static inline bool BUTTON_MOVE_CONTROLLER_TYPE_1_DOUBLE_TOUCH_DASH_LOCK = false;
    // The build is merged with the native layer (read only by initOS).
    static inline bool ASSEMBLE = true;

    // ---- identity: UID, UID_GPGS, GPGS_NICKNAME, GAME_SERVICE_LOGINED ----------------------
    // Class-wide values, kept per scene so each test starts with a blank identity.
    // "null" means not resolved yet (or, for the game-service id, none).
    struct Identity {
        std::string UID = "null";
        std::string UID_GPGS = "null";
        std::string GPGS_NICKNAME = "null";
        bool GAME_SERVICE_LOGINED = false;
    };
    static Identity& identity();

    // ---- the client version text, kept enciphered in the settings -----------------------
    static std::string GetGameVersion();
    static CS_Crypto& cryptoGameServer();

    // ---- links ----------------------------------------------------------------------------
    void GoToMarket();
    static void OPEN_GOOGLEPLAY_ANDROID();
    static void URL_APP_STORE();
    // The community page for the current text language (one for Korean, one for Japanese,
    // one for every other language); the caller opens it.
    static std::string URL_CAFE();

    // ---- login, haptics and the box draw (their code lives in OS_Login, HXHaptics and
    // OS_Gacha; these are the entry points the rest of the game calls) ----------------------
    void StartLoginInit(int LOGIN_TRY_STATE);
    void DoVibration(HapticPattern hapticType);
    void DoVibration(HapticPattern hapticType, float PRE_WAIT);
    void DoVibration(HapticPattern hapticType, int LOOP, float LOOP_DELAY, float PRE_WAIT);
    static std::shared_ptr<SC_EquipmentItem> GetGachaItem(int _gachaType, bool isAddInventory);
    static std::shared_ptr<SC_EquipmentItem> GetEquipmentItem(int _itemType, int _itemGrade, int _itemCode,
                                                              bool isAddInventory);

    // ---- exit -----------------------------------------------------------------------------
    void GameExit_Ostrivan();
    void Quit_Ostrivan_AN_QuitHelper();

    // Unused by the game; kept as the platform layer offers them.
    void initOS();
    std::array<std::string, 10> getDeviceInformation() const { return {}; }
    void GetAndroidmanifestMetaDataKey();

    // The server client it keeps a handle on (given by the server folder at its wake).
    const qx::Ref<HXServerAction>& serverAction() const { return serverAction_; }
    void setServerAction(qx::Ref<HXServerAction> server) { serverAction_ = std::move(server); }

    void Awake() override;

private:
    qx::Routine SaveAndClose();
    // The game version as last read from its setting; empty until it reads.
    static std::string& cachedGameVersion();

    qx::Ref<HXServerAction> serverAction_;
    HX_Crypto crypto_;
    HX_Crypto cryptoPublic_{CS_Crypto::SettingKey("public"), CS_Crypto::SettingIV("public")};
    void* _activity_ = nullptr;  // the native activity; none on the desktop
};

// The native quit helper: ends the application once the stores are saved.
class AN_QuitHelper {
public:
    static AN_QuitHelper& Instance();
    void AN_Exit();
};
