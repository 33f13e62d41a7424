#pragma once
#include <cstdint>

namespace eng {
class World;
}

namespace game {

// A 64-bit digest of everything that decides how the match goes on: the time, the state machine
// and the match clock, every team (name, size, leader's place, crowd centre, flags), every person
// (place, wander target, team), every car (place, waypoint) and the shared random generator. Two
// runs that agree on it at every second played the same match; the first second where they part
// shows where to look. It only reads: hashing changes nothing, not even the random sequence.
uint64_t HashSimulationState(const eng::World& world);

}  // namespace game
