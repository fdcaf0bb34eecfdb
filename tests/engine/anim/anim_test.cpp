// The skeletal figures: loading, skins, bone transforms, the animation queue with its
// listener calls frame by frame, and the behaviour that produces draw commands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace {

using namespace qx;

// Every frame count below rests on this step: 0.5 s is 30 updates, 1 s is 60.
constexpr float kFrame = 1.0f / 60.0f;

// Loaded on the first call and then shared by the tests of this process, so a test may pose its
// own Skeleton but must leave this data unchanged. A failed load would be kept as null as well,
// which SampleHeroLoads checks.
std::shared_ptr<SkeletonData> Hero() {
    static std::shared_ptr<SkeletonData> data = SkeletonData::Load("Skeletons/sample_hero");
    return data;
}

TEST(SkeletonDataTest, SampleHeroLoads) {
    auto d = Hero();
    ASSERT_TRUE(d);
    for (const char* a : {"idle", "run", "attack", "hit", "die"}) EXPECT_NE(d->FindAnimation(a), nullptr) << a;
    // The frame numbers in the queue tests and the 30 steps of the component test follow from this
    // length.
    EXPECT_FLOAT_EQ(d->FindAnimation("attack")->duration, 0.5f);
    EXPECT_NE(d->FindSkin("default"), nullptr);
    EXPECT_NE(d->FindSkin("gold"), nullptr);
    EXPECT_EQ(d->FindSkin("premium"), nullptr);
    // FindBone on the data gives an index, so this checks list order. The loader wants a parent
    // listed before its child, as the third broken case below shows.
    EXPECT_EQ(d->FindBone("weapon") > d->FindBone("arm_r"), true);
    const Animation* attack = d->FindAnimation("attack");
    // Fatal on purpose, since the lines after it index events[0].
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name(), "hit");
    EXPECT_EQ(attack->events[0].intValue, 2);       // the key's own value
    EXPECT_FLOAT_EQ(attack->events[0].floatValue, 1.0f);  // the event's default
}

TEST(SkeletonDataTest, BrokenFilesAreRejectedWithALogLine) {
    // Each text breaks one rule: bad syntax, no bones, a parent listed after its child, a slot on
    // an unknown bone, text where a number belongs, an undeclared event, key times running
    // backwards, and a colour that cannot be parsed.
    const char* cases[] = {
        "{ not json",
        R"({"bones": []})",
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zz"}]})",
        R"({"bones": [{"name": "a", "x": "left"}]})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"name": "nope"}]}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
    };
    for (const char* text : cases) {
        // Made anew for each case, so the count below covers this text alone.
        log::Capture capture;
        // Echo is a global switch, so it goes off only around the expected failure and comes back
        // on before the next case.
        log::SetEcho(false);
        EXPECT_EQ(SkeletonData::FromJson(text, "broken"), nullptr) << text;
        // Exactly one line: a single fault must neither pass silently nor set off a chain of
        // follow-up messages.
        EXPECT_EQ(capture.lines(), 1) << text;
        log::SetEcho(true);
    }
}

TEST(SkeletonDataTest, SharedDataIsParsedOnceWhileItsFileStaysTheSame) {
    // The content folder is process-wide state, so the old value is kept to be put back at the
    // end.
    const std::string before = Resources::ContentDir();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qx-skeleton-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Skeletons");
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before Shared reads it.
    auto write = [&](const char* text) { std::ofstream(dir / "Skeletons" / "figure.json") << text; };
    write(R"({"bones": [{"name": "root"}]})");
    Resources::SetContentDir(dir.string());
    auto first = SkeletonData::Shared("Skeletons/figure");
    ASSERT_TRUE(first);
    // Compares pointers, not contents: the second request must hand back the very same object.
    EXPECT_EQ(SkeletonData::Shared("Skeletons/figure"), first);
    // A changed file is read anew; the figures made before keep what they were made from.
    write(R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}]})");
    auto second = SkeletonData::Shared("Skeletons/figure");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->bones.size(), 2u);
    // The first pointer still owns the one-bone data; a reload makes a new object and does not
    // alter the old one in place.
    EXPECT_EQ(first->bones.size(), 1u);
    Resources::SetContentDir(before);
    std::filesystem::remove_all(dir);
}

