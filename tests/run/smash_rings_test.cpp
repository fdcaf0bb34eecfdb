// The hero's smash-effect rings on the real play screen: every weapon's ring is made from the
// effects content, and a strike draws the worn weapon's ring at the hero, on the side struck.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../stage/stage_fixture.h"
#include "core/SA_SpriteAnimation.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "run/FieldDraw.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {

// Checks the smash rings twice over: first as data, by walking each weapon's instances and their
// atlas frames, then as pixels, by comparing the picture before and after a strike. Wear puts a
// weapon on the hero and rebuilds the ring, Picture renders the scene off screen, and RingColour
// and Near decide which changed pixels belong to the ring. The order matters in the strike test:
// wear, take the first picture, strike, wait for the ring's frame, take the second.
class SmashRingTest : public StageTest {
protected:
    SC_Player& hero() { return *screen.hero; }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        screen.controller->SetFirstStart(false);
    }
    // The type has to be set before the skin reset, which chooses the ring by it. The scale comes
    // last, so the strike test can rely on 1.2.
    void Wear(int weaponType) {
        screen.stats->SetWEAPON_TYPE(weaponType);
        hero().Reset_SKELETON_CharacterSkin(false);
        hero().SetScaleEffectSmash(1.2f);
    }
    std::vector<uint32_t> Picture() {
        auto r = qx::Renderer::CreateOffscreen();
        // EXPECT and an early return, because ASSERT cannot be used in a function that returns a
        // value. The empty picture is then caught by the checks in the caller.
        EXPECT_NE(r, nullptr);
        if (!r) return {};
        r->Clear(qx::Color::Black());
        EXPECT_TRUE(fielddraw::Draw(scene(), *r));
        return r->ReadPixels();
    }
    // The colour a ring frame paints its ring in: the shape inside the frame's empty box.
    static qx::Color RingColour(const SA_SpriteAnimation& fx, const std::string& frame) {
        const qx::SpriteDef* d = qx::Atlas::Load(fx.SpriteTarget()->atlasName())->Find(frame);
        return d && d->inner ? d->inner->color : qx::Color::Clear();
    }
};

// Reads red, green and blue from the low 24 bits and ignores the top byte. Each channel may be off
// by tol either way: a colour value of 0.5 becomes 127 and with tol 24 matches 103 to 151.
bool Near(uint32_t px, qx::Color c, int tol) {
    const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
    return std::abs(r - static_cast<int>(c.r * 255)) <= tol && std::abs(g - static_cast<int>(c.g * 255)) <= tol &&
           std::abs(b - static_cast<int>(c.b * 255)) <= tol;
}

// Points into the hero's own list, so it must not be kept beyond the hero.
const std::vector<qx::Ref<SA_SpriteAnimation>>* RingOf(SC_Player& h, int weaponType) { return &h.SmashRingOf(weaponType); }

TEST_F(SmashRingTest, EveryWeaponsRingIsMadeFromContentWithFramesTheAtlasDraws) {
    std::set<const SA_SpriteAnimation*> seen;
    std::set<std::string> firstFrames;
    // Type 0 is the case without a weapon. It borrows the racket's ring, so it is left out of the
    // checks for unshared instances and distinct frames.
    for (int type : {1, 2, 3, 4, 5, 6, 0}) {
        Wear(type);
        const auto& ring = hero().spriteAnimation_Effect_Smash_Normal_Imsi();
        EXPECT_EQ(ring.size(), RingOf(hero(), type)->size()) << type;
        ASSERT_GE(ring.size(), 2u) << "weapon " << type << ": a ring takes turns between instances";
        // The limit is the last valid index and not the count: a ring of two instances has a limit
        // of 1.
        EXPECT_EQ(hero().iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit(), static_cast<int>(ring.size()) - 1);
        for (const auto& ref : ring) {
            const SA_SpriteAnimation* fx = ref.get();
            ASSERT_NE(fx, nullptr);
            if (type != 0) {
                EXPECT_TRUE(seen.insert(fx).second) << "weapon " << type << " shares an instance";
            }
            // Frame 1 is read below as the one that shows the ring, so there must be at least two.
            ASSERT_GE(fx->arSpriteAnimationData().size(), 2u);
            auto atlas = qx::Atlas::Load(fx->SpriteTarget()->atlasName());
            for (const auto& frame : fx->arSpriteAnimationData())
                EXPECT_TRUE(atlas->Has(frame.strSpriteName)) << frame.strSpriteName << " is drawn as a placeholder";
            EXPECT_FALSE(fx->object()->activeSelf()) << "instances wait hidden";
        }
        if (type != 0) firstFrames.insert(ring[0]->arSpriteAnimationData()[1].strSpriteName);
    }
    // The set drops equal names, so six entries mean that no two of the six weapons share a ring
    // frame.
    EXPECT_EQ(firstFrames.size(), 6u) << "each weapon draws a ring of its own";
    // Outside a weapon the racket's ring is used; the top smash has its own.
    EXPECT_GE(hero().spriteAnimation_Effect_Smash_Top().size(), 2u);
    EXPECT_EQ(hero().iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit(),
              static_cast<int>(hero().spriteAnimation_Effect_Smash_Top().size()) - 1);
}

