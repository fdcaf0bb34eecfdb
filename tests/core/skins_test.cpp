// The character look: the combined skin built from the part lists, the statue's dress, the
// weapon dresser, the hero's authored skins, and the figure drawn with two costumes. With
// QX_SCREENSHOT_DIR set, the picture is kept there as PNG for the documentation.
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/HXSkeletonSkin.h"
#include "core/PlayFxDraw.h"
#include "core_fixture.h"
#include "engine/render/renderer.h"

// Each test starts with a hero freshly built in the scene; data is borrowed from it. Looks are
// checked at two levels: the attachments of the combined skin, compared through Keys, and the draw
// commands or pixels that come out.
class SkinsTest : public CoreTest {
protected:
    SkinsTest() {
        hero = HXSkeletonSkin::MakeHero(scene);
        data = hero->skeletonData();
    }
    // The skin the composer must have built: the named parts added in order.
    qx::Skin Expected(const std::vector<std::string>& names) const {
        qx::Skin s("expected");
        for (const std::string& n : names) {
            const qx::Skin* part = data->FindSkin(n);
            EXPECT_NE(part, nullptr) << n;
            s.AddSkin(part);
        }
        return s;
    }
    // Turns a skin into plain values that can be compared and printed: the attachment's key, then
    // its shape with red and green. Blue, alpha and size take no part in the comparison.
    static std::vector<std::pair<std::pair<int, std::string>, std::string>> Keys(const qx::Skin& s) {
        std::vector<std::pair<std::pair<int, std::string>, std::string>> out;
        for (const auto& [key, att] : s.attachments())
            out.push_back({key, att.shape + "/" + std::to_string(att.color.r) + std::to_string(att.color.g)});
        return out;
    }
    HXSkeletonSkin* hero = nullptr;
    const qx::SkeletonData* data = nullptr;
};

