/*
 * Turns one plain random draw into a track and plays it.
 */
#include "tables/DB_BGM.h"

#include "tables/TablesAudio.h"
#include "tables/TablesRandom.h"

void DB_BGM::PlayRandomBGM() { TablesAudio::PlayBGM(TrackOf(TablesRandom::PlainRange(0, 2))); }
