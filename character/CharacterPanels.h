// The character screen's panels of the lobby hub (lobby/LobbyPanel.h), which it adds to the hub
// through LobbyLinks::AddPanels.
#pragma once

#include "lobby/LobbyPanel.h"

// Panel code 3: the character tab (UIManagerMainCharacter), built under the hub's panel, once;
// shown with the equipment sub-panel and the lobby figure dressed again; it leaves the costume
// panel, opened over the shop by a costume reward, when the hub moves on from the shop; the
// tutorial's arrow waits on the inventory view of the item to wear.
class CharacterPanel final : public LobbyPanel {
public:
    void Build(qx::Scene& scene, qx::Object* panel) override;
    void Show() override;
    void Left(int code) override;
    qx::Object* TutorialAnchor(int itemIdentifier) override;
};

// Panel code 8: the tab's talent panel, moved under the hub's talent panel; built again when
// shown and when the language changes.
class TalentPanel final : public LobbyPanel {
public:
    void Build(qx::Scene& scene, qx::Object* panel) override;
    void Show() override;
    void Relabel() override;
};
