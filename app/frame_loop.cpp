#include "app/frame_loop.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "app/record_replay.h"
#include "app/session.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/ui_renderer.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/UIManagerPlay.h"

namespace qx::app {

namespace {

constexpr long kWholeRunCap = 60L * 60 * 60 * 3;  // three hours of play

class FrameLoop {
public:
    FrameLoop(const Options& o, Session& session, RecordAndReplay& records)
        : o_(o), s_(session), scene_(*session.scene), records_(records) {
        end_.wholeRun = o.headless && o.autoplay && o.chapter >= 0 && o.frames < 0 && o.replay.empty();
        // Without a display (a dummy video driver) there is nothing to pace for.
        const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
        paced_ = !o.headless && !(videoDriver && std::string_view(videoDriver) == "dummy");
    }

    LoopEnd Play() {
        Input& input = Input::Of(scene_);
        nextFrame_ = std::chrono::steady_clock::now();
        bool running = true;
        while (running) {
            if (framesUsedUp() || wholeRunOver()) break;
            if (!o_.headless && !input.PumpSdlEvents()) break;
            step();
            lendBotPet();
            if (s_.platform.screen->quitRequested()) running = false;
            if (auto full = s_.platform.screen->TakeFullscreenRequest(); full && s_.renderer && !o_.headless)
                s_.platform.screen->SetFullscreenShown(s_.renderer->SetFullscreen(*full));
            watchWholeRun();
            if (records_.AfterFrame(end_.frames, scene_)) running = false;
            draw(!running || framesUsedUp());
            pace();
        }
        return std::move(end_);
    }

private:
    bool framesUsedUp() const { return o_.frames >= 0 && end_.frames >= o_.frames; }
    bool wholeRunOver() const {
        return end_.wholeRun && (end_.frames >= kWholeRunCap || (endAt_ >= 0 && end_.frames >= endAt_));
    }

    // One frame on the clocks of the next one.
    void step() {
        const long frame = end_.frames;
        if (s_.fakeTicks) s_.fakeTicks->set(BotSession::TicksAt(o_.seed, frame + 1));
        if (s_.fakeWall) s_.fakeWall->set(Session::kFakeWallStart + static_cast<double>(frame + 1) / 60.0);
        if (o_.afterStep) {
            const auto t0 = std::chrono::steady_clock::now();
            firstFrameWaits(frame);
            scene_.Step();
            o_.afterStep(scene_, std::chrono::steady_clock::now() - t0);
        } else {
            firstFrameWaits(frame);
            scene_.Step();
        }
        ++end_.frames;
    }

    // Headless, the first frame (the start-up's, which builds the title and the lobby) waits
    // for the font engine being opened beside the set-up, so that the first text laid out later
    // in play never waits for it.
    void firstFrameWaits(long frame) {
        if (frame == 0 && s_.fontEngineOpening.joinable()) s_.fontEngineOpening.join();
    }

    // The bot's own pet, on any profile that wears none, once the profile's load has brought
    // the owned items in: the same flags play the same game on the scratch profile and on a
    // given folder. It is taken back at the end, so a folder's profile does not keep it.
    void lendBotPet() {
        if (!o_.autoplay || botPetsLent_ || !DB_PlayerGameData::isInited()) return;
        end_.lentPet = BotSession::WearBotPets(o_.seed);
        botPetsLent_ = true;
    }

    // A whole run of a chapter ends a second after its result shows.
    void watchWholeRun() {
        if (!end_.wholeRun || endAt_ >= 0 || !s_.hub || !s_.hub->play().director || !s_.hub->play().director->IsRunOver())
            return;
        endAt_ = end_.frames + 60;
        const UIManagerPlay* ui = s_.hub->play().director;
        end_.runOutcome = ui->IsAllClear() ? "cleared" : "died";
        end_.runCleared = ui->StagesCleared();
    }

    // The window's picture every frame; headless only the last, for its screenshot.
    void draw(bool lastFrame) {
        Renderer* r = s_.renderer.get();
        if (!r || (o_.headless && !lastFrame)) return;
        r->Clear(Color::Bytes(12, 16, 40));
        if (s_.hub && s_.hub->play().director) fielddraw::Draw(scene_, *r);
        UIRenderer::Draw(scene_, *r);
        if (lastFrame && !o_.screenshot.empty()) {
            end_.screenshotTried = true;
            end_.screenshotWritten = r->SavePng(o_.screenshot);
            if (end_.screenshotWritten) log::Plain("[App] screenshot written to " + o_.screenshot);
            else log::Error("[App] the screenshot could not be written to " + o_.screenshot);
        }
        if (!o_.headless) r->Present();
    }

    void pace() {
        if (!paced_) return;
        const auto framePeriod = std::chrono::nanoseconds(1'000'000'000LL / 60);
        nextFrame_ += framePeriod;
        auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
        else if (now - nextFrame_ > framePeriod * 10) nextFrame_ = now;  // fell far behind
    }

    const Options& o_;
    Session& s_;
    Scene& scene_;
    RecordAndReplay& records_;
    LoopEnd end_;
    bool paced_ = false;
    bool botPetsLent_ = false;
    long endAt_ = -1;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace

LoopEnd PlayFrames(const Options& o, Session& session, RecordAndReplay& records) {
    return FrameLoop(o, session, records).Play();
}

}  // namespace qx::app
