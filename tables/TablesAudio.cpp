/*
 * Hands each sound or music id to the scene's installed player, or queues it while there is none.
 * Both players and both queues share one per-scene state.
 */
#include "tables/TablesAudio.h"

#include "engine/scene.h"

namespace {

struct Players {
    TablesAudio::Player sound, music;
    std::vector<std::string> sounds, tracks;
};

Players& players() { return qx::Scene::Get().State<Players>(); }

}  // namespace

void TablesAudio::PlaySound(const std::string& id) {
    Players& p = players();
    if (p.sound) p.sound(id);
    else p.sounds.push_back(id);
}

void TablesAudio::PlayBGM(const std::string& id) {
    Players& p = players();
    if (p.music) p.music(id);
    else p.tracks.push_back(id);
}

// Installing a player does not replay queued ids; they stay in the list. An empty player brings
// queueing back.
void TablesAudio::SetSoundPlayer(Player player) { players().sound = std::move(player); }
void TablesAudio::SetMusicPlayer(Player player) { players().music = std::move(player); }
const std::vector<std::string>& TablesAudio::PendingSounds() { return players().sounds; }
const std::vector<std::string>& TablesAudio::PendingMusic() { return players().tracks; }
