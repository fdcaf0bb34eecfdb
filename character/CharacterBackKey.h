// The back key on the character screen: each press closes the one part on top (the merge, the
// consumable or the item popup, else the costume panel, else a talent's bubble), as the run's
// popups close on it. The part joins the popups of every screen that the UI service closes on
// the key, topmost first; a message box open over them keeps the key: boxes wait for a button.
#pragma once

#include "engine/scene.h"

namespace charback {

enum class Part { None, Mix, EtcInfo, ItemInfo, Costume, TalentBubble };

// What the back key would close now.
Part Top(qx::Scene& scene);

// Closes the part on top (the UI service calls it for a press of the back key when this part is
// the popup drawn on top of every screen's).
void CloseTop(qx::Scene& scene);

}  // namespace charback
