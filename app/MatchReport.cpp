#include "app/MatchReport.h"

#include <cstdio>
#include <sstream>

namespace app {
namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Fixed(double value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

}  // namespace

std::string FormatText(const MatchReport& r) {
    std::ostringstream out;
    out << "match " << r.match << " (" << r.mode << "): " << r.outcome << "\n";
    out << "  ranking:";
    for (std::size_t i = 0; i < r.ranking.size(); ++i)
        out << (i ? ", " : " ") << i + 1 << ". " << r.ranking[i].name << " (" << r.ranking[i].size << ")";
    out << "\n  kills:";
    if (r.kills.empty()) out << " none";
    for (std::size_t i = 0; i < r.kills.size(); ++i)
        out << (i ? ", " : " ") << r.kills[i].killer << " > " << r.kills[i].victim;
    out << "\n  best scores: classic " << r.bestScore << ", solo " << r.soloBestScore;
    out << "\n  simulated " << Fixed(r.simulatedSeconds, 2) << " s in " << Fixed(r.wallSeconds, 3) << " s wall, "
        << r.frames << " frames\n";
    return out.str();
}

std::string FormatJson(const MatchReport& r) {
    std::ostringstream out;
    out << "{\"match\":" << r.match << ",\"mode\":" << JsonString(r.mode) << ",\"outcome\":" << JsonString(r.outcome)
        << ",\"ranking\":[";
    for (std::size_t i = 0; i < r.ranking.size(); ++i)
        out << (i ? "," : "") << "{\"name\":" << JsonString(r.ranking[i].name) << ",\"size\":" << r.ranking[i].size
            << "}";
    out << "],\"kills\":[";
    for (std::size_t i = 0; i < r.kills.size(); ++i)
        out << (i ? "," : "") << "{\"killer\":" << JsonString(r.kills[i].killer)
            << ",\"victim\":" << JsonString(r.kills[i].victim) << "}";
    out << "],\"best_score\":" << r.bestScore << ",\"solo_best_score\":" << r.soloBestScore;
    out << ",\"simulated_seconds\":" << Fixed(r.simulatedSeconds, 3) << ",\"frames\":" << r.frames
        << ",\"wall_seconds\":" << Fixed(r.wallSeconds, 3) << "}";
    return out.str();
}

}  // namespace app
