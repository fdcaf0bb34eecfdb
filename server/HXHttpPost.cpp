/*
 * Posts the collected form fields to one address and boils the outcome down to a single string.
 * The caller awaits connectToServer_IE and then takes the string with getResult, which builds
 * failure strings through FailureText and ReasonPhrase. HXServerAction::RefineData searches those
 * strings for fixed phrases, so a change of wording here changes which box the player sees.
 */
#include "server/HXHttpPost.h"

#include "engine/net/http_service.h"
#include "engine/scene.h"
#include "engine/settings.h"

namespace {
qx::net::HttpOptions OptionsFromSettings() { return qx::net::HttpOptions::FromSettings(qx::Settings::Current()); }
}  // namespace

qx::WaitAwaiter HXHttpPost::connectToServer_IE() {
    auto& client = qx::net::HttpService::Of(qx::Scene::Get()).client();
    server_ = client.PostForm(url_, form_, OptionsFromSettings());
    // The wait holds its own reference to the request, so the lambda stays valid if this object
    // drops server_ or goes away first.
    auto request = server_;
    return qx::WaitUntil([request] { return request->done(); });
}

const char* HXHttpPost::ReasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        // The spelling matters: RefineData looks for "504 Gateway Time-out" to choose its gateway
        // box.
        case 504: return "Gateway Time-out";
        default: return "Error";
    }
}

std::string HXHttpPost::FailureText(const qx::net::HttpResponse& r) {
    using qx::net::HttpOutcome;
    switch (r.outcome) {
        case HttpOutcome::HttpStatus:
            return std::to_string(r.status) + " " + ReasonPhrase(r.status) + " (" + r.url + ")";
        case HttpOutcome::ResolveFailed: return "Could not resolve host: " + r.host;
        case HttpOutcome::ConnectFailed: return "couldn't connect to host " + r.host;
        case HttpOutcome::TimedOut: return "Request timed out: " + r.url;
        case HttpOutcome::TooLarge: return "Answer too large: " + r.url;
        case HttpOutcome::Refused:
            // No host at all (the game was started without a server): there is nothing to
            // reach, which the player is told as no connection.
            if (r.host.empty()) return "Could not resolve host: no server address (" + r.detail + ")";
            return "Address refused (" + r.detail + "): " + r.url;
        case HttpOutcome::Failed:
        case HttpOutcome::Pending:
        case HttpOutcome::Ok: break;
    }
    return "Connect failed: the connection was lost";
}

// Call it after the wait has ended. Taking a finished result releases the request, so a second
// call reads SERVER_CONNECT_FAIL; an Ok answer with an empty body reads the same.
std::string HXHttpPost::getResult() {
    if (!server_ || !server_->done()) return "SERVER_CONNECT_FAIL";
    const auto& r = server_->response();
    std::string result;
    if (r.outcome != qx::net::HttpOutcome::Ok) result = "SERVER_ERROR" + FailureText(r);
    else if (!r.body.empty()) result = r.body;
    else return "SERVER_CONNECT_FAIL";
    server_.reset();
    return result;
}
