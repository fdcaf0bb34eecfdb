/*
 * Implements the memory monitor and two frame-rate readouts, all driven by their Update methods.
 * The monitor sees assets only through an AssetInventory: sorted takes a snapshot ordered by size,
 * report turns it into text, and release or unloadAll hand its entries back to the inventory. The
 * default inventory looks up the current scene's audio system on each call, so it does nothing
 * when there is no scene or audio system. Timers add up frame times and start again from zero
 * after firing.
 */
#include "core/HXDevAids.h"

#include <algorithm>
#include <cstdio>

#include "core/GControl.h"
#include "base/OS_Support.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"

namespace {

class EngineInventory final : public AssetInventory {
public:
    std::vector<Asset> Loaded(Kind kind) override {
        std::vector<Asset> out;
        if (kind != Kind::AudioClip) return out;
        qx::Scene* s = qx::Scene::Current();
        qx::AudioSystem* audio = s ? qx::AudioSystem::Find(*s) : nullptr;
        if (!audio) return out;
        for (const auto& clip : audio->LoadedClips()) {
            const std::string& id = clip->id();
            // The name is the part of the id after the last slash, so sfx/hit is listed as hit;
            // without a slash, npos + 1 wraps to 0 and the whole id is kept. The clip's address
            // serves as its instance id, which tells apart clips that share a short name.
            out.push_back({id.substr(id.find_last_of('/') + 1), reinterpret_cast<uintptr_t>(clip.get()),
                           static_cast<int64_t>(clip->memorySize())});
        }
        return out;
    }
    // The stored address is only compared with those of the clips loaded now, never dereferenced,
    // so an asset from an older listing cannot lead to a dangling read.
    void Release(Kind kind, const Asset& asset) override {
        if (kind != Kind::AudioClip) return;
        qx::Scene* s = qx::Scene::Current();
        qx::AudioSystem* audio = s ? qx::AudioSystem::Find(*s) : nullptr;
        if (!audio) return;
        for (const auto& clip : audio->LoadedClips())
            if (reinterpret_cast<uintptr_t>(clip.get()) == asset.instanceId) audio->Unload(clip->id());
    }
};

struct MemoryState {
    qx::Ref<HXManagerMemory> instance;
};

}  // namespace

// The instance is cached in the scene's own state, so another scene does its own search. An empty
// reference is looked up again on the next call, and the result is null when the scene has none.
HXManagerMemory* HXManagerMemory::ins() {
    qx::Scene* s = qx::Scene::Current();
    if (!s) return nullptr;
    MemoryState& st = s->State<MemoryState>();
    if (!st.instance) st.instance = s->FindObjectOfType<HXManagerMemory>(true);
    return st.instance.get();
}

void HXManagerMemory::Awake() {
    if (!inventory_) inventory_ = std::make_shared<EngineInventory>();
}

// Creates the default inventory on first use, so the methods also work before Awake; one given
// through setInventory beforehand is kept.
AssetInventory& HXManagerMemory::inv() {
    if (!inventory_) inventory_ = std::make_shared<EngineInventory>();
    return *inventory_;
}

// Sorted from smallest to largest; report and unloadAll walk the list backwards to begin with the
// largest.
std::vector<AssetInventory::Asset> HXManagerMemory::sorted(AssetInventory::Kind kind) {
    auto list = inv().Loaded(kind);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.bytes < b.bytes; });
    return list;
}

// Writes one line per asset, largest first, and returns the number of lines through listed. With
// countTotal false, totalMemory_ keeps the sum of the last texture listing.
std::string HXManagerMemory::report(AssetInventory::Kind kind, bool countTotal, int& listed) {
    if (countTotal) totalMemory_ = 0;
    const auto list = sorted(kind);
    std::string out;
    int64_t bytes = 0;
    listed = 0;
    int place = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        ++place;
        // Names beginning with d_ are left out but still use up a place: if d_a is the largest and
        // b the next, b is printed as Size#2 while listed is 1.
        if (it->name.rfind("d_", 0) == 0) continue;
        const int64_t kb = it->bytes / 1000;
        out += AssetInventory::TypeName(kind) + " Size#" + std::to_string(place) + " : " + it->name +
               " / Instance ID : " + std::to_string(it->instanceId) + " / Mem : " + std::to_string(kb) + " KB \n";
        if (countTotal) totalMemory_ += kb;
        bytes += it->bytes;
        ++listed;
    }
    out += "Total : " + std::to_string(bytes / 1024) + "KB ";
    return out;
}

void HXManagerMemory::logTextureMemory() {
    if (!bLog_Texture2D_) return;
    int listed = 0;
    lastTextureReport_ = report(typeTexture2D_, true, listed);
    if (OS_Support::LOG_MEMORY) {
        OS_Support::LogWarning("________________________________________");
        OS_Support::LogPlain("Texture2D COUNT : " + std::to_string(listed - 1) + " / Total : " +
                             std::to_string(totalMemory_) + " KB\n" + lastTextureReport_);
        OS_Support::LogWarning("________________________________________");
    }
}

void HXManagerMemory::logAudioClipMemory() {
    if (!bLog_AudioClip_) return;
    int listed = 0;
    lastAudioReport_ = report(typeAudioClip_, false, listed);
    if (OS_Support::LOG)
        OS_Support::LogPlain("AudioClip Inspect COUNT : " + std::to_string(listed - 1) + "\nTotal Using Memory : " +
                             std::to_string(totalMemory_) + " KB\n" + lastAudioReport_);
}

