// The rewarded-video ad service as the game's ad wrapper sees it: one video slot that is
// loaded and shown, and the events a real service raises (loaded, failed to load, opening,
// started, rewarded, closed, left the application). Events are raised on the main thread from
// Tick, which the owner calls every frame with real (unscaled) seconds.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qx {

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& unitId, const std::vector<std::string>& testDevices) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Tick(double unscaledSeconds) = 0;
    AdEvents events;
};

// The desktop stand-in. A load answers on the next tick (loaded, or failed when `failLoads`).
// A show opens a full-screen "video" with a countdown of `videoSeconds`; at its end the reward
// is raised and the close button appears. Close() before that closes without a reward.
// With `autoClose` (headless runs) the video closes itself `autoCloseDelay` after the reward.
class StandInAdService final : public AdService {
public:
    struct Options {
        bool failLoads = false;
        double videoSeconds = 5.0;
        bool autoClose = true;
        double autoCloseDelay = 0.5;
    };
    explicit StandInAdService(Options options) : options_(options) {}
    // From the settings "ads.standin.fail_loads", "ads.standin.video_seconds",
    // "ads.standin.auto_close".
    static Options OptionsFromSettings();

    void Initialize(const std::string& appId) override { appId_ = appId; }
    void Load(const std::string& unitId, const std::vector<std::string>& testDevices) override;
    bool IsLoaded() override { return loaded_; }
    void Show() override;
    void Tick(double unscaledSeconds) override;

    // The panel's state and its close button.
    bool showing() const { return showing_; }
    double secondsLeft() const { return showing_ && !rewardedRaised_ ? remaining_ : 0.0; }
    bool closeable() const { return showing_ && rewardedRaised_; }
    void Close();

    int loadsRequested() const { return loads_; }
    int shows() const { return shows_; }
    const std::string& lastUnit() const { return unit_; }
    const std::vector<std::string>& lastTestDevices() const { return testDevices_; }
    Options& options() { return options_; }

private:
    Options options_;
    std::string appId_, unit_;
    std::vector<std::string> testDevices_;
    bool loadPending_ = false, loaded_ = false;
    bool showing_ = false, rewardedRaised_ = false;
    double remaining_ = 0.0, sinceReward_ = 0.0;
    int loads_ = 0, shows_ = 0;
};

}  // namespace qx
