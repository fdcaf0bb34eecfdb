#include "tools/devserver/dev_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until fd can be read (or written); false on a time-out or a fault.
bool WaitFor(int fd, short events, std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

std::string AddressText(const sockaddr_storage& addr, int* port) {
    char host[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
        *port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
        *port = ntohs(a->sin6_port);
    }
    return host;
}

// A gathered request as the library reads it: its bytes come from what the gathering thread
// collected, never from the socket, so a worker never waits on the client for them. Answers
// go to the socket, all of an answer within the write pause from its first byte.
class GatheredStream final : public httplib::Stream {
public:
    GatheredStream(int fd, std::string_view request, bool continueSent, std::chrono::milliseconds writePause)
        : fd_(fd), request_(request), swallowContinue_(continueSent), writePause_(writePause) {}

    void HeadersRead() {}
    void CloseAfterAnswer() { closeAfter_ = true; }
    bool closeAfter() const { return closeAfter_; }
    size_t consumed() const { return pos_; }

    bool is_readable() const override { return pos_ < request_.size(); }
    bool is_writable() const override {
        if (writeDeadline_ == Clock::time_point{}) writeDeadline_ = Clock::now() + writePause_;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(writeDeadline_ - Clock::now());
        return WaitFor(fd_, POLLOUT, std::max(std::chrono::milliseconds(0), left));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ >= request_.size()) return -1;
        const size_t n = std::min(size, request_.size() - pos_);
        std::memcpy(ptr, request_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        // The gathering thread has already told the client to send its body.
        if (swallowContinue_) {
            swallowContinue_ = false;
            if (std::string_view(ptr, size).rfind("HTTP/1.1 100 ", 0) == 0) return static_cast<ssize_t>(size);
        }
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip = AddressText(addr, &port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip = AddressText(addr, &port);
    }
    socket_t socket() const override { return fd_; }

private:
    int fd_;
    std::string_view request_;
    size_t pos_ = 0;
    bool swallowContinue_;
    bool closeAfter_ = false;
    std::chrono::milliseconds writePause_;
    mutable Clock::time_point writeDeadline_{};
};

// The pre-routing handler runs on the connection's worker, between the headers and the body.
thread_local GatheredStream* tCurrent = nullptr;

bool CarriesBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

// Longer headers than this are no request of the game's; the library refuses them.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
// A chunk-size line longer than this is no chunk-size line.
constexpr size_t kMaxChunkLine = 1024;

void CloseSocket(int fd) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

// The listening loop hands each accepted socket over through this queue; handing over takes
// no time, so it runs on the listening thread, and the queue's end stops the pipeline.
class HandOverQueue final : public httplib::TaskQueue {
public:
    explicit HandOverQueue(std::function<void()> atEnd) : atEnd_(std::move(atEnd)) {}
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { atEnd_(); }

private:
    std::function<void()> atEnd_;
};

}  // namespace

// One connection while its request is gathered, and as it goes to a worker.
struct HttpFront::Connection {
    int fd = -1;
    std::string buf;  // what arrived and was not yet served
    int requestsLeft = 1;
    enum class Phase { Idle, Headers, Body } phase = Phase::Headers;
    Clock::time_point started{}, bodyStarted{}, lastByte{};
    size_t scanned = 0;    // how far the end of the headers was looked for
    size_t headerEnd = 0;  // where the body starts, once the headers are in
    bool chunked = false;
    size_t contentLength = 0;
    bool expectContinue = false, continueSent = false;
    size_t chunkAt = 0;  // the next chunk-size line (or trailer line)
    bool inTrailer = false;
    size_t requestEnd = 0;  // the request's last byte + 1, once handed over
    bool complete = false;  // false: handed over as far as it came

    ~Connection() {
        if (fd >= 0) CloseSocket(fd);
    }
    // Ready for the next request on a kept-alive connection.
    void Reset() {
        buf.erase(0, requestEnd);
        phase = Phase::Idle;
        scanned = headerEnd = contentLength = chunkAt = requestEnd = 0;
        chunked = expectContinue = continueSent = inTrailer = complete = false;
    }
    Clock::time_point Deadline(const HttpLimits& l) const {
        switch (phase) {
            case Phase::Idle: return started + l.keepAliveIdle;
            case Phase::Headers: return started + l.headerDeadline;
            case Phase::Body: return std::min(bodyStarted + l.bodyDeadline, lastByte + l.bodyPause);
        }
        return started;
    }
    void HandOverAsItIs() {
        requestEnd = buf.size();
        complete = false;
    }

    // Moves the framing on over what has arrived: true once the request is to go to a worker,
    // whole (complete) or as far as it can be taken (too long, malformed: the library then
    // refuses it). The rules are the library's own, so it reads exactly these bytes.
    bool Advance(size_t maxBody) {
        if (phase != Phase::Body) {
            const size_t at = buf.find("\r\n\r\n", scanned > 3 ? scanned - 3 : 0);
            if (at == std::string::npos) {
                scanned = buf.size();
                if (buf.size() > kMaxHeaderBytes) {
                    HandOverAsItIs();
                    return true;
                }
                return false;
            }
            headerEnd = at + 4;
            const std::string_view head(buf.data(), at);
            const size_t lineEnd = head.find("\r\n");
            const std::string_view requestLine = head.substr(0, lineEnd);
            const std::string_view method = requestLine.substr(0, requestLine.find(' '));
            bool haveLength = false, haveEncoding = false, haveExpect = false;
            for (size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2; pos < head.size();) {
                size_t end = head.find("\r\n", pos);
                if (end == std::string_view::npos) end = head.size();
                const std::string_view line = head.substr(pos, end - pos);
                pos = end + 2;
                const size_t colon = line.find(':');
                if (colon == std::string_view::npos) continue;
                const std::string_view name = line.substr(0, colon), value = Trim(line.substr(colon + 1));
                if (!haveLength && SameText(name, "Content-Length")) {
                    haveLength = true;
                    contentLength = std::strtoull(std::string(value).c_str(), nullptr, 10);
                } else if (!haveEncoding && SameText(name, "Transfer-Encoding")) {
                    haveEncoding = true;
                    chunked = SameText(value, "chunked");
                } else if (!haveExpect && SameText(name, "Expect")) {
                    haveExpect = true;
                    expectContinue = value == "100-continue";
                }
            }
            // No body: a method without one, or one that gave neither a length nor chunks
            // (answered 411 at once); a length past the bound is answered 413 unread.
            if (!CarriesBody(method) || (!chunked && (!haveLength || contentLength == 0 || contentLength > maxBody))) {
                requestEnd = headerEnd;
                complete = !(haveLength && contentLength > maxBody);
                return true;
            }
            phase = Phase::Body;
            chunkAt = headerEnd;
        }
        if (!chunked) {
            if (buf.size() - headerEnd < contentLength) return false;
            requestEnd = headerEnd + contentLength;
            complete = true;
            return true;
        }
        for (;;) {
            const size_t eol = buf.find("\r\n", chunkAt);
            if (eol == std::string::npos) {
                if (buf.size() - chunkAt > kMaxChunkLine) {
                    HandOverAsItIs();
                    return true;
                }
                return false;
            }
            if (inTrailer) {
                // The blank line after the last chunk ends the request.
                if (eol != chunkAt) {
                    HandOverAsItIs();
                    return true;
                }
                requestEnd = eol + 2;
                complete = true;
                return true;
            }
            const std::string sizeText = buf.substr(chunkAt, eol - chunkAt);
            char* end = nullptr;
            const unsigned long long size = std::strtoull(sizeText.c_str(), &end, 16);
            if (end == sizeText.c_str() || size > maxBody) {
                HandOverAsItIs();
                return true;
            }
            if (size == 0) {
                inTrailer = true;
                chunkAt = eol + 2;
                continue;
            }
            const size_t next = eol + 2 + static_cast<size_t>(size) + 2;
            if (next - headerEnd > maxBody + kMaxChunkLine) {
                HandOverAsItIs();
                return true;
            }
            if (buf.size() < next) return false;
            chunkAt = next;
        }
    }
};

// The thread that waits on every connection that is not with a worker.
class HttpFront::Gatherer {
public:
    explicit Gatherer(HttpFront& front) : front_(front) {
        if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
        thread_ = std::thread([this] { Loop(); });
    }
    ~Gatherer() {
        Stop();
        for (int fd : wake_)
            if (fd >= 0) ::close(fd);
    }

    void Add(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;  // the connection closes with it
            inbox_.push_back(std::move(c));
        }
        Wake();
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
        }
        Wake();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Wake() {
        const char c = 'w';
        if (wake_[1] >= 0 && ::write(wake_[1], &c, 1) < 0) {
            // A full pipe is already a wake-up.
        }
    }

    enum class Step { Wait, HandOver, Close };

    // One read's worth of what is waiting on the socket.
    Step Read(Connection& c, Clock::time_point now) {
        char buf[16384];
        ssize_t n;
        do n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        while (n < 0 && errno == EINTR);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Step::Wait : Step::Close;
        if (n == 0) {
            // The client stopped sending: what came is all there will be.
            if (c.buf.empty()) return Step::Close;
            if (!c.Advance(front_.payload_max_length_)) c.HandOverAsItIs();
            return Step::HandOver;
        }
        if (c.phase == Connection::Phase::Idle) {
            c.phase = Connection::Phase::Headers;
            c.started = now;
        }
        c.buf.append(buf, static_cast<size_t>(n));
        c.lastByte = now;
        return Frame(c, now);
    }

    Step Frame(Connection& c, Clock::time_point now) {
        const bool inHeaders = c.phase != Connection::Phase::Body;
        if (c.Advance(front_.payload_max_length_)) return Step::HandOver;
        if (inHeaders && c.phase == Connection::Phase::Body) {
            c.bodyStarted = now;
            // The client waits for this before it sends the body.
            if (c.expectContinue) {
                static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
                c.continueSent = ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT) ==
                                 static_cast<ssize_t>(sizeof kContinue - 1);
            }
        }
        return Step::Wait;
    }

    void Loop() {
        std::vector<std::unique_ptr<Connection>> conns;
        std::vector<pollfd> fds;
        const HttpLimits& limits = front_.limits_;
        for (;;) {
            std::vector<std::unique_ptr<Connection>> handOver;
            {
                std::lock_guard lock(mutex_);
                if (stopped_) break;
                const auto now = Clock::now();
                for (auto& c : inbox_) {
                    c->started = now;
                    c->lastByte = now;
                    // A kept-alive connection may already hold the next request.
                    if (c->phase == Connection::Phase::Idle && !c->buf.empty()) c->phase = Connection::Phase::Headers;
                    if (!c->buf.empty() && Frame(*c, now) == Step::HandOver) handOver.push_back(std::move(c));
                    else conns.push_back(std::move(c));
                }
                inbox_.clear();
            }
            for (auto& c : handOver) front_.Dispatch(std::move(c));
            handOver.clear();

            auto now = Clock::now();
            Clock::time_point next = now + std::chrono::seconds(1);
            for (const auto& c : conns) next = std::min(next, c->Deadline(limits));
            fds.assign(1, pollfd{wake_[0], POLLIN, 0});
            for (const auto& c : conns) fds.push_back(pollfd{c->fd, POLLIN, 0});
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
            const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, wait) + 1));
            if (ready < 0 && errno != EINTR) break;
            if (fds[0].revents & POLLIN) {
                char drain[64];
                while (::read(wake_[0], drain, sizeof drain) > 0) {
                }
            }
            now = Clock::now();
            for (size_t i = 0; i < conns.size(); ++i) {
                Connection& c = *conns[i];
                Step step = Step::Wait;
                if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) step = Read(c, now);
                if (step == Step::Wait && now >= c.Deadline(limits)) {
                    // Idle past its time, or nothing came: closed. Otherwise the library
                    // answers what came (400) when the headers or the body ran out of time.
                    if (c.phase == Connection::Phase::Idle || c.buf.empty()) {
                        step = Step::Close;
                    } else {
                        c.HandOverAsItIs();
                        step = Step::HandOver;
                    }
                }
                if (step == Step::HandOver) front_.Dispatch(std::move(conns[i]));
                else if (step == Step::Close) conns[i].reset();
            }
            conns.erase(std::remove(conns.begin(), conns.end(), nullptr), conns.end());
        }
        std::lock_guard lock(mutex_);
        inbox_.clear();
    }

    HttpFront& front_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> inbox_;
    bool stopped_ = false;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

