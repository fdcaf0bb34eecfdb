#include "server/HXServerAction.h"

HXServerAction* HXServerAction::Ins() { return qx::Scene::Get().FindOrCreate<HXServerAction>("HXServerAction"); }

void HXServerAction::Awake() {
    if (!scene().service<HXServerAction>()) scene().setService(this);
}

void HXServerAction::OnDestroy() { scene().clearService(this); }

int& HXServerAction::TIME_SERVER_STATUS() { return serverState().timeServerStatus; }

long long HXServerAction::GetIUnternetServerDays() { return serverState().lastServerDays; }
