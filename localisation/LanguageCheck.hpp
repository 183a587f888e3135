// The localisation part of `game --check`: looks at one loaded (not started) scene in both
// languages and lists what would show wrong: texts without a row, translations that would turn
// again at their next show, glyphs the drawing font lacks, texts too big for their rectangles,
// lettered pictures without a Chinese twin, and translators or managers set up wrong. The tables
// themselves are checked once per run, with the first scene.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace localisation {

void checkScene(engine::World& w, const std::string& sceneFile, std::vector<std::string>& problems);
// The table rules alone (rows filled, our rows not contradicting earlier ones, glyphs in `font`).
void checkTables(const std::string& font, std::vector<std::string>& problems);
// Whether the picture at `file` (a path in the assets folder) carries lettering: its SVG source
// beside it draws text.
bool lettered(const std::string& file);

}  // namespace localisation
