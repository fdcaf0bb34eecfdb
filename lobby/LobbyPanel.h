// The content of one of the hub's panels: the hub (UIManagerMain) owns one per panel that
// another file fills, builds each under its panel object as the lobby is built, and tells it
// when it shows the panel, when it moves on from a panel, when the language changes and where
// the tutorial's arrow waits on it. Every call is a plain call; each does the least by default.
#pragma once

#include "engine/scene.h"

class LobbyPanel {
public:
    virtual ~LobbyPanel() = default;
    // Builds the content under the hub's panel object, once, as the lobby is built.
    virtual void Build(qx::Scene& scene, qx::Object* panel) = 0;
    // The hub is about to show the panel: the content reads the profile again.
    virtual void Show() {}
    // The hub has moved on from the panel of this code (to another panel, or to it again).
    virtual void Left(int /*code*/) {}
    // The language changed: the content's texts again.
    virtual void Relabel() {}
    // Where the tutorial's arrow waits on the panel: the object it points at, for the item of
    // this identifier where the panel shows items; null for nowhere.
    virtual qx::Object* TutorialAnchor(int /*itemIdentifier*/) { return nullptr; }
};
