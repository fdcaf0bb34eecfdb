// The HTTP client against a small server on loopback: form values arrive intact, outcomes are
// told apart, limits hold, the transport policy refuses what it must, and several requests run
// at once while the caller polls.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <thread>

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/settings.h"
#include "engine/net/wire_json.h"

namespace {

using qx::net::HttpClient;
using qx::net::HttpOutcome;
using qx::net::HttpRequest;

// A real httplib server on a loopback port, serving from its own thread for as long as the object
// lives. The constructor returns only once the server is running, so a test may send at once. Each
// test declares it before its client, so on scope exit the client is destroyed first and the
// server is still there to end its side.
class LoopbackServer {
public:
    LoopbackServer() {
        // In seconds: an idle kept-alive connection holds its worker no longer than this, which
        // bounds the wait when the server shuts down.
        server.set_keep_alive_timeout(1);
        // The reply joins the decoded field and the raw body, so one answer shows both what the
        // server understood and how it was encoded on the wire.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("d") + "|" + req.body, "text/plain");
        });
        server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("busy", "text/plain");
        });
        // 65536 bytes, far over the 1000-byte limit that the limits test sets.
        server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // 800 ms outlasts the 200 ms time limit of the limits test, and keeps the request of the
        // cancel test in flight while it is cancelled.
        server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        // Binding on the constructing thread fixes the port before the listener starts, so url()
        // can be used without any hand-over between threads. The system picks a free port, so
        // parallel runs do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind return; without it the join would wait forever, and without
    // the join destroying a running std::thread would end the program.
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Drives the client from the calling thread until every request is done, giving up with false
// after five seconds so that a hung transfer fails the test instead of blocking it. The deadline
// is read after the done check, so a request that finishes in the last pass still counts.
bool PollUntilDone(HttpClient& client, const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        client.Poll();
        bool all = true;
        for (auto& r : requests) all = all && r->done();
        if (all) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(HttpClient, FormValueArrivesIntactAndOutcomesAreToldApart) {
    LoopbackServer server;
    HttpClient client;
    // Each special character would change the form if sent raw: '+' would decode to a space and
    // '&x=y' would start a second field. The last three bytes are one UTF-8 character.
    const std::string value = "ab+/=cd &x=y\xEC\x95\x88";
    auto echo = client.PostForm(server.url("/echo"), {{"d", value}});
    auto fail = client.PostForm(server.url("/fail"), {});
    auto missing = client.PostForm(server.url("/nothing-here"), {});
    EXPECT_FALSE(echo->done());  // nothing happens before a poll
    ASSERT_TRUE(PollUntilDone(client, {echo, fail, missing}));

    EXPECT_EQ(echo->response().outcome, HttpOutcome::Ok);
    // Left of the bar is the decoded value, right of it the wire form: '+' became %2B, '&' became
    // %26, and the space became %20, not '+'.
    EXPECT_EQ(echo->response().body, value + "|d=ab%2B%2F%3Dcd%20%26x%3Dy%EC%95%88");
    // An error status is still a complete answer, so its status and body stay readable, unlike a
    // transfer that failed on the way.
    EXPECT_EQ(fail->response().outcome, HttpOutcome::HttpStatus);
    EXPECT_EQ(fail->response().status, 503);
    EXPECT_EQ(fail->response().body, "busy");
    EXPECT_EQ(missing->response().status, 404);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, LimitsAndRefusedConnections) {
    LoopbackServer server;
    HttpClient client;
    qx::net::HttpOptions small;
    small.maxBodyBytes = 1000;
    small.timeoutMs = 200;
    auto big = client.PostForm(server.url("/big"), {}, small);
    auto slow = client.PostForm(server.url("/slow"), {}, small);
    // A port nobody listens on: bind one and let it go again.
    int freePort = 0;
    {
        // The zeroed address asks for port 0, so the kernel assigns a free one and getsockname
        // reads it back. The socket never listens and is closed before the request starts, so the
        // connection is refused.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        freePort = ntohs(addr.sin_port);
        ::close(fd);
    }
    auto refused = client.PostForm("http://127.0.0.1:" + std::to_string(freePort) + "/x", {});
    ASSERT_TRUE(PollUntilDone(client, {big, slow, refused}));
    EXPECT_EQ(big->response().outcome, HttpOutcome::TooLarge);
    // An oversized body is dropped whole, not cut at the 1000-byte limit.
    EXPECT_TRUE(big->response().body.empty());
    EXPECT_EQ(slow->response().outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(refused->response().outcome, HttpOutcome::ConnectFailed);
    EXPECT_EQ(refused->response().host, "127.0.0.1");
}

// The request bounds come from the settings, and every request keeps a time limit and a size
// limit whatever the settings say.
TEST(HttpClient, OptionsFromSettingsAreRangeChecked) {
    qx::log::Capture quiet;
    const qx::net::HttpOptions defaults;
    // JSON has no literal for NaN or infinity, so those come as strings; 1e308 is a valid number
    // that no integer limit can hold.
    for (const char* bad : {"0", "-1", "1e308", "\"nan\"", "\"inf\"", "\"-inf\"", "\"\""}) {
        SCOPED_TRACE(bad);
        qx::Settings s;
        const std::string v(bad);
        // The merge accepts these values; they are judged only when the options are read, and each
        // then falls back to its own default.
        ASSERT_TRUE(s.MergeJson("{\"server.request_timeout_ms\": " + v + ", \"server.connect_timeout_ms\": " + v +
                                    ", \"server.max_answer_bytes\": " + v + "}",
                                "test"));
        auto o = qx::net::HttpOptions::FromSettings(s);
        EXPECT_EQ(o.timeoutMs, defaults.timeoutMs);
        EXPECT_EQ(o.connectTimeoutMs, defaults.connectTimeoutMs);
        EXPECT_EQ(o.maxBodyBytes, defaults.maxBodyBytes);
    }
    qx::Settings s;
    // The three numbers differ from one another, so two settings read into each other's field
    // would show.
    ASSERT_TRUE(s.MergeJson(R"({"server.request_timeout_ms": 300, "server.connect_timeout_ms": 200,
                               "server.max_answer_bytes": 65536, "server.allow_plain_http": true})", "test"));
    auto o = qx::net::HttpOptions::FromSettings(s);
    EXPECT_EQ(o.timeoutMs, 300);
    EXPECT_EQ(o.connectTimeoutMs, 200);
    EXPECT_EQ(o.maxBodyBytes, 65536u);
    EXPECT_TRUE(o.allowPlainHttpRemote);
}

TEST(HttpClient, TransportPolicy) {
    HttpClient client;
    // Refused before anything is sent, so these need no network at all.
    for (const char* url : {"http://example.invalid/a", "ftp://127.0.0.1/a", "file:///etc/passwd", "not a url", "http:///x"}) {
        // No Poll follows: a refused request is already done when PostForm returns, and it never
        // counts as in flight.
        auto r = client.PostForm(url, {});
        ASSERT_TRUE(r->done()) << url;
        EXPECT_EQ(r->response().outcome, HttpOutcome::Refused) << url;
    }
    EXPECT_EQ(client.inFlight(), 0u);
    std::string why;
    // The flag permits plain HTTP to a remote host. The next three pass without it, because https
    // needs no permission and loopback may use plain HTTP.
    EXPECT_TRUE(qx::net::CheckRequestUrl("http://example.invalid/a", true, nullptr, &why));
    EXPECT_TRUE(qx::net::CheckRequestUrl("https://example.invalid/a", false, nullptr, &why));
    EXPECT_TRUE(qx::net::CheckRequestUrl("http://localhost:8080/a", false, nullptr, &why));
    EXPECT_TRUE(qx::net::CheckRequestUrl("http://[::1]:8080/a", false, nullptr, &why));

    struct Case {
        const char* host;
        bool loopback;
    };
    // All of 127.x.x.x counts, in any letter case for the name and with brackets for IPv6. 256 is
    // no octet, and a loopback address that merely begins a longer host name is an ordinary remote
    // name.
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.8.9.10", true}, Case{"LOCALHOST", true}, Case{"[::1]", true},
                          Case{"127.0.0.256", false}, Case{"127.0.0.1.evil.example", false}, Case{"128.0.0.1", false},
                          Case{"localhost.example", false}, Case{"", false}})
        EXPECT_EQ(qx::net::IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(HttpClient, CancelEndsRequestsInFlight) {
    LoopbackServer server;
    // Held by pointer so the client can be destroyed while the test still holds the request.
    auto client = std::make_unique<HttpClient>();
    auto slow = client->PostForm(server.url("/slow"), {});
    // One poll gets the transfer going, so the cancel meets a live request.
    client->Poll();
    client->CancelAll();
    ASSERT_TRUE(slow->done());
    EXPECT_EQ(slow->response().outcome, HttpOutcome::Failed);
    client.reset();  // no transfer left behind to touch the request
    EXPECT_EQ(slow->response().outcome, HttpOutcome::Failed);
}

TEST(WireJson, KeepsOrderStaysOnOneLineAndBoundsInput) {
    qx::net::Json j = qx::net::Json::object();
    // The keys go in unsorted, so a container that sorts them would fail. The newline must come
    // out escaped, and the invalid byte FF as the replacement character EF BF BD.
    j["z"] = "1";
    j["a"] = "line\nbreak";
    j["m"] = "\xff";
    EXPECT_EQ(qx::net::DumpCompact(j), "{\"z\":\"1\",\"a\":\"line\\nbreak\",\"m\":\"\xEF\xBF\xBD\"}");

    EXPECT_TRUE(qx::net::ParseJson("[{\"a\":1}]").has_value());
    EXPECT_FALSE(qx::net::ParseJson("[{\"a\":1}").has_value());
    EXPECT_FALSE(qx::net::ParseJson("").has_value());
    // The second argument limits the bytes and the third the nesting: 100 levels exceed 64, ten do
    // not, and the seven bytes of [1,2,3] exceed 4.
    EXPECT_FALSE(qx::net::ParseJson(std::string(100, '['), 1 << 20, 64).has_value());
    EXPECT_TRUE(qx::net::ParseJson(std::string(10, '[') + std::string(10, ']'), 1 << 20, 64).has_value());
    EXPECT_FALSE(qx::net::ParseJson("[1,2,3]", 4).has_value());
}

// The nesting limit falls exactly where the parser's own depth count puts it: each text, at
// each limit round its depth, is taken or refused as a parse that counts the depth itself
// (through the parser's callback) takes or refuses it, and a taken one reads the same.
TEST(WireJson, NestingLimitMatchesTheParsersOwnCount) {
    using qx::net::Json;
    // The flag is kept apart from the result because refusing a part in the callback discards only
    // that part, and the rest could still look like a valid value. Depth starts at 0: [[1]]
    // reports 0, 1 and 2, so it needs a limit of 2, while [[]] needs only 1.
    auto reference = [](const std::string& text, int maxDepth) -> std::optional<Json> {
        bool tooDeep = false;
        Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
            if (depth > maxDepth) tooDeep = true;
            return !tooDeep;
        };
        Json out = Json::parse(text, limit, false);
        if (tooDeep || out.is_discarded()) return std::nullopt;
        return out;
    };
    // Besides plain nesting there are brackets and an escaped quote inside strings, which must not
    // count as levels, and malformed texts, which must be refused at every limit.
    const std::vector<std::string> texts = {
        "1", "\"a\"", "[]", "{}", "[[]]", "[[1]]", "[[[]]]", "{\"a\":{}}", "{\"a\":{\"b\":1}}",
        "{\"a\":[{\"b\":[true,null,-1.5e3]}]}", "[\"[[[\", \"\\\"{{\", {\"k]\":\"}\"}]",
        "  [ [ ] , [ [ 2 ] ] ]  ", "{\"a\":1,\"b\":[[],[[]],{\"c\":{\"d\":[0]}}]}",
        "[[1]", "[1]]", "{\"a\" 1}", "[\"unterminated", "",
    };
    for (const std::string& t : texts) {
        // The deepest text reaches depth 5, so limits 0 to 6 cover both sides of the boundary for
        // each one.
        for (int limit = 0; limit <= 6; ++limit) {
            const auto got = qx::net::ParseJson(t, 1 << 20, limit);
            const auto want = reference(t, limit);
            ASSERT_EQ(got.has_value(), want.has_value()) << t << " at limit " << limit;
            if (got) {
                EXPECT_EQ(*got, *want) << t;
            }
        }
    }
}

}  // namespace
