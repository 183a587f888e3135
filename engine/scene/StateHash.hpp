// A fingerprint of everything the game's logic can see: every live scene object's path, flags, tag,
// layer and local placement, the registered fields of its components and the static fields of every
// registered class. Replays record it every 60 frames, so a change that alters play is found in the
// frame where it starts. Floats go in as their exact bit patterns; references as the path of what
// they name (never an address or an id), so the hash is the same from run to run and in every build
// type. Nothing is drawn for it, so screenshots and window shape do not change it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class World;

// 64-bit FNV-1a of the world's logic state at the moment of the call.
uint64_t stateHash(World& w);
// 16 lower-case hex digits.
std::string hashText(uint64_t h);

}  // namespace engine
