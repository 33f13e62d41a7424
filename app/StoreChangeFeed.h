#pragma once
#include "engine/prefs/PreferenceStore.h"

namespace app {

// For tests that kill the game: when the environment variable THRONG_STORE_CHANGE_FD names an
// open file descriptor, every change to the store is written there as one line, once as it starts
// and once it is committed:
//   try|done set <key in hex> i<decimal> | f<float bits in hex> | s<bytes in hex>
//   try|done del <key in hex>
//   try|done clear
// A "done" line is sent only after the write is on disk, so the test can tell exactly which
// writes the game was told had been saved. Nothing happens when the variable is not set.
void FeedStoreChangesFromEnvironment(eng::PreferenceStore& store);

}  // namespace app
