/*
 * Sends a payment down one of three routes: coins to the profile's CoinConsume link, other
 * currencies to SCGlobal when it exists, and gems straight to the profile otherwise.
 */
#include "character/CharacterSpend.h"

#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "profile/AcheiveItem.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace charspend {

bool RefusedOffline() {
    if (HXServerAction::TIME_SERVER_STATUS() != HXConfig::SERVER_TIME_DISCONNECTED) return false;
    DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
    return true;
}

bool Coins(int amount) { return DB_PlayerGameData::Ins()->links().CoinConsume(amount, true); }

bool Currency(int currency, int amount, bool isBuyShop) {
    if (currency == DB_Item::ITEM_TYPE_COIN) return Coins(amount);
    if (SCGlobal* g = SCGlobal::Ins())
        return g->ConsumeItemBuy(AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, currency, amount), true, isBuyShop,
                                 std::nullopt, nullptr);
    // A negative amount has to stop here: -5 would pass the balance test below with any balance
    // from zero up, and subGem would then be given -5.
    if (amount < 0 || RefusedOffline()) return false;
    auto* p = DB_PlayerGameData::Ins();
    // Without SCGlobal only gems can be paid; another currency is refused without a toast.
    if (currency != DB_Item::ITEM_TYPE_GEM) return false;
    if (p->getGem() < amount) {
        p->links().ShowErrorToast(TD::Ins()->USER_GEM_NOT_ENOUGH, 2.0f);
        return false;
    }
    p->subGem(amount);
    return true;
}

}  // namespace charspend
