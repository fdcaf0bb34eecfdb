/*
 * Records a run's input and scene digests, or feeds a recorded run back and compares its digests
 * with those played. TakeReplay must come first: the flags and events it sets decide what Attach
 * hooks up and what AfterFrame does at each checkpoint. The digests at the run's end go through
 * AtEnd for a replay and WriteRecord for a recording. Only the first divergence is kept.
 */
#include "app/record_replay.h"

#include <cinttypes>
#include <cstdio>

#include "engine/input/input.h"

namespace qx::app {

bool RecordAndReplay::TakeReplay(Options& o) {
    if (!o.replay.empty()) {
        std::string why;
        if (!replay_.Read(o.replay, &why)) {
            std::fprintf(stderr, "quellix: the replay %s %s\n", o.replay.c_str(), why.c_str());
            return false;
        }
        replaying_ = true;
        o.headless = true;
        o.seed = replay_.seed;
        o.seedGiven = true;
        o.chapter = replay_.chapter;
        o.autoplay = replay_.autoplay;
        o.frames = replay_.frames;
    }
    // Filled after a replay's overrides, so the head describes the run that will really be played.
    recording_ = !o.record.empty();
    record_.seed = o.seed;
    // Parse refuses a negative chapter, so the default -1 is written as the index 0 it stands for.
    record_.chapter = o.chapter < 0 ? 0 : o.chapter;
    record_.autoplay = o.autoplay;
    return true;
}

void RecordAndReplay::Attach(Input& input) {
    // The callback holds this object's address, so the object must stay in place while the input
    // can call it.
    if (recording_) input.onApplied = [this](int64_t f, const InputEvent& e) { record_.events.emplace_back(f, e); };
    for (const auto& [f, e] : replay_.events) input.Schedule(f, e);
}

bool RecordAndReplay::AfterFrame(long frame, const Scene& scene) {
    if (frame % ReplayRecord::kCheckpointFrames != 0) return false;
    if (recording_) record_.digests.emplace_back(frame, scene.ComputeDigests());
    const auto& checks = replay_.digests;
    while (nextCheck_ < checks.size() && checks[nextCheck_].first < frame) ++nextCheck_;
    // A run ending on an interval has two entries for its last frame; this takes the first and
    // leaves the second to AtEnd.
    if (nextCheck_ >= checks.size() || checks[nextCheck_].first != frame) return false;
    const SceneDigests got = scene.ComputeDigests();
    const bool parts = got != checks[nextCheck_].second && divergedAt_ < 0;
    if (parts) part(frame, checks[nextCheck_].second, got);
    ++nextCheck_;
    return parts;
}

void RecordAndReplay::AtEnd(long frame, const SceneDigests& digests) {
    const auto& checks = replay_.digests;
    if (!checks.empty() && divergedAt_ < 0 && checks.back().first == frame && checks.back().second != digests)
        part(frame, checks.back().second, digests);
}

bool RecordAndReplay::WriteRecord(const std::string& path, long frames, const SceneDigests& last) {
    record_.frames = frames;
    // Appended even when AfterFrame has just stored this frame, as Parse expects the extra entry;
    // a second call would add one too many.
    record_.digests.emplace_back(frames, last);
    return record_.Write(path);
}

void RecordAndReplay::PrintReplayEnd(long frames, const SceneDigests& last) const {
    if (divergedAt_ >= 0) {
        std::printf("replay diverged at frame %ld: recorded digest=%016" PRIx64 " screens=%016" PRIx64
                    ", played digest=%016" PRIx64 " screens=%016" PRIx64 "\n",
                    divergedAt_, divergedWant_.play, divergedWant_.screens, divergedGot_.play, divergedGot_.screens);
    } else if (replaying_) {
        std::printf("replay matched: frames=%ld checkpoints=%zu digest=%016" PRIx64 " screens=%016" PRIx64 "\n", frames,
                    replay_.digests.size(), last.play, last.screens);
    }
}

void RecordAndReplay::part(long frame, const SceneDigests& want, const SceneDigests& got) {
    divergedAt_ = frame;
    divergedWant_ = want;
    divergedGot_ = got;
}

}  // namespace qx::app
