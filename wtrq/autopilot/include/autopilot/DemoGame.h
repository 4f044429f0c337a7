// The game that plays itself in the window: the autopilot at a visible pointer, until the end
// of time or until the user presses a key or a mouse button.
#pragma once

#include <cstdint>

#include "jwe/FramePacer.h"

namespace wtrq::pilot {

// One game from its first second, played by the autopilot at a pointer drawn with a ring at
// each click. No score is offered to the score board: the game was not the user's. True: back to the main menu; false: quit the program.
bool playDemoGame(FramePacer& pacer, std::int32_t gameSeconds);

}  // namespace wtrq::pilot
