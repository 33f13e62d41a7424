/*
 * Writes a finished match report in two forms, readable text and a single JSON object. Both take
 * the ranking and the kills in the order the report holds them, without sorting. The text ends
 * with a newline and the JSON does not.
 */
#include "app/MatchReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

std::string Fixed(double value, int digits) {
    // Room for 31 characters and the closing zero; snprintf cuts off anything longer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

// Times are reported to the millisecond.
double Milliseconds(double seconds) {
    // For example, 12.34567 becomes 12345.67, rounds to 12346 and gives 12.346.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

std::string FormatText(const MatchReport& r) {
    std::ostringstream out;
    out << "match " << r.match << " (" << r.mode << "): " << r.outcome << "\n";
    out << "  ranking:";
    // The place is the index plus one, so two teams read " 1. Ann (12), 2. Bob (7)".
    for (std::size_t i = 0; i < r.ranking.size(); ++i)
        out << (i ? ", " : " ") << i + 1 << ". " << r.ranking[i].name << " (" << r.ranking[i].size << ")";
    out << "\n  kills:";
    // Without this an empty list would leave the label bare; the ranking has no such word.
    if (r.kills.empty()) out << " none";
    for (std::size_t i = 0; i < r.kills.size(); ++i)
        out << (i ? ", " : " ") << r.kills[i].killer << " > " << r.kills[i].victim;
    out << "\n  skin: " << r.skin;
    out << "\n  best scores: classic " << r.bestScore << ", solo " << r.soloBestScore;
    // Simulated time has two decimals here, though the JSON keeps up to three.
    out << "\n  simulated " << Fixed(r.simulatedSeconds, 2) << " s in " << Fixed(r.wallSeconds, 3) << " s wall, "
        << r.frames << " frames\n";
    return out.str();
}

std::string FormatJson(const MatchReport& r) {
    // ordered_json keeps the keys in the order written here, which readers of the reports rely on.
    nlohmann::ordered_json ranking = nlohmann::ordered_json::array();
    // A braced list of name and value pairs becomes a JSON object, not an array.
    for (const MatchReport::Standing& s : r.ranking) ranking.push_back({{"name", s.name}, {"size", s.size}});
    nlohmann::ordered_json kills = nlohmann::ordered_json::array();
    for (const MatchReport::Kill& k : r.kills) kills.push_back({{"killer", k.killer}, {"victim", k.victim}});
    // The two arrays are moved in, so they must not be used after this.
    const nlohmann::ordered_json report = {
        {"match", r.match},
        {"mode", r.mode},
        {"skin", r.skin},
        {"outcome", r.outcome},
        {"ranking", std::move(ranking)},
        {"kills", std::move(kills)},
        {"best_score", r.bestScore},
        {"solo_best_score", r.soloBestScore},
        {"simulated_seconds", Milliseconds(r.simulatedSeconds)},
        {"frames", r.frames},
        {"wall_seconds", Milliseconds(r.wallSeconds)},
    };
    // A typed nickname need not be valid UTF-8; its bad bytes become U+FFFD so the line stays JSON.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace app
