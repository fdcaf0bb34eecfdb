// What the run asks of the character screen above it (see engine/links.h): the black
// merchant's wares are sold through the character screen's item and consumable popups.
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "engine/scene.h"

class SC_BlackMerchant_Item;

struct RunLinks {
    // Opens the item or consumable popup in its buy form for a ware (ShowBuyPopUp /
    // ShowEtcBuyPopUp), which takes the payment and calls the card's Purchased. False where no
    // character screen is part of the scene: the card then asks in a box of its own.
    std::function<bool(qx::Scene&, SC_BlackMerchant_Item&)> ShowMerchantBuyForm = [](qx::Scene&, SC_BlackMerchant_Item&) {
        return false;
    };
    // One of those buy forms is open over the shop: the shop leaves the keys and the bot's hands
    // to it.
    std::function<bool(qx::Scene&)> MerchantBuyFormShown = [](qx::Scene&) { return false; };

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"RunLinks::ShowMerchantBuyForm", &RunLinks::ShowMerchantBuyForm},
            qx::SlotOf{"RunLinks::MerchantBuyFormShown", &RunLinks::MerchantBuyFormShown}
        };
    }
};