TEST(SkinTest, AddSkinReplacesSameSlotAndNameAndIgnoresNull) {
    auto d = Hero();
    int torso = d->FindSlot("torso"), head = d->FindSlot("head");
    Skin combined("combined");
    combined.AddSkin(d->FindSkin("default"));
    // A copy of the colour, so it still holds the default skin's value after gold has replaced the
    // attachment.
    Color before = combined.GetAttachment(torso, "torso")->color;
    combined.AddSkin(d->FindSkin("gold"));
    combined.AddSkin(nullptr);
    // The hero has no such skin, so this is a second null passed in, this time by way of a failed
    // lookup.
    combined.AddSkin(d->FindSkin("missing"));
    EXPECT_NE(combined.GetAttachment(torso, "torso")->color, before);
    EXPECT_EQ(combined.GetAttachment(torso, "torso")->color, d->FindSkin("gold")->GetAttachment(torso, "torso")->color);
    EXPECT_NE(combined.GetAttachment(head, "head"), nullptr);  // kept from the first skin
    // Attachments are keyed by slot and name. Gold brings no pair that default lacks, so adding it
    // replaces entries and the count stays the same. A new pair in gold would break this line.
    EXPECT_EQ(combined.attachments().size(), d->FindSkin("default")->attachments().size());

    Skeleton sk(d);
    EXPECT_FALSE(sk.SetSkin("missing"));
    EXPECT_TRUE(sk.SetSkin("gold"));
    int weapon = d->FindSlot("weapon");
    EXPECT_FLOAT_EQ(sk.GetAttachment(weapon, "weapon")->size.y, 0.45f);
    EXPECT_NE(sk.GetAttachment(head, "head"), nullptr);  // not in gold: from the default skin
    // The skeleton keeps the pointer itself, as the next line shows, so the skin has to outlive
    // its use there. Here combined is declared before sk and so is destroyed after it.
    sk.SetSkin(&combined);
    EXPECT_EQ(sk.skin(), &combined);
}

TEST(SkeletonTest, BoneWorldPositionFollowsItsParentAndTheFlip) {
    Skeleton sk(Hero());
    Bone* hip = sk.FindBone("hip");
    Bone* head = sk.FindBone("head");
    ASSERT_TRUE(hip && head);
    // Setup: head = hip (0, 0.3) + torso (0, 0.05) + head (0, 0.3).
    EXPECT_NEAR(head->worldPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(head->worldPosition().y, 0.65f, 1e-5f);
    // The head sits 0.05 + 0.3 = 0.35 above the hip. Turned by 90 degrees, that offset (0, 0.35)
    // becomes (-0.35, 0), so with the hip at (1, 0.3) the head lands at (0.65, 0.3).
    hip->rotation = 90.0f;
    hip->position = {1.0f, 0.3f};
    // Bone fields are local values; the world positions read below are worked out by this call.
    sk.UpdateWorldTransform();
    EXPECT_NEAR(head->worldPosition().x, 1.0f - 0.35f, 1e-5f);
    EXPECT_NEAR(head->worldPosition().y, 0.3f, 1e-5f);
    EXPECT_NEAR(head->worldRotation(), 90.0f, 1e-3f);
    // The flip mirrors x about the skeleton's origin, not about the hip: 0.65 becomes -0.65.
    sk.flipX = true;
    sk.UpdateWorldTransform();
    EXPECT_NEAR(head->worldPosition().x, -0.65f, 1e-5f);
    sk.SetToSetupPose();
    sk.UpdateWorldTransform();
    EXPECT_NEAR(head->worldPosition().y, 0.65f, 1e-5f);
}

// Turns listener calls into strings such as "start:attack@1", so that one comparison checks which
// calls came, in what order and on which frame. The listeners hold this object's address, so it
// must stay in place and alive while the state is updated.
struct Recorder {
    std::vector<std::string> log;
    // Runs on across calls of Run and is not reset when a test clears the log, so later
    // expectations count from the start of the test.
    int frame = 0;
    void Attach(AnimationState& s) {
        s.onStart.push_back([this](TrackEntry& e) { Note("start", e); });
        s.onInterrupt.push_back([this](TrackEntry& e) { Note("interrupt", e); });
        s.onEnd.push_back([this](TrackEntry& e) { Note("end", e); });
        s.onComplete.push_back([this](TrackEntry& e) { Note("complete", e); });
        s.onEvent.push_back([this](TrackEntry& e, const Event& ev) {
            log.push_back(ev.name() + ":" + e.name() + "@" + std::to_string(frame));
        });
    }
    void Note(const char* what, TrackEntry& e) { log.push_back(std::string(what) + ":" + e.name() + "@" + std::to_string(frame)); }
    void Run(AnimationState& s, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so whatever fires in the first update is marked frame 1.
            ++frame;
            s.Update(kFrame);
        }
    }
};

