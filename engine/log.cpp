/*
 * Hands each text first to one process-wide sink, then to stderr unless echo is off; a capture
 * swaps itself in as that sink.
 */
#include "engine/log.h"

#include <cstdio>

namespace qx::log {
namespace {
// Built on first use, so static initialisers can already log.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Write(Channel channel, std::string_view text) {
    if (CurrentSink()) CurrentSink()(channel, text);
    if (!Echo()) return;
    const char* prefix = channel == Channel::Error ? "E " : channel == Channel::Warning ? "W " : "I ";
    // The view may lack a terminating null, hence the explicit length.
    std::fprintf(stderr, "%s%.*s%s", prefix, static_cast<int>(text.size()), text.data(),
                 (!text.empty() && text.back() == '\n') ? "" : "\n");
}

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetEcho(bool echo) { Echo() = echo; }

Capture::Capture() {
    previous_ = SetSink([this](Channel, std::string_view t) {
        text_.append(t);
        if (t.empty() || t.back() != '\n') text_.push_back('\n');
        ++lines_;
    });
}

// Nested captures must end in reverse order, or a destroyed one's sink is put back.
Capture::~Capture() { SetSink(std::move(previous_)); }

}  // namespace qx::log
