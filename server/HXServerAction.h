// The game-server client: one scene object through which every server action goes. It builds
// the request envelope and its digest, enciphers and frames it, posts it as the form field "d",
// reads and classifies the answer (success, refused, or already handled with a box), keeps the
// login gate and the busy gate, shows the refusal boxes and the store, community and mail
// links, and runs the server clock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/net/wire_json.h"
#include "engine/random/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "base/CS_Crypto.h"
#include "server/HXHttpPost.h"
#include "server/ServerWire.h"

class OS_Support;

class HXServerAction : public qx::Behaviour {
public:
    using Json = qx::net::Json;
    using PurchaseMethod = std::function<void()>;

    // Answer classes.
    static constexpr int RESULT_REFUSED = 0;
    static constexpr int RESULT_SUCCESS = 1;
    static constexpr int RESULT_HANDLED = 2;

    // The registered instance, else one in the scene, else a new one on "HXServerAction".
    static HXServerAction* Ins();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the server clock ------------------------------------------------------------------
    // -1 before the first answer and while a server-time check runs; 1 connected (the
    // server's time is known); 2 disconnected (the check failed).
    static int& TIME_SERVER_STATUS();
    // Seconds since 1970-01-01 of the last fetched server date-time; the zero date
    // (0001-01-01 00:00:00) before any fetch and after a failed one.
    static long long& TIME_SERVER_DATETIME();
    static double GetInternetServerTimeSec();
    // Whole days from 1970-01-01 to the last server date fetched; before any fetch that date
    // is 0001-01-01, so the count is -719162 and no daily reset happens.
    static long long GetIUnternetServerDays();
    static constexpr long long kDaysBeforeAnyFetch = ServerWire::kZeroDateDays;

    void server_time_check_doing();
    void server_time_check_doing(PurchaseMethod purchaseMethod);
    qx::Routine server_time_check(PurchaseMethod purchaseMethod);

    using ServerState = ServerClock;
    static ServerState& serverState() { return ServerClock::Get(); }

    // ---- the request pipeline --------------------------------------------------------------
    // Envelope members "cv" to "sum", every value a text.
    Json MakeSendingJsonClass(const std::string& ACTION);
    // Adds "chk", enciphers and frames the request and prepares the post of the field "d".
    HXHttpPost MakeHttpPost(Json& data);
    // A post without fields to base URL + "/" + action.
    HXHttpPost MakeHttpPostFree(const std::string& action);
    std::string GenerateChkString(const Json& data) const;
    static std::string Md5Sum(const std::string& text);
    std::string GenerateEncryptData(const Json& data);
    std::string GetURL_SERVER() const;
    std::string GetURL_SERVER_ACTION() const;
    // Whether the client has a server to talk to. Without one (the game started without a
    // server address) it plays offline: no request goes out, each fails at once and quietly,
    // as a transport failure that shows no box, and the server clock is disconnected.
    bool HasServerAddress() const { return !GetURL_SERVER().empty(); }

    // 1 success, 0 refused, 2 already handled (the box, if any, is up).
    int RefineData(const std::string& text) { return RefineData(text, true); }
    int RefineData(const std::string& text, bool isLog);
    // The answer parsed by the last classification, handed out once.
    std::optional<Json> getJsonData();
    // Whether the last classification failed to read the answer at all (no JSON container, a
    // fault reading "RESULT"): the start check counts that as its own failure class.
    bool lastRefineFault() const { return lastRefineFault_; }

    // What a request routine hands back: the class and the parsed answer (empty unless read).
    struct Reply {
        int result = RESULT_HANDLED;
        bool fault = false;
        Json data;
        // The answer object (the container's last element), or an empty object.
        const Json& answer() const;
    };
    // Steps 3 and 4 of every action: post the envelope, wait, read, classify, take the answer.
    // Offline (no server address) nothing is posted: the reply is a quiet failure at once.
    qx::Routine SendRequest(Json envelope, Reply& reply);

    // ---- gates -----------------------------------------------------------------------------
    // The login gate: true means the request must not go out.
    bool IsCheckServerValidationFailed(bool IS_SHOW_POP_UP);
    // The busy gate: true means the request must not go out.
    bool IsConnection();
    bool isConnection(const std::string& CALLER_NAME);
    bool IsConnection(bool LOGIN, bool PROGRESSBAR);
    void EndServerConnection();
    void EndServerConnection(int CALLER);
    void EndServerConnection(bool EXACTLY_FINISH, int CALLER);
    void EndServerConnectionSuccess();

    // ---- the login start check ---------------------------------------------------------------
    // Marks the try and starts the routine; with IS_NEED_CLOUD_LOAD (a device without a stored
    // user id) the title's hand-over waits for its end.
    void quellix_start_checker_doing(bool IS_NEED_CLOUD_LOAD);
    qx::Routine quellix_start_checker(bool IS_NEED_CLOUD_LOAD);
    // The start check's tests of the identity before it gives up waiting (0.15 s apart).
    static constexpr int kIdentityTests = 1000;

    // ---- remote game settings ------------------------------------------------------------------
    // Rewrites the cache from a successful answer with a new settings version (FROM_SERVER),
    // then applies the cache over the built-in values. answer is the answer object, or null.
    void InitGameSettingVersion(bool FROM_SERVER, const Json* answer);
    void RewriteGameSettings(const Json& answer);
    void ApplyGameSettings();

