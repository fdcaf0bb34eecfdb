// A run's record: the seed, the chapter and whether the bot played, every input event with the
// frame it took effect in, and the scene's two digests (play and screens) at checkpoints, so a
// replay that parts from the recorded run is caught at the checkpoint where it happens. A
// small text file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene.h"

namespace qx::app {

struct ReplayRecord {
    static constexpr long kCheckpointFrames = 120;
    // The longest record a replay plays: six hours of play at 60 frames a second.
    static constexpr long kMaxFrames = 60L * 60 * 60 * 6;
    // Six hours with a touch event in every frame fit within this.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    int seed = 0;
    int chapter = 0;
    bool autoplay = false;
    long frames = 0;
    std::vector<std::pair<int64_t, InputEvent>> events;
    std::vector<std::pair<long, SceneDigests>> digests;

    bool Write(const std::string& path) const;
    // False, with the reason, unless the file is a record as Write makes them: a regular file
    // within the size bound, its header, one seed, chapter, autoplay and frames line each,
    // values within range (a chapter of the game, 0 to kMaxFrames frames, events within the
    // run, touch positions as finite numbers in hex), and a checkpoint at every
    // kCheckpointFrames and at the run's end, so a replay always has something to check.
    bool Read(const std::string& path, std::string* why);
    // The same checks on a record's text.
    bool Parse(const std::string& text, std::string* why);
};

}  // namespace qx::app
