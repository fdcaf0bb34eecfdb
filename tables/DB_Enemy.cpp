/*
 * Keeps the ten experience values in scene state, which the remote settings overwrite and kill
 * rewards read.
 */
#include "tables/DB_Enemy.h"

#include <cstdio>

#include "base/PlayerPrefs.h"
#include "engine/scene.h"
#include "tables/TablesRandom.h"

namespace {

struct ExpState {
    std::array<int, 10> values = DB_Enemy::EXP_GRADE_DEFAULTS;
};

}  // namespace

std::array<int, 10>& DB_Enemy::EXP_GRADE() { return qx::Scene::Get().State<ExpState>().values; }

int DB_Enemy::ExpGradeValue(EnemyGradeEXP enemy) {
    const int g = static_cast<int>(enemy);
    // None is -1, so it also lands on index 0.
    return EXP_GRADE()[g >= 1 && g <= 9 ? g : 0];
}

int DB_Enemy::EnemyRewardExp(EnemyGradeEXP enemy) {
    const int v = ExpGradeValue(enemy);
    // The upper bound is exclusive: a value of 5 pays 3 to 6.
    return TablesRandom::PlainRange(v - 2, v + 2);
}

void DB_Enemy::ApplyRemoteSettings() {
    auto& values = EXP_GRADE();
    for (int n = 1; n <= 10; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "EXP_GRADE_%02d", n);
        // Keys count from 1: EXP_GRADE_01 sets index 0, GRADE_1.
        values[n - 1] = RemoteValue::GetInt(key, values[n - 1], kExpRange);
    }
}
