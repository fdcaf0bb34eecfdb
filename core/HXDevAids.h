// Developer aids the player never sees: the memory monitor that lists and releases loaded
// textures and sound clips, two frame-rate readouts, an editor-only position marker and an
// empty render-queue marker. Their log lines go out only under the LOG and LOG_MEMORY switches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace qx {
class UILabel;
}

// What the monitor can see of loaded assets. The default one lists the sound clips of the
// audio system; textures are drawn procedurally on this desktop, so it lists none.
class AssetInventory {
public:
    enum class Kind { Texture2D, AudioClip };
    struct Asset {
        std::string name;
        uint64_t instanceId = 0;
        int64_t bytes = 0;
    };
    virtual ~AssetInventory() = default;
    virtual std::vector<Asset> Loaded(Kind kind) = 0;
    virtual void Release(Kind kind, const Asset& asset) = 0;
    static std::string TypeName(Kind kind) { return kind == Kind::Texture2D ? "Texture2D" : "AudioClip"; }
};

class HXManagerMemory : public qx::Behaviour {
public:
    static HXManagerMemory* ins();

    bool isMemoryCheckerDoing = false;
    AssetInventory::Kind typeTexture2D = AssetInventory::Kind::Texture2D;
    AssetInventory::Kind typeAudioClip = AssetInventory::Kind::AudioClip;
    float refreshTimer = 5.0f;
    bool bLog_Texture2D = true;
    bool bLog_AudioClip = true;
    float accTimer = 2.0f;
    bool isMemoryReleaseOne = false;
    float accTimerUnloadOne = 0.0f;
    bool isMemoryAllRelease = false;
    std::string ReleaseTextureName = "NULL";
    float accTimerAllUnload = 0.0f;
    int64_t totalMemory = 0;

    std::shared_ptr<AssetInventory> inventory;

    // The last report text of each kind, as it went to the log.
    const std::string& lastTextureReport() const { return lastTextureReport_; }
    const std::string& lastAudioReport() const { return lastAudioReport_; }

    void logTextureMemory();
    void logAudioClipMemory();
    void unloadTexture(const std::string& TEXTURE_NAME);
    void unloadTextures(const std::vector<std::string>& TEXTURE_NAMES);
    void unloadAudioClip(const std::string& AUDIO_CLIP_NAME);
    void unloadAll();
    void loadTexture(const std::string& /*TEXTURE_NAME*/) {}
    void unload_Character_Spwan_Menu() { unloadTexture("nIllust5"); }
    void unload_Character_Shop_Menu() { unloadTexture("nIllust0"); }
    void unload_Character_Social_Menu() { unloadTexture("nIllust6"); }
    qx::Routine unload_avatar_except_1();
    qx::Routine unload_avatar_except_2();
    qx::Routine unload_avatar_except_3();

    void Awake() override;
    void Update() override;

private:
    AssetInventory& inv();
    std::vector<AssetInventory::Asset> sorted(AssetInventory::Kind kind);
    std::string report(AssetInventory::Kind kind, bool countTotal, int& listed);
    int release(AssetInventory::Kind kind, const std::string& name);
    std::string lastTextureReport_, lastAudioReport_;
};

class UI_FPS : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> FPS;
    float deltaTime = 0.0f;
    float elapsedTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;
    std::string text;
    void Update() override;
};

class HX_FPS_Checker : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> Label_FPS;
    float delay = 0.0f;
    int FPS_Count = 0;
    void Update() override;
};

// Drawn by an editor's scene aids only; nothing in the running game.
class DEV_Gizmo_Show : public qx::Behaviour {
public:
    qx::Color _color{1.0f, 0.92f, 0.016f, 1.0f};
    float _radius = 0.1f;
};

class DEV_RenderQueue_Change : public qx::Behaviour {};
