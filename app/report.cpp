#include "app/report.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/frame_loop.h"
#include "app/record_replay.h"
#include "app/session.h"
#include "engine/log.h"
#include "lobby/UIManagerMain.h"
#include "run/BotSession.h"
#include "run/UIManagerPlay.h"

namespace qx::app {

namespace {

// The stages cleared by play (passed stages are not clears), over every run since the start,
// and how the last run went; a whole run of a chapter reports the run as it ended.
void SayHowItWent(const Options& o, const Session& s, const LoopEnd& end, RunResult& r) {
    r.cleared = s.hub ? s.hub->StagesClearedSoFar() : -1;
    r.result = end.runOutcome;
    const UIManagerPlay* director = s.hub ? s.hub->play().director : nullptr;
    if (director && r.result.empty())
        r.result = director->IsAllClear() ? "cleared" : (director->IsRunOver() ? "died" : "unfinished");
    if (end.wholeRun && end.runCleared >= 0) r.cleared = end.runCleared;
    // A chapter's run that never started (the game stood before it to the end) is unfinished too.
    if (o.chapter >= 0 && o.autoplay && r.result.empty()) r.result = "unfinished";
}

// The headless line: "frames=N [cleared=K] digest=PLAY screens=HEX", with --chapter the whole
// run's "chapter=K frames=N cleared=C result=R digest=PLAY screens=HEX".
void PrintHeadlessLine(const Options& o, const RunResult& r) {
    if (o.headless && o.autoplay && o.chapter >= 0)
        std::printf("chapter=%d frames=%ld cleared=%d result=%s digest=%016" PRIx64 " screens=%016" PRIx64 "\n",
                    o.chapter, r.frames, r.cleared, r.result.c_str(), r.digest, r.screens);
    else if (o.headless && o.autoplay)
        std::printf("frames=%ld cleared=%d digest=%016" PRIx64 " screens=%016" PRIx64 "\n", r.frames, r.cleared,
                    r.digest, r.screens);
    else if (o.headless)
        std::printf("frames=%ld digest=%016" PRIx64 " screens=%016" PRIx64 "\n", r.frames, r.digest, r.screens);
}

}  // namespace

int Report(const Options& o, Session& s, const LoopEnd& end, RecordAndReplay& records, RunResult* result) {
    // Closing the window or reaching the frame count is a quit: the stores are saved.
    s.scene->SendApplicationQuit();
    const SceneDigests digests = s.scene->ComputeDigests();
    // After the digests, which are then the same on a given folder as on the scratch one.
    if (end.lentPet && s.scratch.path.empty()) BotSession::ReturnBotPet(end.lentPet);
    RunResult r;
    r.frames = end.frames;
    r.digest = digests.play;
    r.screens = digests.screens;
    r.divergedAt = records.divergedAt();
    SayHowItWent(o, s, end, r);
    if (result) *result = r;

    if (records.recording() && !records.WriteRecord(o.record, end.frames, digests)) {
        log::Error("[App] the run's record could not be written to " + o.record);
        return 1;
    }
    // The last checkpoint is the run's end, after the quit.
    records.AtEnd(end.frames, digests);
    if (result) result->divergedAt = records.divergedAt();
    records.PrintReplayEnd(end.frames, digests);
    if (records.divergedAt() >= 0) return 3;
    if (!records.replaying()) PrintHeadlessLine(o, r);

    if (!o.screenshot.empty() && !end.screenshotWritten) {
        if (!end.screenshotTried)
            log::Error("[App] no screenshot was written to " + o.screenshot + ": the last frame was never drawn");
        return 1;
    }
    return 0;
}

}  // namespace qx::app
