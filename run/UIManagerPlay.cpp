#include "run/UIManagerPlay.h"

UIManagerPlay* UIManagerPlay::Ins() {
    qx::Scene* s = qx::Scene::Current();
    if (!s) return nullptr;
    if (auto* p = s->service<UIManagerPlay>()) return p;
    auto* found = s->FindObjectOfType<UIManagerPlay>(true);
    if (found) s->setService(found);
    return found;
}

void UIManagerPlay::Awake() { scene().setService(this); }

void UIManagerPlay::OnDestroy() { scene().clearService(this); }
