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
    style = s;
}

void DamageLebel::start(const std::string& value, bool isCritical, bool isDamage) {
    hSpd = 0.0f;
    vSpd = 0.01f;
    text = kBold + value;  // the bold mark is never closed: it runs to the end of the text
    if (!isDamage) {
        color = healingColor;
        object()->setLocalScale(criticalScale);
        style = Style::Hero;
    } else if (isCritical) {
        color = criticalColor;
        object()->setLocalScale(criticalScale);
        style = Style::Critical;
    } else {
        color = normalYellowColor;
        object()->setLocalScale(normalScale);
        style = Style::Normal;
    }
    count = 0;
    wait = 0.1f;
    alpha = 1.0f;
    shownAlpha = 1.0f;
    phase = 1;
    object()->SetActive(true);
}

std::string DamageLebel::plainText() const {
    const std::string bold = kBold;
    return text.compare(0, bold.size(), bold) == 0 ? text.substr(bold.size()) : text;
}

void DamageLebel::Update() {
    float dt = scene().clock().deltaTime();
    // The drift is per frame and dies away geometrically: 0.1 world units in all.
    object()->setPosition(object()->position() + qx::Vec2{hSpd, vSpd});
    hSpd *= 0.9f;
    vSpd *= 0.9f;
    if (wait < -0.7f) {
        // The fade steps per frame, not per second: forty frames at any frame rate.
        shownAlpha = alpha;
        alpha -= speed * 1.5f / 60.0f;
        if (alpha <= 0.0f) object()->SetActive(false);
    } else if (wait <= 0.0f) {
        qx::Vec2 s = object()->localScale();
        object()->setLocalScale(qx::Vec2{s.x + dt, s.y + dt});
        ++phase;
    }
    wait -= 4.0f * dt;
}
