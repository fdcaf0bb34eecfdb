/*
 * Plays short particle bursts and hands out pooled effect objects, with their looks read from a
 * JSON file. EffectTemplates::Register turns the parsed file into prefab builders, and this must
 * happen before EffectPool::Preload can instantiate them by path. Spawn then restarts a stored
 * instance instead of creating one. A burst draws its random values once in Play, Update moves its
 * clock, and Views works out the picture from that clock. EffectLifetime switches a particle
 * effect off when its bursts have finished, while sparks and smash rings leave that to their
 * sprite animation.
 */
#include "core/EffectParticles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/GControl.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SC_EffectController.h"
#include "engine/log.h"
#include "engine/random/random.h"
#include "engine/resources.h"
#include "engine/ui/sprite.h"

// ---- burst -------------------------------------------------------------------------------

void ParticleBurst::Play() {
    // The generator is seeded afresh on each play, so the same look gives the same burst every
    // time. The draws below share one sequence: reordering them or adding one changes how existing
    // effects look.
    qx::Random rnd(static_cast<int32_t>(look.seed));
    particles_.clear();
    // A negative count is raised to zero before the cast, which would otherwise turn it into a
    // huge size.
    particles_.reserve(static_cast<size_t>(std::max(look.count, 0)));
    for (int i = 0; i < look.count; ++i) {
        Particle p;
        // Spread is the full width of the cone, centred on the angle: angle 90 with spread 60
        // gives directions from 60 to 120 degrees.
        const float a = (look.angle + rnd.Range(-0.5f, 0.5f) * look.spread) * qx::kDeg2Rad;
        const float s = rnd.Range(look.speedMin, look.speedMax);
        p.velocity = {std::cos(a) * s, std::sin(a) * s};
        // Jitter can only shorten a life: with life 1 and jitter 0.25, particles last between 0.75
        // and 1 second.
        p.life = look.life * (1.0f - rnd.Range(0.0f, look.lifeJitter));
        p.spin = rnd.Range(-360.0f, 360.0f);
        particles_.push_back(p);
    }
    time_ = 0.0f;
    playing_ = look.count > 0;
}

void ParticleBurst::Update() {
    if (!playing_) return;
    time_ += GControl::deltaTime();
    if (time_ >= duration()) playing_ = false;
}

// Computes the particles straight from the elapsed time and stores nothing, so it can be called
// any number of times per frame without moving the burst on. It is empty when the burst is not
// playing or its delay has not run out.
std::vector<ParticleBurst::View> ParticleBurst::Views() const {
    std::vector<View> out;
    if (!playing_) return out;
    const float t = time_ - look.delay;
    if (t < 0.0f) return out;
    const qx::Affine2 toWorld = object()->localToWorld();
    const float scale = std::fabs(toWorld.scale().x);
    for (const Particle& p : particles_) {
        // Particles die one by one as their own life ends. The test for a life of zero or less
        // also protects the division that follows.
        if (t >= p.life || p.life <= 0.0f) continue;
        const float k = t / p.life;
        // This is the closed form of constant acceleration from the object's origin. Velocity
        // (100, 0) and gravity (0, -200) at t = 0.5 give (50, -25).
        qx::Vec2 local = p.velocity * t + look.gravity * (0.5f * t * t);
        View v;
        v.position = toWorld.apply(local);
        // Size follows the horizontal world scale alone, taken as an absolute value so that a
        // mirrored object still gets positive sizes.
        v.size = (look.sizeStart + (look.sizeEnd - look.sizeStart) * k) * scale;
        v.rotation = p.spin * t;
        v.color = {look.colorStart.r + (look.colorEnd.r - look.colorStart.r) * k,
                   look.colorStart.g + (look.colorEnd.g - look.colorStart.g) * k,
                   look.colorStart.b + (look.colorEnd.b - look.colorStart.b) * k,
                   look.colorStart.a + (look.colorEnd.a - look.colorStart.a) * k};
        v.shape = look.shape;
        out.push_back(v);
    }
    return out;
}

