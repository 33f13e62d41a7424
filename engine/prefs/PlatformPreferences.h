#pragma once
#include "engine/prefs/PreferenceStore.h"

namespace eng {

// The process's own preference store: the program opens it in the data folder at start-up, tests
// open it on a file of their own. Until it is opened, writes fail and reads give the defaults.
PreferenceStore& PlatformPreferences();

}  // namespace eng
