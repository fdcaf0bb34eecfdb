// One floating number (or word) over the field: shown where a hit landed, it rises and fades
// on play time and then switches itself off, back to the run stats' pool of fifty.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/scene.h"

class DamageLebel : public qx::Behaviour {
public:
    enum class Style { Normal, Critical, Hero, Text };
    static constexpr float LIFETIME = 0.6f;
    static constexpr float RISE = 0.12f;  // world units over the lifetime

    void Show(qx::Vec2 worldPos, std::string text, Style style);
    void Update() override;

    std::string text;
    Style style = Style::Normal;
    float age = 0.0f;
    float alpha = 1.0f;

private:
    qx::Vec2 start_{};
};
