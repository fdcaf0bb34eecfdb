// The particle effects of the play field: a burst of procedural particles (the "renderer" of
// an effect template), the pool that keeps preloaded instances of every effect template and
// hands out the next one, and the templates themselves, built from content/Effects/effects.json.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec3f.h"
#include "engine/math.h"
#include "engine/render/atlas.h"
#include "engine/scene.h"

// One emitter's authored look: every play of a template throws the same particles, since the
// burst reseeds its own generator from `seed` at each play.
struct ParticleLook {
    int count = 12;
    float delay = 0.0f;          // seconds before the first particle shows
    float life = 0.5f;           // seconds a particle lives
    float lifeJitter = 0.3f;     // share of `life` a particle may live less
    float speedMin = 60.0f, speedMax = 180.0f;  // play-field units per second
    float angle = 90.0f;         // centre of the throw, degrees counterclockwise from +x
    float spread = 360.0f;       // full width of the throw in degrees
    qx::Vec2 gravity{0.0f, -240.0f};
    float sizeStart = 18.0f, sizeEnd = 4.0f;
    qx::Color colorStart = qx::Color::White();
    qx::Color colorEnd{1, 1, 1, 0};
    qx::Shape shape = qx::Shape::Circle;
    uint32_t seed = 1;
};

// A short burst drawn as shapes; restarts whenever its object becomes active.
class ParticleBurst : public qx::Behaviour {
public:
    struct Particle {
        qx::Vec2 velocity;
        float life = 0.0f;
        float spin = 0.0f;  // degrees per second
    };
    // One particle as it is drawn now, in world space.
    struct View {
        qx::Vec2 position;
        float size = 0.0f;
        float rotation = 0.0f;
        qx::Color color;
        qx::Shape shape = qx::Shape::Circle;
    };

    ParticleLook look;
    int sortingOrder = 0;

    void Play();
    bool playing() const { return playing_; }
    float elapsed() const { return time_; }
    float duration() const { return look.delay + look.life; }
    std::vector<View> Views() const;

    void OnEnable() override { Play(); }
    void Update() override;
    void Digest(uint64_t& h) const override;

private:
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    bool playing_ = false;
};

// Hides an effect instance once every burst on it has run out, so the pool sees it free.
class EffectLifetime : public qx::Behaviour {
public:
    void Update() override;

private:
    // The effect's bursts, gathered once: an effect's parts are fixed by its template.
    std::vector<qx::Ref<ParticleBurst>> bursts_;
    bool gathered_ = false;
};

// The scene's pooled effect instances: a preloaded set per template path, handed out in turn.
class EffectPool : public qx::Behaviour {
public:
    static EffectPool* Of(qx::Scene& scene) { return scene.service<EffectPool>(); }

    // Makes `count` hidden instances of a registered template under `parent`; the number made
    // (0 when the template is unknown).
    int Preload(const std::string& path, int count, qx::Object* parent);
    // The next instance of the template, shown and restarted; null when the pool holds none.
    qx::Object* Spawn(std::string_view path);
    bool Holds(std::string_view path) const;
    int InstanceCount(std::string_view path) const;

    void Awake() override { scene().setService(this); }
    void OnDestroy() override { scene().clearService(this); }

private:
    struct Entry {
        std::vector<qx::ObjRef> instances;
        size_t next = 0;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

struct EffectTemplates {
    static constexpr const char* kFile = "Effects/effects";
    static constexpr const char* kSparkPath = "Prefabs/Effect_Play/Effect_Spark";
    static constexpr const char* kSmashFolder = "Prefabs/Effect_Play/";
    static constexpr int kSmashRingMax = 16;

    // Registers the spark and every particle template of the effects file by its path; safe
    // to call again. False (and a log line) when the file is missing or broken.
    static bool Register();
    // The hero's smash-effect rings, one template per ring name of the effects file
    // ("Normal", "Normal_Hammer", ..., "Top"), and how many instances each ring holds (0 for a
    // ring the file does not have).
    static std::string SmashPath(std::string_view ring);
    static int SmashRingCount(std::string_view ring);
    // The particle template paths in file order, with the preload count of each.
    static std::vector<std::pair<std::string, int>> ParticleTemplates();
};
