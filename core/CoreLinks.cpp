#include "core/CoreLinks.h"

#include "profile/ItemSystem.h"
#include "tables/DB_BGM.h"
#include "tables/DB_Item.h"

CoreLinks::CoreLinks()
    : PlayRandomBGM([] { DB_BGM::PlayRandomBGM(); }), ItemEtcIcon([](int code) {
          auto* d = DB_Item::getItemEtc(code);
          return d ? d->itemIcon : std::string();
      }) {}
