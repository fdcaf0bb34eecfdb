// The run's popups on the back key: while one stands the key is its own, so the run does not
// pause under it. Each reads the key itself (the devil's bargain declines, the wheel cancels
// while its cancel shows, the merchant leaves or closes its purchase) and a choice that must be
// answered keeps it; their targets only say that they stand.
#include <vector>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUp_PlayingSkill.h"
#include "run/PopupPlayingBlackMerchant.h"

namespace {

template <class T>
void Stands(std::vector<BackKeyTarget>& out) {
    T* t = qx::FindService<T>();
    if (!t || !t->object()->activeInHierarchy()) return;
    out.push_back({t->object(), [] {}});
}

const qx::LinkFill<CoreLinks> kRunBackKey([](CoreLinks& l) {
    auto before = l.BackKeyTargets;
    l.BackKeyTargets = [before](std::vector<BackKeyTarget>& out) {
        if (before) before(out);
        Stands<PopUp_PlayingSkill>(out);
        Stands<PopUpPlayingRouletteRobot>(out);
        Stands<PopupPlayingBlackMerchant>(out);
    };
});

}  // namespace
