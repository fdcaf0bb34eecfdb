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

    // The periodic report every five seconds, on or off.
    void setMemoryChecker(bool on) { isMemoryCheckerDoing_ = on; }
    // What it lists and releases (the engine's clips unless set).
    void setInventory(std::shared_ptr<AssetInventory> inventory) { inventory_ = std::move(inventory); }
    // The sum of the last texture listing, in KB.
    int64_t totalMemory() const { return totalMemory_; }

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
    bool isMemoryCheckerDoing_ = false;
    AssetInventory::Kind typeTexture2D_ = AssetInventory::Kind::Texture2D;
    AssetInventory::Kind typeAudioClip_ = AssetInventory::Kind::AudioClip;
    float refreshTimer_ = 5.0f;
    bool bLog_Texture2D_ = true;
    bool bLog_AudioClip_ = true;
    float accTimer_ = 2.0f;
    bool isMemoryReleaseOne_ = false;
    float accTimerUnloadOne_ = 0.0f;
    bool isMemoryAllRelease_ = false;
    std::string ReleaseTextureName_ = "NULL";
    float accTimerAllUnload_ = 0.0f;
    int64_t totalMemory_ = 0;

    std::shared_ptr<AssetInventory> inventory_;
};

class UI_FPS : public qx::Behaviour {
public:
    void setLabel(qx::UILabel* label) { FPS_ = label; }
    void Update() override;

private:
    qx::Ref<qx::UILabel> FPS_;
    float deltaTime_ = 0.0f;
    float elapsedTime_ = 0.0f;
    float msec_ = 0.0f;
    float fps_ = 0.0f;
    std::string text_;
};

class HX_FPS_Checker : public qx::Behaviour {
public:
    void setLabel(qx::UILabel* label) { Label_FPS_ = label; }
    // Frames counted in the second under way.
    int FPS_Count() const { return FPS_Count_; }
    void Update() override;

private:
    qx::Ref<qx::UILabel> Label_FPS_;
    float delay_ = 0.0f;
    int FPS_Count_ = 0;
};

// Drawn by an editor's scene aids only; nothing in the running game.
class DEV_Gizmo_Show : public qx::Behaviour {
public:
    qx::Color _color{1.0f, 0.92f, 0.016f, 1.0f};
    float _radius = 0.1f;
};

class DEV_RenderQueue_Change : public qx::Behaviour {};
