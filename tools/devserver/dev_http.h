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

private:
    bool process_and_close_socket(socket_t sock) override;
    HttpLimits limits_;
};

}  // namespace devserver
