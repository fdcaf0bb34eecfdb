#include "run/RunHooks.h"

qx::Routine RunHooks::Nothing() { co_return; }
