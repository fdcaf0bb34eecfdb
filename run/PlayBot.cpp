#include "run/PlayBot.h"

#include <algorithm>
#include <cmath>

#include "core/HXConfig.h"
#include "engine/input/input.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

namespace {
constexpr int kLeft = 0, kRight = 1, kShift = 2;
constexpr qx::Key kKeys[3] = {qx::Key::Left, qx::Key::Right, qx::Key::LeftShift};
}  // namespace

float PlayBot::PredictX(qx::Vec2 pos, qx::Vec2 dir, float limitX, float y) {
    if (dir.y >= 0.0f || limitX <= 0.0f) return pos.x;
    float x = pos.x + dir.x * (y - pos.y) / dir.y;
    // Unfold the side bounces: the flight is a straight line in a mirrored strip.
    float span = 2.0f * limitX;
    float u = std::fmod(x + limitX, 2.0f * span);
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return u - limitX;
}

void PlayBot::hold(qx::Key k, bool down) {
    int i = k == qx::Key::Left ? kLeft : (k == qx::Key::Right ? kRight : kShift);
    if (held_[i] == down) return;
    held_[i] = down;
    qx::Input::Of(scene()).InjectKey(kKeys[i], down);
}

void PlayBot::tap(qx::Key k) { qx::Input::Of(scene()).InjectKey(k, true); }

void PlayBot::Update() {
    qx::Input& in = qx::Input::Of(scene());
    // A tapped key goes up the frame after it went down, as a finger lifts.
    if (spaceDown_) {
        in.InjectKey(qx::Key::Space, false);
        spaceDown_ = false;
    }
    if (held_[kShift]) hold(qx::Key::LeftShift, false);

    PlayController* pc = PlayController::Ins();
    SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr;
    UIManagerPlay* ui = UIManagerPlay::Ins();
    if (!hero || !pc->isControllerAvailable || hero->isPlayerDead || (ui && ui->isRunOver)) {
        hold(qx::Key::Left, false);
        hold(qx::Key::Right, false);
        return;
    }
    qx::Vec2 heroPos = hero->object()->localPosition();

    if (hero->isServeReady && ui && ui->stageController.get()) {
        tap(qx::Key::Space);
        spaceDown_ = true;
        ++serves_;
    }

    // The ball to play: the lowest falling one, else the lowest of all.
    SC_Ball* ball = nullptr;
    for (auto& ref : hero->balls) {
        SC_Ball* b = ref.get();
        if (!b || !b->object()->activeInHierarchy() || !b->stepEnabled) continue;
        if (!ball || (b->Direction.y < 0.0f && (ball->Direction.y >= 0.0f ||
                                               b->object()->localPosition().y < ball->object()->localPosition().y)))
            ball = b;
    }

    float want = heroPos.x;
    if (ball) {
        qx::Vec2 bp = ball->object()->localPosition();
        float meetY = heroPos.y + 20.0f;
        if (ball->Direction.y < 0.0f) {
            float land = PredictX(bp, ball->Direction, ball->fLimitSidePosX, meetY);
            // Meet the ball off centre so the smash leans toward the blocks that are left:
            // the ball leaves along the normal of the hero's circle where it touches it.
            float aim = 0.0f;
            int alive = 0;
            if (StageController* sc = ui ? ui->stageController.get() : nullptr) {
                for (auto& c : sc->arCells)
                    if (SC_Cell* cell = c.get(); cell && !cell->isDead && cell->isHitable) {
                        aim += cell->object()->position().x * 640.0f;
                        ++alive;
                    }
            }
            float lean = 0.0f;
            if (alive > 0) {
                aim /= static_cast<float>(alive);
                lean = std::clamp((aim - land) * 0.12f, -26.0f, 26.0f);
            }
            // A small turn of the aim every stage keeps the ball from tracing one loop forever.
            lean += static_cast<float>((aimTurn_ % 5) - 2) * 5.0f;
            want = land - lean;
        } else {
            // While the ball climbs, drift under it to be close when it turns.
            want = bp.x * 0.5f;
        }
        // Every return of the ball turns the aim a notch.
        bool falling = ball->Direction.y < 0.0f;
        if (wasFalling_ && !falling) ++aimTurn_;
        wasFalling_ = falling;
    }
    want = std::clamp(want, -hero->fLimitSideOut, hero->fLimitSideOut);
    target_ = want;

    float gap = want - heroPos.x;
    int dir = std::fabs(gap) <= deadBand ? 0 : (gap < 0.0f ? -1 : 1);
    hold(qx::Key::Left, dir < 0);
    hold(qx::Key::Right, dir > 0);
    // Far from the spot with the ball on its way down: dash (shift with the move key held).
    if (dir != 0 && ball && ball->Direction.y < 0.0f && std::fabs(gap) >= dashGap && hero->DashReady() &&
        !hero->bSlidingDoing) {
        hold(qx::Key::LeftShift, true);
        ++dashes_;
    }
}

void PlayBot::Digest(uint64_t& h) const {
    qx::DigestValue(h, serves_);
    qx::DigestValue(h, dashes_);
}
