// Settings of the match heap (mimalloc), compiled into the programs that link it.
//
// A match only grows: its crowds absorb the neutral people, who are replaced, and the puffs and
// paths freed along the way are soon asked for again. Handing freed pages back to the kernel
// would only make the next spawn fault them in and zero them once more, so freed memory stays
// with the heap. This is a default: MIMALLOC_ALLOW_DECOMMIT in the environment still decides.
#include <mimalloc.h>

namespace {

const bool KEEPS_FREED_PAGES = [] {
    mi_option_set_enabled_default(mi_option_allow_decommit, false);
    return true;
}();

}  // namespace
