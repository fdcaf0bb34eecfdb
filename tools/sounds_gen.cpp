// Makes the game's sound effects and music as WAVE files under content/Sound/ and
// content/BGM/, one designed sound per clip id, from the sound catalogue. The output is
// committed; run it again after changing a recipe:  qx_tool_sounds_gen [content folder]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace {

// Samples per second for the whole tool. The synths, the loop length in Write and the WAVE data
// share it; a different rate in one of them would change the pitch or cut a loop at the wrong
// place.
constexpr int kRate = 22050;

// Each kind picks one recipe in Design's switch. The switch has no default, so a new kind without
// a case there would give a synth with no tones. The names are also pasted into code by QX_SOUND
// below, so renaming one means changing the entries in the include that use it.
enum class Kind {
    Click, Cancel, Hit, Coin, Move, Robot, PetShot, Explosion, BigExplosion, Chime, Tick, Success, Fanfare,
    Mechanical, Hurt, Gem, Buy, Alarm, Revive, Debuff, Gear, Jump, Smash, Start, Die, Key, Laser, Fire, Ice, Electric,
    Poison, Voice, BossVoice, EnemyShot, MissileReady, ActionHit, HarpRise, Servo
};

// The id is both the file's path under Sound/, without ".wav", and the seed for the clip's pitch
// in Design. Renaming a clip therefore can change how it sounds as well as where it is written.
struct Clip {
    std::string id;
    Kind kind;
};

