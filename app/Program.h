#pragma once
#include "app/CommandLine.h"

namespace app {

// Opens the saved data, loads the scene and runs the game as the options ask; returns the exit
// code (0 on success, 1 when something the player gave or has cannot be used).
int RunProgram(const Options& options);

}  // namespace app
