#include "field/DamageLebel.h"

#include <algorithm>

void DamageLebel::Show(qx::Vec2 worldPos, std::string t, Style s) {
    text = std::move(t);
    style = s;
    age = 0.0f;
    alpha = 1.0f;
    start_ = worldPos;
    object()->SetActive(false);  // a reused label restarts
    object()->SetActive(true);
    object()->setPosition(worldPos);
}

void DamageLebel::Update() {
    age += scene().clock().deltaTime();
    float k = std::min(1.0f, age / LIFETIME);
    object()->setPosition(start_ + qx::Vec2{0.0f, RISE * k});
    // Fully visible for the first half, then fading out.
    alpha = k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f;
    if (age >= LIFETIME) object()->SetActive(false);
}
