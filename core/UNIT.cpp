#include "core/UNIT.h"
