/*
 * Plays the part of an ad network with flags and timers. Load and Show only record what was asked,
 * and Tick turns that into events: banner answers first, then the video's load answer, then the
 * countdown, reward and automatic close. Banners belong to their callers; the service holds weak
 * pointers and ticks those still alive.
 */
#include "engine/platform/ad_service.h"

#include "engine/settings.h"

namespace qx {

StandInAdService::Options StandInAdService::OptionsFromSettings() {
    auto& s = Settings::Current();
    Options o;
    o.failLoads = s.GetBool("ads.standin.fail_loads", false);
    o.videoSeconds = s.GetNumber("ads.standin.video_seconds", 5.0);
    o.autoClose = s.GetBool("ads.standin.auto_close", true);
    return o;
}

void StandInAdService::Load(const std::string& unitId, const std::vector<std::string>& testDevices) {
    unit_ = unitId;
    testDevices_ = testDevices;
    ++loads_;
    loadPending_ = true;
}

void StandInAdService::Show() {
    if (!loaded_ || showing_) return;
    loaded_ = false;  // a shown video is used up
    showing_ = true;
    rewardedRaised_ = false;
    remaining_ = options_.videoSeconds;
    sinceReward_ = 0.0;
    ++shows_;
    if (events.opening) events.opening();
    if (events.started) events.started();
}

void StandInAdService::Close() {
    if (!showing_) return;
    // Cleared before the event, so a handler that calls Close again does nothing and one that
    // calls Show is not turned away as already showing.
    showing_ = false;
    if (events.closed) events.closed();
}

std::shared_ptr<BannerView> StandInAdService::CreateBanner(const std::string& unitId, AdSize /*size*/,
                                                           AdPosition /*position*/) {
    // One size and one anchor exist; both are the banner's own defaults.
    const float dpi = screen_ ? screen_->Dpi() : 160.0f;
    auto banner = std::make_shared<StandInBanner>(unitId, dpi, screen_ ? screen_->Width() : 0);
    // Banners their callers have dropped are swept out here, which keeps the list from growing
    // with every one made.
    std::erase_if(banners_, [](const std::weak_ptr<StandInBanner>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

StandInBanner::StandInBanner(std::string unitId, float dpi, int screenWidthPixels)
    : unit_(std::move(unitId)), scale_(dpi > 0.0f ? dpi / 160.0f : 1.0f) {
    // Anchored at the top right: its right edge on the screen's.
    x_ = static_cast<int>(static_cast<float>(screenWidthPixels) / scale_) - widthDp();
    // With 1920 pixels at 320 dpi the scale is 2, so x is 960 - 300 = 660; a screen narrower than
    // the banner pins it to the left edge.
    if (x_ < 0) x_ = 0;
}

void StandInBanner::Load(const std::vector<std::string>& /*testDevices*/) {
    ++loads_;
    loadPending_ = true;
}

void StandInBanner::Tick(bool fail) {
    if (!loadPending_) return;
    // Cleared before the events, so a Load made from a handler waits for the next tick.
    loadPending_ = false;
    loaded_ = !fail;
    if (fail) {
        if (events.failedToLoad) events.failedToLoad("no fill");
    } else if (events.loaded) {
        events.loaded();
    }
}

void StandInAdService::Tick(double dt) {
    // A copy: an answer may make another banner.
    const auto banners = banners_;
    for (const auto& weak : banners)
        if (auto b = weak.lock()) b->Tick(options_.failLoads);
    if (loadPending_) {
        loadPending_ = false;
        if (options_.failLoads) {
            loaded_ = false;
            if (events.failedToLoad) events.failedToLoad("no fill");
        } else {
            loaded_ = true;
            if (events.loaded) events.loaded();
        }
    }
    if (!showing_) return;
    if (!rewardedRaised_) {
        remaining_ -= dt;
        if (remaining_ <= 0.0) {
            remaining_ = 0.0;
            rewardedRaised_ = true;
            if (events.rewarded) events.rewarded("reward", 1.0);
        }
        // The tick that raises the reward ends here, so the automatic close counts its delay from
        // the following tick.
        return;
    }
    sinceReward_ += dt;
    if (options_.autoClose && sinceReward_ >= options_.autoCloseDelay) Close();
}

}  // namespace qx
