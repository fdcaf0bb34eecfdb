// The stand-in's HTTP front: cpp-httplib's server with a connection loop of its own. The
// installed library reads a request with one read time-out for everything, so a client that
// stops halfway through its headers holds a worker for the whole of it; here the request line
// and headers have a deadline of their own, much shorter than the pause a body may take. Every
// accepted socket sends without delay (no Nagle wait on the answer behind its headers), and a
// body-bearing request that gives neither a length nor chunks is refused at once with 411
// rather than read until the client gives up.
#pragma once

#include <httplib.h>

#include "tools/devserver/http_limits.h"

namespace devserver {

class HttpFront : public httplib::Server {
public:
    explicit HttpFront(const HttpLimits& limits);
    const HttpLimits& limits() const { return limits_; }

    // Binds host:port (0: a free port) and gives the listening socket a backlog for a burst
    // of clients (the library's own is 5, past which a connect waits a second for its retry).
    // The port bound, or -1.
    int Bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;
    HttpLimits limits_;
};

}  // namespace devserver
