// A returning player's profile, written into a store the way the game itself would have left it
// after a first session: the device and user are known, the title was seen before (so it waits
// for a tap), the newbie's intro run is behind the player (its marker at its end value, the
// controls' tutorial seen for the stored layout), the five tutorial chests are opened (their
// items owned, the shop open), and a few runs of the first chapter were played (a level of six,
// coins and gems earned, the chapter's record, the result tip no longer shown).
// Used by tools/lobby_returning_player.cpp and by the lobby tests that check what such a player
// meets.
#pragma once

#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/scene.h"
#include "lobby/UIManagerTitle.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/DB_ItemRewards.h"

namespace returning_player {

inline const std::string kUserId = "smoke-player-0001";
// The level the account has reached, and the best stage of the first chapter.
constexpr int kLevel = 6;
constexpr int kBestStage = 8;
constexpr int kRunsPlayed = 5;

// Writes the profile into the scene's open store; the scene holds the standing services (the
// profile and the tables), as the app builds them before its title. True when the store saved.
inline bool Write(qx::Scene& scene) {
    (void)scene;
    EncryptedPlayerPrefs::SetString("UID", kUserId);
    EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    PlayerPrefs::SetInt(UIManagerTitle::kStartCountKey, 2);
    OS_Support::identity().UID = kUserId;

    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    // The starter racket, then the five tutorial chests' items on top of it.
    p.LoadEquipmentItemFromDBToList(true);
    for (const auto& chest : DB_ItemRewards::GET_NEWBIE_REWARD_ITEM_LIST())
        DB_ItemRewards::Acheive_Completed(chest, false, false, false);
    p.setTutorialRewardCount(19);
    // The newbie run ended in the lobby; the controls' tutorial of the stored layout was shown there.
    DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 10);
    const int type = p.getUserMoveButtonType();
    const std::string& seen = type == 1 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_02
                              : type == 2 ? HXConfig::TUTORIAL_CONTROLLER_TYPE_03
                                          : HXConfig::TUTORIAL_CONTROLLER_TYPE_01;
    DB_PlayerGameData::SetPrefBool(seen, true);
    // A few runs of the first chapter.
    p.USER_EXP(static_cast<int64_t>(DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(kLevel - 1)) + 60);
    p.setCoin(p.getCoin() + 1850);
    p.setGem(p.getGem() + 40);
    p.PlayCnt(kRunsPlayed);
    p.DieCnt(kRunsPlayed);
    p.SetChapterClearStage(kBestStage);
    return EncryptedPlayerPrefs::Save();
}

}  // namespace returning_player
