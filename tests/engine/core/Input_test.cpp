/*
 * Plays scripted press and release events into the shared static Input state and checks what it
 * reads frame by frame. A case pairs the events that come before a frame with the text that frame
 * must read. The test runs the same script twice, through keyEvent and through pointerEvent, so
 * both paths must obey the same rules. Events go in first, then the reads, then endFrame, which
 * starts the next frame.
 */
#include "engine/core/Input.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What a frame reads of one key (or the pointer): held, went down, went up, as "h", "d", "u" or "-".
std::string seen(bool held, bool down, bool up) {
  return std::string(held ? "h" : "-") + (down ? "d" : "-") + (up ? "u" : "-");
}

// Events before each frame ('v' down, '^' up, '.' nothing), and what each frame must read.
struct Case {
  const char* what;
  // Must be as long as frames, because the test loops over frames and uses the same index here.
  std::vector<const char*> before;  // per frame
  std::vector<const char*> frames;  // per frame
};

const Case kCases[] = {
    {"held over frames", {"v", ".", "^", "."}, {"hd-", "h--", "--u", "---"}},
    {"tap inside one frame", {"v^", ".", "."}, {"hd-", "--u", "---"}},
    {"tap, then pressed again at once", {"v^", "v", "^"}, {"hd-", "hdu", "--u"}},
    {"two taps inside one frame", {"v^v^", "."}, {"hd-", "--u"}},
    {"let go and pressed again inside one frame", {"v", "^v", "."}, {"hd-", "hdu", "h--"}},
    {"let go, tapped inside one frame", {"v", "^v^", "."}, {"hd-", "hdu", "--u"}},
    {"up without a down", {"^", "."}, {"---", "---"}},
};

// gtest finds this by argument lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class QuickTaps : public ::testing::TestWithParam<Case> {};

TEST_P(QuickTaps, APressIsHeldForTheFrameThatSawItGoDownAndUpTheNext) {
  const Case& c = GetParam();
  for (bool pointer : {false, true}) {
    SCOPED_TRACE(pointer ? "pointer" : "key");
    Input::reset();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const char* e = c.before[f]; *e; ++e) {
        if (*e == '.') continue;
        if (pointer)
          Input::pointerEvent({3, 4}, *e == 'v' ? 1 : 0);
        else
          Input::keyEvent(Key::Escape, *e == 'v');
      }
      std::string got = pointer ? seen(Input::getPointer(), Input::getPointerDown(), Input::getPointerUp())
                                : seen(Input::getKey(Key::Escape), Input::getKeyDown(Key::Escape),
                                       Input::getKeyUp(Key::Escape));
      EXPECT_EQ(got, c.frames[f]) << "frame " << f + 1;
      EXPECT_FALSE(Input::getKey(Key::Left));  // other keys stay untouched
      // Comes after the reads: for "v^" the first frame must still read "hd-", and the release
      // shows as "--u" after this call.
      Input::endFrame();
    }
  }
  Input::reset();
}

INSTANTIATE_TEST_SUITE_P(Sequences, QuickTaps, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
  // gtest allows no spaces or commas in test names, so they are dropped. What remains must still
  // differ between cases.
  return n;
});

}  // namespace
