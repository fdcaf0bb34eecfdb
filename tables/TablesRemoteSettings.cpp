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
    if (!chapters || !chapters->isInit) return false;
    chapters->ApplyRemoteSettings();
    return true;
}
