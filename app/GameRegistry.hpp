// Registers every class a scene file can name: the engine's components and the game's behaviours.
#pragma once

namespace game {
// Safe to call more than once.
void registerAllClasses();
}  // namespace game
