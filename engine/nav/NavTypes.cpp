/*
 * Gives each path status a fixed text with static lifetime.
 */
#include "engine/nav/NavTypes.h"

namespace eng {

const char* ToString(enPathStatus status) {
    switch (status) {
        case enPathStatus::COMPLETE:
            return "complete";
        case enPathStatus::PARTIAL:
            return "partial";
        case enPathStatus::NO_MESH:
            return "no navigation mesh";
        case enPathStatus::START_OFF_MESH:
            return "start is off the navigation mesh";
        case enPathStatus::END_OFF_MESH:
            return "end is off the navigation mesh";
    }
    // Reached only by a value outside the enumerators; having no default case lets compilers warn
    // about an unhandled one.
    return "unknown";
}

}  // namespace eng
