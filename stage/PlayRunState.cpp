#include "stage/PlayRunState.h"

#include "base/HXConfig.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"

PlayRunState* PlayRunState::Ins() { return qx::FindService<PlayRunState>(); }

void PlayRunState::AddPlayingLevelText() {
    PlayController* pc = PlayController::Ins();
    SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr;
    const int level = hero ? hero->iPlayingLevel : 1;
    Label_Playing_Level = level > HXConfig::USER_GAME_MAX_PLAYERING_LEVEL ? "Lv.MAX" : "Lv " + std::to_string(level);
}
