#include "app/app.h"

#include <csignal>
#include <cstdio>

#include "app/frame_loop.h"
#include "app/record_replay.h"
#include "app/report.h"
#include "app/session.h"

namespace qx::app {

// The options (a replay's record may stand in for them), the set-up, the frames, the report.
int Run(const Options& given, RunResult* result) {
    Options o = given;
    // Both records outlive the scene: the input writes into the one being recorded.
    RecordAndReplay records;
    if (!records.TakeReplay(o)) return 2;
    Session session;
    if (const int code = session.SetUp(o, records); code != 0) return code;
    const LoopEnd end = PlayFrames(o, session, records);
    return Report(o, session, end, records, result);
}

int Main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would kill the game at the write that passes it; the
    // write fails instead, and the store handles it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o = ParseOptions(argc, argv);
    if (o.help || !o.error.empty()) {
        if (!o.error.empty()) std::fprintf(stderr, "%s\n", o.error.c_str());
        std::fputs(Usage().c_str(), o.error.empty() ? stdout : stderr);
        return o.error.empty() ? 0 : 2;
    }
    return Run(o);
}

}  // namespace qx::app
