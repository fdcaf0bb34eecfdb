#include "run/PlayBot.h"

#include "run/PlayBotMenus.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/HXConfig.h"
#include "engine/input/input.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "field/SC_Figure.h"
#include "run/PlayBotMenus.h"
#include "run/SC_RouletteRobot.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

namespace {
constexpr int kLeft = 0, kRight = 1, kShift = 2;
constexpr qx::Key kKeys[3] = {qx::Key::Left, qx::Key::Right, qx::Key::LeftShift};
constexpr double kPi = 3.14159265358979323846;

// Between serves a player walks into what waits for the hero: the roulette robot standing
// for a touch, the exit lever once it is in, else a figure that was called down. Its x in the
// hero's own frame.
bool WalkTarget(const SC_Player* hero, const StageController* sc, float& x) {
    const qx::Object* frame = hero->object()->parent();
    auto local = [&](const qx::Object* o) { return frame ? frame->InverseTransformPoint(o->position()).x : o->position().x; };
    if (const SC_RouletteRobot* robot = hero->scene().service<SC_RouletteRobot>();
        robot && robot->IsAvailable() && robot->object()->activeInHierarchy()) {
        x = local(robot->object());
        return true;
    }
    if (const SC_ElevatorLever* lever = SC_ElevatorLever::Ins(); lever && lever->isAvailable &&
                                                                 lever->object()->activeInHierarchy()) {
        x = local(lever->object());
        return true;
    }
    if (!sc) return false;
    for (const auto& c : sc->arCells)
        if (const auto* f = dynamic_cast<const SC_Figure*>(c.get()); f && f->isCalled() && !f->isLeaving()) {
            x = local(f->object());
            return true;
        }
    return false;
}

// The way out towards v, its angle held between 15 and 165 degrees: anything below the
// horizon or shallower than 15 degrees on the right leaves at 15, shallower on the left at
// 165, and no way at all straight up. Only a square root: this runs for every cell, three
// images of each and four rounds, every time the ball turns down.
qx::Vec2 WayOut(qx::Vec2 v) {
    static const qx::Vec2 kLow{static_cast<float>(std::cos(15.0 * kPi / 180.0)), static_cast<float>(std::sin(15.0 * kPi / 180.0))};
    static const qx::Vec2 kHigh{-kLow.x, kLow.y};
    const float len2 = qx::Dot(v, v);
    if (len2 <= 1e-6f) return {0.0f, 1.0f};
    const qx::Vec2 u = v * (1.0f / std::sqrt(len2));
    if (u.y < 0.0f) return kLow;
    if (u.y < kLow.y) return u.x > 0.0f ? kLow : kHigh;
    return u;
}

float DegreesOf(qx::Vec2 v) {
    if (qx::Dot(v, v) <= 1e-6f) return 90.0f;
    return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / kPi);
}
}  // namespace

float PlayBot::PredictX(qx::Vec2 pos, qx::Vec2 dir, float limitX, float y) {
    if (dir.y >= 0.0f || limitX <= 0.0f) return pos.x;
    float x = pos.x + dir.x * (y - pos.y) / dir.y;
    // Unfold the side bounces: the flight is a straight line in a mirrored strip.
    float span = 2.0f * limitX;
    // Inside one period the remainder is the value itself, exactly as fmod gives it.
    const float v = x + limitX, period = 2.0f * span;
    float u = std::fabs(v) < period ? v : std::fmod(v, period);
    if (u < 0.0f) u += period;
    if (u > span) u = period - u;
    return u - limitX;
}

void PlayBot::hold(qx::Key k, bool down) {
    int i = k == qx::Key::Left ? kLeft : (k == qx::Key::Right ? kRight : kShift);
    if (held_[i] == down) return;
    held_[i] = down;
    inject(kKeys[i], down);
}

void PlayBot::tap(qx::Key k) { inject(k, true); }

void PlayBot::inject(qx::Key k, bool down) {
    if (!keysFromReplay) qx::Input::Of(scene()).InjectKey(k, down);
}

float PlayBot::SmashSpot(qx::Vec2 bp, qx::Vec2 dir, float limitX, float heroY, float radius, qx::Vec2 target,
                         qx::Vec2* out) {
    qx::Vec2 d = dir.normalized();
    // Start from a touch high on the circle and settle the touch point in a few rounds: the
    // way out depends on the touch point, and the touch point on the way out.
    float touchY = heroY + radius * 0.7f;
    qx::Vec2 touch{PredictX(bp, d, limitX, touchY), touchY};
    qx::Vec2 n{0.0f, 1.0f}, u{0.0f, 1.0f};
    for (int round = 0; round < 4; ++round) {
        u = WayOut(target - touch);
        qx::Vec2 h = u - d;
        if (qx::Dot(h, h) < 1e-8f) break;
        n = h.normalized();
        touch.y = heroY + radius * n.y;
        touch.x = PredictX(bp, d, limitX, touch.y);
    }
    if (out) *out = u;
    return touch.x - radius * n.x;
}

