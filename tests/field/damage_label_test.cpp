// The floating damage numbers: style by kind of hit, and the timeline of a label (hold,
// growth, per-frame fade, drift) on the 60 Hz game clock.
#include "../stage/stage_fixture.h"
#include "field/DamageLebel.h"

class DamageLabelTest : public StageTest {
protected:
    DamageLebel* label = nullptr;
    void SetUp() override {
        qx::Object* o = scene().CreateObject("Label");
        label = o->AddComponent<DamageLebel>();
        // Starting inactive makes the later activeSelf check prove that Show itself turned the
        // object on.
        o->SetActive(false);
    }
};

// All the cases share one label, so each Show must replace the whole look left by the one before:
// the scale goes 1.0, 0.75, then 1.0 again.
TEST_F(DamageLabelTest, StyleByKindOfHit) {
    using C = DamageLebel::RGBA;
    // A null word selects the numeric Show; when a word is given, value is not used.
    struct Case { int value; const char* word; bool critical, damage; const char* text; C color; float scale; };
    const Case cases[] = {
        {35, nullptr, false, false, "[b]35", C{64, 255, 74, 255}, 1.0f},
        {120, nullptr, false, true, "[b]120", C{255, 200, 0, 255}, 0.75f},
        {240, nullptr, true, true, "[b]240", C{252, 32, 116, 255}, 1.0f},
        {0, "Head Shot", true, true, "[b]Head Shot", C{252, 32, 116, 255}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.word) label->Show(std::string(c.word), c.critical, c.damage);
        else label->Show(c.value, c.critical, c.damage);
        EXPECT_TRUE(label->object()->activeSelf());
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->color(), c.color);
        EXPECT_FLOAT_EQ(label->object()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    }
    // The run stats' styles map onto the same looks; a heal on the hero is green.
    label->Show(qx::Vec2{0.1f, 0.2f}, "12", DamageLebel::Style::Hero);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(label->color(), (C{64, 255, 74, 255}));
    EXPECT_EQ(label->plainText(), "12");
    label->Show(qx::Vec2{0.1f, 0.2f}, "Head Shot", DamageLebel::Style::Text);
    EXPECT_EQ(label->color(), (C{252, 32, 116, 255}));
}

TEST_F(DamageLabelTest, HoldsGrowsThenFadesOverFortyFrames) {
    label->object()->setPosition(qx::Vec2{0.0f, 0.5f});
    label->Show(120, false, true);
    int holdFrames = 0, growFrames = 0, fadeFrames = 0;
    float lastScale = label->object()->localScale().x;
    float lastAlpha = 1.0f;
    // The label ends the loop by deactivating itself after about 52 frames (1 hold, 11 growth, 40
    // fade); the cap of 120 turns one that never ends into a failure instead of a hang.
    for (int i = 0; i < 120 && label->object()->activeSelf(); ++i) {
        Frames(1);
        float s = label->object()->localScale().x;
        // Growth is tested first, so a frame that both grows and fades counts as growth. An
        // unchanged frame counts as hold only before the first growth.
        if (s > lastScale) ++growFrames;
        else if (label->alpha() < lastAlpha) ++fadeFrames;
        else if (growFrames == 0) ++holdFrames;
        lastScale = s;
        lastAlpha = label->alpha();
    }
    EXPECT_FALSE(label->object()->activeSelf());
    EXPECT_GE(holdFrames, 1);
    EXPECT_LE(holdFrames, 2);
    // Scale and position are still readable on the inactive object: 0.75 has grown to about 0.925.
    EXPECT_NEAR(label->object()->localScale().x - 0.75f, 0.175f, 0.02f);
    EXPECT_NEAR(growFrames, 11, 1);
    EXPECT_NEAR(fadeFrames, 40, 1);
    // The drift dies away geometrically: 0.1 in all.
    EXPECT_NEAR(label->object()->position().y - 0.5f, 0.1f, 0.002f);
    EXPECT_FLOAT_EQ(label->object()->position().x, 0.0f);
    // A reused label starts over at once.
    label->Show(7, true, true);
    // The finished run left the object inactive, faded and scaled to about 0.925, so these checks
    // show that Show resets all three.
    EXPECT_TRUE(label->object()->activeSelf());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(label->object()->localScale().x, 1.0f);
}
