// The back key on the character screen: each press closes the one part on top (the merge, the
// consumable or the item popup, else the costume panel, else a talent's bubble), as the run's
// popups close on it. A message box open over them keeps the key: boxes wait for a button.
#pragma once

#include "engine/scene.h"

namespace charback {

enum class Part { None, Mix, EtcInfo, ItemInfo, Costume, TalentBubble };

// What the back key would close now.
Part Top(qx::Scene& scene);

// Called from the LateUpdate of each part that closes on the back key, after every Update has
// seen the part still open (so the exit question and the merchant's shop leave the key alone):
// the first call of a frame with the key down closes the part on top, the others do nothing.
void Take(qx::Scene& scene);

}  // namespace charback
