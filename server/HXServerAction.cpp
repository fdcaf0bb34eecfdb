/*
 * Sends the game's requests to its server and turns what comes back into a result code, a JSON
 * reply or a message box. An envelope from MakeSendingJsonClass goes to SendRequest, which has it
 * digested, encrypted and posted; RefineData then sorts the answer and leaves its JSON in
 * imsiJson_ for getJsonData to take. A separate busy mark is taken by IsConnection, released by
 * EndServerConnection and timed out by Update; SendRequest does not take it, so that is up to the
 * caller. The server clock uses a plain post of its own. Awake must run first, as it loads the
 * ciphers, addresses and salt.
 */
#include "server/HXServerAction.h"

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/crypto/md5.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "server/CS_ServerAction_ErrorMessage.h"
#include "engine/links.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"
#include "texts/TD.h"
#include "base/HXConfig.h"

#include <cctype>
#include "base/BaseLinks.h"
#include "profile/ProfileLinks.h"

namespace {

using ServerTexts::Get;

const char* OsName() {
    switch (qx::Platform::Ins().kind) {
        case qx::PlatformKind::Android: return "ANDROID";
        case qx::PlatformKind::IPhone: return "iOS";
        case qx::PlatformKind::Editor: return "EDITOR";
        default: return "ETC";
    }
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

HXServerAction* HXServerAction::Ins() { return qx::FindOrCreateService<HXServerAction>("HXServerAction"); }

// The first client to register stays the scene's service. md5password_ is the deciphered salt
// followed by the game version, so the digest depends on both; if the salt cannot be deciphered,
// the version alone is used and the log says so.
void HXServerAction::Awake() {
    if (!scene().service<HXServerAction>()) scene().setService(this);
    osSupport_ = scene().service<OS_Support>();
    const auto& settings = qx::Settings::Current();
    cryptoGameServer_ = CS_Crypto(CS_Crypto::SettingKey("game_server"), CS_Crypto::SettingIV("game_server"));
    cryptoServer_ = CS_Crypto(CS_Crypto::SettingKey("server"), CS_Crypto::SettingIV("server"));
    url_SERVER_MORVEL_ = settings.GetString("server.base_url_cipher");
    URL_SERVER_ACTION_ = settings.GetString("server.action_path_cipher");
    auto secret = cryptoServer_.decrypt(settings.GetString("server.salt_cipher"));
    if (!secret) qx::log::Error("[ HXServerAction ] the digest salt setting could not be deciphered");
    md5password_ = secret.value_or("") + OS_Support::GetGameVersion();
    random_.Seed(qx::Platform::Ins().ticks ? qx::Platform::Ins().ticks->Milliseconds() : 0);
}

void HXServerAction::OnDestroy() { scene().clearService(this); }

void HXServerAction::ShowBox(const std::string& title, const std::string& message, std::function<void()> onOk) {
    qx::Links<ServerLinks>(scene()).ShowPopupOK(title, message, std::move(onOk));
}

// ---- busy mark ------------------------------------------------------------------------------

void HXServerAction::Update() {
    // The mark has two phases. While a request runs, its time is counted, and past 30 seconds the
    // error box appears once, since EndServerConnection sets isServerConnectEnd_. From then on the
    // second block keeps isServerConnect_ up until fServerConnectionEndTime_Max_ is passed, and
    // IsConnection still answers busy during that time.
    const float dt = scene().clock().deltaTime();
    if (isServerConnect_) {
        fServerConnectionTime_ += dt;
        iServerConnectionSec_ = static_cast<int>(fServerConnectionTime_);
        if (fServerConnectionTime_ > 30.0f && !isServerConnectEnd_) {
            ShowBox(Get("TITLE_ERROR"), Get("MESSAGE_SERVER_PROCESS_ERROR"));
            EndServerConnection();
        }
    }
    if (isServerConnect_ && isServerConnectEnd_) {
        fServerConnectionEndTime_ += dt;
        if (fServerConnectionEndTime_ > fServerConnectionEndTime_Max_) {
            isServerConnect_ = false;
            fServerConnectionEndTime_ = 0.0f;
        }
    }
}

bool HXServerAction::IsConnection() { return IsConnection(false, true); }

bool HXServerAction::isConnection(const std::string& CALLER_NAME) {
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] isConnection : " + CALLER_NAME);
    return IsConnection(false, true);
}

// Returns true when the caller must not send: nobody is logged in, or the mark is already held.
// False is more than an answer, as it also takes the mark, blocks touch for a second and, if
// asked, shows the progress bar. LOGIN lets a request through before isLogined_ is set.
bool HXServerAction::IsConnection(bool LOGIN, bool PROGRESSBAR) {
    auto& host = qx::Links<ServerLinks>(scene());
    if (!isLogined_ && !LOGIN) {
        if (OS_Support::LOG_SERVER) OS_Support::LogWarning("[ HXServerAction ] IsConnection : not logged in");
        return true;
    }
    if (!isServerConnect_) {
        host.SetTouchBlock(1.0f);
        fServerConnectionTime_ = 0.0f;
        iServerConnectionSec_ = 0;
        isServerConnect_ = true;
        // The mark now lasts until the request ends (or the 30-second limit), not just 0.3 s.
        isServerConnectEnd_ = false;
        fServerConnectionEndTime_ = 0.0f;
        if (PROGRESSBAR) host.ShowProgressBar_Server();
        return false;
    }
    host.ShowToast(Get("SERVER_DOING_BEFORE_ACTION_WAIT_PLEASE"), 1.0f);
    return true;
}

void HXServerAction::EndServerConnection() { EndServerConnection(false, 0); }
void HXServerAction::EndServerConnection(int CALLER) { EndServerConnection(false, CALLER); }

// Without EXACTLY_FINISH the mark runs out through Update's closing phase; with it the mark is
// free at once and a new request may start in the same frame. CALLER only reaches the log.
void HXServerAction::EndServerConnection(bool EXACTLY_FINISH, int CALLER) {
    isServerConnectEnd_ = true;
    if (EXACTLY_FINISH) isServerConnect_ = false;
    qx::Links<ServerLinks>(scene()).DismissProgressBar_Server();
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] EndServerConnection : " + std::to_string(CALLER));
}

