// The autoplay bot: a player's hands and nothing more. Each frame it looks at the field (the
// ball's flight, the hero, the serve) and presses or releases keys through the scene's input,
// so the input controller turns them into moves, dashes and serves exactly as for a player.
#pragma once

#include "engine/input/keys.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"

class SC_Ball;
class SC_Player;

class PlayBot : public qx::Behaviour, public DirectorBound {
public:
    // How close (UI units) the hero must stand to the spot it wants before it stops walking,
    // and how far the spot must be before it dashes instead.
    float deadBand = 10.0f;
    float dashGap = 230.0f;

    // A replay's keys come from its file: the bot still looks at the field and presses the
    // run's screens, but its keys are not injected again.
    bool keysFromReplay = false;

    void Update() override;
    void Digest(uint64_t& h) const override;

    // Where the ball, flying as it does now, crosses the height y, folding the bounces off the
    // side limits; the ball's own x when it is not falling.
    static float PredictX(qx::Vec2 pos, qx::Vec2 dir, float limitX, float y);
    // Where the hero (a smash circle of `radius`) must stand for a ball flying along `dir` to
    // leave it toward `target`: the ball leaves along the mirror of its flight about the
    // circle's normal where it touches, so the normal is the half-way direction between the
    // flight reversed and the way out. The way out is kept within the smash clamp (15 to 165
    // degrees); `out` gets it.
    static float SmashSpot(qx::Vec2 ballPos, qx::Vec2 dir, float limitX, float heroY, float radius, qx::Vec2 target,
                           qx::Vec2* out = nullptr);

    int serves() const { return serves_; }
    int dashes() const { return dashes_; }
    float target() const { return target_; }

private:
    void hold(qx::Key k, bool down);
    void tap(qx::Key k);
    void inject(qx::Key k, bool down);
    bool held_[3] = {};  // left, right, shift
    int unheardFrames_ = 0;  // frames a held move key has left the hero standing
    bool spaceDown_ = false;
    int serves_ = 0, dashes_ = 0;
    float target_ = 0.0f;
    // Where the falling ball is sent, chosen once per fall: a remaining cell, seen straight or
    // mirrored in a side wall.
    float choose(qx::Vec2 ballPos, qx::Vec2 dir, float limitX, float heroX, float heroY, float radius, qx::Vec2* aim);
    bool wasFalling_ = false;
    bool hasAim_ = false;
    qx::Vec2 aim_{};
    qx::ObjRef aimCell_;
    int aimTurn_ = 0;  // returns of the ball since the last kill
    int lastAlive_ = 0;
    // A ball that moves less than kHangStep (UI units) a frame for kHangFrames frames hangs.
    static constexpr float kHangStep = 0.05f;
    static constexpr int kHangFrames = 30;
    qx::ObjRef lastBall_;
    qx::Vec2 lastBallPos_{};
    int hangFrames_ = 0;
};
