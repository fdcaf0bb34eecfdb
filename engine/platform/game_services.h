// The platform services beyond the basic set, per scene: game-service sign-in, rewarded ads,
// analytics, local notifications and the share sheet. Unset entries are filled on first use
// with the desktop stand-ins (analytics then writes nowhere until the app names a file).
#pragma once

#include <memory>

#include "engine/platform/ad_service.h"
#include "engine/platform/analytics_sink.h"
#include "engine/platform/notifications.h"
#include "engine/platform/share.h"
#include "engine/platform/sign_in.h"
#include "engine/scene.h"

namespace qx {

struct GameServices {
    std::shared_ptr<SignInService> signIn;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<AnalyticsSink> analytics;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<ShareService> share;

    static GameServices& Of(Scene& scene) { return scene.State<GameServices>(); }
};

}  // namespace qx