// Sets the registered mark and leaves the busy mark alone; releasing that takes
// EndServerConnection.
void HXServerAction::EndServerConnectionSuccess() { qx::Links<ServerLinks>(scene()).SetServerRegistered(); }

// Returns true for a failed start check, with or without a box. The count is compared before it is
// raised, so counts 0, 1 and 2 still show a box and 3 does not.
bool HXServerAction::IsCheckServerValidationFailed(bool IS_SHOW_POP_UP) {
    if (STATE_TRY_TO_ACCESS_SERVER_ && IS_START_CHECKER_SUCCESS_) return false;
    if (IS_SHOW_POP_UP && iServerVailidationFailedPopUpCnt_ <= 2) {
        ShowBox(Get("SERVER"), Get("SERVER_CHECK_VALIDATION_FAILED"));
        ++iServerVailidationFailedPopUpCnt_;
    }
    return true;
}

// ---- envelope, digest, framing --------------------------------------------------------------

HXServerAction::Json HXServerAction::MakeSendingJsonClass(const std::string& ACTION) {
    const int sum = random_.Range(0, 9);
    const std::string version = OS_Support::GetGameVersion();
    const auto& id = OS_Support::identity();
    Json data = Json::object();
    data["cv"] = version;
    if (!LK_.empty()) data["lk"] = LK_;
    data["uidGPGS"] = id.UID_GPGS;
    data["uid"] = id.UID;
    data["uidGPGSnew"] = std::to_string(EncryptedPlayerPrefs::GetInt("UID_GPGS_NEW", 0));
    // After a client update the next request asks for the whole remote settings again.
    if (EncryptedPlayerPrefs::GetString("BEFORE_GAME_VERSION_FOR_SETTING_VERION", "1.1.1") != version)
        EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", 0);
    // Read after the reset above, so the first envelope after a version change carries 0. The
    // version is stored right after, which keeps the next envelope from resetting again.
    data["gsv"] = std::to_string(EncryptedPlayerPrefs::GetInt("GAME_SETTING_VERSION", 0));
    EncryptedPlayerPrefs::SetString("BEFORE_GAME_VERSION_FOR_SETTING_VERION", version);
    data["os"] = OsName();
    data["lt"] = TD::LanguageTypeName(TD::GetLanguageType());
    data["action"] = ACTION;
    data["sum"] = std::to_string(sum);
    return data;
}

