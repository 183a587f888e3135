// Private to engine/scene: outlines of the solid area of a tile grid, so a level's terrain becomes a
// few edge chains instead of one body per tile.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// The collision shape of one cell. Slopes are named left to right: Up rises, Down falls;
// Up1/Up2 are the first and second tile of a 1-in-2 rise (0 to 1/2, then 1/2 to 1), Down1/Down2
// the first and second tile of a 1-in-2 fall (1 to 1/2, then 1/2 to 0).
enum class TileShape : uint8_t { Empty, Full, Up, Down, Up1, Up2, Down1, Down2 };

// Cells row by row from the top (Tiled's order).
struct TileGrid {
  int width = 0, height = 0;
  std::vector<TileShape> cells;
  TileShape at(int x, int row) const { return cells[size_t(row) * size_t(width) + size_t(x)]; }
};

// Closed outlines around the solid cells, in tile units with y up and (0, 0) at the grid's
// bottom-left corner. Each loop keeps the solid side on its left (outer outlines run
// counter-clockwise, holes clockwise); collinear points are merged; regions that only touch at a
// corner get separate loops. Each loop starts at its lowest, then leftmost point.
std::vector<std::vector<Vec2>> traceOutlines(const TileGrid& grid);

}  // namespace engine
