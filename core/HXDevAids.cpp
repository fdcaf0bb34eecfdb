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
            out.push_back({id.substr(id.find_last_of('/') + 1), reinterpret_cast<uintptr_t>(clip.get()),
                           static_cast<int64_t>(clip->memorySize())});
        }
        return out;
    }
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

HXManagerMemory* HXManagerMemory::ins() {
    qx::Scene* s = qx::Scene::Current();
    if (!s) return nullptr;
    MemoryState& st = s->State<MemoryState>();
    if (!st.instance) st.instance = s->FindObjectOfType<HXManagerMemory>(true);
    return st.instance.get();
}

void HXManagerMemory::Awake() {
    if (!inventory) inventory = std::make_shared<EngineInventory>();
}

AssetInventory& HXManagerMemory::inv() {
    if (!inventory) inventory = std::make_shared<EngineInventory>();
    return *inventory;
}

std::vector<AssetInventory::Asset> HXManagerMemory::sorted(AssetInventory::Kind kind) {
    auto list = inv().Loaded(kind);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.bytes < b.bytes; });
    return list;
}

std::string HXManagerMemory::report(AssetInventory::Kind kind, bool countTotal, int& listed) {
    if (countTotal) totalMemory = 0;
    const auto list = sorted(kind);
    std::string out;
    int64_t bytes = 0;
    listed = 0;
    int place = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        ++place;
        if (it->name.rfind("d_", 0) == 0) continue;
        const int64_t kb = it->bytes / 1000;
        out += AssetInventory::TypeName(kind) + " Size#" + std::to_string(place) + " : " + it->name +
               " / Instance ID : " + std::to_string(it->instanceId) + " / Mem : " + std::to_string(kb) + " KB \n";
        if (countTotal) totalMemory += kb;
        bytes += it->bytes;
        ++listed;
    }
    out += "Total : " + std::to_string(bytes / 1024) + "KB ";
    return out;
}

void HXManagerMemory::logTextureMemory() {
    if (!bLog_Texture2D) return;
    int listed = 0;
    lastTextureReport_ = report(typeTexture2D, true, listed);
    if (OS_Support::LOG_MEMORY) {
        OS_Support::LogWarning("________________________________________");
        OS_Support::LogPlain("Texture2D COUNT : " + std::to_string(listed - 1) + " / Total : " +
                             std::to_string(totalMemory) + " KB\n" + lastTextureReport_);
        OS_Support::LogWarning("________________________________________");
    }
}

void HXManagerMemory::logAudioClipMemory() {
    if (!bLog_AudioClip) return;
    int listed = 0;
    lastAudioReport_ = report(typeAudioClip, false, listed);
    if (OS_Support::LOG)
        OS_Support::LogPlain("AudioClip Inspect COUNT : " + std::to_string(listed - 1) + "\nTotal Using Memory : " +
                             std::to_string(totalMemory) + " KB\n" + lastAudioReport_);
}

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
    release(typeTexture2D, TEXTURE_NAME);
}

void HXManagerMemory::unloadTextures(const std::vector<std::string>& TEXTURE_NAMES) {
    for (const std::string& n : TEXTURE_NAMES) unloadTexture(n);
}

void HXManagerMemory::unloadAudioClip(const std::string& AUDIO_CLIP_NAME) { release(typeAudioClip, AUDIO_CLIP_NAME); }

void HXManagerMemory::unloadAll() {
    if (OS_Support::LOG) OS_Support::LogPlain("[ Memory ] releasing every texture");
    auto list = sorted(typeTexture2D);
    for (auto it = list.rbegin(); it != list.rend(); ++it) inv().Release(typeTexture2D, *it);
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
    if (isMemoryCheckerDoing) {
        accTimer += dt;
        if (accTimer > refreshTimer) {
            accTimer = 0.0f;
            logTextureMemory();
            logAudioClipMemory();
        }
    }
    if (isMemoryReleaseOne) {
        accTimerUnloadOne += dt;
        if (accTimerUnloadOne > refreshTimer) {
            accTimerUnloadOne = 0.0f;
            unloadTexture(ReleaseTextureName);
        }
    }
    if (isMemoryAllRelease) {
        accTimerAllUnload += dt;
        if (accTimerAllUnload > 3.0f) {
            accTimerAllUnload = 0.0f;
            isMemoryAllRelease = false;
            unloadAll();
        }
    }
}

void UI_FPS::Update() {
    const float dt = GControl::deltaTime();
    deltaTime += (dt - deltaTime) * 0.1f;
    elapsedTime += dt;
    qx::UILabel* label = FPS.get();
    if (elapsedTime <= 1.0f) {
        if (label) label->setText("[ ...calculating FPS ]");
        return;
    }
    if (scene().clock().frameCount() % 3 != 0 || !label || deltaTime <= 0.0f) return;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %.0f (%.1f ms)", fps, msec);
    text = buf;
    const char* tag = fps < 15.0f ? "[ff5555]" : fps < 29.0f ? "[ffff55]" : "[55ff55]";
    label->setText(tag + text);
}

void HX_FPS_Checker::Update() {
    delay += scene().clock().unscaledDeltaTime();
    if (delay >= 1.0f) {
        if (qx::UILabel* l = Label_FPS.get()) l->setText("[ FPS ] -> " + std::to_string(FPS_Count));
        delay = 0.0f;
        FPS_Count = 0;
    } else {
        ++FPS_Count;
    }
}
