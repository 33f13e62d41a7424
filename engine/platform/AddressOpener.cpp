/*
 * Vets the text of a web address and passes it on to one of three places. Open stops at a failed
 * Check; otherwise a live Recorder takes the address, else the log does when no desktop is
 * available, else Spawn starts the opener. The recorder pointer and the desktop flag are shared by
 * the whole process, and the flag starts false, so nothing is spawned until
 * SetDesktopAvailable(true).
 */
#include "engine/platform/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace eng {

namespace {

std::atomic<bool> desktopAvailable{false};
AddressOpener::Recorder* recorder = nullptr;

// PREFIX must be lower case, as only TEXT is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address as a log line shows it: bytes that would break the line are escaped.
std::string Printable(std::string_view address) {
    // Counts input bytes, not output: an escaped byte becomes four characters, as 0x0A becomes
    // \x0a.
    constexpr std::size_t SHOWN = 200;
    std::string out;
    for (std::size_t i = 0; i < address.size() && i < SHOWN; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char* HEX = "0123456789abcdef";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (address.size() > SHOWN) out += "...";
    return out;
}

// Starts the opener with the address as its only argument and reaps it when it exits.
Status Spawn(const std::string& address) {
    std::string program = AddressOpener::OPENER;
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(error) below.
    const int error = posix_spawnp(&pid, AddressOpener::OPENER, nullptr, nullptr, argv, environ);
    if (error != 0)
        return Fail(std::string("opening an address: could not start ") + AddressOpener::OPENER + ": " +
                    std::strerror(error));
    // Waiting on a detached thread lets Open return at once and leaves no zombie process. The
    // opener's exit status is dropped, so only a failure to start is reported.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return {};
}

}  // namespace

Status AddressOpener::Check(std::string_view address) {
    const std::string shown = "\"" + Printable(address) + "\"";
    if (address.empty()) return Fail("address refused: it is empty");
    // The scheme test would refuse this as well; testing first gives the more exact reason.
    if (address.front() == '-') return Fail("address refused: " + shown + " starts with '-'");
    std::size_t host = 0;
    if (StartsWithNoCase(address, "https://"))
        host = 8;
    else if (StartsWithNoCase(address, "http://"))
        host = 7;
    else
        return Fail("address refused: " + shown + " is not an http or https address");
    if (host >= address.size() || address[host] == '/') return Fail("address refused: " + shown + " names no host");
    // The cast keeps bytes from 0x80 up out of the control range where char is signed.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return Fail("address refused: " + shown + " holds a space or a control character");
    return {};
}

Status AddressOpener::Open(std::string_view address) {
    if (Status checked = Check(address); !checked) {
        Log::Warning("platform", checked.ErrorMessage());
        return checked;
    }
    // A string_view need not end in a null, which the argument list in Spawn requires.
    const std::string wanted(address);
    if (recorder) {
        recorder->opened_.push_back(wanted);
        return {};
    }
    if (!desktopAvailable) {
        Log::Info("platform", "no desktop to open an address on: " + wanted);
        return {};
    }
    Status started = Spawn(wanted);
    if (!started) Log::Warning("platform", started.ErrorMessage());
    return started;
}

void AddressOpener::SetDesktopAvailable(bool available) {
    desktopAvailable = available;
}

AddressOpener::Recorder::Recorder() {
    recorder = this;
}
AddressOpener::Recorder::~Recorder() {
    // If a later Recorder has taken over, destroying this one leaves that one in place.
    if (recorder == this) recorder = nullptr;
}

}  // namespace eng