float PlayBot::choose(qx::Vec2 bp, qx::Vec2 dir, float limitX, float heroX, float heroY, float radius, qx::Vec2* aim) {
    struct Pick {
        float score, spot;
        qx::Vec2 target;
        qx::Object* cell;
    };
    std::vector<Pick> picks;
    UIManagerPlay* ui = director(scene());
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    PlayController* pc = runController(scene());
    float reach = pc && pc->scPlayer_01.get() ? pc->scPlayer_01->fLimitSideOut : 330.0f;
    if (sc) {
        for (auto& c : sc->arCells) {
            SC_Cell* cell = c.get();
            if (!cell || cell->isDead() || !cell->isHitable()) continue;
            qx::Vec2 at = cell->object()->position() * 640.0f;
            // Straight at it, or off the right or the left limit.
            const qx::Vec2 images[3] = {at, {2.0f * limitX - at.x, at.y}, {-2.0f * limitX - at.x, at.y}};
            for (int k = 0; k < 3; ++k) {
                qx::Vec2 out;
                float spot = SmashSpot(bp, dir, limitX, heroY, radius, images[k], &out);
                if (std::fabs(spot) > reach) continue;
                qx::Vec2 to = (images[k] - qx::Vec2{spot, heroY}).normalized();
                // A way out bent by the clamp misses the cell.
                if (qx::Dot(to, out) < 0.995f) continue;
                float walk = std::fabs(spot - heroX);
                float far = (images[k] - qx::Vec2{spot, heroY}).length();
                picks.push_back({walk + 0.35f * far + (k == 0 ? 0.0f : 120.0f), spot, images[k], cell->object()});
            }
        }
    }
    if (picks.empty()) {
        *aim = {heroX, heroY + 600.0f};
        aimCell_ = nullptr;
        return PredictX(bp, dir, limitX, heroY + radius);
    }
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.score < b.score; });
    // Many returns of the ball without a kill: the best shot is probably shielded; try the next.
    size_t i = aimTurn_ >= 6 ? static_cast<size_t>(aimTurn_ / 6) % std::min<size_t>(picks.size(), 3) : 0;
    *aim = picks[i].target;
    aimCell_ = picks[i].cell;
    return picks[i].spot;
}

