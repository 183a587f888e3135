/*
 * Runs traceOutlines on small hand-drawn tile maps and compares the traced loops as text. In each
 * case, grid turns rows of characters into a TileGrid and describe flattens the resulting loops
 * into one string in a fixed order. Rows are written top first while corners have y pointing up,
 * so the last row of a case lies between y 0 and y 1.
 */
#include "engine/scene/TileOutline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// '#' full, '/' and '\' 45-degree slopes, '1' '2' a 1-in-2 rise, '3' '4' a 1-in-2 fall, '.' empty.
TileGrid grid(const std::vector<std::string>& rows) {
  TileGrid g;
  g.height = int(rows.size());
  // The width comes from the first row alone, so a case needs at least one row and rows of equal
  // length; cells is one flat list, row after row.
  g.width = int(rows[0].size());
  for (auto& r : rows)
    for (char c : r)
      g.cells.push_back(c == '#'    ? TileShape::Full
                        : c == '/'  ? TileShape::Up
                        : c == '\\' ? TileShape::Down
                        : c == '1'  ? TileShape::Up1
                        : c == '2'  ? TileShape::Up2
                        : c == '3'  ? TileShape::Down1
                        : c == '4'  ? TileShape::Down2
                                    : TileShape::Empty);
  return g;
}

// Loops as text, each rotated to start at its lowest-leftmost point and sorted, so the comparison
// does not depend on where tracing began.
std::string describe(std::vector<std::vector<Vec2>> loops) {
  std::vector<std::string> out;
  for (auto& l : loops) {
    auto first = std::min_element(l.begin(), l.end(),
                                  [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // Rotating keeps the cyclic order, so a loop traced the wrong way round still fails the
    // comparison.
    std::rotate(l.begin(), first, l.end());
    std::ostringstream s;
    for (Vec2 p : l) s << "(" << p.x << "," << p.y << ")";
    out.push_back(s.str());
  }
  std::sort(out.begin(), out.end());
  std::string all;
  // The space after each loop is why the expected strings end in one, and why a map without loops
  // gives "".
  for (auto& o : out) all += o + " ";
  return all;
}

struct OutlineCase {
  const char* what;
  std::vector<std::string> rows;
  std::string loops;
};

class TileOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(TileOutlineTest, TracesTheBoundaryOfTheSolidCells) {
  EXPECT_EQ(describe(traceOutlines(grid(GetParam().rows))), GetParam().loops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileOutlineTest,
    ::testing::Values(
        OutlineCase{"one tile", {"#"}, "(0,0)(1,0)(1,1)(0,1) "},
        OutlineCase{"a row merges into one box", {"###"}, "(0,0)(3,0)(3,1)(0,1) "},
        OutlineCase{"a step", {"..#", "###"}, "(0,0)(3,0)(3,2)(2,2)(2,1)(0,1) "},
        // The hole runs clockwise, the solid on its left.
        OutlineCase{"a ring has a hole", {"###", "#.#", "###"}, "(0,0)(3,0)(3,3)(0,3) (1,1)(1,2)(2,2)(2,1) "},
        OutlineCase{
            "corners touching stay apart", {".#", "#."}, "(0,0)(1,0)(1,1)(0,1) (1,1)(2,1)(2,2)(1,2) "},
        OutlineCase{"45-degree ramp onto a block", {"/#"}, "(0,0)(2,0)(2,1)(1,1) "},
        OutlineCase{"hill", {"/#\\"}, "(0,0)(3,0)(2,1)(1,1) "},
        OutlineCase{"1-in-2 ramp is one straight edge", {"12#"}, "(0,0)(3,0)(3,1)(2,1) "},
        OutlineCase{"1-in-2 fall", {"#34"}, "(0,0)(3,0)(1,1)(0,1) "},
        OutlineCase{
            "half-height step of a slope against a wall", {".#", "1#"}, "(0,0)(2,0)(2,2)(1,2)(1,0.5) "},
        OutlineCase{"nothing solid", {"..", ".."}, ""}),
    [](const ::testing::TestParamInfo<OutlineCase>& i) {
      // Test names may hold only letters, digits and underscores, so "1-in-2 fall" becomes
      // "1_in_2_fall"; two cases must still differ after that.
      std::string n = i.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
