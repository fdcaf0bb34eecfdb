/*
 * Sends form posts through libcurl functions bound at run time and turns each result into an
 * HttpOutcome. PostForm checks the address, encodes the fields and hands a configured easy handle
 * to the shared multi handle; Poll then moves the transfers, and SinkWrite gathers the answers.
 * Transfers in the running list end in finish, reached from Poll or CancelAll, which fills the
 * response and frees the handle and its sink. A request that cannot start comes back already done
 * and does not enter that list. Nothing here locks, so PostForm, Poll and CancelAll on one client
 * belong on one thread.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/shared_library.h"

namespace qx::net {
namespace {

// libcurl's functions, from its library opened the first time an address is checked (the
// build names the library file it found, QX_CURL_LIBRARY); an offline run never opens it.
struct CurlApi {
    // Taking each type from libcurl's own header lets the compiler check calls made through the
    // pointers. easy_setopt stays variadic, so numeric options must be passed as long (0L, 1L): a
    // plain int is not converted.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

// Function-local statics make this run once: the first call binds and initialises, and later calls
// return the same result. A failure is therefore kept for the life of the process, and its text is
// handed to each caller that passes `why`.
const CurlApi* LoadCurl(std::string* why) {
    static SharedLibrary library(QX_CURL_LIBRARY, "libcurl4");
    static CurlApi api;
    static std::string error;
    static const bool ok = [] {
        CurlApi& a = api;
        SharedLibrary& l = library;
        std::string* e = &error;
        // The && chain stops at the first function that fails to bind, so global_init is called
        // only when the whole table is filled.
        const bool bound =
            l.Bind(a.global_init, "curl_global_init", e) && l.Bind(a.url, "curl_url", e) &&
            l.Bind(a.url_set, "curl_url_set", e) && l.Bind(a.url_get, "curl_url_get", e) &&
            l.Bind(a.url_cleanup, "curl_url_cleanup", e) && l.Bind(a.free, "curl_free", e) &&
            l.Bind(a.multi_init, "curl_multi_init", e) && l.Bind(a.multi_cleanup, "curl_multi_cleanup", e) &&
            l.Bind(a.multi_add_handle, "curl_multi_add_handle", e) &&
            l.Bind(a.multi_remove_handle, "curl_multi_remove_handle", e) &&
            l.Bind(a.multi_perform, "curl_multi_perform", e) && l.Bind(a.multi_info_read, "curl_multi_info_read", e) &&
            l.Bind(a.easy_init, "curl_easy_init", e) && l.Bind(a.easy_cleanup, "curl_easy_cleanup", e) &&
            l.Bind(a.easy_setopt, "curl_easy_setopt", e) && l.Bind(a.easy_getinfo, "curl_easy_getinfo", e) &&
            l.Bind(a.easy_strerror, "curl_easy_strerror", e);
        if (bound && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "the network library could not be set up";
            return false;
        }
        return bound;
    }();
    if (!ok && why) *why = error;
    return ok ? &api : nullptr;
}

// Only where the library is known to be loaded: a transfer or a parsed address exists.
const CurlApi& Curl() { return *LoadCurl(nullptr); }

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Collects the body up to the request's limit; one byte more ends the transfer.
struct BodySink {
    // Points at the body inside the request's response, so the request must outlive the transfer;
    // the client's running list holds a reference for that.
    std::string* body;
    std::size_t limit;
    // Tells finish that a write error came from the size limit and not from some other fault.
    bool overflow = false;
};

}  // namespace

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Pending: return "pending";
        case HttpOutcome::Ok: return "ok";
        case HttpOutcome::HttpStatus: return "http status";
        case HttpOutcome::ResolveFailed: return "resolve failed";
        case HttpOutcome::ConnectFailed: return "connect failed";
        case HttpOutcome::TimedOut: return "timed out";
        case HttpOutcome::TooLarge: return "too large";
        case HttpOutcome::Refused: return "refused";
        case HttpOutcome::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new outcome is left out above.
    return "?";
}

bool IsLoopbackHost(std::string_view hostIn) {
    std::string host = Lower(hostIn);
    // libcurl hands back an IPv6 host in its brackets, so "[::1]" becomes "::1" before the
    // comparison.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1") return true;
    // 127.a.b.c, each part a decimal number up to 255.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t i = 0;
    // The bound is <= so that a trailing dot yields one more, empty part and is refused: in
    // "127.0.0.1." the index reaches 10, the length. Without that dot, the last part sets i to
    // length + 1 and the loop ends.
    while (i <= host.size()) {
        std::size_t j = host.find('.', i);
        if (j == std::string::npos) j = host.size();
        std::string_view part(host.data() + i, j - i);
        // At most three digits also keeps std::stoi below from overflowing and throwing.
        if (part.empty() || part.size() > 3) return false;
        if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        if (std::stoi(std::string(part)) > 255) return false;
        ++parts;
        i = j + 1;
    }
    // Short forms are not loopback here: "127.1" has two parts and gives false.
    return parts == 4;
}

bool CheckRequestUrl(std::string_view url, bool allowPlainHttpRemote, std::string* hostOut, std::string* why) {
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    // What is no http or https address at all (an offline run's empty server) is refused
    // without the network library.
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return fail("not a valid address");
    const std::string given = Lower(url.substr(0, colon));
    if (given != "http" && given != "https") return fail("only http and https addresses are used");
    std::string noLibrary;
    const CurlApi* curl = LoadCurl(&noLibrary);
    if (!curl) return fail(noLibrary);
    CURLU* u = curl->url();
    if (!u) return fail("out of memory");
    std::string text(url);
    // From here libcurl's parser decides what the scheme and host are; the text test above is just
    // an early way out.
    bool ok = curl->url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    std::string scheme, host;
    if (ok) {
        char* part = nullptr;
        if (curl->url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) scheme = Lower(part);
        // The string belongs to libcurl and must go back through its own free; a null pointer is
        // accepted, so a failed get needs no separate branch.
        curl->free(part);
        part = nullptr;
        if (curl->url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) host = part;
        curl->free(part);
    }
    curl->url_cleanup(u);
    if (!ok) return fail("not a valid address");
    // Written before the policy tests, so a refusal for plain http can still name its host.
    // Earlier refusals leave hostOut untouched.
    if (hostOut) *hostOut = host;
    if (host.empty()) return fail("no host in the address");
    if (scheme == "https") return true;
    if (scheme != "http") return fail("only http and https addresses are used");
    if (!allowPlainHttpRemote && !IsLoopbackHost(host)) return fail("plain http is used only for a loopback host");
    return true;
}

// Example: '+' is 0x2B, so the high half gives '2', the low half 'B', and the output is "%2B". A
// space becomes "%20", not '+'. Bytes are read as unsigned so that both table indexes stay within
// 0 to 15.
std::string FormEscape(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

namespace {
// libcurl may call this many times for one body. A body exactly at the limit passes: with a limit
// of 1024 and 1000 bytes held, 24 more are taken, while 25 are refused whole and set the overflow
// mark. Returning anything but the offered count makes libcurl stop.
size_t SinkWrite(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}
}  // namespace

// The transfers' handle is made with the first request that passes the address check, so a
// client that never sends opens no library.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Must come first: finish detaches each easy handle from the multi handle, which has to still
    // exist then.
    CancelAll();
    if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpOptions HttpOptions::FromSettings(const Settings& s) {
    HttpOptions o;
    // The member's initial value is passed as the fallback, so the defaults live in one place, the
    // struct.
    o.timeoutMs = static_cast<long>(s.GetNumberInRange("server.request_timeout_ms", kMinTimeoutMs, kMaxTimeoutMs,
                                                       static_cast<double>(o.timeoutMs)));
    o.connectTimeoutMs = static_cast<long>(s.GetNumberInRange("server.connect_timeout_ms", kMinTimeoutMs, kMaxTimeoutMs,
                                                              static_cast<double>(o.connectTimeoutMs)));
    o.maxBodyBytes = static_cast<std::size_t>(s.GetNumberInRange("server.max_answer_bytes", kMinBodyBytes,
                                                                 kMaxBodyBytes, static_cast<double>(o.maxBodyBytes)));
    o.allowPlainHttpRemote = s.GetBool("server.allow_plain_http", false);
    return o;
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                                  const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    HttpResponse& r = request->response_;
    r.url = url;
    std::string why;
    if (!CheckRequestUrl(url, options.allowPlainHttpRemote, &r.host, &why)) {
        r.outcome = HttpOutcome::Refused;
        r.detail = why;
        return request;
    }
    for (const auto& [k, v] : fields) {
        // A first field adds at least "=", so the emptiness test is enough to place separators:
        // {a, 1} and {b, "x y"} give "a=1&b=x%20y".
        if (!request->postBody_.empty()) request->postBody_.push_back('&');
        request->postBody_ += FormEscape(k) + "=" + FormEscape(v);
    }
    request->maxBody_ = options.maxBodyBytes;
    // The address passed its check, so the library is loaded.
    const CurlApi& curl = Curl();
    // One multi handle serves all of this client's requests. If creation fails it stays null, and
    // the next PostForm tries again.
    if (!multi_) {
        multi_ = curl.multi_init();
        if (!multi_) log::Error("[net] the HTTP client could not be created");
    }
    CURL* easy = multi_ ? curl.easy_init() : nullptr;
    if (!easy) {
        r.outcome = HttpOutcome::Failed;
        r.detail = "the transfer could not be created";
        return request;
    }
    // Freed by finish once the transfer is in the running list, or below if adding it fails.
    auto* sink = new BodySink{&r.body, options.maxBodyBytes};
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The address check covers just the address given, so a redirect is not followed to another
    // one. A 302 therefore ends as Ok with status 302, and the caller has to look at the status.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl require that the certificate names the host; the option above
    // checks its chain of trust.
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A request is headers and body in two writes; with Nagle's wait the second would sit
    // behind the peer's delayed acknowledgement. libcurl turns it off by default; say so.
    curl.easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    // Covers the whole transfer, connecting included, so a connect limit above it has no effect.
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->postBody_.size()));
    // libcurl keeps this pointer and does not copy the text, so postBody_ must not change or move
    // until finish has run.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request->postBody_.c_str());
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &SinkWrite);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, sink);
    // The same sink is stored on the handle as well, which is how finish gets it back.
    curl.easy_setopt(easy, CURLOPT_PRIVATE, sink);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    // No proxy from the environment: the game talks to its server directly.
    curl.easy_setopt(easy, CURLOPT_PROXY, "");
    request->easy_ = easy;
    if (curl.multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        delete sink;
        curl.easy_cleanup(easy);
        request->easy_ = nullptr;
        r.outcome = HttpOutcome::Failed;
        r.detail = "the transfer could not be started";
        return request;
    }
    // This reference keeps the request's buffers alive even if the caller drops its own. Data
    // starts to move at the next Poll.
    running_.push_back(request);
    return request;
}

// Ends one transfer and releases what it holds. Results are read first, because the handle's info
// is gone after cleanup; the sink goes last, since libcurl may use it until then. Callers take the
// request off the running list beforehand.
void HttpClient::finish(HttpRequest& request, int code) {
    const CurlApi& curl = Curl();
    CURL* easy = static_cast<CURL*>(request.easy_);
    HttpResponse& r = request.response_;
    BodySink* sink = nullptr;
    curl.easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&sink));
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    const auto cc = static_cast<CURLcode>(code);
    // The buffer holds the more exact message when libcurl wrote one; otherwise the general text
    // for the code is used.
    r.detail = request.errorBuffer_[0] ? request.errorBuffer_ : curl.easy_strerror(cc);
    if (cc == CURLE_OK) {
        r.outcome = status >= 400 ? HttpOutcome::HttpStatus : HttpOutcome::Ok;
    } else if (sink && sink->overflow) {
        r.outcome = HttpOutcome::TooLarge;
        r.body.clear();
    } else if (cc == CURLE_COULDNT_RESOLVE_HOST || cc == CURLE_COULDNT_RESOLVE_PROXY) {
        r.outcome = HttpOutcome::ResolveFailed;
    } else if (cc == CURLE_COULDNT_CONNECT) {
        r.outcome = HttpOutcome::ConnectFailed;
    } else if (cc == CURLE_OPERATION_TIMEDOUT) {
        r.outcome = HttpOutcome::TimedOut;
    } else {
        r.outcome = HttpOutcome::Failed;
    }
    curl.multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl.easy_cleanup(easy);
    delete sink;
    request.easy_ = nullptr;
}

void HttpClient::Poll() {
    if (!multi_ || running_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    const CurlApi& curl = Curl();
    int still = 0;
    curl.multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied out now because removing the handle, as finish does, invalidates the message.
        const int code = msg->data.result;
        auto it = std::find_if(running_.begin(), running_.end(),
                               [easy](const std::shared_ptr<HttpRequest>& r) { return r->easy_ == easy; });
        if (it == running_.end()) continue;
        // A copy, not a reference: erasing the entry could otherwise destroy the request before
        // finish fills it.
        auto request = *it;
        running_.erase(it);
        finish(*request, code);
    }
}

void HttpClient::CancelAll() {
    // Moving the list out leaves the client with nothing in flight while the requests are being
    // ended.
    auto running = std::move(running_);
    running_.clear();
    for (auto& request : running) {
        finish(*request, CURLE_ABORTED_BY_CALLBACK);
        // Overrides what finish chose, so a cancelled request reads as Failed and "cancelled" even
        // if its body had just overflowed.
        request->response_.outcome = HttpOutcome::Failed;
        request->response_.detail = "cancelled";
    }
}

}  // namespace qx::net