std::string HXServerAction::Md5Sum(const std::string& text) { return qx::Md5Hex(text); }

std::string HXServerAction::GenerateChkString(const Json& data) const { return ServerWire::Digest(data, md5password_); }

std::string HXServerAction::GenerateEncryptData(const Json& data) {
    const std::string b64 = crypto_.encrypt(qx::net::DumpCompact(data));
    return ServerWire::Frame(b64, [this](int n) { return random_.Range(0, n); });
}

HXHttpPost HXServerAction::MakeHttpPost(Json& data) {
    // The digest must not cover itself. A chk left from an earlier use is removed, and since an
    // assignment evaluates its right side first, the digest is taken before the new chk key is
    // made.
    if (data.is_object()) data.erase("chk");
    data["chk"] = GenerateChkString(data);
    HXHttpPost post;
    post.setURL(GetURL_SERVER() + GetURL_SERVER_ACTION());
    post.addField("d", GenerateEncryptData(data));
    return post;
}

// A post without fields, digest or encryption; the action is the script's name under the base
// address.
HXHttpPost HXServerAction::MakeHttpPostFree(const std::string& action) {
    HXHttpPost post;
    post.setURL(GetURL_SERVER() + "/" + action);
    return post;
}

std::string HXServerAction::GetURL_SERVER() const { return cryptoGameServer_.decrypt(url_SERVER_MORVEL_).value_or(""); }

std::string HXServerAction::GetURL_SERVER_ACTION() const {
    return cryptoGameServer_.decrypt(URL_SERVER_ACTION_).value_or("");
}

// Awake reads the setting once, so a client that already exists needs its copy replaced as well.
// The cipher uses the game_server key and IV because GetURL_SERVER deciphers with that pair.
void HXServerAction::SetServerBaseUrl(const std::string& baseUrl) {
    const std::string cipher = CS_Crypto::EncryptString(baseUrl, CS_Crypto::SettingKey("game_server"),
                                                        CS_Crypto::SettingIV("game_server"));
    qx::Settings::Current().Set("server.base_url_cipher", cipher);
    if (qx::Scene* s = qx::Scene::Current())
        if (auto* client = s->service<HXServerAction>()) client->url_SERVER_MORVEL_ = cipher;
}

// ---- classification ---------------------------------------------------------------------------