TEST(AnimationStateTest, QueuedAnimationFollowsAndListenersFireOnTheirFrames) {
    AnimationState state(Hero());
    Recorder r;
    r.Attach(state);
    TrackEntryPtr attack = state.SetAnimation(0, "attack", false);
    // With a delay of 0 the entry waits for the one before it to finish.
    TrackEntryPtr idle = state.AddAnimation(0, "idle", true, 0.0f);
    ASSERT_TRUE(attack && idle);
    int ownEvents = 0;
    // This listener belongs to the one entry, whereas those in Recorder hear the whole state. It
    // adds up intValue, so a total of 2 means the event, whose value is 2, arrived once.
    attack->onEvent = [&](TrackEntry&, const Event& ev) { ownEvents += ev.intValue; };
    r.Run(state, 29);
    EXPECT_EQ(state.CurrentName(), "attack");
    r.Run(state, 1);  // 0.5 s: attack ends, idle begins in the same update
    EXPECT_EQ(state.CurrentName(), "idle");
    EXPECT_EQ(state.GetCurrent(0), idle);
    r.Run(state, 120);
    // The hit falls at 15/60 = 0.25 s. On frame 30 the old entry is completed, interrupted and
    // ended before the new one starts. Idle begins there with no time left over, so its 1 s loops
    // close 60 and 120 frames later.
    EXPECT_EQ(r.log, (std::vector<std::string>{"start:attack@1", "hit:attack@15", "complete:attack@30",
                                               "interrupt:attack@30", "end:attack@30", "start:idle@30",
                                               "complete:idle@90", "complete:idle@150"}));
    EXPECT_EQ(ownEvents, 2);
    // Track time keeps growing over the loops and does not wrap: 120 frames make 2 s.
    EXPECT_NEAR(idle->trackTime, 2.0f, 1e-4f);
}

TEST(AnimationStateTest, LoopingEventsEveryLoopAndReplacementEndsTheOldEntry) {
    AnimationState state(Hero());
    Recorder r;
    r.Attach(state);
    TrackEntryPtr run = state.SetAnimation(0, "run", true);
    run->timeScale = 2.0f;  // a loop of 0.6 s takes 0.3 s
    r.Run(state, 36);
    // At double speed a loop takes 18 frames, so the second round repeats the first 18 frames
    // later: 5 and 14 become 23 and 32.
    EXPECT_EQ(r.log, (std::vector<std::string>{"start:run@1", "step:run@5", "step:run@14", "complete:run@18",
                                               "step:run@23", "step:run@32", "complete:run@36"}));
    r.log.clear();
    state.SetAnimation(0, "die", false);
    EXPECT_TRUE(r.log.empty());  // nothing fires outside Update
    r.Run(state, 60);
    // The update that starts die also advances it, so frames 37 to 96 are its 60 updates, or 1 s.
    // An event on the last frame comes before the completion.
    EXPECT_EQ(r.log, (std::vector<std::string>{"interrupt:run@37", "end:run@37", "start:die@37", "dead:die@96",
                                               "complete:die@96"}));
    r.log.clear();
    // Clearing is reported by the next update as well, and as an end with no interrupt, because
    // nothing takes the entry's place.
    state.ClearTrack(0);
    r.Run(state, 1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"end:die@97"}));
    EXPECT_EQ(state.CurrentName(), "");

    // A queued entry on an empty track waits out its delay; unknown names are refused.
    state.AddAnimation(1, "hit", false, 0.25f);
    r.Run(state, 14);
    // 14 frames are short of the 15 that 0.25 s takes, so the log still holds just the end of die
    // from frame 97. The start follows on 97 + 15 = 112.
    EXPECT_EQ(r.log.size(), 1u);
    r.Run(state, 1);
    EXPECT_EQ(r.log.back(), "start:hit@112");
    log::SetEcho(false);
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "fly", true, 0), nullptr);
    log::SetEcho(true);
}

TEST(AnimationStateTest, UpdateZeroShowsANewAnimationAtOnce) {
    Skeleton sk(Hero());
    AnimationState state(Hero());
    // From here on Update also poses this skeleton; the queue tests above run without one.
    state.Bind(&sk);
    state.SetAnimation(0, "idle", true);
    state.Update(0.5f);
    EXPECT_NEAR(sk.FindBone("head")->rotation, 4.0f, 1e-4f);
    state.SetAnimation(0, "hit", false);
    // A step of zero advances nothing but still applies the pose, so the new animation shows
    // before any time has passed.
    state.Update(0.0f);
    EXPECT_EQ(sk.FindSlot("head")->attachment, "head_hurt");
    EXPECT_EQ(sk.FindSlot("torso")->color, Color::Bytes(255, 64, 64));
    EXPECT_NEAR(sk.FindBone("head")->rotation, 0.0f, 1e-6f);  // idle no longer poses it
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.FindSlot("head")->attachment, "head");
}

