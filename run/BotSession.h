// A headless run with the bot at the controls, in a scene of its own: fake platform services
// (clocks that advance with the frames from a seeded start), a profile store in a folder of
// its own, the play screen on chapter index 0 and the bot. Tests and benchmarks play whole
// stages on it exactly as the app's --autoplay does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene.h"
#include "run/PlayScreen.h"

namespace qx {
class PrefDatabase;
class FakeTickCount;
}
class PlayBot;
class SC_EquipmentItem;
class DB_PlayerGameData;

class BotSession {
public:
    // dataDir: where the profile store lives (made if missing; emptied first when fresh).
    // botPets: the bot wears its own pet for the run (WearBotPets). chapter: the chapter index
    // the run plays. stage: the stage template the run starts at
    // (UIManagerPlay::StartRunAtStage), its chapter the one the chapter table gives it.
    BotSession(std::string dataDir, int seed, bool fresh = true, bool botPets = true, int chapter = 0);
    BotSession(std::string dataDir, int seed, bool fresh, bool botPets, const std::string& stage);
    // A run on a profile made ready first: `prepare` gets the profile once its store is open
    // and its items are loaded, before the bot's pet is lent and the run starts (a levelled
    // hero's kit, see showcase::ApplyKit).
    using Prepare = std::function<void(DB_PlayerGameData&)>;
    BotSession(std::string dataDir, int seed, int chapter, const Prepare& prepare, bool botPets = true);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    // One frame: the tick clock moves on as a real device's does, then the scene steps.
    void Step();
    // Steps until `stages` stages are cleared, the run is over or `maxFrames` frames have run;
    // returns the frames run.
    long PlayUntilCleared(int stages, long maxFrames);
    // Steps until the run is over (cleared, or lost with its result shown) or `maxFrames`
    // frames have run; returns the frames run.
    long PlayWholeRun(long maxFrames);
    // "cleared", "died" or "unfinished".
    std::string result() const;

    qx::Scene& scene() { return *scene_; }
    PlayScreen& play() { return play_; }
    PlayBot* bot() { return bot_; }
    long frames() const { return frames_; }
    int cleared() const;
    bool runOver() const;
    uint64_t digest() { return scene_->ComputeDigest(); }

    // The tick count a run with this seed starts from, and its value after `frame` frames.
    static int32_t TicksAt(int seed, long frame);
    // The bot's own kit, not the game's: a new player owns no pet (the racket is the only
    // starter item), so a bot run would never see one. On a profile that wears no pet the bot
    // wears one lowest-grade catalogue pet in the left slot, the seed picking which (seed mod 6:
    // seeds 1, 3 and 5 bring the dolphin, the cactus and the bear). The pet is lent to the
    // inventory in memory for the session and this call stores nothing, but the game saves its
    // inventory whole after a grant: ReturnBotPet takes it back. Returns the pet lent, or null.
    static std::shared_ptr<SC_EquipmentItem> WearBotPets(int seed);
    // Takes a lent pet out of the inventory again and saves the inventory without it.
    static void ReturnBotPet(const std::shared_ptr<SC_EquipmentItem>& pet);

private:
    BotSession(std::string dataDir, int seed, bool fresh, bool botPets, int chapter, const std::string& stage,
               const Prepare& prepare);
    std::string dir_;
    int seed_ = 0;
    std::unique_ptr<qx::Scene> scene_;
    std::shared_ptr<qx::PrefDatabase> db_;
    std::shared_ptr<qx::FakeTickCount> ticks_;
    PlayScreen play_;
    PlayBot* bot_ = nullptr;
    long frames_ = 0;
};
