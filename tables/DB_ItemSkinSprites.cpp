// The costume pictures of the costume panel and its icons, set from the catalogue's costume
// definitions.
#include "engine/ui/sprite.h"
#include "profile/ItemSystem.h"
#include "tables/DB_Item.h"

namespace {
void SetFrom(const ItemSystem::ItemBase* def, qx::UISprite* sprite) {
    if (!def || !sprite) return;
    sprite->setAtlas(def->itemAtlas());
    sprite->setSpriteName(def->itemIcon());
}
}  // namespace

void DB_Item::HeadSkinSpriteSet(int _itemId, qx::UISprite* sprite) { SetFrom(getItemHeadSkin(_itemId), sprite); }
void DB_Item::BodySkinSpriteSet(int _itemId, qx::UISprite* sprite) { SetFrom(getItemBodySkin(_itemId), sprite); }
void DB_Item::FaceAccSkinSpriteSet(int _itemId, qx::UISprite* sprite) { SetFrom(getItemFaceAccSkin(_itemId), sprite); }
