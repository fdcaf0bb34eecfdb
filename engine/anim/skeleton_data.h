// Skeleton data for the procedurally drawn figures: bones, slots, skins, animations and events,
// loaded from a JSON file in the content folder (content/Skeletons/*.json).
//
// File format (every field but the names is optional; angles in degrees, colours "rrggbbaa"):
//   {
//     "bones":  [ {"name": "root"},
//                 {"name": "body", "parent": "root", "x": 0, "y": 0.3, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1, "length": 0.2} ],         parents come first
//     "slots":  [ {"name": "body", "bone": "body", "attachment": "body", "color": "ffffffff"} ],
//                                                                       listed in draw order
//     "skins":  { "default": { "<slot>": { "<attachment>": {"shape": "box" | "circle",
//                  "x": 0, "y": 0, "rotation": 0, "width": 0.2, "height": 0.3,
//                  "color": "4080ffff"} } },
//                 "red": { ... } },
//     "events": { "<name>": {"int": 0, "float": 0, "string": ""} },      defaults of each event
//     "animations": { "<name>": {
//         "duration": 1.0,                                     else the last key's time
//         "bones": { "<bone>": {
//             "translate": [ {"time": 0, "x": 0, "y": 0} ],    offsets from the setup pose
//             "rotate":    [ {"time": 0, "angle": 0} ],        added to the setup rotation
//             "scale":     [ {"time": 0, "x": 1, "y": 1} ] } },  times the setup scale
//         "slots": { "<slot>": {
//             "attachment": [ {"time": 0, "name": "sword"} ],  null or "" hides the slot
//             "color":      [ {"time": 0, "color": "ffffffff"} ] } },
//         "events": [ {"time": 0.5, "name": "hit", "int": 1, "float": 0.5, "string": "x"} ] } }
//   }
// Bone and colour keys interpolate linearly; attachment keys hold until the next key.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace qx {

struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    float length = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment; empty = nothing shown
    Color color = Color::White();
};

// What a slot shows: a procedural shape placed relative to its bone.
struct Attachment {
    std::string name;
    std::string shape = "box";
    Vec2 offset{};
    float rotation = 0.0f;
    Vec2 size{0.1f, 0.1f};
    Color color = Color::White();
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void SetAttachment(int slot, const std::string& name, Attachment attachment);
    const Attachment* GetAttachment(int slot, const std::string& name) const;
    // Copies every attachment of `other`, replacing those of the same slot and name; null is a no-op.
    void AddSkin(const Skin* other);
    const std::map<std::pair<int, std::string>, Attachment>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment> attachments_;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// An event as it fires: its data, where it sits in the animation.
struct Event {
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    const std::string& name() const { return data->name; }
};

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe<Vec2>> translate;
    std::vector<Keyframe<float>> rotate;
    std::vector<Keyframe<Vec2>> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<Keyframe<std::string>> attachment;
    std::vector<Keyframe<Color>> color;
};

class Skeleton;

class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<Event> events;  // sorted by time

    // Poses the skeleton at `time`, mixing `alpha` (0..1) of this pose over what is there.
    // Attachments switch only when alpha is at least one half.
    void Apply(Skeleton& skeleton, float time, bool loop, float alpha) const;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;  // -1 when absent
    int FindSlot(std::string_view name) const;
    Skin* FindSkin(std::string_view name) const;  // null when absent
    const Skin* defaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;

    // Parses the JSON text above; null and a log line on any error.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view text, std::string_view sourceName = "skeleton");
    // Loads a resource path such as "Skeletons/sample_hero" from the content folder.
    static std::shared_ptr<SkeletonData> Load(std::string_view path);
    // The same, shared: the data parsed from a file is kept and handed to every figure made
    // from it while the file's text stays as it was (every hero made for a run, the lobby's).
    static std::shared_ptr<const SkeletonData> Shared(std::string_view path);
};

}  // namespace qx
