/*
 * Turns a track id into a cached clip and hands it to Play, which makes the other source the
 * current one, works out the volume and starts the loop. Update then fades whatever still sounds
 * on the source just left. The index iPlay_AudioSource decides which source counts as current and
 * which as outgoing, so it has to flip before either is looked up. Delayed and repeated requests
 * come back through PlayBGM, and calls from the audio tables arrive through a callback installed
 * in Awake.
 */
#include "core/HXManagerBGM.h"

#include <vector>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "tables/DB_BGM.h"
#include "tables/TablesAudio.h"

namespace {
void LogBgm(const std::string& line, bool warning) {
    if (!OS_Support::LOG_BGM) return;
    if (warning) OS_Support::LogWarning(line);
    else OS_Support::LogPlain(line);
}
// Track volumes are chosen by bare name, so the folders are cut off: "BGM/BGM Home" gives "BGM
// Home", and an id without a slash is returned whole.
std::string ClipName(const qx::AudioClip& clip) {
    const std::string& id = clip.id();
    const size_t slash = id.find_last_of('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}
}  // namespace

// Sounds asked for outside any scene (a tear-down) have nowhere to play.
HXManagerBGM* HXManagerBGM::Ins() { return qx::Scene::Current() ? qx::FindOrCreateService<HXManagerBGM>("HX_Manager_BGM") : nullptr; }

void HXManagerBGM::Awake() {
    scene().setService(this);
    auto& ticks = qx::Platform::Of(scene()).ticks;
    random.Seed(ticks ? ticks->Milliseconds() : 0);
    // The callback looks the manager up on each call instead of capturing this, so it holds no
    // pointer to a manager that a scene change has destroyed.
    TablesAudio::SetMusicPlayer([](const std::string& id) {
        if (HXManagerBGM* m = HXManagerBGM::Ins()) m->PlayBGM(id);
    });
}

void HXManagerBGM::Start() {
    ensureSources();
    SetMaxVolume();
}

// The scene may give the manager its two sources; a manager made on demand makes its own,
// so music plays either way.
void HXManagerBGM::ensureSources() {
    for (auto* ref : {&audio_source_BGM_1, &audio_source_BGM_2}) {
        // A source that is already set is kept, which makes repeated calls harmless; the methods
        // that set volumes or start and stop both sources call this first because they may run
        // before Start.
        if (*ref) continue;
        qx::AudioSource* src = object()->AddComponent<qx::AudioSource>();
        src->loop = true;
        src->index = ref == &audio_source_BGM_1 ? 1 : 2;
        *ref = src;
    }
}

// Any index other than 1 means the second source. The index begins at 2, so the first Play flips
// to source 1.
qx::AudioSource* HXManagerBGM::current() const {
    return iPlay_AudioSource == 1 ? audio_source_BGM_1.get() : audio_source_BGM_2.get();
}
qx::AudioSource* HXManagerBGM::outgoing() const {
    return iPlay_AudioSource == 1 ? audio_source_BGM_2.get() : audio_source_BGM_1.get();
}

// Writes both sources, so a track that is still fading continues its fade from this new level.
void HXManagerBGM::setBGM_MAX_VOLUME(float value) {
    ensureSources();
    audio_source_BGM_1->setVolume(value);
    audio_source_BGM_2->setVolume(value);
    BGM_MAX_VOLUME = value;
}

void HXManagerBGM::SetMaxVolume() {
    ensureSources();
    current()->setVolume(BGM_MAX_VOLUME);
}

std::shared_ptr<qx::AudioClip> HXManagerBGM::generateAudioClip(const std::string& SOUND_ID) {
    auto it = audioClips.find(SOUND_ID);
    // A null result is stored too, so an id without a clip is not loaded again until unloadBGM
    // drops its entry.
    if (it == audioClips.end()) it = audioClips.emplace(SOUND_ID, qx::AudioClip::Load(SOUND_ROOT_FOLDER + SOUND_ID)).first;
    return it->second;
}

void HXManagerBGM::PlayBGM(const std::string& SOUND_ID, std::shared_ptr<qx::AudioClip> AUDIO_CLIP, bool JUST_START) {
    if (OS_Support::LOG_BGM) {
        std::string bar;
        for (int i = 0; i < 31; ++i) bar += "◑";
        LogBgm(bar + "[ HX_Manager_BGM - BGM ] - - - SOUND_ID : " + SOUND_ID, false);
    }
    // A clip passed in wins over the id, which then serves only the log line, and it does not
    // enter the cache.
    std::shared_ptr<qx::AudioClip> clip = AUDIO_CLIP ? std::move(AUDIO_CLIP) : generateAudioClip(SOUND_ID);
    if (!clip) return;  // no such track: the current one plays on
    Play(clip, JUST_START);
}

void HXManagerBGM::PlayBGM(const std::shared_ptr<qx::AudioClip>& AUDIO_CLIP) {
    if (!AUDIO_CLIP) return;
    Play(AUDIO_CLIP, false);
}

void HXManagerBGM::Play(const std::shared_ptr<qx::AudioClip>& clip, bool JUST_START) {
    if (!clip) return;
    ensureSources();
    const std::string name = ClipName(*clip);
    LogBgm("[BGM] Play() -> A. clip.name : " + name, true);
    // The level is set afresh for every track because the end of this method stores the scaled
    // product back in BGM_MAX_VOLUME; without this the player's settings would multiply in again
    // at each change.
    if (name == BGM_1) BGM_MAX_VOLUME = RECOMMEND_VOLUME_BGM_1;
    else if (name == BGM_2) BGM_MAX_VOLUME = RECOMMEND_VOLUME_BGM_2;
    else if (name == BGM_3) BGM_MAX_VOLUME = RECOMMEND_VOLUME_BGM_3;
    else BGM_MAX_VOLUME = BGM_MAX_VOLUME_BASE;
    LogBgm("[BGM] Play() -> B. clip.name : " + name + "   /   BGM_MAX_VOLUME : " + std::to_string(BGM_MAX_VOLUME) + "\n",
           true);
    iPlay_AudioSource = iPlay_AudioSource == 2 ? 1 : 2;
    qx::AudioSource* next = current();
    next->clip = clip;
    next->loop = true;
    next->setVolume(BGM_MAX_VOLUME);
    next->Play();
    // Cuts the previous track at once; Update then finds the outgoing source silent and has
    // nothing to fade.
    if (JUST_START) outgoing()->Stop();
    const float music = PlayerPrefs::GetFloat(HXConfig::USER_GAME_SETTING_BGM, 1.0f);
    const float master = PlayerPrefs::GetFloat(HXConfig::USER_GAME_SETTING_MASTER_VOULUME, 1.0f);
    // For "BGM Home" with music at 0.5 and master at 0.8 this gives 0.5 x 0.8 x 0.55 = 0.22. A
    // setting never saved counts as 1.
    setBGM_MAX_VOLUME(music * master * BGM_MAX_VOLUME);
}

void HXManagerBGM::Update() {
    qx::AudioSource* out = outgoing();
    if (!out || !out->isPlaying()) return;
    const float v = out->volume() - kFadeStep;
    out->setVolume(v);
    // From 0.55 the levels run 0.45, 0.35, 0.25, 0.15, 0.05, and the sixth frame falls below the
    // limit and stops the source. The small margin above zero absorbs float rounding.
    if (v <= kFadeStop) out->Stop();
}

void HXManagerBGM::playBGM(const std::string& SOUND_ID, float START_DELAY) {
    StartRoutine(playBGM_WithDelay(SOUND_ID, START_DELAY));
}

// The id is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the wait.
qx::Routine HXManagerBGM::playBGM_WithDelay(std::string SOUND_ID, float START_DELAY) {
    co_await qx::WaitSeconds(START_DELAY);
    PlayBGM(SOUND_ID);
}

qx::Routine HXManagerBGM::playBGMCount(std::string SOUND_ID, float START_DELAY, int RANDOM_PLAY_COUNT,
                                       float PLAY_TIME_LENGTH) {
    co_await qx::WaitSeconds(START_DELAY);
    for (int i = 0; i < RANDOM_PLAY_COUNT; ++i) playBGM(SOUND_ID, random.Range(0.0f, PLAY_TIME_LENGTH));
}

void HXManagerBGM::SetOnOff(bool B) {
    if (B) {
        DB_BGM::PlayRandomBGM();
        return;
    }
    ensureSources();
    // Both are stopped, since the outgoing one may still be fading.
    audio_source_BGM_1->Stop();
    audio_source_BGM_2->Stop();
}

void HXManagerBGM::unloadBGM(const std::string& AUDIO_CLIP_NAME) {
    auto it = audioClips.find(AUDIO_CLIP_NAME);
    if (it == audioClips.end()) return;
    if (it->second) it->second->Unload();
    audioClips.erase(it);
}

void HXManagerBGM::unloadBGMAll() {
    LogBgm("사운드 해제", false);
    LogBgm("A 배열 개수 : " + std::to_string(audioClips.size()), false);
    // The keys are copied first because unloadBGM erases from the map, which would invalidate the
    // iterator of a direct loop.
    std::vector<std::string> keys;
    for (auto& [k, v] : audioClips) keys.push_back(k);
    for (const std::string& k : keys) {
        LogBgm("해제하는 KEYS 값 : " + k, false);
        unloadBGM(k);
    }
}

void HXManagerBGM::unloadSoundLogoScene() {
    static constexpr const char* kLogo[] = {"snd_logo_morvel_1", "snd_logo_morvel_2", "snd_logo_morvel_4",
                                            "snd_logo_morvel_7", "snd_logo_morvel_9", "snd_logo_morvel_11"};
    if (qx::AudioSystem* audio = qx::AudioSystem::Find(scene()))
        for (const char* name : kLogo) audio->Unload(std::string("Sound/") + name);
}
