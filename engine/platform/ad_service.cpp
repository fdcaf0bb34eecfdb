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
    showing_ = false;
    if (events.closed) events.closed();
}

void StandInAdService::Tick(double dt) {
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
        return;
    }
    sinceReward_ += dt;
    if (options_.autoClose && sinceReward_ >= options_.autoCloseDelay) Close();
}

}  // namespace qx
