// One floating number (or word) over the field: shown where a hit or heal landed, it holds
// its size for a moment, grows briefly while drifting up, then fades frame by frame and
// switches itself off, back to the run stats' pool of fifty.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"

class DamageLebel : public qx::Behaviour {
public:
    struct RGBA {
        uint8_t r, g, b, a;
        bool operator==(const RGBA&) const = default;
    };
    // What the run stats ask for; Hero is a heal on the hero, Text a word such as "Head Shot".
    enum class Style { Normal, Critical, Hero, Text };

    // Starts the label at the object's current position; a label still showing restarts.
    void Show(int value, bool isCritical, bool isDamage);
    void Show(const std::string& value, bool isCritical, bool isDamage);
    // Places the label and shows it in the look of the given style.
    void Show(qx::Vec2 worldPos, std::string text, Style style);
    void Update() override;

    float alpha() const { return alpha_; }
    // The opacity the label's widgets show: set from alpha at each fade step, before it drops.
    float shownAlpha() const { return shownAlpha_; }

    // What the field draws: the text (with the bold mark up front), its colour, the label's
    // scale (the object's local scale) and the opacity of the fade.
    const std::string& text() const { return text_; }
    Style style() const { return style_; }
    RGBA color() const { return color_; }
    // The text without the leading bold mark.
    std::string plainText() const;

private:
    float hSpd_ = 0.0f;
    float vSpd_ = 0.0f;
    // Phase clock: counts down from 0.1 at four units per scaled second; the label grows
    // while it is in (-0.7, 0] and fades once it is below -0.7.
    float wait_ = 0.1f;
    float alpha_ = 1.0f;
    // The opacity the label's widgets show: set from alpha at each fade step, before it drops.
    float shownAlpha_ = 1.0f;
    float speed_ = 1.0f;
    int count_ = 0;
    int phase_ = 0;
    RGBA healingColor_{64, 255, 74, 255};
    RGBA normalYellowColor_{255, 200, 0, 255};
    RGBA criticalColor_{252, 32, 116, 255};
    qx::Vec2 normalScale_{0.75f, 0.75f};
    qx::Vec2 criticalScale_{1.0f, 1.0f};
    // What the field draws: the text (with the bold mark up front), its colour, the label's
    // scale (the object's local scale) and the opacity of the fade.
    std::string text_;
    Style style_ = Style::Normal;
    RGBA color_{255, 200, 0, 255};

    void start(const std::string& value, bool isCritical, bool isDamage);
};
