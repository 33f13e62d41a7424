/*
 * Builds one unopened store on first use and shares it with later callers.
 */
#include "engine/prefs/PlatformPreferences.h"

namespace eng {

PreferenceStore& PlatformPreferences() {
    static PreferenceStore store;
    return store;
}

}  // namespace eng
