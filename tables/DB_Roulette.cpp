/*
 * Builds the wheels of the three roulette kinds, picks the wheel for a chapter and plays the
 * pointer's tick. The starting wheels differ by chapter, while the other two builders repeat one
 * wheel ten times, since their coin slots depend on the argument alone. WheelForChapter then
 * indexes into such a list.
 */
#include "tables/DB_Roulette.h"

#include "engine/physics/collider.h"
#include "tables/TablesAudio.h"

std::vector<DB_Roulette::Wheel> DB_Roulette::StartingRoulette() {
    std::vector<Wheel> wheels;
    for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);
        // Wheel 3 holds 300, 300, 300, 450, 450 and 600 coins.
        wheels.push_back({Roulette(ROULETTE_REWARD_COIN, f * 100), Roulette(ROULETTE_REWARD_COIN, f * 100),
                          Roulette(ROULETTE_REWARD_COIN, f * 100), Roulette(ROULETTE_REWARD_COIN, f * 150),
                          Roulette(ROULETTE_REWARD_COIN, f * 150), Roulette(ROULETTE_REWARD_COIN, f * 200)});
    }
    return wheels;
}

std::vector<DB_Roulette::Wheel> DB_Roulette::RandomRoulette(int userLevel) {
    const float L = static_cast<float>(userLevel);
    // At level 10 the coin slots hold 85, 45 and 45.
    const Wheel wheel{Roulette(ROULETTE_REWARD_COIN, L * 4.5f + 40), Roulette(ROULETTE_REWARD_COIN, L * 2.5f + 20),
                      Roulette(ROULETTE_REWARD_COIN, L * 2.5f + 20), Roulette(ROULETTE_REWARD_NORMAL_SKILL, 1),
                      Roulette(ROULETTE_REWARD_ANGEL_SKILL_LEFT, 1),  Roulette(ROULETTE_REWARD_ANGEL_SKILL_RIGHT, 1)};
    return std::vector<Wheel>(10, wheel);
}

std::vector<DB_Roulette::Wheel> DB_Roulette::AdvertisingRoulette(int selectedChapter) {
    const float c1 = static_cast<float>(selectedChapter + 1);
    // Chapter index 2 gives c1 = 3, so the coin slots hold 300, 450 and 750.
    const Wheel wheel{Roulette(ROULETTE_REWARD_COIN, c1 * 100), Roulette(ROULETTE_REWARD_GEM, 10),
                      Roulette(ROULETTE_REWARD_COIN, c1 * 150), Roulette(ROULETTE_REWARD_GEM, 10),
                      Roulette(ROULETTE_REWARD_COIN, c1 * 250), Roulette(ROULETTE_REWARD_GEM, 20)};
    return std::vector<Wheel>(10, wheel);
}

// The list must not be empty, and it must outlive the returned reference, which points into it.
const DB_Roulette::Wheel& DB_Roulette::WheelForChapter(const std::vector<Wheel>& wheels, int chapterIndex) {
    if (chapterIndex < 0) return wheels.front();
    if (chapterIndex >= static_cast<int>(wheels.size())) return wheels.back();
    return wheels[chapterIndex];
}

void RouletteCheck::OnTriggerEnter(qx::Collider& other) {
    if (other.object()->name() == TICK_POINT_NAME) TablesAudio::PlaySound(TICK_SOUND);
}