int HXServerAction::RefineData(const std::string& text, bool isLog) {
    // Both fields describe the latest answer alone, so they are cleared before any return. A
    // caller must read them before the next text is refined.
    lastRefineFault_ = false;
    imsiJson_.reset();
    const bool log = isLog && OS_Support::LOG_SERVER;

    if (text == "SERVER_CONNECT_FAIL") {
        ShowBox(Get("SERVER"), Get("MESSAGE_SERVER_CONNECT_FAIL_NETWORK_NOT_GOOD"));
        return RESULT_HANDLED;
    }
    if (Contains(text, "SERVER_ERROR") || Contains(text, ServerWire::kFailureMarker)) {
        if (log) OS_Support::LogError("[ HXServerAction ] server failure : " + text.substr(0, 200));
        // Holds nothing of this client: the box may be answered after it is gone.
        auto cafe = [] { Goto_CAFE_Page(); };
        // The first hit wins, so special phrases stand before general ones: "Connect failed : Too
        // many connections" would otherwise be caught by the bare "Connect failed". A status 500
        // arrives as "SERVER_ERROR500 Internal Server Error (...)" and has its own test further
        // down, while a 404 has none and goes on to the script name or the unknown-error box.
        if (Contains(text, "Cannot resolve destination host")) ShowBox(Get("SERVER"), Get("MESSAGE_INTERNET_CONNECTION_ERROR"));
        else if (Contains(text, "Connect failed : Too many connections")) ShowBox(Get("SERVER"), Get("MESSAGE_SERVER_TOO_MANY_CONNECTION"));
        else if (Contains(text, "Can't connect to MySQL server")) ShowBox(Get("SERVER"), Get("MESSAGE_SERVER_DB_CONNECTION_FAIL"), cafe);
        else if (Contains(text, "Connect failed")) ShowBox(Get("SERVER"), Get("MESSAGE_SERVER_CONNECTION_FAIL"));
        else if (Contains(text, "Could not resolve host")) ShowBox(Get("SERVER"), Get("MESSAGE_INTERNET_CONNECTION_ERROR"));
        else if (Contains(text, "504 Gateway Time-out")) ShowBox(Get("SERVER"), Get("MESSAGE_NETWORK_501_GATEWAY_TIMEOUT"), cafe);
        else if (Contains(text, "couldn't connect to host")) ShowBox(Get("SERVER"), Get("MESSAGE_HOST_ERROR"), cafe);
        else if (Contains(text, "SERVER_ERROR500")) ShowBox(Get("SERVER"), Get("MESSAGE_INTERNAL_SERVER_ERROR"));
        else if (auto script = Contains(text, "SERVER_ERROR") ? ServerWire::ScriptName(text) : std::nullopt)
            ShowBox(Get("SERVER"), Get("MESSAGE_INTERNAL_SERVER_ERROR_WITH_LOG") + *script);
        else ShowBox(Get("SERVER"), Get("MESSAGE_NETWORK_UNKNOWN_ERROR") + text);
        return RESULT_HANDLED;
    }

    auto plain = crypto_.decrypt(ServerWire::AnswerCipherText(text));
    // A text that gets this far ends the busy mark whatever the decryption gave. The two returns
    // above leave the mark to its holder or to Update's 30-second limit.
    EndServerConnection(2);
    if (!plain) {
        ShowBox(Get("SERVER"), Get("MESSAGE_NETWORK_UNKNOWN_ERROR") + "CRY ERROR");
        return RESULT_HANDLED;
    }
    auto parsed = qx::net::ParseJson(*plain);
    const Json* answer = parsed ? ServerWire::LastElement(*parsed) : nullptr;
    if (!answer || !answer->is_object()) {
        // Not a container with an answer object: nothing can be classified.
        lastRefineFault_ = true;
        ShowBox(Get("SERVER"), Get("MESSAGE_NETWORK_UNKNOWN_ERROR") + "DATA ERROR");
        return RESULT_HANDLED;
    }
    // The fixed words are checked before RESULT is read as success or refusal. Their returns leave
    // imsiJson_ empty, so getJsonData then has nothing to give.
    const std::string result = ServerWire::ReadText(*answer, "RESULT");
    if (result == "GM_SERVER_MAINTAINANCE") {
        const long long scd = ServerWire::ReadLong(*answer, "scd");
        ShowBox(Get("SERVER"), Get("SERVER_MAINTAINANCE") + "\n" + Get("SERVER_MAINTAINANCE_PLAYABLE") + "\n" +
                                   Get("SERVER_MAINTAINANCE_REST_OF_TIME") + " \u25CF " +
                                   ServerWire::MaintenanceRemaining(scd));
        return RESULT_HANDLED;
    }
    if (result == "NEW_VERSION_GAME") {
        ShowBox(Get("UPDATE_NEEDED"), Get("UPDATE_GOTO_MARKET"), DownloadPageAction());
        return RESULT_HANDLED;
    }
    // No box appears here; the caller gets RESULT_HANDLED, and the log gets a line if it is on.
    if (result == "SE") {
        if (log) OS_Support::LogError("[ HXServerAction ] the server reported a fault");
        return RESULT_HANDLED;
    }
    imsiJson_ = std::move(parsed);
    return ServerWire::ReadBoolText(*answer, "RESULT") ? RESULT_SUCCESS : RESULT_REFUSED;
}

