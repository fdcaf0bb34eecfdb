// A run's record: the seed, the chapter and whether the bot played, every input event with the
// frame it took effect in, and the scene's digest at checkpoints, so a replay that parts from
// the recorded run is caught at the checkpoint where it happens. A small text file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace qx::app {

struct ReplayRecord {
    static constexpr long kCheckpointFrames = 120;
    int seed = 0;
    int chapter = 0;
    bool autoplay = false;
    long frames = 0;
    std::vector<std::pair<int64_t, InputEvent>> events;
    std::vector<std::pair<long, uint64_t>> digests;

    bool Write(const std::string& path) const;
    // False, with the reason, when the file cannot be read or is not a record.
    bool Read(const std::string& path, std::string* why);
};

}  // namespace qx::app
