// The character screen's payments: coins through the profile's coin check, gems and other
// currencies through the core's currency check, each refusing with its own toast. Without the
// core's global object (a tab built alone) gems are checked against the profile directly.
#pragma once

namespace charspend {

bool Coins(int amount);
// Spends at once; isBuyShop offers the shop when the gems are short.
bool Currency(int currency, int amount, bool isBuyShop);
// The server clock is known to be disconnected: the network toast has been shown.
bool RefusedOffline();

}  // namespace charspend
