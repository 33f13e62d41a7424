#pragma once

namespace eng {

// Sends what the process writes to standard error to /dev/null while alive. It wraps calls into
// system libraries that print diagnostics of their own (a sound library probing for cards that are
// not there, a display library naming a socket it could not open); the caller reports the outcome
// in one line instead. Used at start-up, while no other thread of ours writes.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;  // standard error as it was; -1 when it could not be set aside (nothing is quieted)
};

}  // namespace eng
