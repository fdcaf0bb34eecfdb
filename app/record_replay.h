// The run's record (--record) as it is written, and the record a replay (--replay) plays back
// and checks: the input events, and the scene's digests at every checkpoint, with the first
// checkpoint where the replay parts from its record.
#pragma once

#include <cstddef>

#include "app/app.h"
#include "app/replay_file.h"
#include "engine/scene.h"

namespace qx {
class Input;
}

namespace qx::app {

class RecordAndReplay {
public:
    // A replay plays the recorded run headless, on a fresh profile, with its seed, chapter,
    // bot and frames: they replace the options'. False, said on stderr, when the record
    // cannot be read. Then the record to write (with --record) takes the options' run.
    bool TakeReplay(Options& o);
    bool recording() const { return recording_; }
    bool replaying() const { return replaying_; }

    // The recorded events go back into the input at their frames; a run being recorded writes
    // down each one the input takes.
    void Attach(Input& input);
    // After each frame: at a checkpoint, writes the scene's digests down or checks them
    // against the replay's. True once the replay has parted from its record.
    bool AfterFrame(long frame, const Scene& scene);
    // At the run's end, after the quit: the run's last checkpoint.
    void AtEnd(long frame, const SceneDigests& digests);
    // Writes the record, with its last checkpoint; false when it could not be written.
    bool WriteRecord(const std::string& path, long frames, const SceneDigests& last);

    long divergedAt() const { return divergedAt_; }
    // The replay's line about its end: where it parted, or that it matched.
    void PrintReplayEnd(long frames, const SceneDigests& last) const;

private:
    void part(long frame, const SceneDigests& want, const SceneDigests& got);

    ReplayRecord replay_;
    ReplayRecord record_;
    bool recording_ = false, replaying_ = false;
    size_t nextCheck_ = 0;
    long divergedAt_ = -1;
    SceneDigests divergedWant_, divergedGot_;
};

}  // namespace qx::app
