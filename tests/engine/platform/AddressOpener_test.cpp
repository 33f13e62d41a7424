#include "engine/platform/AddressOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

TEST(AddressOpener, OnlyHttpAndHttpsAddressesAreHandedOver) {
    struct Case {
        std::string address;
        const char* refusal;  // null: handed over
    };
    const Case cases[] = {
        {"https://example.org/privacy", nullptr},
        {"http://example.org/games?id=7&x=%20", nullptr},
        {"HTTPS://Example.org", nullptr},
        {"", "it is empty"},
        {"-https://example.org", "starts with '-'"},
        {"--new-window", "starts with '-'"},
        {"file:///etc/passwd", "is not an http or https address"},
        {"javascript:alert(1)", "is not an http or https address"},
        {"example.org", "is not an http or https address"},
        {"https://", "names no host"},
        {"http:///etc/passwd", "names no host"},
        {"https://example.org/a b", "holds a space or a control character"},
        {"https://example.org/\nrm", "holds a space or a control character"},
        {std::string("https://example.org/\0x", 22), "holds a space or a control character"},
    };
    eng::AddressOpener::Recorder recorder;
    eng::LogCapture log;
    std::vector<std::string> handed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const eng::Status opened = eng::AddressOpener::Open(c.address);
        EXPECT_EQ(opened.Ok(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_NE(opened.ErrorMessage().find(c.refusal), std::string::npos) << opened.ErrorMessage();
            EXPECT_TRUE(log.Contains(opened.ErrorMessage()));  // every refusal leaves a log line
        } else {
            handed.push_back(c.address);
        }
    }
    EXPECT_EQ(recorder.Opened(), handed);
    EXPECT_TRUE(log.Contains("address refused: \"https://example.org/\\x0arm\""));  // escaped in the line
}

TEST(AddressOpener, WithoutADesktopTheAddressIsOnlyLogged) {
    eng::LogCapture log;
    EXPECT_TRUE(eng::AddressOpener::Open("https://example.org/more").Ok());
    EXPECT_TRUE(log.Contains("no desktop to open an address on: https://example.org/more"));
}

// A stand-in opener on the PATH writes the arguments it was given, one a line.
TEST(AddressOpener, TheOpenerGetsTheAddressAsItsOnlyArgumentWithNoShell) {
    const fs::path dir = fs::temp_directory_path() / ("opener-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path args = dir / "args", hacked = dir / "hacked";
    {
        std::ofstream script(dir / eng::AddressOpener::OPENER);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args.string() << ".part'\nmv '"
               << args.string() << ".part' '" << args.string() << "'\n";
    }
    fs::permissions(dir / eng::AddressOpener::OPENER, fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    const std::string address = "https://example.org/$(touch${IFS}" + hacked.string() + ")';touch'x`id`";
    eng::AddressOpener::SetDesktopAvailable(true);
    const eng::Status opened = eng::AddressOpener::Open(address);
    eng::AddressOpener::SetDesktopAvailable(false);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    for (int i = 0; i < 500 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) all = line, ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, address);
    EXPECT_FALSE(fs::exists(hacked));
    fs::remove_all(dir);
}

}  // namespace
