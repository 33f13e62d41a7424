#include "game/ui/Tutorial.h"

namespace game {

// The guided steps arrive with the tutorial screens.
void Tutorial::StartTutor() {}
void Tutorial::StopingAll() {}

}  // namespace game
