// The bot's hands on the run's message boxes: the revive offer shown as a plain box (gems or
// decline) until the revive screen replaces it. A player with the gems revives; one without
// declines, which ends the run with its result.
#include "engine/scene.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayBotMenus.h"
#include "run/UIManagerPlay.h"

namespace {

bool ReviveBox(qx::Scene& scene) {
    UIManagerPlay* ui = UIManagerPlay::Ins();
    if (!ui || !ui->isResurrectionOfferOpen || ui->isRunOver) return false;
    qx::Object* cancel = scene.Find("Button_CANCEL");
    if (!cancel || !cancel->activeInHierarchy()) return false;
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    const bool canPay = p && p->getGem() >= UIManagerPlay::kResurrectionGemPrice;
    return qx::UI::PressByName(scene, canPay ? "Button_OK" : "Button_CANCEL");
}

const botmenus::Registration kReviveBox(&ReviveBox);

}  // namespace