TEST(AnimationStateTest, MixBlendsFromTheOldPose) {
    Skeleton sk(Hero());
    AnimationState state(Hero());
    state.Bind(&sk);
    // The mix is set for this pair in this direction and lasts 0.2 s.
    state.SetMix("attack", "idle", 0.2f);
    state.SetAnimation(0, "attack", false);
    state.Update(0.15f);  // arm at +100 over its setup -30
    // Keys are offsets from the setup pose: -30 + 100 = 70.
    EXPECT_NEAR(sk.FindBone("arm_r")->rotation, 70.0f, 1e-3f);
    state.SetAnimation(0, "idle", true);
    state.Update(0.0f);
    EXPECT_NEAR(sk.FindBone("arm_r")->rotation, 70.0f, 1e-3f);  // nothing of idle mixed in yet
    // Half way: attack alone moves the arm (to -50 by now), so it eases half back to setup.
    state.Update(0.1f);
    // The mix is at 0.1 / 0.2 = 0.5, and the old animation keeps running underneath. Half of the
    // way from -50 to the setup value of -30 gives -40.
    EXPECT_NEAR(sk.FindBone("arm_r")->rotation, -40.0f, 1e-3f);
    // This brings the mix to 0.3 s, past its length of 0.2 s, so attack has no share left and the
    // arm rests at setup.
    state.Update(0.2f);
    EXPECT_NEAR(sk.FindBone("arm_r")->rotation, -30.0f, 1e-4f);
}

TEST(SkeletonAnimationTest, PlaysOnScaledTimeAndDrawsInWorldSpace) {
    Scene scene;
    Object* hero = scene.CreateObject("hero");
    hero->setLocalPosition({2.0f, 1.0f});
    auto* anim = hero->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim->Load("Skeletons/sample_hero"));
    anim->loop = false;
    anim->timeScale = 2.0f;
    anim->SetAnimationName("attack");
    int completes = 0;
    anim->state().onComplete.push_back([&](TrackEntry&) { ++completes; });
    scene.clock().setTimeScale(0.5f);  // the two scales cancel: 0.5 s in 30 frames
    for (int i = 0; i < 29; ++i) scene.Step();
    EXPECT_EQ(completes, 0);
    scene.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(anim->AnimationName(), "attack");

    Object* marker = scene.CreateObject("hp_pos");
    auto* follower = marker->AddComponent<BoneFollower>();
    follower->source = anim;
    follower->boneName = "hp_pos";
    // The follower takes over the bone's position during a step. The figure stands at (2, 1) and
    // the bone 0.85 above it, hence 1.85.
    scene.Step();
    EXPECT_NEAR(marker->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(marker->position().y, 1.85f, 1e-5f);

    anim->skeleton().color = Color{1, 1, 1, 0.5f};
    auto cmds = anim->DrawCommands();
    ASSERT_EQ(cmds.size(), 6u);  // the effect slot shows nothing after the attack
    EXPECT_EQ(cmds[0].slotName, "leg_l");
    EXPECT_EQ(cmds.back().slotName, "weapon");
    // A reference into cmds, which is assigned anew further down, so it must not be used after
    // that. The weapon's x is copied out for the same reason.
    const DrawCommand& head = cmds[3];
    EXPECT_EQ(head.shape, "circle");
    EXPECT_NEAR(head.position.x, 2.0f, 1e-5f);
    // Object height, then the bone's height in the figure, then the attachment's own offset on the
    // bone.
    EXPECT_NEAR(head.position.y, 1.0f + 0.65f + 0.06f, 1e-5f);
    EXPECT_NEAR(head.color.a, 0.5f, 1e-6f);
    float weaponX = cmds.back().position.x;
    // The weapon has to be off the centre line, or the mirror check below would pass without any
    // flip.
    EXPECT_GT(weaponX, 2.0f);
    anim->skeleton().flipX = true;
    // Brings the world transforms up to date with the flip without stepping the scene.
    anim->Refresh();
    cmds = anim->DrawCommands();
    EXPECT_NEAR(cmds.back().position.x - 2.0f, -(weaponX - 2.0f), 1e-5f);  // mirrored about the figure
}

}  // namespace
