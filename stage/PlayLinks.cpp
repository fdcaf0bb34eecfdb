/*
 * Supplies the reward slots' default routine, which finishes without waiting.
 */
#include "stage/PlayLinks.h"

qx::Routine PlayLinks::NoRoutine() { co_return; }