TEST_F(SmashRingTest, AStrikeDrawsTheWornWeaponsRingOnTheSideStruck) {
    for (int type = 1; type <= 6; ++type) {
        Wear(type);
        // Odd types strike right and even ones left, so each side is covered by three weapons.
        const UNIT::SIDE side = type % 2 ? UNIT::SIDE::RIGHT : UNIT::SIDE::LEFT;
        const std::vector<uint32_t> before = Picture();
        hero().PlayAnimationShot(side, 90.0f, false, false);
        // The instance that plays belongs to the worn weapon's ring.
        SA_SpriteAnimation* fx = nullptr;
        for (const auto& ref : *RingOf(hero(), type))
            if (ref && ref->object()->activeSelf()) fx = ref.get();
        ASSERT_NE(fx, nullptr) << "weapon " << type << ": no instance of its ring plays";
        EXPECT_FLOAT_EQ(fx->object()->localScale().x, 1.2f);
        // Its ring frame, once it shows.
        const std::string ringFrame = fx->arSpriteAnimationData()[1].strSpriteName;
        // Steps one frame at a time and stops as soon as the ring frame shows, because the
        // animation moves on; after 20 frames without it the next check fails.
        for (int i = 0; i < 20 && fx->SpriteTarget()->spriteName() != ringFrame; ++i) Frames(1);
        ASSERT_EQ(fx->SpriteTarget()->spriteName(), ringFrame);
        const std::vector<uint32_t> after = Picture();
        // The pixel loop indexes both pictures with one index, so they must be the same size.
        ASSERT_EQ(before.size(), after.size());

        const qx::Color colour = RingColour(*fx, ringFrame);
        const qx::Vec2 at = fielddraw::WorldToScreen(fx->object()->position());
        const qx::Vec2 heroAt = fielddraw::WorldToScreen(hero().object()->position());
        const int w = qx::Renderer::kLogicalWidth;
        int painted = 0;
        float sumX = 0.0f;
        // Searches a square of 90 pixels each way around the effect; whatever falls outside the
        // picture is skipped.
        for (int y = static_cast<int>(at.y) - 90; y <= static_cast<int>(at.y) + 90; ++y)
            for (int x = static_cast<int>(at.x) - 90; x <= static_cast<int>(at.x) + 90; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= qx::Renderer::kLogicalHeight) continue;
                const size_t i = static_cast<size_t>(y) * w + x;
                // Both conditions are needed: an unchanged pixel of a like colour belongs to the
                // scene, and a changed one of another colour to something else that moved.
                if (after[i] == before[i] || !Near(after[i], colour, 24)) continue;
                ++painted;
                sumX += static_cast<float>(x);
            }
        EXPECT_GT(painted, 300) << "weapon " << type << ": its ring is not in the picture";
        // The EXPECT above does not end the test, so this keeps the mean from dividing by 0.
        if (painted > 0) {
            // The mean x of the painted pixels is the ring's centre as drawn, and it must lie on
            // the struck side of the hero.
            const float cx = sumX / static_cast<float>(painted);
            if (side == UNIT::SIDE::LEFT) EXPECT_LT(cx, heroAt.x) << "weapon " << type;
            else EXPECT_GT(cx, heroAt.x) << "weapon " << type;
        }
        // The ring runs out and hides itself again.
        Frames(30);
        EXPECT_FALSE(fx->object()->activeSelf()) << "weapon " << type;
    }
}

}  // namespace