// Releases every asset whose name matches exactly and returns how many there were. The loop runs
// over a copied list, so the inventory may change its own while it goes on.
int HXManagerMemory::release(AssetInventory::Kind kind, const std::string& name) {
    int n = 0;
    for (const auto& a : sorted(kind)) {
        if (a.name != name) continue;
        inv().Release(kind, a);
        ++n;
        if (OS_Support::LOG) OS_Support::LogPlain("[ Memory ] released " + AssetInventory::TypeName(kind) + " " + name);
    }
    if (n == 0 && OS_Support::LOG)
        OS_Support::LogPlain("[ Memory ] no loaded " + AssetInventory::TypeName(kind) + " named " + name);
    return n;
}

void HXManagerMemory::unloadTexture(const std::string& TEXTURE_NAME) {
    if (OS_Support::LOG) OS_Support::LogWarning("[ Memory ] releasing texture " + TEXTURE_NAME);
    release(typeTexture2D_, TEXTURE_NAME);
}

void HXManagerMemory::unloadTextures(const std::vector<std::string>& TEXTURE_NAMES) {
    for (const std::string& n : TEXTURE_NAMES) unloadTexture(n);
}

void HXManagerMemory::unloadAudioClip(const std::string& AUDIO_CLIP_NAME) { release(typeAudioClip_, AUDIO_CLIP_NAME); }

// Covers the textures named d_ as well, since only report filters them out.
void HXManagerMemory::unloadAll() {
    if (OS_Support::LOG) OS_Support::LogPlain("[ Memory ] releasing every texture");
    auto list = sorted(typeTexture2D_);
    for (auto it = list.rbegin(); it != list.rend(); ++it) inv().Release(typeTexture2D_, *it);
}

qx::Routine HXManagerMemory::unload_avatar_except_1() {
    co_await qx::WaitSeconds(2.0f);
    unloadTextures({"Atlas_Avatar_2", "Atlas_Avatar_3"});
}

qx::Routine HXManagerMemory::unload_avatar_except_2() {
    co_await qx::WaitSeconds(2.0f);
    unloadTextures({"Atlas_Avatar_1", "Atlas_Avatar_3"});
}

qx::Routine HXManagerMemory::unload_avatar_except_3() {
    co_await qx::WaitSeconds(2.0f);
    unloadTextures({"Atlas_Avatar_1", "Atlas_Avatar_2"});
}

void HXManagerMemory::Update() {
    const float dt = GControl::deltaTime();
    if (isMemoryCheckerDoing_) {
        accTimer_ += dt;
        // accTimer_ starts at 2 seconds, so the first report comes a little over 3 seconds after
        // the checker is switched on, and later ones a little over 5 seconds apart. While the
        // checker is off the timer stands still.
        if (accTimer_ > refreshTimer_) {
            accTimer_ = 0.0f;
            logTextureMemory();
            logAudioClipMemory();
        }
    }
    if (isMemoryReleaseOne_) {
        accTimerUnloadOne_ += dt;
        if (accTimerUnloadOne_ > refreshTimer_) {
            accTimerUnloadOne_ = 0.0f;
            unloadTexture(ReleaseTextureName_);
        }
    }
    if (isMemoryAllRelease_) {
        accTimerAllUnload_ += dt;
        if (accTimerAllUnload_ > 3.0f) {
            accTimerAllUnload_ = 0.0f;
            // Clearing the flag makes this a single release for each time it is set.
            isMemoryAllRelease_ = false;
            unloadAll();
        }
    }
}

void UI_FPS::Update() {
    const float dt = GControl::deltaTime();
    // A running average that moves a tenth of the way to each new frame time. It starts at 0, so
    // with steady 0.016 s frames it reads 0.0016, then 0.00304; the first second therefore shows a
    // placeholder while it settles.
    deltaTime_ += (dt - deltaTime_) * 0.1f;
    elapsedTime_ += dt;
    qx::UILabel* label = FPS_.get();
    if (elapsedTime_ <= 1.0f) {
        if (label) label->setText("[ ...calculating FPS ]");
        return;
    }
    // Refreshes the text on every third frame only, and keeps a zero average out of the division
    // below. An average of 0.02 s gives 50 FPS and 20.0 ms.
    if (scene().clock().frameCount() % 3 != 0 || !label || deltaTime_ <= 0.0f) return;
    msec_ = deltaTime_ * 1000.0f;
    fps_ = 1.0f / deltaTime_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %.0f (%.1f ms)", fps_, msec_);
    text_ = buf;
    // Red below 15, yellow from 15 up to 29, green from 29; the tag is joined to the label text
    // only, not stored in text_.
    const char* tag = fps_ < 15.0f ? "[ff5555]" : fps_ < 29.0f ? "[ffff55]" : "[55ff55]";
    label->setText(tag + text_);
}

void HX_FPS_Checker::Update() {
    // Unscaled time keeps the one-second window in real time when the game clock is slowed or
    // paused. The count starts again even when no label is set.
    delay_ += scene().clock().unscaledDeltaTime();
    if (delay_ >= 1.0f) {
        if (qx::UILabel* l = Label_FPS_.get()) l->setText("[ FPS ] -> " + std::to_string(FPS_Count_));
        delay_ = 0.0f;
        FPS_Count_ = 0;
    } else {
        ++FPS_Count_;
    }
}
