#pragma once
#include <string>
#include <vector>

namespace app {

// What one autoplayed match came to.
struct MatchReport {
    struct Standing {
        std::string name;
        int size = 0;
    };
    struct Kill {
        std::string killer;
        std::string victim;
    };
    int match = 1;
    std::string mode;               // "classic" or "solo"
    int skin = 0;                   // the player's skin in this match (its index)
    std::string outcome;            // "WIN", "GAME_OVER", "TIME_OUT", or "UNFINISHED" when the frame limit came first
    std::vector<Standing> ranking;  // largest team first
    std::vector<Kill> kills;        // in the order they happened
    int bestScore = 0;              // the stored best scores once the match is over
    int soloBestScore = 0;
    double simulatedSeconds = 0.0;  // scaled time from the match start to its end
    double wallSeconds = 0.0;
    long frames = 0;
};

std::string FormatText(const MatchReport& report);
// One JSON object on one line; the order of keys is fixed, times are to the millisecond.
std::string FormatJson(const MatchReport& report);

}  // namespace app