    // ---- progress counters and ranking -------------------------------------------------------
    void quellix_tutorial_do_counter_doing(int ORDER);
    qx::Routine quellix_tutorial_do_counter(int ORDER);
    void quellix_stage_clear_counter_doing(int STAGE_NO);
    qx::Routine quellix_stage_clear_counter(int STAGE_NO);
    void quellix_start_playing_counter_doing();
    qx::Routine quellix_start_playing_counter();
    void quellix_ranking_get_doing(int SCORE, int NEW_RECORD);
    qx::Routine quellix_ranking_get(int RANKING_TYPE, int SCORE, int NEW_RECORD);

    // ---- server-timed talent and supply actions, the costume report ---------------------------
    void quellix_talent_check_doing(int TALENT_LEVEL);
    qx::Routine quellix_talent_check(int TALENT_LEVEL);
    void quellix_supply_get_doing(float times);
    qx::Routine quellix_supply_get(float times);
    void quellix_analytics_buy_costume_doing(int TYPE, int NO);
    qx::Routine quellix_analytics_buy_costume(int TYPE, int NO);
    // The longest stretch a supply claim pays for: three days.
    static constexpr long long kSupplyMaxMinutes = 4320;

    // ---- cloud snapshot, save, restore and load --------------------------------------------------
    // The snapshot members in their order, added to a request (each read at this moment).
    void AddCloudSnapshot(Json& request);
    void quellix_cloud_save_doing(bool FORCE_SAVE, int CALLER);
    qx::Routine quellix_cloud_save(bool FORCE_SAVE);
    // The inventory as the snapshot carries it: [{"T","E","G","C","U"}, ...], compact.
    std::string GenerateInventoryJson();
    void GenerateInventoryFromJson(const std::string& jsonInventory);
    // Writes a snapshot from an answer object back into the device: identity, profile values,
    // the daily-reset day and the inventory. A snapshot whose identity would be unsafe as the
    // prefix of the stored keys is refused whole (false).
    bool CloudLoadToSaveClinet(const Json& json);
    void quellix_cloud_load_doing();
    qx::Routine quellix_cloud_load();
    // Whether a user id from outside may become the prefix of stored keys.
    static bool IsSafeUserId(const std::string& id);

    // ---- refusal box and links ---------------------------------------------------------------
    void showErrorLog(const Json& node);
    static void Goto_Market_Page();
    // Opens the store page and ends the game.
    void GotoDownloadPage() { GotoDownloadPage(scene()); }
    static void GotoDownloadPage(qx::Scene& scene);
    static void Goto_CAFE_Page();
    void GoTo_SendMail();
    static std::string EscapeURL(const std::string& url);

    // Points the client at a server: enciphers the base URL into its setting (the --server flag).
    static void SetServerBaseUrl(const std::string& baseUrl);

    // ---- the login's state ----------------------------------------------------------------------
    // The login has been tried, its start check passed, and the key it handed out.
    bool STATE_TRY_TO_ACCESS_SERVER() const { return STATE_TRY_TO_ACCESS_SERVER_; }
    bool IS_START_CHECKER_SUCCESS() const { return IS_START_CHECKER_SUCCESS_; }
    const std::string& LK() const { return LK_; }
    void MarkLoginTried() { STATE_TRY_TO_ACCESS_SERVER_ = true; }
    void MarkStartCheckPassed() { IS_START_CHECKER_SUCCESS_ = true; }
    // Tried and passed: what a screen that needs no real login starts from.
    void MarkLoginPassed() {
        MarkLoginTried();
        MarkStartCheckPassed();
    }
    void setLoginKey(std::string key) { LK_ = std::move(key); }
    // The login gate opened without a start check (a client set up by hand).
    void MarkLoggedIn() { isLogined_ = true; }
    // The digest's salt and the request cipher.
    const std::string& md5password() const { return md5password_; }
    void setDigestSalt(std::string salt) { md5password_ = std::move(salt); }
    const CS_Crypto& crypto() const { return crypto_; }

private:
    // The OK of the update box. A box is answered whenever the player gets to it, which may be
    // after this client is gone (its object destroyed, a new client made): the action holds
    // the scene the box stands in, never the client.
    std::function<void()> DownloadPageAction();
    void ShowBox(const std::string& title, const std::string& message, std::function<void()> onOk = nullptr);
    bool lastRefineFault_ = false;
    qx::Ref<OS_Support> osSupport_;
    std::string md5password_;
    CS_Crypto crypto_;
    CS_Crypto cryptoGameServer_;
    CS_Crypto cryptoServer_;
    std::string url_SERVER_MORVEL_;
    std::string URL_SERVER_ACTION_;
    bool isLogined_ = false;
    bool isServerConnect_ = false;
    bool isServerConnectEnd_ = true;
    float fServerConnectionTime_ = 0.0f;
    int iServerConnectionSec_ = 0;
    float fServerConnectionEndTime_ = 0.0f;
    float fServerConnectionEndTime_Max_ = 0.3f;
    std::optional<Json> imsiJson_;
    int iServerVailidationFailedPopUpCnt_ = 0;
    bool STATE_TRY_TO_ACCESS_SERVER_ = false;
    bool IS_START_CHECKER_SUCCESS_ = false;
    double dForceCloudSaveTimeSec_ = 0.0;
    std::string LK_;
    // The plain random source of the "sum" digit and the filler positions.
    qx::Random random_;
};
