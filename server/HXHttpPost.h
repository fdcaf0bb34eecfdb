// One URL-encoded form post to the game server, and the result text the classification reads:
// "SERVER_ERROR" followed by a failure text, the body, or "SERVER_CONNECT_FAIL".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/routine.h"

class HXHttpPost {
public:
    HXHttpPost() = default;

    void setURL(std::string URL) { url_ = std::move(URL); }
    void addField(std::string KEY, std::string VALUE) { form_.emplace_back(std::move(KEY), std::move(VALUE)); }

    // Starts the post on the scene's HTTP client; the caller awaits the returned wait.
    qx::WaitAwaiter connectToServer_IE();
    bool isDone() const { return server_ && server_->done(); }

    // The result text. Failures are written so that the classification's fixed texts find them:
    //   HTTP status  -> "<code> <reason> (<url>)" (a 500 reads "SERVER_ERROR500 ...", a 504
    //                   "504 Gateway Time-out")
    //   name lookup  -> "Could not resolve host: <host>"
    //   refused or unreachable -> "couldn't connect to host <host>"
    //   dropped mid-answer or another transport fault -> "Connect failed: the connection was lost"
    //   time-out, size limit, refused address -> a text with the address
    std::string getResult();

    static std::string FailureText(const qx::net::HttpResponse& response);
    static const char* ReasonPhrase(long status);

    // The address and the fields it posts.
    const std::string& url() const { return url_; }
    const std::vector<std::pair<std::string, std::string>>& form() const { return form_; }

private:
    std::string url_;
    std::vector<std::pair<std::string, std::string>> form_;
    std::shared_ptr<qx::net::HttpRequest> server_;
};
