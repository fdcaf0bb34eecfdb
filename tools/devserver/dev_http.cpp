#include "tools/devserver/dev_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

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

// One connection. Reads are buffered (the header reader takes a byte at a time) and wait
// against the header deadline until the headers are in, then against the body pause.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, const HttpLimits& limits) : fd_(fd), limits_(limits) {}

    void BeginRequest() {
        inHeaders_ = true;
        headerDeadline_ = Clock::now() + limits_.headerDeadline;
        closeAfter_ = false;
    }
    void HeadersRead() { inHeaders_ = false; }
    bool inHeaders() const { return inHeaders_; }
    void CloseAfterAnswer() { closeAfter_ = true; }
    bool closeAfter() const { return closeAfter_; }
    bool buffered() const { return begin_ < end_; }

    bool is_readable() const override { return buffered() || WaitFor(fd_, POLLIN, ReadWait()); }
    bool is_writable() const override { return WaitFor(fd_, POLLOUT, limits_.writePause); }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if (!WaitFor(fd_, POLLIN, ReadWait())) return -1;
            if (size >= sizeof buffer_) return Receive(ptr, size);
            const ssize_t n = Receive(buffer_, sizeof buffer_);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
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
    std::chrono::milliseconds ReadWait() const {
        if (!inHeaders_) return limits_.bodyPause;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(headerDeadline_ - Clock::now());
        return std::max(std::chrono::milliseconds(0), left);
    }
    ssize_t Receive(char* ptr, size_t size) {
        for (;;) {
            const ssize_t n = ::recv(fd_, ptr, size, 0);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    int fd_;
    const HttpLimits& limits_;
    bool inHeaders_ = true;
    bool closeAfter_ = false;
    Clock::time_point headerDeadline_{};
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
};

// The pre-routing handler runs on the connection's worker, between the headers and the body.
thread_local ConnectionStream* tCurrent = nullptr;

bool CarriesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

}  // namespace

HttpFront::HttpFront(const HttpLimits& limits) : limits_(limits) {
    const size_t workers = std::max<size_t>(1, limits_.workers);
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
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

bool HttpFront::process_and_close_socket(socket_t sock) {
    const int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    ConnectionStream stream(sock, limits_);
    tCurrent = &stream;
    auto running = [this] { return svr_sock_ != INVALID_SOCKET; };
    bool first = true;
    for (int left = std::max(1, limits_.keepAliveRequests); left > 0 && running(); --left) {
        if (!first && !stream.buffered()) {
            // Idle between requests, in short slices so that a stop is seen at once.
            const auto until = Clock::now() + limits_.keepAliveIdle;
            bool ready = false;
            while (!ready && running() && Clock::now() < until)
                ready = WaitFor(sock, POLLIN, std::chrono::milliseconds(50));
            if (!ready) break;
        }
        first = false;
        stream.BeginRequest();
        bool closed = false;
        const bool ok = process_request(stream, left == 1 || !running(), closed, nullptr);
        // A request that never reached routing (headers cut off or malformed) leaves the
        // stream at no known place: the connection ends with its answer.
        if (!ok || closed || stream.closeAfter() || stream.inHeaders()) break;
    }
    tCurrent = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace devserver
