// The busy game that the frame tests check pixel for pixel and the frame benchmark times.
#pragma once

#include "world/World.h"

namespace wtrq::test {

// Ten offices of four elves each, ten woodworkers and ten factories, all staffed, and both
// panels open. The mouse of a busy frame rests at busyMouse. Throws std::runtime_error when an
// elf finds no office.
void fillBusyWorld(World& world);

inline constexpr int busyMouseX = 470;
inline constexpr int busyMouseY = 330;
inline constexpr const char* busyStatus = "Worker is on his way to his new job!";

}  // namespace wtrq::test
