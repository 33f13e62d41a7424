#pragma once
// Opens a web address in the desktop's browser (the privacy policy, the maker's other games, the
// store page). Only http and https addresses are handed over, to the desktop's opener started
// directly with the address as its one argument, never through a shell; anything else is refused
// with a log line. Without a desktop (headless runs: no window was opened) the address is only
// logged. Tests record what would have been opened.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"

namespace eng {

class AddressOpener {
public:
    // The program that opens addresses for the desktop user.
    static constexpr const char* OPENER = "xdg-open";

    // Checks ADDRESS and opens it, records it, or logs it. A refusal or a failed start comes back
    // as an error (and is logged); the caller may ignore it, as a tap that opens nothing.
    static Status Open(std::string_view address);
    // Whether ADDRESS may be handed over: "http://" or "https://" (any case) and a host after it,
    // no spaces or control characters anywhere.
    static Status Check(std::string_view address);

    // The window says while a desktop is there to open addresses on.
    static void SetDesktopAvailable(bool available);

    // While alive, addresses that pass the check are recorded here instead of opened.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        const std::vector<std::string>& Opened() const { return opened_; }

    private:
        friend class AddressOpener;
        std::vector<std::string> opened_;
    };
};

}  // namespace eng
