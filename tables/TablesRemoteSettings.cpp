/*
 * Routes stored settings and range queries to the enemy and chapter tables.
 */
#include "tables/TablesRemoteSettings.h"

#include "tables/DB_Chapter.h"
#include "tables/DB_Enemy.h"

bool TablesRemoteSettings::ApplyStored() {
    ApplyEnemyExp();
    return ApplyChapters();
}

void TablesRemoteSettings::ApplyEnemyExp() { DB_Enemy::ApplyRemoteSettings(); }

bool TablesRemoteSettings::ApplyChapters() {
    DB_Chapter* chapters = DB_Chapter::Ins();
    if (!chapters || !chapters->isInit()) return false;
    chapters->ApplyRemoteSettings();
    return true;
}

std::optional<RemoteValue::Range> TablesRemoteSettings::RangeOf(std::string_view key) {
    // substr stops at the key's end, so a key shorter than the prefix fails the comparison and
    // goes on to the chapter lookup.
    if (key.substr(0, 10) == "EXP_GRADE_") return DB_Enemy::kExpRange;
    return DB_Chapter::RemoteRange(key);
}
