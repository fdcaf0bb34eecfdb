/*
 * Turns skeleton JSON into bones, slots, skins, events and animations, and blends those animations
 * onto a Skeleton. Load and Shared read the text through Resources and pass it to FromJson, which
 * runs ParseInto on a fresh SkeletonData and returns it only if the whole file was accepted.
 * Parsing resolves names to indices and event pointers, so Animation::Apply needs no name lookups.
 * Apply writes only local bone values and slot state; Skeleton::UpdateWorldTransform has to follow
 * before the pose can be drawn. Shared also keeps parsed data in a table guarded by a mutex.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace qx {

// ---- skins -------------------------------------------------------------------------------

void Skin::SetAttachment(int slot, const std::string& name, Attachment attachment) {
    // The stored name is taken from the key, so the two agree whatever name the passed attachment
    // carried.
    attachment.name = name;
    attachments_[{slot, name}] = std::move(attachment);
}

// The pointer leads into a std::map node, so it stays valid while other attachments are added;
// setting the same slot and name again changes what it points at.
const Attachment* Skin::GetAttachment(int slot, const std::string& name) const {
    auto it = attachments_.find({slot, name});
    return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin* other) {
    if (!other || other == this) return;
    for (const auto& [key, att] : other->attachments_) attachments_[key] = att;
}

// ---- lookups -----------------------------------------------------------------------------

int SkeletonData::FindBone(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

Skin* SkeletonData::FindSkin(std::string_view n) const {
    for (auto& s : skins)
        if (s->name() == n) return s.get();
    return nullptr;
}

// The pointer leads into the animations vector, so it is good only while that vector does not grow
// or go away.
const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// An EventData has its own heap allocation, so the pointer an Event keeps survives growth of the
// events vector.
const EventData* SkeletonData::FindEvent(std::string_view n) const {
    for (auto& e : events)
        if (e->name == n) return e.get();
    return nullptr;
}

// ---- posing ------------------------------------------------------------------------------

namespace {

// Exact at t = 1, so a fully applied key shows its authored value.
float LerpF(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }
Vec2 LerpV(Vec2 a, Vec2 b, float t) { return {LerpF(a.x, b.x, t), LerpF(a.y, b.y, t)}; }
Color LerpC(Color a, Color b, float t) {
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}

// Needs at least one key, and holds the end values outside the key range. With keys 0 at 0 s and
// 90 at 0.5 s, time 0.2 gives a fraction of 0.4 and so 36.
template <class T, class L>
T Sample(const std::vector<Keyframe<T>>& keys, float time, L lerp) {
    if (time <= keys.front().time) return keys.front().value;  // also the only key
    if (time >= keys.back().time) return keys.back().value;
    // Here time lies before the last key, so the search for the first later key ends in range.
    // With keys at 0, 1, 1 and 2 and time 1 it stops at index 3: the second key at 1 is used, so a
    // pair of equal times makes a jump.
    size_t hi = 1;
    while (keys[hi].time <= time) ++hi;
    const Keyframe<T>& a = keys[hi - 1];
    const Keyframe<T>& b = keys[hi];
    float span = b.time - a.time;
    return lerp(a.value, b.value, span > 0.0f ? (time - a.time) / span : 0.0f);
}

// Needs at least one key. Before the first key's time it already gives that key's value; a later
// key takes over exactly at its own time.
template <class T>
const T& Held(const std::vector<Keyframe<T>>& keys, float time) {
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return keys[i].value;
}

}  // namespace

// Blends over whatever the skeleton holds, so calls for several animations layer in call order. A
// channel without keys leaves the earlier pose alone, which is why the setup pose has to be
// restored first when nothing should carry over.
void Animation::Apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
    // For a 1 s animation, time 2.5 wraps to 0.5 when looping and holds at 1 otherwise; a loop at
    // exactly 1 is back at 0. A zero duration skips this, since fmod by zero gives NaN.
    if (duration > 0.0f) time = loop ? std::fmod(std::max(time, 0.0f), duration) : std::min(time, duration);
    auto& bonesOut = skeleton.bones();
    for (const BoneTimeline& t : bones) {
        // Indices belong to the data the animation was parsed with; a skeleton built from other
        // data may have fewer bones.
        if (t.bone < 0 || static_cast<size_t>(t.bone) >= bonesOut.size()) continue;
        Bone& b = bonesOut[static_cast<size_t>(t.bone)];
        const BoneData& d = *b.data;
        // The target is the setup value plus the key's offset. With setup x 0.3, key 0.1, current
        // x 0.3 and alpha 0.5, the target is 0.4 and the result 0.35.
        if (!t.translate.empty()) b.position = LerpV(b.position, d.position + Sample(t.translate, time, LerpV), alpha);
        // Angles blend as plain numbers: halfway between keys of 350 and 10 is 180, not 0.
        if (!t.rotate.empty()) b.rotation = LerpF(b.rotation, d.rotation + Sample(t.rotate, time, LerpF), alpha);
        if (!t.scale.empty()) {
            Vec2 s = Sample(t.scale, time, LerpV);
            b.scale = LerpV(b.scale, {d.scale.x * s.x, d.scale.y * s.y}, alpha);
        }
    }
    auto& slotsOut = skeleton.slots();
    for (const SlotTimeline& t : slots) {
        if (t.slot < 0 || static_cast<size_t>(t.slot) >= slotsOut.size()) continue;
        Slot& s = slotsOut[static_cast<size_t>(t.slot)];
        if (!t.attachment.empty() && alpha >= 0.5f) s.attachment = Held(t.attachment, time);
        if (!t.color.empty()) s.color = LerpC(s.color, Sample(t.color, time, LerpC), alpha);
    }
}

// ---- loading -----------------------------------------------------------------------------

namespace {

using nlohmann::json;

// Carries the reason for refusing a file from any depth of parsing up to FromJson, which logs it
// with the source name.
struct LoadError {
    std::string what;
};

// Missing and null both give the fallback, while a wrong type is an error. find on a value that is
// not an object returns end(), so that gives the fallback too.
float Num(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw LoadError{std::string("'") + key + "' is not a number"};
    return it->get<float>();
}

std::string Str(const json& o, const char* key, const std::string& fallback = {}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw LoadError{std::string("'") + key + "' is not a string"};
    return it->get<std::string>();
}

// Six digits get full alpha: "ff8000" becomes 255, 128, 0, 255. Missing, null and empty text give
// the fallback.
Color ParseColor(const json& o, const char* key, Color fallback) {
    std::string s = Str(o, key);
    if (s.empty()) return fallback;
    if (s.size() != 6 && s.size() != 8) throw LoadError{"colour '" + s + "' is not rrggbb or rrggbbaa"};
    // Checked before converting, because strtol stops quietly at a bad character and would read
    // "1g" as 1.
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) throw LoadError{"colour '" + s + "' is not hexadecimal"};
    auto byte = [&](size_t i) { return static_cast<int>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)); };
    return Color::Bytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
}

// Returns a reference into `o`, or to a static empty object, so callers can loop over the result
// without testing for presence. The reference must not outlive `o`.
const json& Obj(const json& o, const char* key) {
    static const json empty = json::object();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_object()) throw LoadError{std::string("'") + key + "' is not an object"};
    return *it;
}

const json& Arr(const json& o, const char* key) {
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_array()) throw LoadError{std::string("'") + key + "' is not a list"};
    return *it;
}

// Builds one channel's keys and raises lastTime, which an animation's channels share, to the
// latest time seen. Times may repeat but not fall, since Sample and Held search forward through
// them.
template <class T, class F>
std::vector<Keyframe<T>> Keys(const json& list, float& lastTime, F value) {
    std::vector<Keyframe<T>> keys;
    for (const json& k : list) {
        if (!k.is_object()) throw LoadError{"a key is not an object"};
        Keyframe<T> key{Num(k, "time", 0.0f), value(k)};
        if (!keys.empty() && key.time < keys.back().time) throw LoadError{"keys are not in time order"};
        lastTime = std::max(lastTime, key.time);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Sections are read in order of dependency, whatever their order in the file: slots name bones,
// skins name slots, and animations name bones, slots and events. The first error throws and leaves
// `d` partly filled, so the caller has to discard it.
void ParseInto(SkeletonData& d, const json& root) {
    if (!root.is_object()) throw LoadError{"the root is not an object"};
    d.name = Str(Obj(root, "skeleton"), "name", d.name);

    for (const json& b : Arr(root, "bones")) {
        BoneData bone;
        bone.name = Str(b, "name");
        if (bone.name.empty()) throw LoadError{"a bone has no name"};
        if (d.FindBone(bone.name) >= 0) throw LoadError{"bone '" + bone.name + "' is defined twice"};
        std::string parent = Str(b, "parent");
        if (!parent.empty()) {
            // This bone is not in the list yet, so it cannot be its own parent, and a parent's
            // index is always lower than its child's. Skeleton::UpdateWorldTransform depends on
            // that to finish in one pass.
            bone.parent = d.FindBone(parent);
            if (bone.parent < 0) throw LoadError{"bone '" + bone.name + "' names parent '" + parent + "' before it exists"};
        }
        bone.position = {Num(b, "x", 0), Num(b, "y", 0)};
        bone.rotation = Num(b, "rotation", 0);
        bone.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
        bone.length = Num(b, "length", 0);
        d.bones.push_back(std::move(bone));
    }
    if (d.bones.empty()) throw LoadError{"there are no bones"};

    for (const json& s : Arr(root, "slots")) {
        SlotData slot;
        slot.name = Str(s, "name");
        if (slot.name.empty()) throw LoadError{"a slot has no name"};
        std::string bone = Str(s, "bone");
        // Bone names are never empty, so a slot that leaves out its bone is refused here as well.
        slot.bone = d.FindBone(bone);
        if (slot.bone < 0) throw LoadError{"slot '" + slot.name + "' names unknown bone '" + bone + "'"};
        slot.attachment = Str(s, "attachment");
        slot.color = ParseColor(s, "color", Color::White());
        d.slots.push_back(std::move(slot));
    }

    for (const auto& [skinName, slots] : Obj(root, "skins").items()) {
        auto skin = std::make_unique<Skin>(skinName);
        if (!slots.is_object()) throw LoadError{"skin '" + skinName + "' is not an object"};
        for (const auto& [slotName, atts] : slots.items()) {
            int slot = d.FindSlot(slotName);
            if (slot < 0) throw LoadError{"skin '" + skinName + "' names unknown slot '" + slotName + "'"};
            if (!atts.is_object()) throw LoadError{"skin '" + skinName + "' slot '" + slotName + "' is not an object"};
            for (const auto& [attName, a] : atts.items()) {
                if (!a.is_object()) throw LoadError{"attachment '" + attName + "' is not an object"};
                Attachment att;
                att.shape = Str(a, "shape", "box");
                att.offset = {Num(a, "x", 0), Num(a, "y", 0)};
                att.rotation = Num(a, "rotation", 0);
                att.size = {Num(a, "width", 0.1f), Num(a, "height", 0.1f)};
                att.color = ParseColor(a, "color", Color::White());
                skin->SetAttachment(slot, attName, std::move(att));
            }
        }
        d.skins.push_back(std::move(skin));
    }

    for (const auto& [eventName, e] : Obj(root, "events").items()) {
        if (!e.is_object()) throw LoadError{"event '" + eventName + "' is not an object"};
        auto ev = std::make_unique<EventData>();
        ev->name = eventName;
        ev->intValue = static_cast<int>(Num(e, "int", 0));
        ev->floatValue = Num(e, "float", 0);
        ev->stringValue = Str(e, "string");
        d.events.push_back(std::move(ev));
    }

    for (const auto& [animName, a] : Obj(root, "animations").items()) {
        if (!a.is_object()) throw LoadError{"animation '" + animName + "' is not an object"};
        Animation anim;
        anim.name = animName;
        // Grows with the keys and events to become the default duration: channels ending at 0.4
        // and 0.9 with an event at 1.2 give 1.2.
        float last = 0.0f;
        for (const auto& [boneName, t] : Obj(a, "bones").items()) {
            BoneTimeline tl;
            tl.bone = d.FindBone(boneName);
            if (tl.bone < 0) throw LoadError{"animation '" + animName + "' names unknown bone '" + boneName + "'"};
            tl.translate = Keys<Vec2>(Arr(t, "translate"), last, [](const json& k) {
                return Vec2{Num(k, "x", 0), Num(k, "y", 0)};
            });
            tl.rotate = Keys<float>(Arr(t, "rotate"), last, [](const json& k) { return Num(k, "angle", 0); });
            tl.scale = Keys<Vec2>(Arr(t, "scale"), last, [](const json& k) {
                return Vec2{Num(k, "x", 1), Num(k, "y", 1)};
            });
            anim.bones.push_back(std::move(tl));
        }
        for (const auto& [slotName, t] : Obj(a, "slots").items()) {
            SlotTimeline tl;
            tl.slot = d.FindSlot(slotName);
            if (tl.slot < 0) throw LoadError{"animation '" + animName + "' names unknown slot '" + slotName + "'"};
            tl.attachment = Keys<std::string>(Arr(t, "attachment"), last, [](const json& k) { return Str(k, "name"); });
            tl.color = Keys<Color>(Arr(t, "color"), last, [](const json& k) {
                return ParseColor(k, "color", Color::White());
            });
            anim.slots.push_back(std::move(tl));
        }
        for (const json& e : Arr(a, "events")) {
            std::string name = Str(e, "name");
            const EventData* data = d.FindEvent(name);
            if (!data) throw LoadError{"animation '" + animName + "' fires unknown event '" + name + "'"};
            Event ev;
            ev.data = data;
            ev.time = Num(e, "time", 0);
            // Values left out here come from the event's definition: if that has int 3, an entry
            // without "int" fires 3, and one with "int" 0 fires 0.
            ev.intValue = static_cast<int>(Num(e, "int", static_cast<float>(data->intValue)));
            ev.floatValue = Num(e, "float", data->floatValue);
            ev.stringValue = Str(e, "string", data->stringValue);
            last = std::max(last, ev.time);
            anim.events.push_back(std::move(ev));
        }
        // Unlike keys, events may be listed in any order; the stable sort keeps those with equal
        // times in file order.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
        // A stated duration wins even over later keys: with 0.5 and a key at 1, Apply wraps or
        // clamps at 0.5 and blends only part of the way to that key.
        anim.duration = Num(a, "duration", last);
        if (anim.duration < 0.0f) throw LoadError{"animation '" + animName + "' has a negative duration"};
        d.animations.push_back(std::move(anim));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view sourceName) {
    // The last argument turns off parser exceptions, so bad syntax comes back as a discarded
    // value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        log::Error("[Skeleton] " + std::string(sourceName) + ": not valid JSON");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    // Set before parsing, because ParseInto keeps it as the name when the file gives none.
    d->name = std::string(sourceName);
    try {
        ParseInto(*d, root);
    } catch (const LoadError& e) {
        log::Error("[Skeleton] " + std::string(sourceName) + ": " + e.what);
        return nullptr;
    } catch (const json::exception& e) {
        log::Error("[Skeleton] " + std::string(sourceName) + ": " + e.what());
        return nullptr;
    }
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(std::string_view path) {
    auto text = Resources::ReadText(path);
    if (!text) {
        log::Error("[Skeleton] no skeleton file at '" + std::string(path) + "'");
        return nullptr;
    }
    return FromJson(*text, path);
}

std::shared_ptr<const SkeletonData> SkeletonData::Shared(std::string_view path) {
    // Read on every call, since the text is what shows whether the kept data is still current; a
    // hit saves only the parsing.
    auto text = Resources::ReadText(path);
    if (!text) {
        log::Error("[Skeleton] no skeleton file at '" + std::string(path) + "'");
        return nullptr;
    }
    // Parsing is a function of the text and the name alone, so the same text gives the same
    // data; a file that changed is parsed anew. Only what parsed is kept.
    struct Kept {
        std::string text;
        std::shared_ptr<const SkeletonData> data;
    };
    static std::mutex lock;
    static std::unordered_map<std::string, Kept> kept;
    // Held through the parsing too, so threads asking for the same unchanged file at once parse it
    // only once.
    std::lock_guard hold(lock);
    // A new path gets an empty entry here, whose null data fails the test below.
    Kept& k = kept[std::string(path)];
    if (k.data && k.text == *text) return k.data;
    // Replaces the kept data even when the new text is refused. Figures built earlier hold their
    // own shared_ptr, so their data lives on.
    k.data = FromJson(*text, path);
    // The text can be moved only now, because FromJson was reading a view of it. After a failure
    // the data is null, so the next call parses and logs again.
    k.text = k.data ? std::move(*text) : std::string();
    return k.data;
}

}  // namespace qx
