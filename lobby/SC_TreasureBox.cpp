/*
 * Refreshes both treasure boxes each frame: one shared lambda takes a box's marks, label, key
 * count and free-time stamp, and offline both labels show the retry text instead.
 */
#include "lobby/SC_TreasureBox.h"

#include "core/SCGlobal.h"
#include "lobby/LobbyServices.h"
#include "profile/DB_PlayerGameData.h"
#include "texts/TD.h"

void SC_TreasureBox::Update() {
    TD* td = TD::Ins();
    if (lobby::Disconnected()) {
        lobby::SetText(Label_Main_Shop_Treasure_Box_Normal_Get_Free, td->NETWORK_ERROR_RETRY);
        lobby::SetText(Label_Main_Shop_Treasure_Box_Primium_Get_Free, td->NETWORK_ERROR_RETRY);
        // Returning here leaves the marks as the last connected frame set them.
        return;
    }
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int64_t now = lobby::Now();
    auto one = [&](std::array<qx::ObjRef, 3>& marks, const qx::Ref<qx::UILabel>& label, int keys, int64_t timer) {
        for (auto& m : marks) lobby::SetActive(m, false);
        if (now < timer) {
            // With the timer ahead, 2 keys light index 1 and 0 keys light index 2.
            lobby::SetActive(marks[keys > 0 ? 1 : 2], true);
            std::string left;
            if (SCGlobal* g = SCGlobal::Ins())
                if (auto t = g->Timer(timer, 1)) left = *t;
            lobby::SetText(label, td->MENU_SHOP_TREASURE_BOX_GET_FREE + left);
        } else {
            // A timer equal to now already counts as free.
            lobby::SetActive(marks[0], true);
            lobby::SetText(label, td->MENU_SHOP_TREASURE_BOX_GET_FREE_OPEN);
        }
    };
    one(Normal_TreaseureBox, Label_Main_Shop_Treasure_Box_Normal_Get_Free, p.getSilverKey(), p.getGachaNormalFreeTimer());
    one(Premium_TreaseureBox, Label_Main_Shop_Treasure_Box_Primium_Get_Free, p.getGoldKey(), p.getGachaPrimiumFreeTimer());
}
