// The lobby music pick: one of the two main tracks, chosen with the plain random source when
// the music is switched back on.
#pragma once

#include <string>

class DB_BGM {
public:
    static constexpr const char* BGM_HOME = "BGM Home";
    static constexpr const char* BGM_WIND = "BGM Wind";
    // The id a draw of 0 or 1 picks.
    static const char* TrackOf(int draw) { return draw == 1 ? BGM_WIND : BGM_HOME; }
    // Draws and hands the track to the music manager.
    static void PlayRandomBGM();
};
