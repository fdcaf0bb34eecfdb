// The stand-in's HTTP front: cpp-httplib's server with a connection loop of its own. A worker
// thread only ever runs a request that is all there: one gathering thread waits on every
// connection at once (poll) and collects each request's headers and body, against a deadline
// for the headers and one for the whole body (and a pause between its bytes), and hands the
// request to a worker once it is complete, or as far as it came when a deadline passes (the
// library then answers 400 or closes). So clients that send slowly, or stop halfway, keep no
// worker from the others however many they are. A kept-alive connection goes back to the
// gathering thread between its requests. Every accepted socket sends without delay, and a
// body-bearing request that gives neither a length nor chunks is refused at once with 411.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>

#include "tools/devserver/http_limits.h"

namespace devserver {

class HttpFront : public httplib::Server {
public:
    explicit HttpFront(const HttpLimits& limits);
    ~HttpFront() override;
    const HttpLimits& limits() const { return limits_; }

    // Binds host:port (0: a free port) and gives the listening socket a backlog for a burst
    // of clients (the library's own is 5, past which a connect waits a second for its retry).
    // The port bound, or -1.
    int Bind(const std::string& host, int port);

    struct Connection;
    class Gatherer;

private:
    // Runs on the listening thread: hands the socket to the gathering thread.
    bool process_and_close_socket(socket_t sock) override;
    // Gives a gathered request to a worker, which answers it, then hands the connection
    // back for its next request or closes it.
    void Dispatch(std::unique_ptr<Connection> c);
    void Serve(std::unique_ptr<Connection> c);
    // Stops the gathering and the workers (from the listening loop's end).
    void StopPipeline();
    bool running() const { return svr_sock_ != INVALID_SOCKET; }

    HttpLimits limits_;
    std::unique_ptr<Gatherer> gatherer_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    std::mutex stopMutex_;
    bool stopped_ = false;
};

}  // namespace devserver
