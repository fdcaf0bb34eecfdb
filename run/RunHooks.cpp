/*
 * Supplies an empty routine and the default that resumes play immediately.
 */
#include "run/RunHooks.h"

#include "core/GControl.h"

qx::Routine RunHooks::Nothing() { co_return; }

void RunHooks::ResumeAtOnce(qx::Scene&) { GControl::TimeScalePlay(); }