std::optional<HXServerAction::Json> HXServerAction::getJsonData() {
    auto out = std::move(imsiJson_);
    // A moved-from optional still counts as holding a value, so it is reset by hand; a second call
    // then returns nothing.
    imsiJson_.reset();
    return out;
}

// The reference points into data or at a shared empty object, so there is an object to read even
// after a failed request. It must not be used once this Reply changes or goes away.
const HXServerAction::Json& HXServerAction::Reply::answer() const {
    static const Json empty = Json::object();
    const Json* a = ServerWire::LastElement(data);
    return a && a->is_object() ? *a : empty;
}

// The envelope is taken by value and lives in the coroutine, while reply is written through a
// reference after the wait, so the caller must keep it alive until the routine has ended.
qx::Routine HXServerAction::SendRequest(Json envelope, Reply& reply) {
    if (!HasServerAddress()) {
        // Offline: there is no one to ask, which is no fault to tell the player about. The
        // caller goes on as after a failed request (the start check with its notice, the
        // features that need the server with their own refusals when used).
        if (OS_Support::LOG_SERVER)
            OS_Support::LogWarning("[ HXServerAction ] offline (no server address): " +
                                   ServerWire::ReadText(envelope, "action") + " not sent");
        imsiJson_.reset();
        lastRefineFault_ = false;
        reply = Reply{};
        co_return;
    }
    HXHttpPost post = MakeHttpPost(envelope);
    co_await post.connectToServer_IE();
    const std::string text = post.getResult();
    reply.result = RefineData(text);
    reply.fault = lastRefineFault();
    auto data = getJsonData();
    reply.data = data ? std::move(*data) : Json();
}

// ---- refusal box and links ----------------------------------------------------------------------

void HXServerAction::showErrorLog(const Json& node) {
    const auto texts = CS_ServerAction_ErrorMessage::Instance()->getErrorText(node);
    if (texts[0].empty() || texts[1].empty()) return;
    ShowBox(texts[0], texts[1]);
}

void HXServerAction::Goto_Market_Page() {
    if (qx::Platform::Ins().kind == qx::PlatformKind::IPhone) OS_Support::URL_APP_STORE();
    else OS_Support::OPEN_GOOGLEPLAY_ANDROID();
}

void HXServerAction::GotoDownloadPage(qx::Scene& scene) {
    Goto_Market_Page();
    qx::Links<ServerLinks>(scene).Quit();
}

std::function<void()> HXServerAction::DownloadPageAction() {
    // Captures the scene and not this client, since the box may be answered after the client is
    // gone; the scene itself must still exist then.
    qx::Scene* s = &scene();
    return [s] { GotoDownloadPage(*s); };
}

void HXServerAction::Goto_CAFE_Page() { qx::Platform::Ins().urls->Open(OS_Support::URL_CAFE()); }

void HXServerAction::GoTo_SendMail() {
    const std::string address = qx::Settings::Current().GetString("url.support_mail");
    qx::Platform::Ins().urls->Open("mailto:" + address + "?subject=" + EscapeURL("I have an opinion") +
                                   "&body=" + EscapeURL("Please fill in the content here.\n\n\n\n"));
}

