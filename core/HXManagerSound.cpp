/*
 * Takes a sound request by id or clip, settles its volume, and starts it at once or after a delay
 * on the next source of the pool. Both the direct path and the Play routine end in playNow, which
 * alone moves the pool index. Loops, the coin stream and the bursts are built from PlaySound
 * calls, so each copy reads the player's volume settings and goes through the clip cache. Awake
 * has to run first, because Init fills the pool there.
 */
#include "core/HXManagerSound.h"

#include <algorithm>

#include "base/OS_Support.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/TablesAudio.h"

namespace {
// Shortens std::to_string's six decimals for the log: "0.500000" becomes "0.5", and "10.000000"
// becomes "10." and then "10". Trimming stops at the point, so zeros before it survive.
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// Sounds asked for outside any scene (a tear-down) have nowhere to play.
HXManagerSound* HXManagerSound::Ins() { return qx::Scene::Current() ? qx::FindOrCreateService<HXManagerSound>("HX_Manager_Sound") : nullptr; }

void HXManagerSound::Awake() {
    scene().setService(this);
    Init();
    auto& ticks = qx::Platform::Of(scene()).ticks;
    random.Seed(ticks ? ticks->Milliseconds() : 0);
    // Finds the manager anew on each call, so the stored callback does not hold on to one that has
    // been destroyed.
    TablesAudio::SetSoundPlayer([](const std::string& id) {
        if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id);
    });
}

// Adds a fresh set of source components each time it runs, so it belongs to Awake, once per
// manager.
void HXManagerSound::Init() {
    iAudioSrcOrder = 0;
    iAudioSrcOrderMax = kPoolSize;
    for (int i = 0; i < kPoolSize; ++i) {
        qx::AudioSource* src = object()->AddComponent<qx::AudioSource>();
        src->index = i;
        audioSrc_Sound[i] = src;
    }
}

std::shared_ptr<qx::AudioClip> HXManagerSound::generateAudioClip(const std::string& SOUND_ID) {
    auto it = audioClips.find(SOUND_ID);
    if (it == audioClips.end()) it = audioClips.emplace(SOUND_ID, qx::AudioClip::Load(SOUND_ROOT_FOLDER + SOUND_ID)).first;
    return it->second;
}

// Settings are read when the sound is requested, so a delayed sound keeps the level of that
// moment. Effect 0.5, master 0.8 and VOLUME 1.4 give 0.56; without a profile both settings count
// as 1.
void HXManagerSound::PlaySound(const std::string& SOUND_ID, float DELAY, float VOLUME) {
    DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    const float effect = profile ? profile->getUserGameSettingEffectSound() : 1.0f;
    const float master = profile ? profile->getUserGameSettingMasterVolume() : 1.0f;
    // Leaving before the clip lookup means a muted game loads no clips for these requests.
    if (effect == 0.0f || master == 0.0f) return;
    std::shared_ptr<qx::AudioClip> clip = generateAudioClip(SOUND_ID);
    if (!clip) {
        if (OS_Support::LOG_SYSTEM) OS_Support::LogError("null 이라서 재생 불능 SOUND_ID : " + SOUND_ID);
        return;
    }
    play(std::move(clip), DELAY, effect * master * VOLUME);
}

void HXManagerSound::PlaySound(const std::shared_ptr<qx::AudioClip>& AUDIO_CLIP, float DELAY) {
    if (!AUDIO_CLIP) return;
    // A clip passed directly plays at audio_volume alone; the player's effect and master settings
    // are not applied on this path.
    play(AUDIO_CLIP, DELAY, audio_volume);
}

// Without a delay the routine would run to its end as it starts: the sound is started here
// instead, under the same rule (nothing plays while the manager's object is off).
void HXManagerSound::play(std::shared_ptr<qx::AudioClip> clip, float DELAY, float VOLUME) {
    // The negated test also sends negative and NaN delays down the immediate path.
    if (!(DELAY > 0.0f) && object()->activeInHierarchy()) {
        playNow(clip, VOLUME);
        return;
    }
    StartRoutine(Play(std::move(clip), DELAY, VOLUME));
}

