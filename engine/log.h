// The engine's log: three channels (plain, warning, error) written to stderr and to an
// optional sink, so tests can read what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qx::log {

enum class Channel { Plain, Warning, Error };

using Sink = std::function<void(Channel, std::string_view)>;

void Write(Channel channel, std::string_view text);
inline void Plain(std::string_view text) { Write(Channel::Plain, text); }
inline void Warning(std::string_view text) { Write(Channel::Warning, text); }
inline void Error(std::string_view text) { Write(Channel::Error, text); }

// Replaces the sink; returns the previous one. An empty sink means stderr only.
Sink SetSink(Sink sink);
// When false, nothing reaches stderr (the sink still sees every line).
void SetEcho(bool echo);

// Counts lines while alive and restores the previous sink on destruction; tests use it.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::string& text() const { return text_; }
    int lines() const { return lines_; }
    void clear() { text_.clear(); lines_ = 0; }

private:
    Sink previous_;
    std::string text_;
    int lines_ = 0;
};

}  // namespace qx::log
