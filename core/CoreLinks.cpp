#include "core/CoreLinks.h"

#include "profile/ItemSystem.h"
#include "server/HXServerAction.h"
#include "tables/DB_BGM.h"
#include "tables/DB_Item.h"

CoreLinks::CoreLinks()
    : StartChecker([](bool isNeedCloudLoad) { HXServerAction::Ins()->quellix_start_checker_doing(isNeedCloudLoad); }),
      SupplyGet([](float times) { HXServerAction::Ins()->quellix_supply_get_doing(times); }),
      PlayRandomBGM([] { DB_BGM::PlayRandomBGM(); }), ItemEtcIcon([](int code) {
          auto* d = DB_Item::getItemEtc(code);
          return d ? d->itemIcon : std::string();
      }) {}
