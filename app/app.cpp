#include "app/app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/frame_loop.h"
#include "app/record_replay.h"
#include "app/report.h"
#include "app/session.h"

namespace qx::app {

namespace {

// What a run is played with. Both records outlive the scene: the input writes into the one
// being recorded.
struct Game {
    RecordAndReplay records;
    Session session;
};

// The options (a replay's record may stand in for them), the set-up, the frames, the report.
// The game is left standing for the caller to end.
int Play(const Options& given, Game& game, RunResult* result) {
    Options o = given;
    if (!game.records.TakeReplay(o)) return 2;
    if (const int code = game.session.SetUp(o, game.records); code != 0) return code;
    const LoopEnd end = PlayFrames(o, game.session, game.records);
    return Report(o, game.session, end, game.records, result);
}

// Whether the program may end a run without tearing the game down, leaving its memory to the
// system: a headless run offline, where nothing but the store and the scratch folder needs an
// end of its own (no window or sound device to give back, no request under way). The
// sanitizer builds always tear down, so that their leak check sees every run.
bool EndsWithoutTeardown(const Options& o) {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#endif
#endif
    return o.headless && o.server.empty();
}

}  // namespace

int Run(const Options& options, RunResult* result) {
    Game game;
    return Play(options, game, result);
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
    if (!EndsWithoutTeardown(o)) return Run(o);
    auto game = std::make_unique<Game>();
    const int code = Play(o, *game, nullptr);
    // The scene's teardown writes nothing (the quit has saved the stores) and takes longer
    // than the rest of a short run's end.
    game->session.EndWithoutTeardown();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace qx::app
