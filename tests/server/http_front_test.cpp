// The stand-in's HTTP front from a raw socket on loopback: requests that never finish their
// headers, bodies that give no length and bodies that trickle are refused promptly, and such
// clients do not keep the others waiting. The bounds are generous (the old read time-out was 5 s); they check that
// an answer comes, not how fast.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "server/ServerWire.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/wire_peer.h"

namespace {

using Clock = std::chrono::steady_clock;

class Raw {
public:
    explicit Raw(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tv{30, 0};  // a read never waits past this, whatever the server does
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~Raw() { ::close(fd_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool connected() const { return connected_; }
    bool Send(const std::string& text) {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Everything until the server closes the connection (or the 30 s guard).
    std::string ReadToClose() {
        std::string out;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return out;
            out.append(buf, static_cast<size_t>(n));
        }
    }
    // True while the server has neither answered nor closed.
    bool Waiting() {
        char c;
        const ssize_t n = ::recv(fd_, &c, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class HttpFrontTest : public ::testing::Test {
protected:
    void Start(const devserver::HttpLimits& limits = {}) {
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        config = devserver::Config::FromSettings(settings);
        ASSERT_TRUE(config.has_value());
        cipher = std::make_unique<qx::StringCipher>(config->defaultKey, config->defaultIv);
        server = std::make_unique<devserver::DevServer>(*config, "");
        ASSERT_TRUE(server->Start(0, limits));
    }

    // A start check as the form body the game would send.
    std::string StartCheckForm() {
        std::mt19937 rng(7);
        auto envelope = devserver::RequestEnvelope(*config, "quellix_start_checker", "raw-0001");
        return "d=" + qx::net::FormEscape(devserver::EncodeRequest(envelope, config->salt, *cipher, rng));
    }
    std::string Head(const std::string& extra) const {
        return "POST " + config->actionPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra;
    }
    bool IsStartCheckSuccess(const std::string& body) const {
        auto answer = devserver::DecodeAnswer(body, *cipher);
        return answer && ServerWire::ReadText(*answer, "RESULT") == "true" &&
               ServerWire::ReadText(*answer, "lk").size() == 32u;
    }

    std::optional<devserver::Config> config;
    std::unique_ptr<qx::StringCipher> cipher;
    std::unique_ptr<devserver::DevServer> server;
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_F(HttpFrontTest, UnfinishedHeadersAreRefusedPromptly) {
    Start();
    struct Case {
        const char* name;
        std::string sent;
        std::string answerStart;  // empty: the connection is closed without an answer
    };
    const std::vector<Case> cases = {
        {"headers without their blank line", Head("Content-Length: 10\r\n"), "HTTP/1.1 400"},
        {"half a request line", "POST " + config->actionPath.substr(0, 5), ""},
        {"nothing at all", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raw raw(server->port());
        ASSERT_TRUE(raw.connected());
        ASSERT_TRUE(c.sent.empty() || raw.Send(c.sent));
        const auto start = Clock::now();
        const std::string answer = raw.ReadToClose();
        EXPECT_LT(SecondsSince(start), 3.0);
        if (c.answerStart.empty()) EXPECT_EQ(answer, "");
        else EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << answer;
    }
}

TEST_F(HttpFrontTest, BodyWithoutLengthGetsLengthRequiredAtOnceWhileChunksAreRead) {
    Start();
    {
        Raw raw(server->port());
        ASSERT_TRUE(raw.Send(Head("Content-Type: application/x-www-form-urlencoded\r\n\r\n")));
        const auto start = Clock::now();
        const std::string answer = raw.ReadToClose();  // and the connection is closed after it
        EXPECT_LT(SecondsSince(start), 3.0);
        EXPECT_EQ(answer.rfind("HTTP/1.1 411", 0), 0u) << answer;
        EXPECT_EQ(server->Handled("quellix_start_checker"), 0);
    }
    {
        // The same body in chunks has a known end, and is served.
        const std::string form = StartCheckForm();
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", form.size());
        Raw raw(server->port());
        ASSERT_TRUE(raw.Send(Head("Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n"
                                  "Connection: close\r\n\r\n") +
                             size + form + "\r\n0\r\n\r\n"));
        const std::string answer = raw.ReadToClose();
        ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
        EXPECT_TRUE(IsStartCheckSuccess(answer.substr(answer.find("\r\n\r\n") + 4)));
    }
}

TEST_F(HttpFrontTest, SlowHeaderClientsDoNotKeepOthersWaiting) {
    // A long header deadline here, so that the slow clients are surely still pending when the
    // others are answered; what is checked is that no worker is kept from them meanwhile.
    devserver::HttpLimits limits;
    limits.headerDeadline = std::chrono::seconds(4);
    Start(limits);
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<Raw>(server->port()));
        ASSERT_TRUE(slow.back()->Send(Head("Content-Type: application/x-www-form-urlencoded\r\n")));
    }
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(10, 0);
    for (int i = 0; i < 3; ++i) {
        auto res = client.Post(config->actionPath.c_str(), StartCheckForm(), "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        ASSERT_EQ(res->status, 200);
        EXPECT_TRUE(IsStartCheckSuccess(res->body));
    }
    int stillWaiting = 0;
    for (auto& s : slow) stillWaiting += s->Waiting() ? 1 : 0;
    EXPECT_EQ(stillWaiting, 40);  // the others were served while every slow one still held on
}

// Clients that send their body a byte at a time hold no worker: the bodies are gathered
// away from the workers, and each has a deadline for the whole of it. Here 80 of them (more
// than there are workers) trickle while 50 normal clients are served before the first
// trickler's deadline; then every trickler is cut off at its deadline. The normal clients
// wait as long as it takes: on a loaded machine running the sanitizer build, 50 answers can
// take several seconds even with every worker free.
TEST_F(HttpFrontTest, TricklingBodiesDoNotHoldTheWorkersAndAreCutAtTheirDeadline) {
    devserver::HttpLimits limits;
    limits.bodyDeadline = std::chrono::milliseconds(12000);
    limits.bodyPause = std::chrono::milliseconds(5000);
    ASSERT_GT(80u, limits.workers);
    Start(limits);
    const std::string form = StartCheckForm();
    std::vector<std::unique_ptr<Raw>> tricklers;
    for (int i = 0; i < 80; ++i) {
        tricklers.push_back(std::make_unique<Raw>(server->port()));
        ASSERT_TRUE(tricklers.back()->connected());
        ASSERT_TRUE(tricklers.back()->Send(
            Head("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) +
                 "\r\n\r\n") + form.substr(0, 1)));
    }
    const auto start = Clock::now();
    std::atomic<bool> trickling{true};
    // A byte from each every 400 ms: well within the pause, never the whole body.
    std::thread feeder([&] {
        for (size_t sent = 1; trickling && sent < form.size(); ++sent) {
            for (auto& t : tricklers) t->Send(form.substr(sent, 1));
            for (int i = 0; i < 8 && trickling; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    std::vector<std::thread> players;
    std::atomic<int> served{0};
    for (int i = 0; i < 50; ++i)
        players.emplace_back([&] {
            httplib::Client client("127.0.0.1", server->port());
            client.set_read_timeout(30, 0);
            auto res = client.Post(config->actionPath.c_str(), form, "application/x-www-form-urlencoded");
            if (res && res->status == 200 && IsStartCheckSuccess(res->body)) ++served;
        });
    for (auto& p : players) p.join();
    const double servedAfter = SecondsSince(start);
    int stillWaiting = 0;
    for (auto& t : tricklers) stillWaiting += t->Waiting() ? 1 : 0;
    EXPECT_EQ(served.load(), 50);
    EXPECT_LT(servedAfter, 11.0);  // before any trickler's deadline: none of them held a worker
    EXPECT_EQ(stillWaiting, 80);   // every trickler was still sending while the others were served

    // Past the whole-body deadline every trickler has had its answer, though it kept sending.
    int refused = 0;
    for (auto& t : tricklers) {
        const std::string answer = t->ReadToClose();
        refused += answer.rfind("HTTP/1.1 400", 0) == 0 ? 1 : 0;
    }
    const double cutAfter = SecondsSince(start);
    trickling = false;
    feeder.join();
    EXPECT_EQ(refused, 80);
    EXPECT_GE(cutAfter, 11.9);
    EXPECT_LT(cutAfter, 20.0);
    EXPECT_EQ(server->Handled("quellix_start_checker"), 50);
}

}  // namespace