// Hashes the clock, the playing flag and the drawing order. The particles are left out because
// Play derives them from the look and its seed.
void ParticleBurst::Digest(uint64_t& h) const {
    qx::DigestValue(h, time_);
    qx::DigestValue(h, playing_);
    qx::DigestValue(h, sortingOrder);
}

// Collects the bursts once, inactive ones included, and checks that list on later updates; a burst
// added afterwards is not waited for. The object is switched off, not destroyed, so the pool can
// hand it out again.
void EffectLifetime::Update() {
    if (!gathered_) {
        for (ParticleBurst* b : object()->GetComponentsInChildren<ParticleBurst>(true)) bursts_.emplace_back(b);
        gathered_ = true;
    }
    // Only bursts on active objects count, as GetComponentsInChildren would find them.
    for (const auto& r : bursts_)
        if (ParticleBurst* b = r.get(); b && b->object()->activeInHierarchy() && b->playing()) return;
    object()->SetActive(false);
}

// ---- pool --------------------------------------------------------------------------------

int EffectPool::Preload(const std::string& path, int count, qx::Object* parent) {
    // The check comes before the map access, so an unknown path leaves no empty entry behind.
    if (!qx::Resources::HasPrefab(path)) {
        qx::log::Warning("[EffectPool] no effect template '" + path + "' to preload");
        return 0;
    }
    Entry& e = entries_[path];
    int made = 0;
    for (int i = 0; i < count; ++i) {
        qx::Object* o = qx::Resources::Instantiate(path, parent);
        if (!o) break;
        o->SetActive(false);
        // Instances are added to those already held, so preloading 4 and then 2 of the same path
        // leaves 6. They are stored switched off until Spawn picks them.
        e.instances.push_back(o);
        ++made;
    }
    return made;
}

// Hands out instances in rotation and creates none. With three in the pool and next at 2, the
// third is returned and next wraps to 0. When all are in use, the one handed out longest ago is
// cut short and restarted. An unknown path gives null, so callers must check.
qx::Object* EffectPool::Spawn(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    // A destroyed instance is passed over; when every one is gone the pool holds nothing.
    for (size_t tries = 0; tries < e.instances.size(); ++tries) {
        qx::Object* o = e.instances[e.next].get();
        // The index moves on before the instance is checked, so a destroyed one is stepped over
        // rather than tried again.
        e.next = (e.next + 1) % e.instances.size();
        if (!o || o->pendingDestroy()) continue;
        // Off and on again restarts an instance that is still showing its last play.
        o->SetActive(false);
        o->SetActive(true);
        return o;
    }
    return nullptr;
}

bool EffectPool::Holds(std::string_view path) const { return InstanceCount(path) > 0; }

// Counts the instances that still exist, playing or not, so the number can fall below what Preload
// made.
int EffectPool::InstanceCount(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) return 0;
    int n = 0;
    for (const qx::ObjRef& r : it->second.instances)
        if (r && !r->pendingDestroy()) ++n;
    return n;
}

// ---- templates ---------------------------------------------------------------------------