HttpFront::HttpFront(const HttpLimits& limits) : limits_(limits) {
    workers_ = std::make_unique<httplib::ThreadPool>(std::max<size_t>(1, limits_.workers));
    gatherer_ = std::make_unique<Gatherer>(*this);
    new_task_queue = [this] { return new HandOverQueue([this] { StopPipeline(); }); };
    set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, with which a second server binds a port
    // already in use and the two share its connections; a taken port must be refused.
    set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // What the answers' Keep-Alive header announces.
    set_keep_alive_max_count(static_cast<size_t>(std::max(1, limits_.keepAliveRequests)));
    set_keep_alive_timeout(std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.keepAliveIdle).count()));
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (tCurrent) tCurrent->HeadersRead();
        // The library would read such a body until the client closes or the time-out ends.
        const bool chunked = strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
        if (CarriesBody(req.method) && !req.has_header("Content-Length") && !chunked) {
            res.status = 411;
            res.set_header("Connection", "close");
            res.set_content("Length Required", "text/plain");
            if (tCurrent) tCurrent->CloseAfterAnswer();
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    });
}

int HttpFront::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // Listening again on a listening socket only changes its backlog.
    ::listen(svr_sock_, 256);
    return bound;
}

HttpFront::~HttpFront() { StopPipeline(); }

