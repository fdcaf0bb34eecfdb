// One run on the play screen, as the field and the HUD see it: the run stats, the input
// controller with the hero and its ball, the stage driver on the field, the director's shared
// state, and the values the HUD shows (formatted by the HUD itself). The run director owns it
// (it is part of PlayRunState) and begins it at every start or continue; the template loader
// hands it to every field object it builds, so cells, bullets and drops hold a weak handle
// (RunRef) instead of looking the run's objects up.
#pragma once

#include <string>

#include "engine/scene.h"

class PlayController;
class PlayRunState;
class SC_Ball;
class SC_PlayData;
class SC_Player;
class StageController;

class Run {
public:
    explicit Run(PlayRunState& director) : director_(&director) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    SC_PlayData* stats() const { return stats_.get(); }
    PlayController* controller() const { return controller_.get(); }
    SC_Player* hero() const;
    SC_Ball* ball() const { return ball_.get(); }
    // The driver of the stage on the field; none between two stages.
    StageController* stage() const;
    // The director's state the field shares with it (the stage number, the panels, the run's end).
    PlayRunState& director() const { return *director_; }

    // ---- the chapter's tuning of the ball and the serve, set by the hero's set-up at every
    // run start from the selected chapter (the defaults until then)
    struct Tuning {
        float smashSpeedRate = 1.5f;            // the ball's speed factor once it is hit back up
        float heightBelowEasyBallSpeed = 0.5f;  // its factor falling below the slow line
        float serveGuideArrowDuration = 2.0f;   // seconds of one sweep of the serve arrow
    };
    Tuning tuning;

    // ---- what the HUD shows
    // The coins picked up in this run (the run's coin loot; 0 before any).
    int coins() const;
    // The hero's level in the run (1 without a hero).
    int level() const;
    // The boss hit-point bar: shown from a boss cell's creation until it goes.
    struct BossBar {
        bool shown = false;
        int hp = 0, hpMax = 0;
        // The bar's fill, hp / max (0 for a maximum of 0).
        float fill() const { return hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f; }
    };
    BossBar bossBar;

    // The play screen's pieces, bound once as it is built (the scene graph owns them).
    void Bind(SC_PlayData* stats, PlayController* controller);
    void BindBall(SC_Ball* ball);
    // Every start and continue: what the HUD shows of the run before is gone.
    void Begin();
    // How many times the run was begun on this play screen.
    int begun() const { return begun_; }

private:
    PlayRunState* director_;
    qx::Ref<SC_PlayData> stats_;
    qx::Ref<PlayController> controller_;
    qx::Ref<SC_Ball> ball_;
    int begun_ = 0;
};

// A weak handle to the run of a play screen: empty outside one, and once the play screen is
// gone. Each accessor answers null where the run has no such piece.
class RunRef {
public:
    RunRef() = default;
    // The run of the scene's play screen (its director's), or an empty handle.
    static RunRef Of(qx::Scene& scene);

    // Asked by most field objects every step: kept inline, on the run taken with the handle.
    Run* get() const { return owner_.get() ? run_ : nullptr; }
    Run* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SC_PlayData* stats() const {
        const Run* r = get();
        return r ? r->stats() : nullptr;
    }
    PlayController* controller() const {
        const Run* r = get();
        return r ? r->controller() : nullptr;
    }
    SC_Player* hero() const;
    StageController* stage() const;
    PlayRunState* state() const;
    // The run's tuning, or the defaults outside a run.
    const Run::Tuning& tuning() const;

private:
    qx::Ref<PlayRunState> owner_;
    Run* run_ = nullptr;  // the owner's run, read only while the owner lives
};

// A field object that plays in a run. The template loader hands the run to each one it builds;
// one made in code takes its scene's run the first time it asks.
class RunBound {
public:
    virtual ~RunBound() = default;
    void bindRun(const RunRef& run) { run_ = run; }
    // The run as it was handed, without taking the scene's (tests of who hands it).
    const RunRef& handedRun() const { return run_; }
    // The run this object plays in (an empty handle outside a play screen).
    const RunRef& run(qx::Scene& scene) const {
        if (!run_) run_ = RunRef::Of(scene);
        return run_;
    }

private:
    mutable RunRef run_;
};

namespace prefabs {
// Hands the scene's run to every run-bound behaviour of a freshly built tree.
void HandRun(qx::Scene& scene, qx::Object* root);
}  // namespace prefabs