// Gathers the clips in the order they are added, each id once. The first entry for an id wins: a
// later one with another kind is dropped without a message, so the included sound ids take
// precedence over the lines below them.
std::vector<Clip> Catalogue() {
    std::vector<Clip> out;
    std::map<std::string, bool> seen;
    auto add = [&](const std::string& id, Kind k) {
        // Looking up an unknown id in the map inserts it as false, so a new id passes this test
        // and is marked on the next line.
        if (!seen[id]) out.push_back({id, k});
        seen[id] = true;
    };
// The include is expanded inside this function: each QX_SOUND entry in it turns into one call of
// `add`, and its first argument is ignored. The macro has to be defined before the include and is
// removed right after it.
#define QX_SOUND(name, id, kind) add(id, Kind::kind);
#include "core/HXSoundIds.inc"
#undef QX_SOUND
    for (int i = 0; i < 6; ++i) add("coin" + std::to_string(i), Kind::Coin);
    add("UI/FinalBattleAction", Kind::Start);
    // The title's and the lobby's run start.
    add("Achievement/sound_game_start", Kind::Success);
    add("Game Start/shield_down_002", Kind::Start);
    add("Game Victory/Rpg_A5_06176", Kind::Fanfare);
    add("UI_New/sound_achievement_complete", Kind::Success);
    // Clips the play code names by path rather than by sound id.
    static const std::pair<const char*, Kind> kByPath[] = {
        {"Bullet/burst fire", Kind::Laser},
        {"Bullet/laser1", Kind::Laser},
        {"Bullet/laser2", Kind::Laser},
        {"Bullet/laser_shooting_sfx", Kind::Laser},
        {"Bullet/sci-fi_weapon_laser_small_fun_01", Kind::Laser},
        {"Elemental/bubble2", Kind::Poison},
        {"Elevator/1_gear_come_in_out_1924 Ford Stake Bed Truck Gear Shifts Dry", Kind::Gear},
        {"Elevator/2_gear_start_ELEVATOR Startup 01 (mono)", Kind::Mechanical},
        {"Elevator/3_Ancient_Game_Catapult_Gear_Release_Morvel_7", Kind::Gear},
        {"Elevator/4_AMZA - Impact - 5_50p", Kind::Hit},
        {"Elevator/6_elevator_braking_01", Kind::Mechanical},
        {"Win/points_ticker_bonus_score_reward_jingle_01", Kind::Fanfare},
        {"Win/You Win (5)", Kind::Fanfare},
        {"Win/VictoryBig", Kind::Fanfare},
        {"KeyBoard/keyboard", Kind::Key},
        {"Stage/ALARM Distorted Echo (loop stereo)", Kind::Alarm},
        {"Elevator/5_ELEVATOR Stop 01 (mono)", Kind::Mechanical},
        {"Enemy_Bullet/sci-fi_weapon_laser_small_01", Kind::EnemyShot},
        {"Enemy_Bullet/sci-fi_weapon_laser_small_fun_02", Kind::EnemyShot},
        {"Enemy_Bullet/sci-fi_weapon_laser_small_fun_04", Kind::EnemyShot},
        {"Enemy_Bullet/sci-fi_weapon_laser_small_fun_05", Kind::EnemyShot},
        {"Enemy_Die/Comical_voice_1", Kind::Voice},
        {"Enemy_Die/Comical_voice_3", Kind::Voice},
        {"Enemy_Die/Comical_voice_6", Kind::Voice},
        {"Enemy_Die/Comical_voice_7", Kind::Voice},
        {"Enemy_Die/Comical_voice_8", Kind::Voice},
        {"Enemy_Die/Comical_voice_9", Kind::Voice},
        {"Enemy_Die/Comical_voice_15", Kind::Voice},
        {"Enemy_Die/Comical_voice_17", Kind::Voice},
        {"Enemy_Die/Comical_voice_38", Kind::Voice},
        {"Enemy_Die/Comical_voice_18", Kind::BossVoice},
        {"Enemy_Die/Comical_voice_19", Kind::BossVoice},
        {"Enemy_Die/Comical_voice_29", Kind::BossVoice},
        {"Explosion/9_fire_hit_03", Kind::Fire},
        {"Explosion/Magic_SpellImpact37", Kind::Explosion},
        {"Game_End/Rpg_A5_06179", Kind::Die},
        {"Game_Playing/Dash_iTem2C", Kind::Chime},
        {"Pet/explosion_med_014", Kind::Explosion},
        {"Pet/mechanical_002", Kind::Mechanical},
        {"Pet/weapon_laser_004", Kind::PetShot},
        {"Pet/weapon_laser_010", Kind::PetShot},
        {"Pet/weapon_laser_011", Kind::PetShot},
        {"Pet/weapon_missile_012", Kind::PetShot},
        {"Pet/weapon_shotgun_003", Kind::PetShot},
        {"Roulette/sound_roulette_move", Kind::Tick},
        {"Stage/Rpg_A5_04123", Kind::Success},
        {"Stage/sound_level_up", Kind::Fanfare},
        {"Stage/snake_jewel", Kind::Gem},
        {"UI/sound_click", Kind::Click},
        {"UI/DA - Digital Click - 8", Kind::Click},
        {"Weapon/8_fire_shoot_02", Kind::Fire},
        {"Weapon/Electric 1", Kind::Electric},
        {"Weapon/sound_hit_ice", Kind::Ice},
        {"Weapon_Smash/Bat_Hit2", Kind::Hit},
        {"Weapon_Smash/Hammer_Swing", Kind::Smash},
        {"Weapon_Smash/Sword Unsheathe 02", Kind::Laser},
        {"Weapon_Smash/Wand_Sound effect_2", Kind::Chime},
        {"Weapon_Smash/racket_Swing", Kind::Smash},
        {"Weapon_Smash/sound_punch_1", Kind::Hit},
        {"Weapon_Smash/sound_weapon_light_saber", Kind::Electric},
        {"Win/points_ticker_bonus_score_reward_jingle_03", Kind::Fanfare},
        {"Win/points_ticker_bonus_score_reward_jingle_04", Kind::Fanfare},
        // The lobby's and the character screen's own clips.
        {"Game_Playing/sound_missile_ready", Kind::MissileReady},
        {"UI/Sound_Button_KF - UI Click - 9", Kind::Click},
        {"Stage/Action_A1_17268", Kind::ActionHit},
        {"Stage/Harp_Increase_1", Kind::HarpRise},
        {"Robot/mechanical_servo_005", Kind::Servo},
        {"Robot/mechanical_servo_006", Kind::Servo},
        {"Robot/mechanical_servo_007", Kind::Servo},
    };
    // The path table goes in last, so it can add clips but cannot change the kind of an id already
    // listed above.
    for (const auto& [id, kind] : kByPath) add(id, kind);
    return out;
}

