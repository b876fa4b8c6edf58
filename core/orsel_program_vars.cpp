/*
 * Keeps CurrentProgramVars on the object built last; an older one's end leaves it alone.
 */
#include "core/orsel_program_vars.h"

TOrselProgramVars* CurrentProgramVars = nullptr;

TOrselProgramVars::TOrselProgramVars()
{
    CurrentProgramVars = this;
}

TOrselProgramVars::~TOrselProgramVars()
{
    if (CurrentProgramVars == this)
        CurrentProgramVars = nullptr;
}
