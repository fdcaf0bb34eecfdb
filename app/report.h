// The run's end: the quit (which saves the stores), the digests, the bot's pet taken back, the
// record written, the replay's last check, the line a headless run prints and the exit code.
#pragma once

#include "app/app.h"

namespace qx::app {

struct Session;
struct LoopEnd;
class RecordAndReplay;

// 0; 1 when the record or an asked-for screenshot could not be written; 3 when the replay
// parted from its record.
int Report(const Options& o, Session& session, const LoopEnd& end, RecordAndReplay& records, RunResult* result);

}  // namespace qx::app
