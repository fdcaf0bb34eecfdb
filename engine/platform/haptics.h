// Short vibrations on hits and presses. The game names a pattern and every pattern reaches the
// backend, which plays it or does nothing ("none" is a pattern too: the backend's silence).
// There is no plain-vibration fallback: an unknown pattern is simply not played.
#pragma once

#include <vector>

namespace qx {

// The pattern ids the game sends.
namespace haptic {
inline constexpr int kSelection = 1;
inline constexpr int kSuccess = 2;
inline constexpr int kWarning = 3;
inline constexpr int kLightImpact = 4;
inline constexpr int kMediumImpact = 5;
inline constexpr int kHeavyImpact = 6;
inline constexpr int kFailure = 7;
inline constexpr int kNone = 8;
}  // namespace haptic

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Prepare() {}
    virtual void Play(int pattern) = 0;
};

class RecordingHaptics final : public HapticsBackend {
public:
    void Prepare() override { ++prepares_; }
    void Play(int pattern) override { plays_.push_back(pattern); }
    const std::vector<int>& plays() const { return plays_; }
    int prepareCount() const { return prepares_; }
    void clear() { plays_.clear(); }

private:
    std::vector<int> plays_;
    int prepares_ = 0;
};

// Rumbles the first connected game controller, when SDL's controller support is running
// and one is plugged in; otherwise every call does nothing.
class GamepadRumbleHaptics final : public HapticsBackend {
public:
    ~GamepadRumbleHaptics() override;
    void Prepare() override;
    void Play(int pattern) override;

    struct Rumble {
        unsigned short low = 0, high = 0;  // motor strengths, 0..65535
        unsigned int milliseconds = 0;
    };
    // The rumble for a pattern; zero length for patterns we do not play.
    static Rumble ForPattern(int pattern);

private:
    void* controller_ = nullptr;  // SDL_GameController*
};

}  // namespace qx
