#include "app/replay_file.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qx::app {

namespace {
constexpr const char* kHeader = "quellix-replay 1";
}

bool ReplayRecord::Write(const std::string& path) const {
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << kHeader << "\n" << "seed " << seed << "\nchapter " << chapter << "\nautoplay " << (autoplay ? 1 : 0)
      << "\nframes " << frames << "\n";
    char buf[160];
    for (const auto& [frame, e] : events) {
        // Positions as exact float bits: a replay must put a touch where it was.
        uint32_t x = 0, y = 0;
        static_assert(sizeof(float) == sizeof(uint32_t));
        std::memcpy(&x, &e.uiPosition.x, 4);
        std::memcpy(&y, &e.uiPosition.y, 4);
        std::snprintf(buf, sizeof buf, "e %" PRId64 " %d %d %d %08x %08x %d %d\n", frame, static_cast<int>(e.kind),
                      e.fingerId, static_cast<int>(e.phase), x, y, static_cast<int>(e.key), e.down ? 1 : 0);
        f << buf;
    }
    for (const auto& [frame, d] : digests) {
        std::snprintf(buf, sizeof buf, "d %ld %016" PRIx64 "\n", frame, d);
        f << buf;
    }
    return static_cast<bool>(f.flush());
}

bool ReplayRecord::Read(const std::string& path, std::string* why) {
    std::ifstream f(path);
    if (!f) {
        *why = "cannot be read";
        return false;
    }
    std::string line;
    if (!std::getline(f, line) || line != kHeader) {
        *why = "is not a run record";
        return false;
    }
    *this = ReplayRecord{};
    int lineNo = 1;
    while (std::getline(f, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        bool ok = true;
        if (tag == "seed") ok = static_cast<bool>(in >> seed);
        else if (tag == "chapter") ok = static_cast<bool>(in >> chapter);
        else if (tag == "autoplay") {
            int a = 0;
            ok = static_cast<bool>(in >> a);
            autoplay = a != 0;
        } else if (tag == "frames") ok = static_cast<bool>(in >> frames) && frames >= 0;
        else if (tag == "e") {
            int64_t frame = 0;
            int kind = 0, finger = 0, phase = 0, key = 0, down = 0;
            std::string xs, ys;
            ok = static_cast<bool>(in >> frame >> kind >> finger >> phase >> xs >> ys >> key >> down) && kind >= 0 &&
                 kind <= 3 && phase >= 0 && phase <= 4 && key >= 0 && key < static_cast<int>(Key::Count);
            if (ok) {
                InputEvent e;
                e.kind = static_cast<InputEvent::Kind>(kind);
                e.fingerId = finger;
                e.phase = static_cast<TouchPhase>(phase);
                uint32_t x = static_cast<uint32_t>(std::stoul(xs, nullptr, 16));
                uint32_t y = static_cast<uint32_t>(std::stoul(ys, nullptr, 16));
                std::memcpy(&e.uiPosition.x, &x, 4);
                std::memcpy(&e.uiPosition.y, &y, 4);
                e.key = static_cast<Key>(key);
                e.down = down != 0;
                events.emplace_back(frame, e);
            }
        } else if (tag == "d") {
            long frame = 0;
            std::string hex;
            ok = static_cast<bool>(in >> frame >> hex) && hex.size() == 16 &&
                 hex.find_first_not_of("0123456789abcdef") == std::string::npos;
            if (ok) digests.emplace_back(frame, std::stoull(hex, nullptr, 16));
        } else {
            ok = false;
        }
        if (!ok) {
            *why = "has a line it cannot read (line " + std::to_string(lineNo) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace qx::app
