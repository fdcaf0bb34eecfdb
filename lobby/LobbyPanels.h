// The hub's panels the lobby's own files fill: the shop (with the reward popups it brings), the
// box-opening panel the shop's openings show themselves on, and the season pass.
#pragma once

#include "lobby/LobbyPanel.h"

namespace lobby {

// Panel code 1: the shop tab, built with the reward popups (under the UI root's layer of their
// own); showing it reads the profile again; the tutorial's arrow waits on its normal box.
class ShopPanel final : public LobbyPanel {
public:
    void Build(qx::Scene& scene, qx::Object* panel) override;
    void Show() override;
    qx::Object* TutorialAnchor(int itemIdentifier) override;
};

// Panel code 2: the box-opening popup, built under its panel by the shop.
class BoxOpeningPanel final : public LobbyPanel {
public:
    void Build(qx::Scene& scene, qx::Object* panel) override;
};

// Panel code 11: the season pass.
class SeasonPassPanel final : public LobbyPanel {
public:
    void Build(qx::Scene& scene, qx::Object* panel) override;
    void Show() override;
};

}  // namespace lobby
