// The one way to a paid grant: a small layer over the platform's purchase interface. Every paid
// offer (gem packs, event and costume packages, the two paid daily packages, the ad-free
// package, the season pass) asks Buy with its product id; only a purchase the store confirms
// reaches the product's granting step. This build has no store: Buy answers from a test hook
// installed on the scene, and without one refuses with a toast, granting nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/scene.h"

class PurchaseAdapter {
public:
    // What the store answered for a product: true when the player was charged.
    using Answer = std::function<bool(const std::string& productId)>;

    static std::string GemPackProduct(int pack);  // "gem_pack_0" .. "gem_pack_5"
    static constexpr const char* kEventPackage = "event_package";
    static constexpr const char* kCostumePackage = "costume_package";
    static constexpr const char* kDailyGrowth = "daily_growth";
    static constexpr const char* kDailyAdvance = "daily_advance";
    static constexpr const char* kAdFree = "ad_free";
    static constexpr const char* kBattlePass = "battle_pass";

    // The test hook: the scene's store answers through it (an empty function removes it).
    static void SetStoreAnswer(qx::Scene& scene, Answer answer);
    // Asks the store and, on a confirmed purchase, runs the product's granting step. False when
    // refused, unknown or not confirmed.
    static bool Buy(qx::Scene& scene, const std::string& productId);

private:
    static bool Grant(qx::Scene& scene, const std::string& productId);
};
