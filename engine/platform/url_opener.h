// Opening web pages and the support mail for the player. Only http, https and mailto links
// leave the game; anything else is refused and logged. The desktop opener hands the link to
// xdg-open as a single argument, without a shell in between.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace qx {

enum class UrlCheck {
    Ok,
    Empty,
    TooLong,
    LeadingDash,      // would read as an option to the opener
    ControlCharacter, // includes spaces: a link is sent encoded
    BadScheme,
    NoTarget,         // "https://" with no host, "mailto:" with no address
};

UrlCheck CheckUrl(std::string_view url);
const char* UrlCheckText(UrlCheck check);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Checks the link and launches it; false (and a log line) when refused or not launched.
    bool Open(std::string_view url);

protected:
    // Called only with links that passed CheckUrl.
    virtual bool Launch(const std::string& url) = 0;
};

class XdgUrlOpener final : public UrlOpener {
public:
    // The program is looked up on PATH; tests point it at a script of their own.
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~XdgUrlOpener() override;

    // Collects launched openers that have finished, without blocking.
    void ReapFinished();
    // Waits for every launched opener (shutdown and tests).
    void WaitAll();
    size_t running() const { return children_.size(); }

protected:
    bool Launch(const std::string& url) override;

private:
    std::string program_;
    std::vector<pid_t> children_;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

protected:
    bool Launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace qx
