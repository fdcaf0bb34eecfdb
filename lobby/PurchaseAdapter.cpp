/*
 * Turns a confirmed store answer into the bought product's grant. Buy reads the answer function
 * kept with the scene and stops if there is none or it says no; otherwise Grant picks the branch
 * by product id. Branches that keep a purchase count or flag write it to the profile before
 * handing over the items, and some then refresh the screen that shows the offer.
 */
#include "lobby/PurchaseAdapter.h"

#include <memory>
#include <vector>

#include "base/HXConfig.h"
#include "engine/log.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainShop.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {
// Kept per scene, so an answer set on one scene does not serve another.
struct StoreState {
    PurchaseAdapter::Answer answer;
};

// Raises one counter in the shared vector itself; a missing vector or an index past its end is
// left as it is.
void Count(std::shared_ptr<std::vector<int>> counts, size_t i) {
    if (counts && i < counts->size()) ++(*counts)[i];
}
}  // namespace

std::string PurchaseAdapter::GemPackProduct(int pack) { return "gem_pack_" + std::to_string(pack); }

void PurchaseAdapter::SetStoreAnswer(qx::Scene& scene, Answer answer) { scene.State<StoreState>().answer = std::move(answer); }

bool PurchaseAdapter::Buy(qx::Scene& scene, const std::string& productId) {
    const Answer& answer = scene.State<StoreState>().answer;
    if (!answer) {
        qx::log::Plain("[ Purchase ] no store on this device: " + productId + " refused");
        lobby::Toast(TD::Ins()->FUNCTION_DEVELOPING, 3.0f);
        return false;
    }
    if (!answer(productId)) {
        qx::log::Plain("[ Purchase ] the store did not confirm " + productId);
        return false;
    }
    return Grant(scene, productId);
}

bool PurchaseAdapter::Grant(qx::Scene& scene, const std::string& id) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    static constexpr int kGems[6] = {HXConfig::CHAPTER_SHOP_BUY_GEM_0, HXConfig::CHAPTER_SHOP_BUY_GEM_1,
                                     HXConfig::CHAPTER_SHOP_BUY_GEM_2, HXConfig::CHAPTER_SHOP_BUY_GEM_3,
                                     HXConfig::CHAPTER_SHOP_BUY_GEM_4, HXConfig::CHAPTER_SHOP_BUY_GEM_5};
    // The pack number picks both the counter and the gem amount: gem_pack_3 raises counts[3] and
    // grants kGems[3].
    for (int i = 0; i < 6; ++i)
        if (id == GemPackProduct(i)) {
            auto counts = p.getBuyDiamondCount();
            Count(counts, static_cast<size_t>(i));
            p.setBuyDiamondCount(counts);
            DB_ItemRewards::Acheive_Completed({AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, kGems[i])},
                                              false, true, true);
            return true;
        }
    if (id == kEventPackage) {
        // The number bought so far is the index of the next package: with 0 bought, entry 0 is
        // granted and the count becomes 1. The price table sets the limit, so the package list
        // must be at least as long.
        const int n = p.getEventPackageBuyCount();
        if (n < 0 || n >= static_cast<int>(DB_Item::ITEM_PACKAGE_PRICE.size())) return false;
        p.setEventPackageBuyCount(n + 1);
        DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_PAKAGE_LIST()[static_cast<size_t>(n)], false, true, true);
        if (UIManagerMainShop* s = UIManagerMainShop::Ins()) s->Init();
        return true;
    }
    if (id == kCostumePackage) {
        // The first entry is granted on each confirmed purchase; no count or flag is kept here.
        DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_EVENT_PAKAGE_LIST()[0], false, true, true);
        if (UIManagerMainShop* s = UIManagerMainShop::Ins()) s->Init();
        return true;
    }
    if (id == kDailyGrowth || id == kDailyAdvance) {
        const bool growth = id == kDailyGrowth;
        // The purchased mark admits one purchase until something resets it, and it is written
        // before the grant.
        if ((growth ? p.getDailyPakageGrowth() : p.getDailyPakageAdvance()) == HXConfig::PAKAGE_PURCHASED) return false;
        if (growth) p.setDailyPakageGrowth(HXConfig::PAKAGE_PURCHASED);
        else p.setDailyPakageAdvance(HXConfig::PAKAGE_PURCHASED);
        auto counts = p.getBuyDailyCount();
        Count(counts, growth ? 0 : 1);
        p.setBuyDailyCount(counts);
        // The counters and the package list are numbered differently: growth uses counter 0 and
        // entry 1, advance uses counter 1 and entry 2.
        DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_DAILY_PAKAGE_LIST()[growth ? 1 : 2], false, true, true);
        // Refreshed just when the daily popup is on screen.
        if (SC_DailyPakage* d = SC_DailyPakage::Ins(); d && d->object()->activeInHierarchy()) d->Init();
        return true;
    }
    if (id == kAdFree) {
        if (p.getAdFree() == HXConfig::AD_FREE_PURCHASED) return false;
        // The popup object, when it exists, runs the purchase itself; the static grant serves a
        // scene without one.
        if (PopUpADFree* a = PopUpADFree::Ins()) a->AD_Free_Purchased();
        else PopUpADFree::GrantAdFree(scene);
        return true;
    }
    if (id == kBattlePass) {
        if (p.getBattlePassBuy() == HXConfig::BATTLE_PASS_PURCHASED) return false;
        PopupBattlePass::GrantPass(scene);
        return true;
    }
    qx::log::Warning("[ Purchase ] unknown product " + id);
    return false;
}
