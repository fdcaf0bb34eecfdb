// The time and size bounds of the stand-in's HTTP front (tools/devserver/dev_http.h).
#pragma once

#include <chrono>
#include <cstddef>

namespace devserver {

struct HttpLimits {
    // From the start of a request (its connection accepted, or its first byte after an idle
    // kept-alive wait) to the end of its headers.
    std::chrono::milliseconds headerDeadline{1000};
    // The longest wait for the next bytes of a body.
    std::chrono::milliseconds bodyPause{5000};
    // From the end of the headers to the end of the body, however the bytes come.
    std::chrono::milliseconds bodyDeadline{30000};
    // From the first byte of an answer to its last.
    std::chrono::milliseconds writePause{5000};
    // How long a kept-alive connection may idle between requests, and how many it may carry.
    std::chrono::milliseconds keepAliveIdle{5000};
    int keepAliveRequests = 1000;
    // Worker threads: each runs one request that has all arrived; the waiting for the bytes,
    // and kept-alive connections between their requests, hold none.
    std::size_t workers = 64;
};

}  // namespace devserver
