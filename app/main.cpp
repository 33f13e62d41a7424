// throng: the game's program. See --help for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

// Exit status 2 means the command line did not parse, with the reason on stderr; help exits with
// 0, and otherwise RunProgram's result is the status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const eng::Result<app::Options> parsed = app::ParseCommandLine(args);
    if (!parsed) {
        std::fprintf(stderr, "throng: %s\n", parsed.ErrorMessage().c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    return app::RunProgram(*parsed);
}
