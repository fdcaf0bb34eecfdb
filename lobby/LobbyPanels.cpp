/*
 * Fills three of the hub's panels by handing each call on to the shop or season-pass object that
 * holds the real content. The shop panel has to be built before the box-opening panel, which is
 * made by the shop object and stays empty while there is none.
 */
#include "lobby/LobbyPanels.h"

#include "base/UIBuild.h"
#include "engine/ui/widget.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainShop.h"

namespace lobby {

namespace {
// The reward popups, built once with the shop under the UI root's layer of their own.
void BuildRewardPopups(qx::Scene& s, qx::Object* fallback) {
    // The items popup is built last, so finding it means the whole set stands already and a second
    // build of the shop adds nothing.
    if (PopUpAcheiveItem::Ins()) return;
    qx::UIRoot* root = qx::UIRoot::Of(s);
    // Without a UI root the layer goes under the shop's own panel.
    qx::Object* layer = uibuild::Node(s, "LobbyRewardPopups", root ? root->object() : fallback);
    PopupSupplyTimerReward::Build(s, layer);
    PopupDailyAttendance::Build(s, layer);
    PopupFirstBuyReward::Build(s, layer);
    PopUpTutorialBaseItem::Build(s, layer);
    SC_DailyPakage::Build(s, layer);
    PopUpADFree::Build(s, layer);
    PopUpAcheiveItem::Build(s, layer);  // last: drawn above the others
}
}  // namespace

void ShopPanel::Build(qx::Scene& scene, qx::Object* panel) {
    UIManagerMainShop::Build(scene, panel);
    BuildRewardPopups(scene, panel);
}

void ShopPanel::Show() {
    if (UIManagerMainShop* shop = UIManagerMainShop::Ins()) {
        shop->object()->SetActive(true);
        shop->Init();
    }
}

qx::Object* ShopPanel::TutorialAnchor(int) {
    UIManagerMainShop* shop = UIManagerMainShop::Ins();
    // Null, so no place for the arrow, until the shop has been built.
    return shop ? shop->Trs_Button_GachaBox_Normal.get() : nullptr;
}

void BoxOpeningPanel::Build(qx::Scene&, qx::Object* panel) {
    if (UIManagerMainShop* shop = UIManagerMainShop::Ins()) shop->BuildGachaPanel(panel);
}

void SeasonPassPanel::Build(qx::Scene& scene, qx::Object* panel) { PopupBattlePass::Build(scene, panel); }

void SeasonPassPanel::Show() {
    if (PopupBattlePass* pass = PopupBattlePass::Ins()) pass->Show();
}

}  // namespace lobby