void PlayBot::Update() {
    // A tapped key goes up the frame after it went down, as a finger lifts.
    if (spaceDown_) {
        inject(qx::Key::Space, false);
        spaceDown_ = false;
    }
    if (held_[kShift]) hold(qx::Key::LeftShift, false);

    // A screen standing open over the field comes first; the field waits meanwhile.
    if (botmenus::Run(scene())) {
        hold(qx::Key::Left, false);
        hold(qx::Key::Right, false);
        return;
    }

    PlayController* pc = runController(scene());
    SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr;
    UIManagerPlay* ui = director(scene());
    // The ride between stages takes no moves: a key held through it would never press again.
    if (!hero || !pc->isControllerAvailable || hero->isPlayerDead || (ui && (ui->IsRunOver() || ui->IsElevatorMove()))) {
        hold(qx::Key::Left, false);
        hold(qx::Key::Right, false);
        return;
    }
    qx::Vec2 heroPos = hero->object()->localPosition();
    StageController* sc = ui ? ui->CurrentStage() : nullptr;

    // Serve only onto a stage that is there to play, one press per ready serve, when the
    // swinging arrow points at the nearest cell (or after two full swings, whatever it shows).
    if (hero->isServeReady && sc && !sc->isStageClear && !spaceDown_) {
        qx::Vec2 from = heroPos + hero->servePoint;
        float best = -1.0f, bestAngle = 90.0f;
        for (auto& c : sc->arCells) {
            SC_Cell* cell = c.get();
            if (!cell || cell->isDead() || !cell->isHitable()) continue;
            qx::Vec2 to = cell->object()->position() * 640.0f - from;
            float d = qx::Dot(to, to);
            if (best >= 0.0f && d >= best) continue;
            best = d;
            bestAngle = DegreesOf(to);
        }
        bestAngle = std::clamp(bestAngle, 30.0f, 150.0f);
        float sweep = std::max(0.1f, hero->run(hero->scene()).tuning().serveGuideArrowDuration);
        if (std::fabs(hero->serveArrowAngle - bestAngle) <= 3.0f || hero->serveArrowTime >= 4.0f * sweep) {
            tap(qx::Key::Space);
            spaceDown_ = true;
            ++serves_;
        }
    }

    // The ball to play: the lowest falling one, else the lowest of all.
    SC_Ball* ball = nullptr;
    for (auto& ref : hero->balls) {
        SC_Ball* b = ref.get();
        if (!b || !b->object()->activeInHierarchy() || !b->stepEnabled()) continue;
        if (!ball || (b->Direction().y < 0.0f && (ball->Direction().y >= 0.0f ||
                                               b->object()->localPosition().y < ball->object()->localPosition().y)))
            ball = b;
    }

    int alive = 0;
    if (sc)
        for (auto& c : sc->arCells)
            if (SC_Cell* cell = c.get(); cell && !cell->isDead() && cell->isHitable()) ++alive;
    if (alive < lastAlive_) aimTurn_ = 0;
    lastAlive_ = alive;

    const float radius = HXConfig::STATS_CHARACTER_SMASH_AREA_RADIUS;
    float want = heroPos.x;
    bool falling = ball && ball->Direction().y < 0.0f;
    // A falling ball that all but stands still in the air (the tutorial holds it there until
    // the hero walks to it) would take minutes to reach the spot its flight comes down at: a
    // player walks into it. Only frames in which game time passed count.
    if (ball && ball->object() == lastBall_.get() && falling && scene().clock().deltaTime() > 0.0f) {
        const qx::Vec2 moved = ball->object()->localPosition() - lastBallPos_;
        hangFrames_ = qx::Dot(moved, moved) < kHangStep * kHangStep ? hangFrames_ + 1 : 0;
    } else if (!ball || ball->object() != lastBall_.get() || !falling) {
        hangFrames_ = 0;
    }
    lastBall_ = ball ? ball->object() : nullptr;
    if (ball) lastBallPos_ = ball->object()->localPosition();
    if (ball) {
        qx::Vec2 bp = ball->object()->localPosition();
        if (falling && hangFrames_ >= kHangFrames) {
            want = bp.x;
            hasAim_ = false;
        } else if (falling) {
            // The shot is chosen once a fall (a cell that dies on the way gets a new one); the
            // spot under it follows every bounce.
            bool lost = aimCell_.get() == nullptr || !aimCell_->activeInHierarchy();
            if (!wasFalling_ || !hasAim_ || lost) {
                if (!wasFalling_) ++aimTurn_;
                want = choose(bp, ball->Direction(), ball->fLimitSidePosX(), heroPos.x, heroPos.y, radius, &aim_);
                hasAim_ = true;
            } else {
                want = SmashSpot(bp, ball->Direction(), ball->fLimitSidePosX(), heroPos.y, radius, aim_);
            }
        } else {
            // While the ball climbs, drift under it to be close when it turns.
            want = bp.x * 0.5f;
            hasAim_ = false;
        }
    }
    wasFalling_ = falling;
    if (float x = 0.0f; !ball && WalkTarget(hero, sc, x)) want = x;
    want = std::clamp(want, -hero->fLimitSideOut, hero->fLimitSideOut);
    target_ = want;

    // Stop within half a frame's walk of the spot, so the hero neither overshoots nor dithers.
    float step = 6.0f;
    if (auto* pd = runStats(scene())) step = pd->GetSpeedMove() * 640.0f / 60.0f;
    float band = falling ? std::max(step * 0.5f, 1.0f) : deadBand;
    float gap = want - heroPos.x;
    int dir = std::fabs(gap) <= band ? 0 : (gap < 0.0f ? -1 : 1);
    // A press the controller never took (it came in the frame the controls went off) leaves
    // the key down and the hero standing; a player would lift the finger and press again.
    const bool unheard = (dir < 0 && held_[kLeft] && !hero->bMoveLeft) || (dir > 0 && held_[kRight] && !hero->bMoveRight);
    unheardFrames_ = unheard ? unheardFrames_ + 1 : 0;
    if (unheardFrames_ >= 3) {
        hold(qx::Key::Left, false);
        hold(qx::Key::Right, false);
        unheardFrames_ = 0;
        return;
    }
    hold(qx::Key::Left, dir < 0);
    hold(qx::Key::Right, dir > 0);
    // Far from the spot with the ball on its way down: dash (shift with the move key held).
    if (dir != 0 && falling && std::fabs(gap) >= dashGap && hero->DashReady() && !hero->bSlidingDoing) {
        hold(qx::Key::LeftShift, true);
        ++dashes_;
    }
}

void PlayBot::Digest(uint64_t& h) const {
    qx::DigestValue(h, serves_);
    qx::DigestValue(h, dashes_);
}
