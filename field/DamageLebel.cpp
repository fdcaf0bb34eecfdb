#include "field/DamageLebel.h"

namespace {
constexpr const char* kBold = "[b]";
}

void DamageLebel::Show(int value, bool isCritical, bool isDamage) {
    start(std::to_string(value), isCritical, isDamage);
}

void DamageLebel::Show(const std::string& value, bool isCritical, bool isDamage) {
    start(value, isCritical, isDamage);
}

void DamageLebel::Show(qx::Vec2 worldPos, std::string t, Style s) {
    object()->setPosition(worldPos);
    switch (s) {
        case Style::Hero: start(t, false, false); break;
        case Style::Normal: start(t, false, true); break;
        case Style::Critical:
        case Style::Text: start(t, true, true); break;
    }
    style_ = s;
}

void DamageLebel::start(const std::string& value, bool isCritical, bool isDamage) {
    hSpd_ = 0.0f;
    vSpd_ = 0.01f;
    text_ = kBold + value;  // the bold mark is never closed: it runs to the end of the text
    if (!isDamage) {
        color_ = healingColor_;
        object()->setLocalScale(criticalScale_);
        style_ = Style::Hero;
    } else if (isCritical) {
        color_ = criticalColor_;
        object()->setLocalScale(criticalScale_);
        style_ = Style::Critical;
    } else {
        color_ = normalYellowColor_;
        object()->setLocalScale(normalScale_);
        style_ = Style::Normal;
    }
    count_ = 0;
    wait_ = 0.1f;
    alpha_ = 1.0f;
    shownAlpha_ = 1.0f;
    phase_ = 1;
    object()->SetActive(true);
}

std::string DamageLebel::plainText() const {
    const std::string bold = kBold;
    return text_.compare(0, bold.size(), bold) == 0 ? text_.substr(bold.size()) : text_;
}

void DamageLebel::Update() {
    float dt = scene().clock().deltaTime();
    // The drift is per frame and dies away geometrically: 0.1 world units in all.
    object()->setPosition(object()->position() + qx::Vec2{hSpd_, vSpd_});
    hSpd_ *= 0.9f;
    vSpd_ *= 0.9f;
    if (wait_ < -0.7f) {
        // The fade steps per frame, not per second: forty frames at any frame rate.
        shownAlpha_ = alpha_;
        alpha_ -= speed_ * 1.5f / 60.0f;
        if (alpha_ <= 0.0f) object()->SetActive(false);
    } else if (wait_ <= 0.0f) {
        qx::Vec2 s = object()->localScale();
        object()->setLocalScale(qx::Vec2{s.x + dt, s.y + dt});
        ++phase_;
    }
    wait_ -= 4.0f * dt;
}
