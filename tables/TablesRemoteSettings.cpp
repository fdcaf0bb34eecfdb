#include "tables/TablesRemoteSettings.h"

#include "tables/DB_Chapter.h"
#include "tables/DB_Enemy.h"

bool TablesRemoteSettings::ApplyStored() {
    DB_Enemy::ApplyRemoteSettings();
    DB_Chapter* chapters = DB_Chapter::Ins();
    if (!chapters || !chapters->isInit) return false;
    chapters->ApplyRemoteSettings();
    return true;
}