std::string HXServerAction::EscapeURL(const std::string& url) {
    std::string escaped;
    static const char* hex = "0123456789ABCDEF";
    // Unsigned char keeps bytes above 127 positive, which isalnum and the hex lookup both need.
    // The two halves of a byte pick the digits: a line break, 10, gives "%0A".
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') escaped.push_back(static_cast<char>(c));
        else if (c == ' ') escaped.push_back('+');
        else {
            escaped.push_back('%');
            escaped.push_back(hex[c >> 4]);
            escaped.push_back(hex[c & 15]);
        }
    }
    // A real '+' is already "%2B" by now, so each '+' left stands for a space: "a b+c" became
    // "a+b%2Bc" and now becomes "a%20b%2Bc".
    std::string out;
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else out.push_back(c);
    }
    return out;
}

// ---- server clock -------------------------------------------------------------------------------

int& HXServerAction::TIME_SERVER_STATUS() { return ServerClock::Status(); }

long long& HXServerAction::TIME_SERVER_DATETIME() { return ServerClock::DateTime(); }

double HXServerAction::GetInternetServerTimeSec() { return static_cast<double>(serverState().serverDateTime()); }

// Whole division drops the rest of the day: 172799 seconds is day 1 and 172800 is day 2.
long long HXServerAction::GetIUnternetServerDays() { return serverState().serverDateTime() / 86400; }

void HXServerAction::server_time_check_doing() { StartRoutine(server_time_check(nullptr)); }

void HXServerAction::server_time_check_doing(PurchaseMethod purchaseMethod) {
    // After a failed check a purchase is turned away without starting a new one. A call without
    // purchaseMethod still checks, and its success lets purchases through again.
    if (purchaseMethod && TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        qx::Links<ServerLinks>(scene()).ShowToast(Get("NETWORK_ERROR_RETRY"), 3.0f);
        return;
    }
    StartRoutine(server_time_check(std::move(purchaseMethod)));
}

qx::Routine HXServerAction::server_time_check(PurchaseMethod purchaseMethod) {
    auto& host = qx::Links<ServerLinks>(scene());
    if (!HasServerAddress()) {
        // Offline, on the device's own clock: there is no server time to have. The clock stays
        // unchecked rather than disconnected, so spending and claims go on; what needed the
        // server's time itself is told it cannot be had.
        if (purchaseMethod) host.ShowToast(Get("NETWORK_ERROR_RETRY"), 3.0f);
        co_return;
    }
    TIME_SERVER_STATUS() = -1;
    std::optional<long long> when;
    HXHttpPost post = MakeHttpPostFree("server_time_check.php");
    co_await post.connectToServer_IE();
    const std::string text = post.getResult();
    // Failure texts are kept from the date parser. A text that passes but holds no readable date
    // leaves when empty too, so both end as disconnected.
    if (!Contains(text, "SERVER_ERROR") && !Contains(text, ServerWire::kFailureMarker) && text != "SERVER_CONNECT_FAIL")
        when = ServerWire::ParseDateTime(text);
    if (when) {
        // Status, time and offset are set before purchaseMethod runs, so it works on the new
        // clock; after a failed check it is not called.
        TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        TIME_SERVER_DATETIME() = *when;
        host.SetDiffServerClientTimeSec(GetInternetServerTimeSec());
        if (purchaseMethod) purchaseMethod();
    } else {
        TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
        TIME_SERVER_DATETIME() = ServerWire::kZeroDateSeconds;
    }
    // Runs after success and failure alike, so the left column can follow either clock state.
    host.InitLeftButton();
}

namespace {
// Base code reaches this client through a function slot. Ins() runs when the slot is called, not
// while this namespace-scope object is built at program start.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    l.AttachServerAction = [](OS_Support& os) { os.setServerAction(HXServerAction::Ins()); };
});
// The profile's ended-run counter asks for the forced save of caller 1; its load checks the
// server's time once the identity is known (offline the clock stays unchecked).
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    l.CloudSaveForced = [] { HXServerAction::Ins()->quellix_cloud_save_doing(true, 1); };
    // The profile's load asks for the server's time first: every server-timed reward waits on it.
    l.ServerTimeCheck = [] {
        if (HXServerAction* s = HXServerAction::Ins()) s->server_time_check_doing();
    };
});
}  // namespace