qx::Routine HXManagerSound::Play(std::shared_ptr<qx::AudioClip> clip, float DELAY, float VOLUME) {
    if (DELAY > 0.0f) co_await qx::WaitSeconds(DELAY);
    playNow(clip, VOLUME);
}

void HXManagerSound::playNow(const std::shared_ptr<qx::AudioClip>& clip, float VOLUME) {
    // The source is taken when the sound starts, not when it was asked for.
    if (qx::AudioSource* src = audioSrc_Sound[iAudioSrcOrder]) src->PlayOneShot(clip, VOLUME);
    // The index moves on even when the slot was empty. After slot 9 it returns to 0, so the
    // eleventh sound shares the source of the first.
    if (++iAudioSrcOrder >= iAudioSrcOrderMax) iAudioSrcOrder = 0;
}

void HXManagerSound::PlaySoundLoop(const std::string& SOUND_ID, float PRE_DELAY, float DELAY, float DURATION,
                                   float VOLUME) {
    StartRoutine(DoPlaySoundLoop(SOUND_ID, PRE_DELAY, DELAY, DURATION, VOLUME));
}

void HXManagerSound::PlaySoundLoop(const std::string& SOUND_ID, float PRE_DELAY, float DELAY, int COUNT, float VOLUME) {
    StartRoutine(DoPlaySoundLoop(SOUND_ID, PRE_DELAY, DELAY, COUNT, VOLUME));
}

// The first wait comes before the first play, and reaching DURATION ends the loop without one:
// DELAY 0.5 and DURATION 2 play at sums 0.5, 1 and 1.5, three times in all. Only the growing sum
// ends the loop, so DELAY must be positive.
qx::Routine HXManagerSound::DoPlaySoundLoop(std::string id, float PRE_DELAY, float DELAY, float DURATION,
                                            float VOLUME) {
    co_await qx::WaitSeconds(PRE_DELAY);
    float sum = 0.0f;
    while (true) {
        co_await qx::WaitSeconds(DELAY);
        sum += DELAY;
        if (sum >= DURATION) co_return;
        PlaySound(id, 0.0f, VOLUME);
    }
}

qx::Routine HXManagerSound::DoPlaySoundLoop(std::string id, float PRE_DELAY, float DELAY, int COUNT, float VOLUME) {
    co_await qx::WaitSeconds(PRE_DELAY);
    int count = 0;
    while (true) {
        co_await qx::WaitSeconds(DELAY);
        // Counts before playing, so a COUNT of 1 or less waits once and ends in silence.
        if (++count >= COUNT) co_return;
        PlaySound(id, 0.0f, VOLUME);
    }
}

// Queues the whole stream in one go, each copy 0.05 s after the one before. A COUNT of 250 is cut
// to 100, the last starting at 4.95 s; zero or less plays nothing.
void HXManagerSound::PlaySound_CoinGettingSound(const std::string& SOUND, int COUNT) {
    const int n = std::min(COUNT, kCoinStreamMax);
    for (int i = 0; i < n; ++i) PlaySound(SOUND, static_cast<float>(i) * kCoinStreamSpacing, 1.0f);
}

// Upper bounds are inclusive and tested in rising order, so the first match is the right band: 100
// gives 3 copies within 0.2 s, 101 gives 6 within 0.3 s. Zero and negative amounts land in the
// first band.
HXManagerSound::Burst HXManagerSound::BurstFor(int a) {
    if (a <= 100) return {3, 0.2f};
    if (a <= 500) return {6, 0.3f};
    if (a <= 1000) return {10, 0.4f};
    if (a <= 3000) return {20, 0.5f};
    if (a <= 5000) return {30, 0.6f};
    if (a <= 10000) return {40, 0.7f};
    if (a <= 30000) return {50, 0.8f};
    if (a <= 50000) return {60, 1.0f};
    if (a <= 100000) return {80, 1.5f};
    if (a <= 500000) return {100, 2.0f};
    return {120, 2.5f};
}

