// The links' start-up check: a slot that no fill sets is named, whether it was left empty or
// as its struct starts; a fill that wraps the default counts as filled; a downward seam is not
// asked to be filled; a scene's own stub does not hide an unfilled slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/links.h"
#include "engine/scene.h"

namespace {

struct ProbeLinks {
    std::function<int()> Served = [] { return 0; };
    std::function<int()> Wrapped = [] { return 1; };
    std::function<int()> LeftAsStarted = [] { return 2; };
    std::function<void()> LeftEmpty;
    std::function<int()> Seam = [] { return 3; };  // a call down the order, served by its default

    static constexpr auto Slots() {
        return std::tuple{qx::SlotOf{"ProbeLinks::Served", &ProbeLinks::Served},
                          qx::SlotOf{"ProbeLinks::Wrapped", &ProbeLinks::Wrapped},
                          qx::SlotOf{"ProbeLinks::LeftAsStarted", &ProbeLinks::LeftAsStarted},
                          qx::SlotOf{"ProbeLinks::LeftEmpty", &ProbeLinks::LeftEmpty},
                          qx::DownwardSeam{"ProbeLinks::Seam", &ProbeLinks::Seam}};
    }
};

const qx::LinkFill<ProbeLinks> kFill([](ProbeLinks& l) {
    l.Served = [] { return 10; };
    auto before = l.Wrapped;
    l.Wrapped = [before] { return before() + 10; };
});

TEST(Links, TheCheckNamesEverySlotNoFillSets) {
    std::vector<std::string> unfilled = qx::UnfilledSlots();
    std::sort(unfilled.begin(), unfilled.end());
    EXPECT_EQ(unfilled, (std::vector<std::string>{"ProbeLinks::LeftAsStarted", "ProbeLinks::LeftEmpty"}));

    // A scene's stub is its own: the check still reads the program's fills.
    qx::Scene scene;
    qx::Links<ProbeLinks>(scene).LeftAsStarted = [] { return 5; };
    EXPECT_EQ(qx::Links<ProbeLinks>(scene).Served(), 10);
    EXPECT_EQ(qx::Links<ProbeLinks>(scene).Wrapped(), 11);
    EXPECT_EQ(qx::UnfilledSlots().size(), 2u);
}

}  // namespace
