// Where the tables hand sounds and music: the sound-effect and music managers install their
// players per scene; until they do, the ids are only remembered, so a headless run and a test
// can see what would have played.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TablesAudio {
public:
    using Player = std::function<void(const std::string& id)>;

    static void PlaySound(const std::string& id);
    static void PlayBGM(const std::string& id);

    static void SetSoundPlayer(Player player);
    static void SetMusicPlayer(Player player);
    // What was handed on while no player was installed, in order.
    static const std::vector<std::string>& PendingSounds();
    static const std::vector<std::string>& PendingMusic();
};
