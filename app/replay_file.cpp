/*
 * Writes a run's record as lines of text and reads it back under strict checks. The text is a
 * header, then the run's settings, its input events and its checkpoints, each line opening with a
 * tag word. Read fetches the file and leaves the judging to Parse, which splits each line into
 * words, converts them and tests every range before a value is stored as an event or checkpoint.
 * Write and Parse must agree on column order, number widths and the checkpoint sequence, so a
 * change to one needs the same change in the other.
 */
#include "app/replay_file.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/file_read.h"
#include "tables/DB_Chapter.h"

namespace qx::app {

namespace {

// Version 2 holds both digests at each checkpoint; version 1 held one over the whole scene.
constexpr const char* kHeader = "quellix-replay 2";
// Known only so that Parse can refuse such a file with a message of its own.
constexpr const char* kHeaderV1 = "quellix-replay 1";
// The last kind of input event a record carries (touches, keys, focus and pause changes, the
// mouse wheel's turns). A wheel turn keeps its notches in the finger column.
constexpr int kLastKind = static_cast<int>(InputEvent::Kind::Wheel);

// The words of a line, split at single spaces; an empty word (two spaces, a space at an end)
// makes the line malformed.
bool Words(std::string_view line, std::vector<std::string_view>& out) {
    // The words are views into the line's text, so they hold only while that text does.
    out.clear();
    size_t start = 0;
    for (;;) {
        size_t space = line.find(' ', start);
        std::string_view word = line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (word.empty()) return false;
        out.push_back(word);
        if (space == std::string_view::npos) return true;
        start = space + 1;
    }
}

// A whole decimal number within the type, nothing around it.
template <typename T>
bool Whole(std::string_view text, T& out) {
    // from_chars stops at the first character it cannot use, so "12x" converts to 12 with the end
    // short of the text; comparing the ends refuses it. Empty text fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Exactly `digits` lowercase hex digits, as the record writes them.
template <typename T>
bool Hex(std::string_view text, size_t digits, T& out) {
    // Checked before converting because from_chars would also take uppercase digits and shorter
    // numbers.
    if (text.size() != digits || text.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The frames line goes out before events and checkpoints, because Parse needs the run's length to
// check them. An existing file at the path is emptied first.
bool ReplayRecord::Write(const std::string& path) const {
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << kHeader << "\n" << "seed " << seed << "\nchapter " << chapter << "\nautoplay " << (autoplay ? 1 : 0)
      << "\nframes " << frames << "\n";
    // Room to spare: with every number at its widest, an event line stays under 100 characters.
    char buf[160];
    for (const auto& [frame, e] : events) {
        // Positions as exact float bits: a replay must put a touch where it was.
        uint32_t x = 0, y = 0;
        static_assert(sizeof(float) == sizeof(uint32_t));
        std::memcpy(&x, &e.uiPosition.x, 4);
        std::memcpy(&y, &e.uiPosition.y, 4);
        const int finger = e.kind == InputEvent::Kind::Wheel ? e.wheelSteps : e.fingerId;
        std::snprintf(buf, sizeof buf, "e %" PRId64 " %d %d %d %08x %08x %d %d\n", frame, static_cast<int>(e.kind),
                      finger, static_cast<int>(e.phase), x, y, static_cast<int>(e.key), e.down ? 1 : 0);
        f << buf;
    }
    for (const auto& [frame, d] : digests) {
        std::snprintf(buf, sizeof buf, "d %ld %016" PRIx64 " %016" PRIx64 "\n", frame, d.play, d.screens);
        f << buf;
    }
    // A failed write leaves the stream in a failed state, and buffered text may fail only when
    // flushed, so this one test covers all the lines above.
    return static_cast<bool>(f.flush());
}

// On false, why holds a phrase that reads on after the file's name, as in "the replay FILE does
// not exist". It is written without a null check, so the caller must pass a string.
bool ReplayRecord::Read(const std::string& path, std::string* why) {
    std::string text, problem;
    switch (ReadRegularFile(path, kMaxFileBytes, text, problem)) {
        case FileRead::Missing:
            *why = "does not exist";
            return false;
        case FileRead::Failed:
            *why = "cannot be read (" + problem + ")";
            return false;
        case FileRead::Ok:
            break;
    }
    return Parse(text, why);
}

bool ReplayRecord::Parse(const std::string& text, std::string* why) {
    *this = ReplayRecord{};
    std::string_view rest = text;
    int lineNo = 0;
    bool haveSeed = false, haveChapter = false, haveAutoplay = false, haveFrames = false;
    std::vector<std::string_view> w;
    // Clears whatever was parsed so far, so a refused record leaves no half-filled events or
    // settings behind. The message is built before the reset and may therefore quote a field such
    // as chapter.
    auto refuse = [&](const std::string& what) {
        *why = what + " (line " + std::to_string(lineNo) + ")";
        *this = ReplayRecord{};
        return false;
    };
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        // Without a final newline, nl is npos and substr takes all that remains, so the last line
        // is still read.
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) {
                *why = line == kHeaderV1 ? "is a record of an earlier version of the game, which this one cannot check"
                                         : "is not a run record";
                return false;
            }
            continue;
        }
        // Blank lines are skipped but counted, which keeps the line number in a message true to
        // the file.
        if (line.empty()) continue;
        if (!Words(line, w)) return refuse("has a line it cannot read");
        const std::string_view tag = w[0];
        // False for a repeated tag or a wrong word count. It has to run before w[1] is read, since
        // a line with the tag alone has no second word.
        auto once = [&](bool& seen) {
            if (seen) return false;
            seen = true;
            return w.size() == 2;
        };
        if (tag == "seed") {
            if (!once(haveSeed) || !Whole(w[1], seed)) return refuse("has a seed line it cannot read");
        } else if (tag == "chapter") {
            if (!once(haveChapter) || !Whole(w[1], chapter)) return refuse("has a chapter line it cannot read");
            if (chapter < 0 || chapter >= DB_Chapter::CHAPTER_COUNT)
                return refuse("names chapter " + std::to_string(chapter) + ", not one from 0 to " +
                              std::to_string(DB_Chapter::CHAPTER_COUNT - 1));
        } else if (tag == "autoplay") {
            int a = -1;
            if (!once(haveAutoplay) || !Whole(w[1], a) || (a != 0 && a != 1))
                return refuse("has an autoplay line that is neither 0 nor 1");
            autoplay = a == 1;
        } else if (tag == "frames") {
            if (!once(haveFrames) || !Whole(w[1], frames)) return refuse("has a frames line it cannot read");
            if (frames < 0 || frames > kMaxFrames)
                return refuse("runs " + std::to_string(frames) + " frames, not 0 to " + std::to_string(kMaxFrames));
        } else if (tag == "e") {
            // The event's frame is checked against the run's length below, which is unknown until
            // the frames line has been read.
            if (!haveFrames) return refuse("has an event before its frames line");
            int64_t frame = 0;
            int kind = 0, finger = 0, phase = 0, key = 0, down = 0;
            uint32_t x = 0, y = 0;
            // The word count is tested first, so the indexes that follow stay within the list.
            if (w.size() != 9 || !Whole(w[1], frame) || !Whole(w[2], kind) || !Whole(w[3], finger) ||
                !Whole(w[4], phase) || !Hex(w[5], 8, x) || !Hex(w[6], 8, y) || !Whole(w[7], key) || !Whole(w[8], down))
                return refuse("has an event it cannot read");
            InputEvent e;
            std::memcpy(&e.uiPosition.x, &x, 4);
            std::memcpy(&e.uiPosition.y, &y, 4);
            // Checked while still plain integers, so the casts to enums below get only values in
            // range. Any bit pattern passes Hex, so infinities and NaN have to be caught here.
            // Events may come in any frame order.
            if (frame < 0 || frame > frames || kind < 0 || kind > kLastKind || phase < 0 ||
                phase > static_cast<int>(TouchPhase::Canceled) || key < 0 || key >= kKeyCount || (down != 0 && down != 1) ||
                !std::isfinite(e.uiPosition.x) || !std::isfinite(e.uiPosition.y))
                return refuse("has an event out of range");
            e.kind = static_cast<InputEvent::Kind>(kind);
            // The finger column holds the wheel's notches here, negative for one direction. They
            // move to wheelSteps and the finger goes back to 0, so the notches are not taken for a
            // finger id.
            if (e.kind == InputEvent::Kind::Wheel) {
                if (finger == 0 || finger < -WheelTurn::kMaxSteps || finger > WheelTurn::kMaxSteps)
                    return refuse("has a wheel turn out of range");
                e.wheelSteps = finger;
                finger = 0;
            }
            e.fingerId = finger;
            e.phase = static_cast<TouchPhase>(phase);
            e.key = static_cast<Key>(key);
            e.down = down != 0;
            events.emplace_back(frame, e);
        } else if (tag == "d") {
            if (!haveFrames) return refuse("has a checkpoint before its frames line");
            long frame = 0;
            SceneDigests digest;
            if (w.size() != 4 || !Whole(w[1], frame) || !Hex(w[2], 16, digest.play) || !Hex(w[3], 16, digest.screens))
                return refuse("has a checkpoint it cannot read");
            // One at every interval in order, then one at the run's end.
            if (static_cast<long>(digests.size()) > frames / kCheckpointFrames)
                return refuse("has checkpoints past the run's end");
            // Were the interval 100, a run of 250 frames would need checkpoints at 100, 200 and
            // 250: the third expected value, 300, is past the end and gives way to 250. A run of
            // 200 needs 100, 200 and 200 again, the last one for the state at the run's end.
            const long expected = static_cast<long>(digests.size() + 1) * kCheckpointFrames;
            if (frame != (expected <= frames ? expected : frames))
                return refuse("has a checkpoint at frame " + std::to_string(frame) + " where none belongs");
            digests.emplace_back(frame, digest);
        } else {
            return refuse("has a line it cannot read");
        }
    }
    // Only empty text gets here with no line counted, as the header test sits inside the loop.
    if (lineNo == 0) {
        *why = "is not a run record";
        return false;
    }
    // Checked after the loop because seed, chapter and autoplay may stand anywhere below the
    // header.
    if (!haveSeed || !haveChapter || !haveAutoplay || !haveFrames) {
        *why = "lacks its seed, chapter, autoplay or frames line";
        *this = ReplayRecord{};
        return false;
    }
    // The last checkpoint is the run's end; without it, a replay would check nothing there.
    if (digests.empty() || digests.back().first != frames ||
        static_cast<long>(digests.size()) != frames / kCheckpointFrames + 1) {
        *why = digests.empty() ? "has no checkpoints, so a replay could not be checked"
                               : "lacks checkpoints (the last is at frame " + std::to_string(digests.back().first) +
                                     " of " + std::to_string(frames) + ")";
        *this = ReplayRecord{};
        return false;
    }
    // An accepted record has at least one checkpoint and its last is at frames; a run of 0 frames
    // has just one, at frame 0.
    return true;
}

}  // namespace qx::app
