// Item icons: every catalogue entry's icon is a drawn row of its atlas (no placeholder), the
// grades of one item differ in colour and the subtypes of one kind in their inner shape, and
// the committed tables are what tools/item_icons.py writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/atlas.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"

TEST(ItemIcons, EveryCatalogueEntryHasItsOwnIcon) {
    qx::Scene scene;
    const DB_Item::ItemList* lists[] = {&DB_Item::itemWeapons(), &DB_Item::itemArmors(),    &DB_Item::itemPets(),
                                        &DB_Item::itemAccs(),    &DB_Item::itemSmartWatchs(), &DB_Item::itemBalls(),
                                        &DB_Item::itemBodySkins(), &DB_Item::itemHeadSkins(), &DB_Item::itemFaceAccSkins(),
                                        &DB_Item::itemEtcs()};
    int checked = 0;
    for (const auto* list : lists)
        for (const auto& def : *list) {
            auto atlas = qx::Atlas::Load(def->itemAtlas());
            ASSERT_TRUE(atlas->Has(def->itemIcon())) << def->itemAtlas() << " lacks " << def->itemIcon();
            ++checked;
        }
    EXPECT_GT(checked, 200);
    // Six grades of the first weapon: six colours; the six weapon subtypes: six inner shapes.
    auto ui = qx::Atlas::Load("Atlas/Atlas_UI");
    std::set<std::string> colours, inners;
    for (int g = 0; g < 6; ++g) {
        const qx::SpriteDef* d = ui->Find("item_weapon_racket_" + std::to_string(g));
        colours.insert(std::to_string(d->color.r) + std::to_string(d->color.g) + std::to_string(d->color.b));
    }
    for (const char* w : {"racket", "hammer", "wand", "lightsaber", "woodenbat", "dragonblade"}) {
        const qx::SpriteDef* d = ui->Find(std::string("item_weapon_") + w + "_0");
        ASSERT_TRUE(d->inner);
        inners.insert(std::to_string(static_cast<int>(d->inner->shape)) + d->inner->glyph);
    }
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_EQ(inners.size(), 6u);
}

TEST(ItemIcons, TheCommittedTablesAreWhatTheGeneratorWrites) {
    namespace fs = std::filesystem;
    fs::path script = fs::path(qx::Resources::ContentDir()).parent_path() / "tools" / "item_icons.py";
    ASSERT_TRUE(fs::exists(script)) << script;
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    std::string cmd = "python3 \"" + script.string() + "\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/item_icons.py";
}
