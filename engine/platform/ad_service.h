// The rewarded-video ad service as the game's ad wrapper sees it: one video slot that is
// loaded and shown, and the events a real service raises (loaded, failed to load, opening,
// started, rewarded, closed, left the application), and banners. Events are raised on the main
// thread from Tick, which the owner calls every frame with real (unscaled) seconds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"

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

// A banner's size and where it is anchored when made.
enum class AdSize { MediumRectangle };  // 300 x 250 density-independent units
enum class AdPosition { TopRight };

struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// A banner ad: loaded once, placed in density-independent units (160 to the inch) from the
// screen's top left, shown or hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const std::vector<std::string>& testDevices) = 0;
    virtual float GetWidthInPixels() = 0;
    virtual float GetHeightInPixels() = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    BannerEvents events;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& unitId, const std::vector<std::string>& testDevices) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Tick(double unscaledSeconds) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    AdEvents events;
};

// The stand-in's banner: its size from the screen's density, anchored at the top right until
// placed, shown from the start (as a real banner is once loaded) until hidden. A load answers
// on the service's next tick. It keeps its state for whoever looks; nothing draws it.
class StandInBanner final : public BannerView {
public:
    StandInBanner(std::string unitId, float dpi, int screenWidthPixels);
    void Load(const std::vector<std::string>& testDevices) override;
    float GetWidthInPixels() override { return widthDp() * scale_; }
    float GetHeightInPixels() override { return heightDp() * scale_; }
    void SetPosition(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }

    static constexpr int widthDp() { return 300; }
    static constexpr int heightDp() { return 250; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    int loads() const { return loads_; }
    const std::string& unit() const { return unit_; }
    // Raises the answer of a load asked for since the last tick.
    void Tick(bool fail);

private:
    std::string unit_;
    float scale_;  // pixels per density-independent unit
    int x_ = 0, y_ = 0;
    bool visible_ = true, loadPending_ = false, loaded_ = false;
    int loads_ = 0;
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
    // The screen gives a banner its size in pixels; without one, 160 dots to the inch.
    explicit StandInAdService(Options options, std::shared_ptr<Screen> screen = nullptr)
        : options_(options), screen_(std::move(screen)) {}
    // From the settings "ads.standin.fail_loads", "ads.standin.video_seconds",
    // "ads.standin.auto_close".
    static Options OptionsFromSettings();

    void Initialize(const std::string& appId) override { appId_ = appId; }
    void Load(const std::string& unitId, const std::vector<std::string>& testDevices) override;
    bool IsLoaded() override { return loaded_; }
    void Show() override;
    void Tick(double unscaledSeconds) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;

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
    std::shared_ptr<Screen> screen_;
    std::vector<std::weak_ptr<StandInBanner>> banners_;
};

}  // namespace qx