// A stable number in [0, 1) from the id, so two clips of one kind still differ.
float Vary(const std::string& id) {
    // This is the 32-bit FNV-1a hash, written out so that the same id gives the same number on
    // every platform, which std::hash does not promise. The unsigned product wraps by design, and
    // reading the characters as unsigned char keeps bytes above 127 from being sign-extended. The
    // last three decimal digits become the result, so a hash ending in 261 gives 0.261.
    uint32_t h = 2166136261u;
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

// Builds one tone that goes from `f0` to `f1` hertz, with its length and its delay from the start
// of the clip in seconds. Noise tones in this file pass 0 for both pitches. Leaving out the last
// argument gives the engine's default envelope, not one of the constants below.
qx::Tone T(qx::Wave w, float f0, float f1, float secs, float gain, float delay = 0.0f, qx::Envelope e = {}) {
    qx::Tone t;
    t.wave = w;
    t.startHz = f0;
    t.endHz = f1;
    t.seconds = secs;
    t.gain = gain;
    t.delay = delay;
    t.envelope = e;
    return t;
}

// The four numbers follow the field order of qx::Envelope. kHit has the smallest first value and
// serves clicks and strikes; kSoft has the largest and serves mostly held or sliding tones.
constexpr qx::Envelope kPluck{0.002f, 0.06f, 0.3f, 0.06f};
constexpr qx::Envelope kSoft{0.02f, 0.1f, 0.7f, 0.15f};
constexpr qx::Envelope kHit{0.001f, 0.05f, 0.2f, 0.05f};
constexpr qx::Envelope kString{0.002f, 0.25f, 0.2f, 0.4f};  // a plucked string ringing out

// Turns a clip into tones layered on one synth; nothing is rendered until Write. The result
// depends only on the id and the kind. Recipes that leave out `up`, such as Revive, MissileReady
// and HarpRise, add the same tones for every id.
qx::Synth Design(const Clip& c) {
    using W = qx::Wave;
    const float v = Vary(c.id);
    // The factor runs from 2^-0.25, about 0.84, at v = 0 through 1 at v = 0.5 to just under 1.19.
    // A Click's 1800 Hz start thus falls between about 1514 and 2140 Hz. Being a factor and not an
    // offset, it keeps the intervals between a recipe's notes.
    const float up = std::pow(2.0f, (v - 0.5f) * 0.5f);  // about +-3 semitones
    qx::Synth s(kRate);
    // Plays the notes one after another, each `step` seconds long and starting as the one before
    // reaches its length. Coin, for example, starts its two notes at 0 and 0.06 s. Time starts
    // from 0 on every call, so an arpeggio overlaps tones added before it instead of following
    // them.
    auto arp = [&](std::initializer_list<float> notes, float step, W w, float gain) {
        float t = 0.0f;
        for (float n : notes) {
            s.Add(T(w, n * up, n * up, step, gain, t, kPluck));
            t += step;
        }
    };
    switch (c.kind) {
    case Kind::Click: s.Add(T(W::Square, 1800 * up, 1200 * up, 0.02f, 0.35f, 0, kHit)); break;
    case Kind::Cancel: s.Add(T(W::Square, 700 * up, 380 * up, 0.07f, 0.3f, 0, kHit)); break;
    case Kind::Hit:
        s.Add(T(W::Noise, 0, 0, 0.05f, 0.5f, 0, kHit)).Add(T(W::Sine, 180 * up, 60, 0.08f, 0.6f, 0, kHit));
        break;
    case Kind::Coin: arp({1318.5f, 1975.5f}, 0.06f, W::Square, 0.25f); break;
    case Kind::Move: s.Add(T(W::Triangle, 300 * up, 500 * up, 0.08f, 0.4f, 0, kPluck)); break;
    // The second blip starts at 0.07 s, 0.01 s after the first one's length is over, and falls an
    // octave from 660 to 330 Hz, before `up` is applied.
    case Kind::Robot:
        s.Add(T(W::Square, 440 * up, 440 * up, 0.06f, 0.25f, 0, kPluck))
            .Add(T(W::Square, 660 * up, 330 * up, 0.08f, 0.25f, 0.07f, kPluck));
        break;
    case Kind::PetShot: s.Add(T(W::Triangle, 900 * up, 400 * up, 0.07f, 0.45f, 0, kPluck)); break;
    case Kind::Explosion:
        s.Add(T(W::Noise, 0, 0, 0.25f, 0.6f, 0, {0.002f, 0.2f, 0.3f, 0.2f}))
            .Add(T(W::Sine, 120 * up, 40, 0.3f, 0.6f, 0, kSoft));
        break;
    // Longer and lower than Explosion. The sine falls from 90 to 28 Hz without `up`, so the id
    // does not shift its pitch.
    case Kind::BigExplosion:
        s.Add(T(W::Noise, 0, 0, 0.7f, 0.7f, 0, {0.002f, 0.4f, 0.4f, 0.5f}))
            .Add(T(W::Sine, 90, 28, 0.9f, 0.7f, 0, kSoft));
        break;
    case Kind::Chime: arp({880, 1318.5f}, 0.12f, W::Sine, 0.4f); break;
    case Kind::Tick: s.Add(T(W::Square, 2400 * up, 2400 * up, 0.012f, 0.25f, 0, kHit)); break;
    case Kind::Success: arp({523.3f, 659.3f, 784}, 0.09f, W::Triangle, 0.4f); break;
    case Kind::Fanfare: arp({523.3f, 659.3f, 784, 1046.5f, 784, 1046.5f}, 0.11f, W::Square, 0.22f); break;
    case Kind::Mechanical:
        s.Add(T(W::Noise, 0, 0, 0.04f, 0.35f, 0, kHit)).Add(T(W::Square, 110 * up, 90 * up, 0.15f, 0.2f, 0.02f, kSoft));
        break;
    case Kind::Hurt: s.Add(T(W::Square, 300 * up, 120 * up, 0.15f, 0.3f, 0, kPluck)); break;
    case Kind::Gem: arp({1568, 2093, 2637}, 0.05f, W::Sine, 0.35f); break;
    // The noise click and the first of the three notes both start at 0, so the click serves as the
    // attack of the arpeggio.
    case Kind::Buy:
        s.Add(T(W::Noise, 0, 0, 0.03f, 0.25f, 0, kHit));
        arp({987.8f, 1318.5f, 1975.5f}, 0.07f, W::Triangle, 0.35f);
        break;
    // Even turns sound at 880 Hz and odd ones at 620. A tone of 0.26 s starts every 0.29 s, at 0,
    // 0.29, 0.58 and 0.87, which leaves a 0.03 s step between one tone's length and the next
    // start.
    case Kind::Alarm:
        for (int i = 0; i < 4; ++i)
            s.Add(T(W::Square, (i % 2 ? 620 : 880) * up, (i % 2 ? 620 : 880) * up, 0.26f, 0.22f, 0.29f * i, kSoft));
        break;
    case Kind::Revive: s.Add(T(W::Sine, 300, 1200, 0.6f, 0.45f, 0, kSoft)).Add(T(W::Triangle, 600, 2400, 0.6f, 0.2f)); break;
    case Kind::Debuff: s.Add(T(W::Triangle, 500 * up, 150 * up, 0.4f, 0.45f, 0, kSoft)); break;
    // Six noise ticks, the last at 0.35 s, lie over one low hum of 0.45 s that joins them into a
    // single movement.
    case Kind::Gear:
        for (int i = 0; i < 6; ++i) s.Add(T(W::Noise, 0, 0, 0.02f, 0.3f, 0.07f * i, kHit));
        s.Add(T(W::Sine, 70 * up, 70 * up, 0.45f, 0.3f, 0, kSoft));
        break;
    case Kind::Jump: s.Add(T(W::Square, 250 * up, 900 * up, 0.12f, 0.28f, 0, kPluck)); break;
    case Kind::Smash:
        s.Add(T(W::Noise, 0, 0, 0.08f, 0.55f, 0, kHit))
            .Add(T(W::Square, 260 * up, 90 * up, 0.1f, 0.35f, 0, kHit))
            .Add(T(W::Sine, 1400 * up, 700 * up, 0.06f, 0.2f, 0.01f, kHit));
        break;
    case Kind::Start: arp({392, 523.3f, 784}, 0.1f, W::Square, 0.25f); break;
    case Kind::Die: arp({659.3f, 523.3f, 392, 261.6f}, 0.16f, W::Triangle, 0.4f); break;
    case Kind::Key: s.Add(T(W::Noise, 0, 0, 0.015f, 0.3f, 0, kHit)).Add(T(W::Square, 1500 * up, 1500 * up, 0.01f, 0.15f)); break;
    case Kind::Laser: s.Add(T(W::Square, 1600 * up, 300 * up, 0.14f, 0.28f, 0, kPluck)); break;
    case Kind::Fire: s.Add(T(W::Noise, 0, 0, 0.3f, 0.45f, 0, kSoft)).Add(T(W::Sine, 200 * up, 90, 0.3f, 0.3f, 0, kSoft)); break;
    case Kind::Ice: arp({2637, 3136, 2349}, 0.04f, W::Sine, 0.3f); break;
    // Five short zaps start alternately at 900 and 1300 Hz, scaled by `up`, and all drop to a
    // fixed 300 Hz. They start 0.035 s apart and last 0.03 s, so they are heard as a crackle.
    case Kind::Electric:
        for (int i = 0; i < 5; ++i) s.Add(T(W::Square, (900 + 400 * (i % 2)) * up, 300, 0.03f, 0.22f, 0.035f * i, kHit));
        break;
    case Kind::Poison: s.Add(T(W::Sine, 220 * up, 140 * up, 0.35f, 0.4f, 0, kSoft)).Add(T(W::Noise, 0, 0, 0.1f, 0.1f, 0.1f)); break;
    case Kind::Voice:
        s.Add(T(W::Square, 520 * up, 260 * up, 0.18f, 0.22f, 0, kSoft)).Add(T(W::Triangle, 780 * up, 390 * up, 0.18f, 0.2f));
        break;
    case Kind::BossVoice:
        s.Add(T(W::Square, 160 * up, 90 * up, 0.45f, 0.3f, 0, kSoft)).Add(T(W::Noise, 0, 0, 0.3f, 0.12f, 0, kSoft));
        break;
    case Kind::EnemyShot: s.Add(T(W::Square, 420 * up, 700 * up, 0.06f, 0.25f, 0, kPluck)); break;
    case Kind::MissileReady:
        // Two arming blips, then the held lock-on tone with a body an octave below.
        s.Add(T(W::Square, 988, 988, 0.05f, 0.26f, 0, kPluck)).Add(T(W::Square, 1319, 1319, 0.05f, 0.26f, 0.09f, kPluck));
        s.Add(T(W::Square, 1760, 1760, 0.24f, 0.22f, 0.18f, kSoft)).Add(T(W::Sine, 880, 880, 0.24f, 0.3f, 0.18f, kSoft));
        break;
    case Kind::ActionHit:
        // A punchy strike: the crack, the low thump and a short metallic ring.
        s.Add(T(W::Noise, 0, 0, 0.04f, 0.6f, 0, kHit))
            .Add(T(W::Sine, 220 * up, 48, 0.14f, 0.7f, 0, kHit))
            .Add(T(W::Square, 600 * up, 240 * up, 0.03f, 0.25f, 0, kHit))
            .Add(T(W::Triangle, 1760 * up, 1480 * up, 0.12f, 0.18f, 0.01f, kString));
        break;
    case Kind::HarpRise: {
        // A harp glissando up a major pentatonic over two octaves, each string left ringing.
        const float scale[] = {523.3f, 587.3f, 659.3f, 784.0f, 880.0f};
        float t = 0.0f;
        for (int octave = 0; octave < 2; ++octave)
            for (float n : scale) {
                // The shift doubles the pitch on the second pass: 523.3 Hz becomes 1046.6. The ten
                // strings start 0.065 s apart, the last at 0.585 s.
                const float f = n * static_cast<float>(1 << octave);
                s.Add(T(W::Sine, f, f, 0.05f, 0.32f, t, kString)).Add(T(W::Triangle, f * 2, f * 2, 0.03f, 0.08f, t, kString));
                t += 0.065f;
            }
        // By now `t` is 0.65 s, so the closing pair comes in as the next step of the run. 2093 Hz
        // is the scale's first note two octaves up, which ends the rise on its root.
        s.Add(T(W::Sine, 2093, 2093, 0.3f, 0.3f, t, kString)).Add(T(W::Sine, 1568, 1568, 0.3f, 0.18f, t, kString));
        break;
    }
    case Kind::Servo: {
        // A small motor whirring up to speed and settling, with the gear teeth ticking.
        const float len = 0.22f + 0.16f * v;
        // Ids in the lower half of the range speed up to twice the starting pitch, the others to
        // about one and a half times. With v = 0.25 the motor goes from about 156 to 312 Hz.
        const float f0 = 170 * up, f1 = (v < 0.5f ? 340 : 260) * up;
        s.Add(T(W::Square, f0, f1, len, 0.14f, 0, kSoft)).Add(T(W::Triangle, f0 * 2, f1 * 2, len, 0.12f, 0, kSoft));
        // One tick every 0.025 s for as long as the whirr lasts: a 0.22 s whirr gets nine, from 0
        // to 0.2 s.
        for (float t = 0.0f; t < len; t += 0.025f) s.Add(T(W::Noise, 0, 0, 0.006f, 0.08f, t, kHit));
        s.Add(T(W::Noise, 0, 0, 0.012f, 0.22f, len + 0.02f, kHit));  // the stop
        break;
    }
    }
    return s;
}

// A looping phrase: bass, chords and a melody over a few bars.
qx::Synth Music(const std::string& id) {
    using W = qx::Wave;
    // The id chooses tempo, roots, melody and waveform together. An id other than the two named
    // here gets the third, fastest set.
    qx::Synth s(kRate);
    const bool home = id == "BGM Home";
    const bool wind = id == "BGM Wind";
    const float beat = home ? 0.4f : wind ? 0.35f : 0.25f;
    // One root note in hertz for each bar, so the number of roots sets the length of the phrase.
    // Four bars of four beats make 16 beats, the length main passes to Write.
    const std::vector<float> roots = home ? std::vector<float>{130.8f, 174.6f, 196.0f, 130.8f}
                                  : wind  ? std::vector<float>{110.0f, 146.8f, 130.8f, 98.0f}
                                          : std::vector<float>{146.8f, 146.8f, 174.6f, 130.8f};
    // Steps in semitones above the bar's root, turned into hertz below.
    const std::vector<int> melody = home ? std::vector<int>{0, 4, 7, 9, 7, 4, 2, 4}
                                  : wind  ? std::vector<int>{0, 3, 7, 10, 12, 10, 7, 3}
                                          : std::vector<int>{0, 0, 7, 5, 3, 5, 7, 12};
    float t = 0.0f;
    for (size_t bar = 0; bar < roots.size(); ++bar) {
        const float r = roots[bar];
        for (int b = 0; b < 4; ++b) {
            // Every beat has the bass note, its octave and a tone at 2.52 times the root. That is
            // about four semitones, a major third, above the octave, whichever root the bar has.
            s.Add(T(W::Triangle, r, r, beat * 0.8f, 0.3f, t + beat * b, kPluck));
            s.Add(T(W::Sine, r * 2.0f, r * 2.0f, beat * 0.9f, 0.12f, t + beat * b, kSoft));
            s.Add(T(W::Sine, r * 2.52f, r * 2.52f, beat * 0.9f, 0.1f, t + beat * b, kSoft));
        }
        for (int n = 0; n < 8; ++n) {
            // Each bar starts the melody three places further on and wraps round, so the eight
            // steps do not simply repeat. In the second bar of "BGM Home" the first index is 3,
            // step 9, which over the 174.6 Hz root gives 174.6 * 4 * 2^(9/12), about 1175 Hz.
            const int step = melody[(n + bar * 3) % melody.size()];
            const float f = r * 4.0f * std::pow(2.0f, static_cast<float>(step) / 12.0f);
            // Eight notes a bar, half a beat apart and 0.4 beat long. The square wave gets the
            // lower gain because it sounds louder than a sine of the same height.
            s.Add(T(home ? W::Sine : W::Square, f, f, beat * 0.4f, home ? 0.2f : 0.08f, t + beat * 0.5f * n, kPluck));
        }
        if (!home) {
            for (int b = 0; b < 8; ++b) s.Add(T(W::Noise, 0, 0, 0.02f, wind ? 0.05f : 0.09f, t + beat * 0.5f * b, kHit));
        }
        t += beat * 4.0f;
    }
    return s;
}

// Renders the synth and writes it as one WAVE file, replacing a file already there. A failed open
// or write gives false, while a folder that cannot be created throws from create_directories
// instead.
bool Write(const std::filesystem::path& file, const qx::Synth& synth, const std::string& id, double loopLength) {
    std::vector<int16_t> samples = synth.Render();
    // Tones still ringing after the last beat would lengthen the clip and leave a gap on each
    // repeat, so the samples are cut, or filled up with silence, to the loop's length. A loop of 4
    // s keeps 88200 samples. A length of 0 leaves an effect as rendered.
    if (loopLength > 0) samples.resize(static_cast<size_t>(loopLength * kRate), 0);  // an exact loop
    auto clip = qx::AudioClip::FromPcm(id, std::move(samples), kRate);
    std::vector<uint8_t> wav = clip->EncodeWav();
    // Ids hold folders of their own, as in "Enemy_Die/Comical_voice_1", so the parent may not
    // exist yet.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the sample bytes as they are on platforms that translate line ends in text
    // files.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Writes the effects first and then the music, and stops with exit code 1 at the first file that
// fails. Files written before that stay on disk.
int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : QX_CONTENT_DIR;
    int written = 0;
    for (const Clip& c : Catalogue()) {
        if (!Write(content / "Sound" / (c.id + ".wav"), Design(c), c.id, 0)) {
            std::fprintf(stderr, "could not write %s\n", c.id.c_str());
            return 1;
        }
        ++written;
    }
    for (const char* id : {"BGM Home", "BGM Wind", "shooting_01_loop"}) {
        const qx::Synth m = Music(id);
        // These beats repeat the ones in Music and must change with them, as must the 16 below if
        // the number of bars changes. Otherwise the loop would lose its end or close with silence.
        const float beat = std::string(id) == "BGM Home" ? 0.4f : std::string(id) == "BGM Wind" ? 0.35f : 0.25f;
        if (!Write(content / "BGM" / (std::string(id) + ".wav"), m, id, beat * 16.0)) return 1;
        ++written;
    }
    std::printf("%d clips written under %s\n", written, content.string().c_str());
    return 0;
}