namespace {

using nlohmann::json;

// A missing key, a value that is not a string and a string that does not parse all give the
// fallback.
qx::Color ColorOf(const json& o, const char* key, qx::Color fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return fallback;
    return qx::ParseHexColor(it->get<std::string>()).value_or(fallback);
}

// Keys left out keep the defaults of ParticleLook. A number field of the wrong type throws, and
// Parse catches that and drops the whole file.
ParticleLook LookOf(const json& e) {
    ParticleLook s;
    s.count = e.value("count", s.count);
    s.delay = e.value("delay", s.delay);
    s.life = e.value("life", s.life);
    s.lifeJitter = e.value("lifeJitter", s.lifeJitter);
    s.speedMin = e.value("speedMin", s.speedMin);
    s.speedMax = e.value("speedMax", s.speedMax);
    s.angle = e.value("angle", s.angle);
    s.spread = e.value("spread", s.spread);
    if (auto g = e.find("gravity"); g != e.end() && g->is_array() && g->size() == 2)
        s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    s.sizeStart = e.value("sizeStart", s.sizeStart);
    s.sizeEnd = e.value("sizeEnd", s.sizeEnd);
    s.colorStart = ColorOf(e, "colorStart", s.colorStart);
    s.colorEnd = ColorOf(e, "colorEnd", s.colorEnd);
    // A missing shape means circle, while an unknown name leaves the default of ParticleLook in
    // place.
    if (auto sh = qx::ShapeFromName(e.value("shape", std::string("circle")))) s.shape = *sh;
    s.seed = e.value("seed", s.seed);
    return s;
}

struct ParticleTemplate {
    std::string path;
    int preload = 4;
    Vec3f scaleOrigin{1.0f, 1.0f, 1.0f};
    std::vector<ParticleLook> emitters;
};

struct SparkTemplate {
    std::string atlas = "Atlas_UI";
    std::vector<std::string> frames;
    float delay = 0.04f;
    int size = 48;
    qx::Color color = qx::Color::White();
};

// One smash-effect ring instance: a sprite flipping through its frames once, placed at the
// strike point on the side the hero struck.
struct SmashTemplate {
    std::string name;
    int count = 0;
    std::string atlas = "Atlas_UI";
    std::vector<std::string> frames;
    float delay = 0.035f;
    int size = 120;
    qx::Vec2 offset;
};

// The parsed file as a whole. The flag ok is set last in Parse, so it is true only when everything
// was read.
struct Loaded {
    bool ok = false;
    SparkTemplate spark;
    std::vector<SmashTemplate> smash;
    std::vector<ParticleTemplate> particles;
};

// The spark with its frames and the particle list are required; smashRings may be absent, but a
// ring that is listed needs its frames.
Loaded Parse() {
    Loaded out;
    auto text = qx::Resources::ReadText(EffectTemplates::kFile, {".json"});
    if (!text) {
        qx::log::Warning(std::string("[Effects] no effects file '") + EffectTemplates::kFile + ".json'");
        return out;
    }
    try {
        json j = json::parse(*text);
        const json& sp = j.at("spark");
        out.spark.atlas = sp.value("atlas", out.spark.atlas);
        out.spark.frames = sp.at("frames").get<std::vector<std::string>>();
        out.spark.delay = sp.value("delay", out.spark.delay);
        out.spark.size = sp.value("size", out.spark.size);
        out.spark.color = ColorOf(sp, "color", out.spark.color);
        if (auto rings = j.find("smashRings"); rings != j.end() && rings->is_object())
            for (const auto& [name, r] : rings->items()) {
                SmashTemplate t;
                t.name = name;
                // A ring is a handful of instances; a count beyond that is a typing slip.
                t.count = std::clamp(r.value("count", 0), 0, EffectTemplates::kSmashRingMax);
                t.atlas = r.value("atlas", t.atlas);
                t.frames = r.at("frames").get<std::vector<std::string>>();
                // The lower bound keeps the frame delay above zero whatever the file says.
                t.delay = std::max(r.value("delay", t.delay), 0.001f);
                t.size = std::clamp(r.value("size", t.size), 1, 1024);
                if (auto o = r.find("offset"); o != r.end() && o->is_array() && o->size() == 2)
                    t.offset = {(*o)[0].get<float>(), (*o)[1].get<float>()};
                out.smash.push_back(std::move(t));
            }
        for (const json& p : j.at("particles")) {
            ParticleTemplate t;
            t.path = p.at("path").get<std::string>();
            t.preload = p.value("preload", t.preload);
            if (auto s = p.find("scaleOrigin"); s != p.end() && s->is_array() && s->size() == 3)
                t.scaleOrigin = {(*s)[0].get<float>(), (*s)[1].get<float>(), (*s)[2].get<float>()};
            for (const json& e : p.at("emitters")) t.emitters.push_back(LookOf(e));
            out.particles.push_back(std::move(t));
        }
        out.ok = true;
    } catch (const json::exception& e) {
        qx::log::Warning(std::string("[Effects] broken effects file: ") + e.what());
        // Whatever was read before the error is thrown away, so callers see either the complete
        // file or nothing.
        out = Loaded{};
    }
    return out;
}

// The file is parsed on first use and the result kept for the life of the program, a failed read
// included, so later edits to the file need a restart.
const Loaded& Templates() {
    static const Loaded loaded = Parse();
    return loaded;
}

}  // namespace