TEST_F(SkinsTest, CombinedSkinTakesThePartsTheIndicesName) {
    ASSERT_NE(data, nullptr);
    const auto& h = *hero;
    // Indices count from 0. For the hair accessory and the weapon -1 means none, while for the
    // face accessory 0 does. Grade 3 is the fourth, where the glowing weapon lists take over.
    struct Case {
        const char* what;
        int hair, hairAcc, face, faceAcc, body, weapon;
        bool big;
        int grade;
        std::vector<std::string> parts;
    };
    // Empty hands still add a part, one from Skin_Weapon_Body_Empty. In the last case 40, 9 and 6
    // lie past lists of 18, 3 and 6, so three parts remain and no empty-hand part replaces the
    // missing weapon.
    const std::vector<Case> cases = {
        {"no accessories, empty-handed", 0, -1, 0, 0, 0, -1, false, -1,
         {h.Skin_Hair()[0], h.Skin_Face()[0], h.Skin_Body()[0], h.Skin_Weapon_Body_Empty()[0]}},
        {"plain weapon below the fourth grade", 0, 0, 0, 1, 2, 3, false, 2,
         {h.Skin_Hair()[0], h.Skin_Hair_Acc()[0], h.Skin_Face()[0], h.Skin_Face_Acc()[1], h.Skin_Body()[2], h.Skin_Weapon()[3]}},
        {"glowing weapon from the fourth grade", 0, 0, 0, 1, 2, 3, false, 3,
         {h.Skin_Hair()[0], h.Skin_Hair_Acc()[0], h.Skin_Face()[0], h.Skin_Face_Acc()[1], h.Skin_Body()[2],
          h.Skin_Weapon_Effect()[3]}},
        {"big glowing weapon", 0, 0, 0, 1, 2, 3, true, 3,
         {h.Skin_Hair()[0], h.Skin_Hair_Acc()[0], h.Skin_Face()[0], h.Skin_Face_Acc()[1], h.Skin_Body()[2],
          h.Skin_Weapon_Big_Effect()[3]}},
        {"big plain weapon", 0, 5, 0, 2, 7, 1, true, 0,
         {h.Skin_Hair()[0], h.Skin_Hair_Acc()[5], h.Skin_Face()[0], h.Skin_Face_Acc()[2], h.Skin_Body()[7], h.Skin_Weapon_Big()[1]}},
        {"face accessory 0 is none, hair accessory 0 is real", 0, 0, 0, 0, 4, 0, false, 0,
         {h.Skin_Hair()[0], h.Skin_Hair_Acc()[0], h.Skin_Face()[0], h.Skin_Body()[4], h.Skin_Weapon()[0]}},
        {"an index past a list leaves that part out", 0, 40, 0, 9, 2, 6, false, 0,
         {h.Skin_Hair()[0], h.Skin_Face()[0], h.Skin_Body()[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same hero runs through all cases, so each call has to rebuild the skin from nothing:
        // a part left from the case before would show up in Keys.
        hero->SetSkin(c.hair, c.hairAcc, c.face, c.faceAcc, c.body, c.weapon, c.big, c.grade);
        ASSERT_NE(hero->mixSkin(), nullptr);
        EXPECT_EQ(hero->mixSkin()->name(), "MixSkin");
        EXPECT_EQ(hero->skeleton()->skin(), hero->mixSkin());
        EXPECT_EQ(Keys(*hero->mixSkin()), Keys(Expected(c.parts)));
        EXPECT_EQ(hero->iType_Character_Body(), c.body);
        EXPECT_EQ(hero->iWeapon_Grade(), c.grade);
    }
}

TEST_F(SkinsTest, ChangeOfCostumeOrWeaponChangesWhatIsDrawn) {
    // Describes the first draw command of a slot by shape, red, blue and width. The width lets a
    // bigger weapon differ even where shape and colour are the same.
    auto drawn = [&](const char* slot) {
        for (const qx::DrawCommand& c : hero->skeletonAnimation()->DrawCommands())
            if (c.slotName == slot) return c.shape + std::to_string(c.color.r) + std::to_string(c.color.b) +
                                           std::to_string(c.size.x);
        return std::string("nothing");
    };
    hero->SetSkin(0, -1, 0, 0, 0, -1, false, 0);
    EXPECT_EQ(drawn("weapon"), "nothing");
    EXPECT_EQ(drawn("hair_acc"), "nothing");
    const std::string body0 = drawn("body");
    hero->SetSkin(0, 3, 0, 0, 5, 2, false, 0);
    EXPECT_NE(drawn("body"), body0);
    EXPECT_NE(drawn("hair_acc"), "nothing");
    const std::string wand = drawn("weapon");
    EXPECT_NE(wand, "nothing");
    EXPECT_EQ(drawn("weapon_fx"), "nothing");
    // Costume and weapon index stay the same; the big flag brings the larger weapon, and grade 4,
    // above the limit of 3, fills the glow slot weapon_fx.
    hero->SetSkin(0, 3, 0, 0, 5, 2, true, 4);
    EXPECT_NE(drawn("weapon"), wand);  // bigger
    EXPECT_NE(drawn("weapon_fx"), "nothing");

    // Without a figure on its object the composer does nothing.
    auto* bare = scene.CreateObject("Bare")->AddComponent<HXSkeletonSkin>();
    // The lists are loaded first, so that the missing figure and not an empty list is the reason
    // why no skin is made.
    bare->LoadSkinLists();
    bare->SetSkin(0, 0, 0, 1, 1, 1, false, 0);
    EXPECT_EQ(bare->mixSkin(), nullptr);
    EXPECT_EQ(bare->skeletonData(), nullptr);
}

TEST_F(SkinsTest, StatueDressesByCostumeCodesOrAtRandom) {
    auto* statue = hero->object()->AddComponent<HXSkeletonStatueController>();
    // Costume codes count from 1, with 0 for none: body code 1 becomes index 0 and the two zeros
    // become -1. The weapon number 4 is used as it is.
    statue->DressAs(hero, 0, 1, 0, 4, 1);
    Frames(1);
    EXPECT_EQ(hero->iType_Character_Hair_Acc(), -1);
    EXPECT_EQ(hero->iType_Character_Face_Acc(), -1);
    EXPECT_EQ(hero->iType_Character_Body(), 0);
    EXPECT_EQ(hero->iType_Character_Weapon(), 4);
    EXPECT_EQ(Keys(*hero->mixSkin()), Keys(Expected({hero->Skin_Hair()[0], hero->Skin_Face()[0], hero->Skin_Body()[0],
                                                     hero->Skin_Weapon()[4]})));

    std::set<int> bodies, grades, weapons;
    // Sixty seeds are there to reach both ends of the body range and all grades and weapons, which
    // the checks after the loop demand. A change in how the random values are drawn can break
    // those checks even if the ranges stay the same.
    for (int seed = 1; seed <= 60; ++seed) {
        HXSkeletonSkin* c = HXSkeletonSkin::MakeHero(scene, nullptr, "Statue");
        auto* s = c->object()->AddComponent<HXSkeletonStatueController>();
        s->DressAs(c, 0, 1, 0, 0, 0, true);  // the random dress never takes the big weapon
        s->DressAtRandom(c, seed);
        Frames(1);
        SCOPED_TRACE(seed);
        EXPECT_GE(c->iType_Character_Hair_Acc(), 0);
        EXPECT_LT(c->iType_Character_Hair_Acc(), static_cast<int>(c->Skin_Hair_Acc().size()));
        EXPECT_EQ(c->iType_Character_Face_Acc(), 0);
        EXPECT_FALSE(c->iWeapon_Big());
        EXPECT_FALSE(s->bWeaponBig());
        EXPECT_EQ(s->iRnd_Weapon(), c->iType_Character_Weapon());
        EXPECT_EQ(s->iWeaponGrade(), c->iWeapon_Grade());
        bodies.insert(c->iType_Character_Body());
        grades.insert(c->iWeapon_Grade());
        weapons.insert(c->iType_Character_Weapon());
        scene.Destroy(c->object());
    }
    EXPECT_EQ(*bodies.begin(), 1);  // never the first body
    EXPECT_EQ(*bodies.rbegin(), static_cast<int>(hero->Skin_Body().size()) - 1);
    // Grades 2 to 5 lie on both sides of the limit of 3, so random statues carry plain as well as
    // glowing weapons.
    EXPECT_EQ(grades, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(weapons, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SkinsTest, WeaponDresserPutsOneWholeNamedSkinOn) {
    auto* dresser = hero->object()->AddComponent<SC_SkeletonSetSkin>();
    ASSERT_TRUE(dresser->LoadSkinNames());
    dresser->SetFigure(hero->skeletonAnimation());
    struct Case {
        int code, grade;
        std::string expected;
    };
    // A code from 0 to 5 picks name code + 1, glowing from grade 3: code 2 gives (3, true) with
    // grade 3 and (3, false) with grade 2. Codes outside that range, here 6 and -1, fall back to
    // the plain name 0, even with grade 5.
    const std::vector<Case> cases = {
        {6, 0, dresser->weaponSkinName(0, false)}, {-1, 5, dresser->weaponSkinName(0, false)},
        {2, 3, dresser->weaponSkinName(3, true)},  {2, 2, dresser->weaponSkinName(3, false)},
        {0, 0, dresser->weaponSkinName(1, false)}, {5, 9, dresser->weaponSkinName(6, true)},
    };
    for (const Case& c : cases) {
        dresser->SkeletonMainCharacterSetSkin(c.code, c.grade);
        ASSERT_NE(dresser->skeleton(), nullptr);
        ASSERT_NE(dresser->skeleton()->skin(), nullptr);
        EXPECT_EQ(dresser->skeleton()->skin()->name(), c.expected) << c.code << "/" << c.grade;
    }
    dresser->SkeletonMainCharacterNoneSkin();
    EXPECT_EQ(dresser->skeleton()->skin()->name(), dresser->weaponSkinName(0, false));
}

TEST_F(SkinsTest, HeroContentNamesEverySkinOfItsLists) {
    const auto& h = *hero;
    EXPECT_EQ(h.Skin_Hair_Acc().size(), 18u);  // head costumes 1..18
    EXPECT_EQ(h.Skin_Body().size(), 12u);      // body costumes 1..12
    EXPECT_EQ(h.Skin_Face_Acc().size(), 3u);   // face costumes 1..3, the first wears none
    EXPECT_EQ(h.Skin_Weapon_Body_Empty().size(), h.Skin_Body().size());
    for (const auto* l : {&h.Skin_Weapon(), &h.Skin_Weapon_Effect(), &h.Skin_Weapon_Big(), &h.Skin_Weapon_Big_Effect()})
        EXPECT_EQ(l->size(), 6u);
    // The set merges equal names, so its size reaches the sum of the list lengths, 71, only when
    // no name is used twice. The 24 are four weapon lists of six.
    std::set<std::string> all;
    for (const auto* l : {&h.Skin_Hair(), &h.Skin_Hair_Acc(), &h.Skin_Face(), &h.Skin_Face_Acc(), &h.Skin_Body(),
                          &h.Skin_Weapon_Body_Empty(), &h.Skin_Weapon(), &h.Skin_Weapon_Effect(), &h.Skin_Weapon_Big(),
                          &h.Skin_Weapon_Big_Effect()})
        for (const std::string& n : *l) {
            EXPECT_NE(data->FindSkin(n), nullptr) << n;
            all.insert(n);
        }
    // Every part looks different from every other part of its list.
    EXPECT_EQ(all.size(), 1u + 18u + 1u + 3u + 12u + 12u + 24u);
    // Made without an object or a figure, as just its names are read.
    SC_SkeletonSetSkin names;
    ASSERT_TRUE(names.LoadSkinNames());
    for (const std::string* n : {&names.weaponSkinName(0, false), &names.weaponSkinName(1, false),
                                 &names.weaponSkinName(3, true), &names.weaponSkinName(6, false),
                                 &names.weaponSkinName(6, true)})
        EXPECT_NE(data->FindSkin(*n), nullptr) << *n;
}

TEST_F(SkinsTest, FigureWithTwoCostumesDrawsOffScreen) {
    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    // One figure goes left of the middle and the other right, so that each half of the picture
    // holds one costume.
    hero->object()->setLocalPosition({-190, -250});
    hero->object()->setLocalScale(1.8f);
    hero->SetSkin(0, -1, 0, 0, 0, 0, false, 0);  // basic suit and a racket
    HXSkeletonSkin* other = HXSkeletonSkin::MakeHero(scene, nullptr, "Hero2");
    other->object()->setLocalPosition({150, -250});
    other->object()->setLocalScale(1.8f);
    other->SetSkin(0, 3, 0, 1, 6, 5, false, 4);  // crown, glasses, samurai, glowing dragon blade
    Frames(2);

    renderer->Clear(qx::Color::Bytes(40, 70, 110));
    PlayFxDraw::Draw(scene, *renderer);
    const std::vector<uint32_t> px = renderer->ReadPixels();
    const int w = renderer->width(), hgt = renderer->height();
    // Compare the two halves column by column: the costumes must differ, the figures be there.
    int differing = 0, figure = 0;
    // The corner pixel is taken as the background, so no figure may reach it, or the count of
    // figure pixels would mean nothing.
    const uint32_t bg = px[0];
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w / 2; ++x) {
            // b lies half a width to the right of a: in a picture 720 wide, x 10 is paired with x
            // 370.
            uint32_t a = px[static_cast<size_t>(y * w + x)], b = px[static_cast<size_t>(y * w + x + w / 2)];
            // Each comparison adds 0 or 1. figure counts the left half alone, while differing also
            // rises where background on one side meets a figure on the other.
            figure += a != bg;
            differing += a != b;
        }
    EXPECT_GT(figure, 20000);
    EXPECT_GT(differing, 5000);
    const char* dir = std::getenv("QX_SCREENSHOT_DIR");
    // getenv returns null when the variable is not set, and a std::string must not be built from
    // null, hence the fallback to the temporary folder.
    const std::string file = std::string(dir ? dir : ::testing::TempDir()) + "/character_skins.png";
    EXPECT_TRUE(renderer->SavePng(file));
    EXPECT_TRUE(std::filesystem::exists(file));
}
