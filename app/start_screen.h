// The start screen shown until the title screen takes its place: the game's name over a
// starry sky, a star, and a start button that answers a click.
#pragma once

#include <functional>
#include <string>

#include "engine/random/random.h"
#include "engine/scene.h"

namespace qx {
class PrefDatabase;
}

namespace qx::app {

// What the start screen tells the player about the saved data, empty when all is well: a
// damaged file set aside, entries that did not open (kept, with a copy set aside), or that
// progress will not be saved (a folder that cannot be written, a save of a newer version,
// one that could not be carried forward, or no file at all). One paragraph for each.
std::string SaveNotice(const PrefDatabase& db);

class StartScreen : public Behaviour {
public:
    // Builds the screen under the scene's UI root (made if missing). The cosmetic generator
    // places the sky's stars; a non-empty notice (SaveNotice) is shown at the top.
    static StartScreen* Build(Scene& scene, Random& cosmetic, const std::string& notice);

    void Update() override;
    void Digest(uint64_t& h) const override;

    int clicks() const { return clicks_; }
    // What the start button starts (the run); called after the click is shown.
    std::function<void()> onStart;

private:
    void OnStart();
    struct Twinkle {
        ObjRef star;
        float phase = 0;
        float speed = 1;
    };
    std::vector<Twinkle> twinkles_;
    ObjRef hero_;
    ObjRef status_;
    ObjRef buttonLabel_;
    int clicks_ = 0;
};

}  // namespace qx::app
