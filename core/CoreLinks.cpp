/*
 * Fills the two server slots with lambdas that look up HXServerAction at each call.
 */
#include "core/CoreLinks.h"

#include "server/HXServerAction.h"

CoreLinks::CoreLinks()
    : StartChecker([](bool isNeedCloudLoad) { HXServerAction::Ins()->quellix_start_checker_doing(isNeedCloudLoad); }),
      SupplyGet([](float times) { HXServerAction::Ins()->quellix_supply_get_doing(times); }) {}
