#pragma once

// The body of each of tovrix's commands, one file each (InfoCommand.cpp ...); CommandTable
// lists them with their help.

#include "Args.h"

namespace tovrix::host::cli
{

void runInfo(const Args& args);
void runParams(const Args& args);
void runRender(const Args& args);
void runPreset(const Args& args);
void runResponse(const Args& args);
void runEditor(const Args& args);
void runValidate(const Args& args);
void runDemo(const Args& args);

} // namespace tovrix::host::cli
