// Registers every class a scene file can name: the engine's components and the game's behaviours.
#pragma once

namespace game {
// Safe to call more than once.
void registerAllClasses();
// Puts the game's process-wide state back as a fresh process has it (a benchmark playing a level
// again and again starts each run clean; the unit tests call it before every test).
void resetProcessStatics();
}  // namespace game
