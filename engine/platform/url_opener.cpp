#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace qx {
namespace {

constexpr size_t kMaxUrlLength = 8192;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Only printable text goes in the log, whatever the link held.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    return out;
}

}  // namespace

UrlCheck CheckUrl(std::string_view url) {
    if (url.empty()) return UrlCheck::Empty;
    if (url.size() > kMaxUrlLength) return UrlCheck::TooLong;
    if (url.front() == '-') return UrlCheck::LeadingDash;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return UrlCheck::ControlCharacter;
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        if (StartsWithNoCase(url, scheme)) {
            std::string_view rest = url.substr(scheme.size());
            // The host runs up to the first '/', '?' or '#'.
            size_t end = rest.find_first_of("/?#");
            return rest.substr(0, end).empty() ? UrlCheck::NoTarget : UrlCheck::Ok;
        }
    }
    if (StartsWithNoCase(url, "mailto:")) return url.size() > 7 ? UrlCheck::Ok : UrlCheck::NoTarget;
    return UrlCheck::BadScheme;
}

const char* UrlCheckText(UrlCheck check) {
    switch (check) {
        case UrlCheck::Ok: return "ok";
        case UrlCheck::Empty: return "empty link";
        case UrlCheck::TooLong: return "link too long";
        case UrlCheck::LeadingDash: return "link starts with '-'";
        case UrlCheck::ControlCharacter: return "link holds spaces or control characters";
        case UrlCheck::BadScheme: return "only http, https and mailto links are opened";
        case UrlCheck::NoTarget: return "link has no host or address";
    }
    return "refused";
}

bool UrlOpener::Open(std::string_view url) {
    UrlCheck check = CheckUrl(url);
    if (check != UrlCheck::Ok) {
        log::Warning(std::string("url: refused \"") + Printable(url) + "\": " + UrlCheckText(check));
        return false;
    }
    return Launch(std::string(url));
}

XdgUrlOpener::~XdgUrlOpener() { ReapFinished(); }

bool XdgUrlOpener::Launch(const std::string& url) {
    ReapFinished();
    // argv is built from our own strings; posix_spawnp does not modify them.
    char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::Error("url: cannot launch " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void XdgUrlOpener::ReapFinished() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t r = waitpid(children_[i], &status, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        if (r == children_[i] && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log::Warning(program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void XdgUrlOpener::WaitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log::Warning(program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
    }
    children_.clear();
}

}  // namespace qx
