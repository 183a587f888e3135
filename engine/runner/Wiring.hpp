// The runner's links to the modules it drives (scenes, systems, user interface, front end). Each is
// one small function so that the runner itself never changes when a module's internals do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Value.hpp"

namespace engine {

class World;
class GameObject;
struct RunOptions;

namespace wiring {

// Sets the virtual (headless) or window screen size in pixels.
void setScreenSize(int width, int height);
// Installs the back-end systems a game world needs (physics, animation...).
void installSystems(World& w);
// Gives the world its build list and scene builder (`sample`: the mechanism sample scenes instead
// of the game's). False with a message when the scene data cannot be read.
bool setupScenes(World& w, bool sample, std::string& error);
// Loads every scene of the build list once and collects its problems ("file: object: field: ...").
// False when the scene checker is missing from this build.
bool checkScenes(World& w, std::vector<std::string>& problems, std::string& error);
// The dump's "objects" entry.
Value dumpSceneObjects(World& w);
// Pointer events for the user interface (screen pixels, origin top-left; id 0 = mouse).
void uiPointer(int id, Vec2 screen, bool down);
// Down, up and click straight on an object; false when this build has no event system.
bool uiPress(GameObject& g);
bool uiRelease(GameObject& g);
bool uiClick(GameObject& g);
// True when this build can open a window and take screenshots.
bool hasFrontEnd();
// Draws the current frame (off screen when headless) and saves it as a PNG file.
bool screenshot(World& w, const std::string& path, std::string& error);
// Opens the window and calls `frame(realSeconds)` once per displayed frame until the window is
// closed or `frame` returns false. False with a message when no window could be opened.
bool runWindow(World& w, const RunOptions& o, const std::function<bool(float)>& frame, std::string& error);

}  // namespace wiring
}  // namespace engine