void HttpFront::StopPipeline() {
    std::lock_guard lock(stopMutex_);
    if (stopped_) return;
    stopped_ = true;
    // No more requests are handed over; those with a worker are answered, and their
    // connections closed rather than kept.
    gatherer_->Stop();
    workers_->shutdown();
}

bool HttpFront::process_and_close_socket(socket_t sock) {
    const int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->fd = sock;
    c->requestsLeft = std::max(1, limits_.keepAliveRequests);
    gatherer_->Add(std::move(c));
    return true;
}

void HttpFront::Dispatch(std::unique_ptr<Connection> c) {
    // The pool's jobs are copied about; the connection rides in a shared holder.
    auto holder = std::make_shared<std::unique_ptr<Connection>>(std::move(c));
    workers_->enqueue([this, holder] { Serve(std::move(*holder)); });
}

void HttpFront::Serve(std::unique_ptr<Connection> c) {
    GatheredStream stream(c->fd, std::string_view(c->buf.data(), c->requestEnd), c->continueSent, limits_.writePause);
    tCurrent = &stream;
    const bool last = c->requestsLeft <= 1 || !running();
    bool closed = false;
    const bool ok = process_request(stream, last, closed, nullptr);
    tCurrent = nullptr;
    // Kept alive only when the library read exactly the request that was gathered, whole.
    if (!ok || closed || last || stream.closeAfter() || !c->complete || stream.consumed() != c->requestEnd) return;
    --c->requestsLeft;
    c->Reset();
    gatherer_->Add(std::move(c));
}

}  // namespace devserver