// Registers one builder each for the spark, the smash rings and the particle effects, or nothing
// at all if the file failed to load. The builders capture copies of their templates.
bool EffectTemplates::Register() {
    const Loaded& t = Templates();
    if (!t.ok) return false;
    const SparkTemplate spark = t.spark;
    qx::Resources::RegisterPrefab(kSparkPath, [spark](qx::Scene& scene, qx::Object* parent) {
        qx::Object* o = scene.CreateObject("Effect_Spark", parent);
        auto* sprite = o->AddComponent<qx::UISprite>(spark.atlas, spark.frames.empty() ? "" : spark.frames[0]);
        sprite->color = spark.color;
        sprite->setSize(spark.size, spark.size);
        auto* anim = o->AddComponent<SA_SpriteAnimation>();
        std::vector<SA_SpriteAnimation::SASpriteAnimationData> frames;
        for (const std::string& f : spark.frames) frames.push_back({f, 0.0f});
        anim->SetFrames(sprite, std::move(frames), spark.delay);
        anim->setLoop(false);
        anim->setHideWhenDone(true);
        o->SetActive(false);
        return o;
    });
    for (const SmashTemplate& m : t.smash) {
        qx::Resources::RegisterPrefab(SmashPath(m.name), [m](qx::Scene& scene, qx::Object* parent) {
            qx::Object* o = scene.CreateObject("Effect_Smash_" + m.name, parent);
            auto* sprite = o->AddComponent<qx::UISprite>(m.atlas, m.frames.empty() ? "" : m.frames[0]);
            sprite->setSize(m.size, m.size);
            auto* anim = o->AddComponent<SA_SpriteAnimation>();
            std::vector<SA_SpriteAnimation::SASpriteAnimationData> frames;
            for (const std::string& f : m.frames) frames.push_back({f, 0.0f});
            anim->SetFrames(sprite, std::move(frames), m.delay);
            anim->setLoop(false);
            anim->setHideWhenDone(true);
            anim->setOffset(m.offset);
            o->SetActive(false);
            return o;
        });
    }
    for (const ParticleTemplate& p : t.particles) {
        qx::Resources::RegisterPrefab(p.path, [p](qx::Scene& scene, qx::Object* parent) {
            // Names the object after the last part of the path: "a/b/Hit" gives "Hit". Without a
            // slash, find_last_of returns npos, adding 1 wraps it to 0, and the whole path is
            // used.
            std::string name = p.path.substr(p.path.find_last_of('/') + 1);
            qx::Object* root = scene.CreateObject(name, parent);
            auto* support = root->AddComponent<SC_ParticleSystemSupport>();
            support->setScaleOrigin(p.scaleOrigin);
            root->setLocalScale({p.scaleOrigin.x, p.scaleOrigin.y});
            int i = 0;
            for (const ParticleLook& e : p.emitters) {
                qx::Object* child = scene.CreateObject("Particle_" + std::to_string(i++), root);
                auto* burst = child->AddComponent<ParticleBurst>();
                burst->look = e;
                support->AddRenderer(burst);
            }
            // Unlike the spark and ring builders, this one returns its object still active;
            // Preload switches it off.
            root->AddComponent<EffectLifetime>();
            return root;
        });
    }
    return true;
}

// Register and whoever spawns a ring must both take the path from here, since the pool finds it by
// exact match.
std::string EffectTemplates::SmashPath(std::string_view ring) {
    return std::string(kSmashFolder) + "Effect_Smash_" + std::string(ring);
}

// Gives 0 for an unknown ring and also when the file did not load, so a preload using this count
// then makes nothing.
int EffectTemplates::SmashRingCount(std::string_view ring) {
    for (const SmashTemplate& m : Templates().smash)
        if (m.name == ring) return m.count;
    return 0;
}

// Pairs each particle path with its preload count, the two values EffectPool::Preload takes. The
// list is empty when the file did not load.
std::vector<std::pair<std::string, int>> EffectTemplates::ParticleTemplates() {
    std::vector<std::pair<std::string, int>> out;
    for (const ParticleTemplate& p : Templates().particles) out.emplace_back(p.path, p.preload);
    return out;
}
