// The command line: the flags a run of the game takes, each checked as it is read.
#include <cctype>
#include <charconv>
#include <climits>
#include <string_view>

#include "app/app.h"
#include "tables/DB_Chapter.h"

namespace qx::app {

std::string Usage() {
    return "usage: quellix [--headless] [--frames N] [--seed S] [--screenshot FILE] [--data-dir DIR] [--server URL]\n"
           "               [--log TOPIC] [--autoplay] [--stage PATH] [--chapter K] [--record FILE] [--replay FILE]\n";
}

namespace {

// A whole number in decimal, nothing around it: no blanks, no '+', no digits past what the
// type holds (those would be cut or clamped without a word).
template <typename T>
bool ReadWhole(std::string_view text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && end != first;
}

constexpr size_t kMaxServerUrl = 2048;

// Why a game-server base address is refused, or empty when it is usable: an http or https
// address with a host, of a length a request line can carry, and nothing in it that would
// break or bend the request (blanks, control characters).
std::string ServerUrlProblem(std::string_view url) {
    if (url.size() > kMaxServerUrl) return "is longer than " + std::to_string(kMaxServerUrl) + " characters";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "holds a space or a control character";
    }
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWith("https://")) rest = url.substr(8);
    else if (startsWith("http://")) rest = url.substr(7);
    else return "must start with http:// or https://";
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return "has an unclosed [ in its host";
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "has text after its host";
        if (!after.empty()) port = after.substr(1);
        if (after.size() == 1) return "has an empty port";
    } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return "has an empty port";
    }
    if (host.empty()) return "has no host";
    unsigned portNumber = 0;
    if (!port.empty() && (!ReadWhole(port, portNumber) || portNumber == 0 || portNumber > 65535))
        return "has a port that is not a number from 1 to 65535";
    return "";
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                o.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // A file or folder flag: an empty one would quietly mean "none" (or the default folder).
        auto path = [&](const char* name, std::string& out) {
            const char* v = value(name);
            if (!v) return;
            if (*v == '\0') o.error = std::string(name) + " needs a non-empty path";
            else out = v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (const char* v = value("--frames")) {
                long n = 0;
                if (!ReadWhole(v, n) || n < 0)
                    o.error = "--frames needs a whole number from 0 to " + std::to_string(LONG_MAX);
                else o.frames = n;
            }
        } else if (a == "--seed") {
            // The random sources take a 32-bit signed seed; a wider number would be cut and
            // replay some other seed's game.
            if (const char* v = value("--seed")) {
                int32_t s = 0;
                if (!ReadWhole(v, s))
                    o.error = "--seed needs a whole number from " + std::to_string(INT32_MIN) + " to " +
                              std::to_string(INT32_MAX);
                else {
                    o.seed = s;
                    o.seedGiven = true;
                }
            }
        } else if (a == "--screenshot") {
            path("--screenshot", o.screenshot);
        } else if (a == "--data-dir") {
            path("--data-dir", o.dataDir);
        } else if (a == "--server") {
            if (const char* v = value("--server")) {
                std::string problem = ServerUrlProblem(v);
                if (!problem.empty()) o.error = "--server URL " + problem;
                else o.server = v;
            }
        } else if (a == "--stage") {
            path("--stage", o.stage);
        } else if (a == "--chapter") {
            if (const char* v = value("--chapter")) {
                int k = -1;
                if (!ReadWhole(v, k) || k < 0 || k >= DB_Chapter::CHAPTER_COUNT)
                    o.error = "--chapter needs a chapter index from 0 to " + std::to_string(DB_Chapter::CHAPTER_COUNT - 1);
                else o.chapter = k;
            }
        } else if (a == "--record") {
            path("--record", o.record);
        } else if (a == "--replay") {
            path("--replay", o.replay);
        } else if (a == "--log") {
            if (const char* v = value("--log")) o.logTopics.emplace_back(v);
        } else {
            o.error = "unknown flag: " + std::string(a);
        }
        if (!o.error.empty()) break;
    }
    if (o.error.empty() && !o.record.empty() && !o.replay.empty()) o.error = "--record and --replay cannot go together";
    // A record replays offline from the chapter's start: a server's answers and a named stage
    // are not in it.
    if (o.error.empty() && !o.record.empty() && !o.server.empty())
        o.error = "--record plays offline and cannot go with --server";
    if (o.error.empty() && !o.record.empty() && !o.stage.empty()) o.error = "--record cannot go with --stage";
    // A record starts from a fresh profile, which its replay makes again: a folder's own
    // profile would play another game than the one replayed (and take the recorded run).
    if (o.error.empty() && !o.record.empty() && !o.dataDir.empty())
        o.error = "--record plays on a fresh profile and cannot go with --data-dir";
    // A headless run always ends: after 600 frames, or with the bot on a chapter at the run's
    // end; a replay plays its recorded frames.
    if (o.headless && o.frames < 0 && !(o.autoplay && o.chapter >= 0) && o.replay.empty()) o.frames = 600;
    return o;
}

}  // namespace qx::app
