// The roulette robot's wheels: six reward slots each, ten wheels per roulette kind (one per
// chapter index 0 to 9), and the small component that ticks while a wheel turns.
#pragma once

#include <array>
#include <vector>

#include "engine/scene.h"

class Roulette {
public:
    Roulette() = default;
    Roulette(int _rewardType, float _rewardValue) : rewardType(_rewardType), rewardValue(_rewardValue) {}
    int rewardType = 0;
    float rewardValue = 0.0f;
};

class DB_Roulette {
public:
    static constexpr int ROULETTE_REWARD_COIN = 0;
    static constexpr int ROULETTE_REWARD_GEM = 1;
    static constexpr int ROULETTE_REWARD_NORMAL_SKILL = 2;
    static constexpr int ROULETTE_REWARD_ANGEL_SKILL_LEFT = 3;
    static constexpr int ROULETTE_REWARD_ANGEL_SKILL_RIGHT = 4;

    enum class RouletteType { STARTING = 0, RANDOM = 1, ADVENTISING = 2 };

    using Wheel = std::array<Roulette, 6>;

    static std::vector<Wheel> StartingRoulette();
    // The coin slots grow with the account level.
    static std::vector<Wheel> RandomRoulette(int userLevel);
    // The coin slots grow with the selected chapter index.
    static std::vector<Wheel> AdvertisingRoulette(int selectedChapter);

    // The wheel of a chapter: chapters past the last wheel (the eleventh chapter) spin the last
    // one, and a negative index the first.
    static const Wheel& WheelForChapter(const std::vector<Wheel>& wheels, int chapterIndex);
};

// Plays the tick as the wheel's pointer passes a red point.
class RouletteCheck : public qx::Behaviour {
public:
    static constexpr const char* TICK_POINT_NAME = "Sprite_Red_Point";
    static constexpr const char* TICK_SOUND = "Roulette/sound_roulette_move";
    void OnTriggerEnter(qx::Collider& other) override;
};
