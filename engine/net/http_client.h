// HTTP form posts for the game-server client: libcurl's multi interface, polled once per frame
// on the main thread, so game logic never waits on a socket and never sees another thread.
// TLS peers and host names are always verified; plain http is refused for any host that is
// not loopback unless the caller allows it. Bodies and times are bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {
class Settings;
}

namespace qx::net {

// How a request ended.
enum class HttpOutcome {
    Pending,        // still under way
    Ok,             // a response with a status below 400 (its body may be empty)
    HttpStatus,     // the server answered with a status of 400 or above
    ResolveFailed,  // the host name could not be resolved
    ConnectFailed,  // refused, unreachable or reset before any answer
    TimedOut,       // the request time-out ran out
    TooLarge,       // the body passed the size limit
    Refused,        // not sent: the address broke the transport policy
    Failed,         // any other transport fault (dropped mid-answer, TLS failure, ...)
};
const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpOptions {
    long timeoutMs = 15000;
    long connectTimeoutMs = 10000;
    std::size_t maxBodyBytes = 4u << 20;
    // Plain http to a host that is not loopback; off unless a setting says otherwise.
    bool allowPlainHttpRemote = false;

    // The bounds a setting may give them: every request has a time limit and a size limit.
    static constexpr long kMinTimeoutMs = 50, kMaxTimeoutMs = 600'000;
    static constexpr std::size_t kMinBodyBytes = 1024, kMaxBodyBytes = 64u << 20;
    // From server.request_timeout_ms, server.connect_timeout_ms, server.max_answer_bytes and
    // server.allow_plain_http; a value out of its bounds (0, -1, "nan", "inf", 1e308) is
    // refused with a log line, and the default above is used.
    static HttpOptions FromSettings(const Settings& settings);
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    long status = 0;        // HTTP status when one was received
    std::string body;       // what arrived (also for a status of 400 or above)
    std::string host;       // host part of the address, for error texts
    std::string url;        // the address asked for
    std::string detail;     // libcurl's or the policy's own words, for the log
};

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

// Checks an address against the transport policy: http or https only, a host present, and
// plain http only for loopback (or when allowed). On refusal `why` says what was wrong.
bool CheckRequestUrl(std::string_view url, bool allowPlainHttpRemote, std::string* host, std::string* why);

// Form-encodes one value: every byte but unreserved letters, digits and "-._~" is written as
// %XX, so Base64's "+", "/" and "=" survive the trip.
std::string FormEscape(std::string_view value);

class HttpClient;

// One request. The client fills it in while polling; the owner reads it once done.
class HttpRequest {
public:
    bool done() const { return response_.outcome != HttpOutcome::Pending; }
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    HttpResponse response_;
    std::string postBody_;
    std::size_t maxBody_ = 0;
    void* easy_ = nullptr;
    char errorBuffer_[256] = {};
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a POST of application/x-www-form-urlencoded fields (no fields: an empty body).
    // Never blocks; a refused address comes back already done.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url,
                                          const std::vector<std::pair<std::string, std::string>>& fields,
                                          const HttpOptions& options = {});

    // Moves every transfer on without blocking and completes the finished ones.
    void Poll();
    std::size_t inFlight() const { return running_.size(); }

    // Gives up every request still under way (they end as Failed).
    void CancelAll();

private:
    void finish(HttpRequest& request, int curlCode);
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> running_;
};

}  // namespace qx::net