void HXManagerSound::PlaySoundGoldDrop(int ADD_GOLD, float START_DELAY) {
    StartRoutine(Burst_IE("", ADD_GOLD, START_DELAY, true));
}

void HXManagerSound::PlaySound_RandomMuliple(const std::string& SOUND_ID, int ADD_COUNT, float START_DELAY) {
    StartRoutine(Burst_IE(SOUND_ID, ADD_COUNT, START_DELAY, false));
}

// After START_DELAY all copies are queued together, each with its own random delay, so they
// overlap irregularly instead of forming a rhythm. An amount of 800 gives 10 copies spread over
// 0.4 s. With gold set the id is not read, and each copy picks one of the coin sounds.
qx::Routine HXManagerSound::Burst_IE(std::string id, int amount, float START_DELAY, bool gold) {
    if (OS_Support::LOG)
        OS_Support::LogPlain(std::string(gold ? "playSoundGoldDrop - ADD_GOLD : " : "PlaySound_RandomMuliple_IE - ADD_COUNT : ") +
                             std::to_string(amount) + " START_DELAY : " + Num(START_DELAY));
    co_await qx::WaitSeconds(START_DELAY);
    const Burst b = BurstFor(amount);
    if (OS_Support::LOG)
        OS_Support::LogPlain("playSoundGoldDrop - ADD_GOLD : " + std::to_string(amount) + " RANDOM_PLAY_COUNT : " +
                             std::to_string(b.count) + " PLAY_TIME_LENGTH : " + Num(b.length));
    for (int i = 0; i < b.count; ++i) {
        const float delay = random.Range(0.0f, b.length);
        if (gold) {
            // Relies on the integer Range leaving out its upper end: six names allow picks 0 to 5.
            const int pick = random.Range(0, static_cast<int>(arRorazeCoinSound.size()));
            PlaySound(arRorazeCoinSound[pick], delay, kGoldBurstVolume);
        } else {
            PlaySound(id, delay, 1.0f);
        }
    }
}

qx::Routine HXManagerSound::PlaySoundCount(std::string SOUND_ID, float START_DELAY, int RANDOM_PLAY_COUNT,
                                           float PLAY_TIME_LENGTH) {
    co_await qx::WaitSeconds(START_DELAY);
    // audio_volume stands in for the caller's volume here, so PlaySound still multiplies it by the
    // player's settings.
    for (int i = 0; i < RANDOM_PLAY_COUNT; ++i) PlaySound(SOUND_ID, random.Range(0.0f, PLAY_TIME_LENGTH), audio_volume);
}

void HXManagerSound::unloadSound(const std::string& AUDIO_CLIP_NAME) {
    auto it = audioClips.find(AUDIO_CLIP_NAME);
    if (it == audioClips.end()) return;
    // An id that had no clip is cached as null, hence the test; erasing the entry lets a later
    // request load it again.
    if (it->second) it->second->Unload();
    audioClips.erase(it);
}

void HXManagerSound::unloadSoundAll() {
    if (OS_Support::LOG) {
        OS_Support::LogPlain("사운드 해제");
        OS_Support::LogPlain("A 배열 개수 : " + std::to_string(audioClips.size()));
    }
    // unloadSound erases from the map, so the loop runs over a copy of the keys.
    std::vector<std::string> keys;
    for (auto& [k, v] : audioClips) keys.push_back(k);
    for (const std::string& k : keys) {
        if (OS_Support::LOG) OS_Support::LogPlain("해제하는 KEYS 값 : " + k);
        unloadSound(k);
    }
}

void HXManagerSound::unloadSoundLogoScene() {
    // The logo jingle is loaded outside the cache, so it is released by name from the engine.
    static constexpr const char* kLogo[] = {"snd_logo_morvel_1", "snd_logo_morvel_2", "snd_logo_morvel_4",
                                            "snd_logo_morvel_7", "snd_logo_morvel_9", "snd_logo_morvel_11"};
    qx::AudioSystem* audio = qx::AudioSystem::Find(scene());
    if (!audio) return;
    for (const char* name : kLogo) audio->Unload(SOUND_ROOT_FOLDER + name);
}
