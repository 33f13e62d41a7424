/*
 * Turns the program's arguments into an Options value, or into an error that says which argument
 * was wrong. ParseCommandLine looks each flag up in two tables: switches, which set a bool, and
 * valued flags, whose functions check the text and store it. ParseNumber and NonEmpty do the
 * checking that several valued flags share. The first error ends the parse, and the options
 * gathered so far are dropped with it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// Digits with at most a leading minus.
bool LooksLikeNumber(const std::string& text) {
    // Skips one minus, so "-5" passes while "-" alone and an empty text do not.
    const std::size_t first = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
}

// Reads a whole decimal number within [min, max]; anything else is an error naming the flag.
template <class T>
eng::Status ParseNumber(const std::string& flag, const std::string& text, T min, T max, T& out) {
    // Shared by the two ways to miss the range: a number that T cannot hold, and one that T holds
    // but the limits exclude.
    const auto outOfRange = [&] {
        return eng::Fail(flag + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " +
                         text);
    };
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12abc" yields 12 with end
    // short of the text's end; comparing end is what rejects it. It takes no leading plus or space
    // either.
    if (ec != std::errc() || end != text.data() + text.size()) {
        // A number too long for T, or negative for an unsigned T, is still a number: its fault is the range.
        if (LooksLikeNumber(text)) return outOfRange();
        return eng::Fail(flag + " needs a whole number, got \"" + text + "\"");
    }
    // Both limits are themselves allowed. The value is stored only after this check, so a refused
    // one leaves out untouched.
    if (value < min || value > max) return outOfRange();
    out = value;
    return {};
}

// Keeps a non-empty value (a file or a folder); an empty one is an error naming what it needs.
eng::Status NonEmpty(const std::string& flag, const char* what, const std::string& text,
                     std::optional<std::string>& out) {
    // An empty text can come from "--scene=" or from an empty argument; storing it would make the
    // option look given.
    if (text.empty()) return eng::Fail(flag + " needs a " + what);
    out = text;
    return {};
}

}  // namespace

// Nothing ties this text to the tables in ParseCommandLine or to the defaults in Options, so a
// change to a flag, its limits or its default has to be made here as well.
std::string UsageText() {
    return "Usage: throng [options]\n"
           "  --headless            no window: fixed 1/60 s frames, as fast as possible\n"
           "  --autoplay            play like a user: steer the leader, finish the match\n"
           "  --mode classic|solo   the match type autoplay starts (default classic)\n"
           "  --matches N           autoplay N matches, reloading the scene between them\n"
           "  --frames N            stop after N frames (1 to 100000000; headless without\n"
           "                        --autoplay runs 600 frames unless told)\n"
           "  --seed N              seed of the random generator, 0 to 18446744073709551615\n"
           "                        (same seed, same match)\n"
           "  --json                print each match report as one JSON line\n"
           "  --scene FILE          load another scene data file\n"
           "  --data-dir DIR        where saved data lives (default $XDG_DATA_HOME/throng)\n"
           "  --data-root DIR       where the game's own data is (default ../share/throng\n"
           "                        from the program's folder)\n"
           "  --lang ru|en          language of the texts (default: the system's)\n"
           "  --screenshot FILE     write the last frame as PNG (needs a window)\n"
           "  --debug-grid          show the path-finding grid and walk it with clicks\n"
           "  --trace-state         print a digest of the simulation state each simulated second\n"
           "  --ad-videos watch|skip|fail|never\n"
           "                        how rewarded videos end (default watch): watched, skipped,\n"
           "                        failed, or never ready\n"
           "  --ad-settings FILE    the ad network's settings in a window (default: ads.json in the data\n"
           "                        folder)\n"
           "  --roulette-play       autoplay plays in the roulette's prize instead of tapping Next\n"
           "  --help                this text\n";
}

eng::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
    // Both tables refer to this local, by pointer or by captured reference, so they must not
    // outlive it.
    Options o;
    using ValueFlag = std::function<eng::Status(const std::string&)>;
    // Two names may share one bool, as --help and -h do.
    const std::map<std::string, bool*> switches = {{"--headless", &o.headless},
                                                   {"--autoplay", &o.autoplay},
                                                   {"--json", &o.json},
                                                   {"--help", &o.help},
                                                   {"-h", &o.help},
                                                   {"--debug-grid", &o.debugGrid},
                                                   {"--roulette-play", &o.roulettePlay},
                                                   {"--trace-state", &o.traceState}};
    // Each function checks its own text and writes to o, returning an error that names the flag. A
    // flag given twice runs its function twice, so the last value stays.
    const std::map<std::string, ValueFlag> valued = {
        // Zero frames would end before the scene is ever stepped: nothing to run, so it is refused.
        {"--frames", [&](const std::string& v) { return ParseNumber("--frames", v, 1, 100'000'000, o.frames); }},
        {"--matches", [&](const std::string& v) { return ParseNumber("--matches", v, 1, 100'000, o.matches); }},
        {"--seed",
         [&](const std::string& v) {
             // Tells "--seed 0" apart from no --seed at all, since seed is 0 in both cases.
             o.seedGiven = true;
             // The type is spelled out because 0 and UINT64_MAX would deduce different ones. With
             // the full range allowed, "-1" is still refused: from_chars reads no minus into an
             // unsigned type, and the error then speaks of the range.
             return ParseNumber<uint64_t>("--seed", v, 0, UINT64_MAX, o.seed);
         }},
        {"--mode",
         [&](const std::string& v) -> eng::Status {
             if (v == "classic")
                 o.mode = enMatchMode::CLASSIC;
             else if (v == "solo")
                 o.mode = enMatchMode::SOLO;
             else
                 return eng::Fail("--mode must be classic or solo, got \"" + v + "\"");
             return {};
         }},
        {"--lang",
         [&](const std::string& v) -> eng::Status {
             if (v != "ru" && v != "en") return eng::Fail("--lang must be ru or en, got \"" + v + "\"");
             o.lang = v;
             return {};
         }},
        {"--ad-videos",
         [&](const std::string& v) -> eng::Status {
             // Static, so the table is built once, the first time the flag is used.
             static const std::map<std::string, enAdVideos> ends = {{"watch", enAdVideos::WATCH},
                                                                    {"skip", enAdVideos::SKIP},
                                                                    {"fail", enAdVideos::FAIL},
                                                                    {"never", enAdVideos::NEVER}};
             auto end = ends.find(v);
             if (end == ends.end())
                 return eng::Fail("--ad-videos must be watch, skip, fail or never, got \"" + v + "\"");
             o.adVideos = end->second;
             return {};
         }},
        {"--ad-settings", [&](const std::string& v) { return NonEmpty("--ad-settings", "file", v, o.adSettings); }},
        {"--data-dir", [&](const std::string& v) { return NonEmpty("--data-dir", "folder", v, o.dataDir); }},
        {"--scene", [&](const std::string& v) { return NonEmpty("--scene", "file", v, o.sceneFile); }},
        {"--data-root", [&](const std::string& v) { return NonEmpty("--data-root", "folder", v, o.dataRoot); }},
        {"--screenshot", [&](const std::string& v) { return NonEmpty("--screenshot", "file", v, o.screenshot); }},
    };

    // The index also moves inside the body, when a flag takes the next argument as its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only: "--scene=a=b" gives the flag "--scene" and the
        // value "a=b". Arguments without the leading "--" are left whole.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A switch takes no value, so "--json=1" falls through to the valued flags, is not found
        // there and ends as an unknown option.
        if (auto s = switches.find(flag); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        // Quotes the argument as typed, not the part before the equals sign.
        if (v == valued.end()) return eng::Fail("unknown option \"" + args[i] + "\" (try --help)");
        if (!inlineValue) {
            if (i + 1 >= args.size()) return eng::Fail(flag + " needs a value");
            // The next argument is taken whatever it looks like, so "--seed -1" reaches the number
            // check, and "--scene --json" names a file "--json".
            inlineValue = args[++i];
        }
        // Reached by every valued flag, whichever way its value was given.
        if (eng::Status understood = v->second(*inlineValue); !understood) return eng::Fail(understood.ErrorMessage());
    }
    // --help does not cut the parse short, so a wrong argument after it is still an error.
    return o;
}

}  // namespace app
