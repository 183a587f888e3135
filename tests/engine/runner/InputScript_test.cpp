/*
 * Checks the parser that turns a text script of timed input into a list of events. Most tests hand
 * parse() a string and a file name, then look at the events or at the error text; the last one
 * goes through load() and a path. Events come out sorted by frame and carry their line number,
 * which where() joins to the file name. A refused script returns false, fills the error and leaves
 * the output as it was.
 */
#include "engine/runner/InputScript.hpp"

#include <gtest/gtest.h>

using namespace engine;
using Verb = InputEvent::Verb;

TEST(InputScript, ReadsEveryVerbWithItsArguments) {
  const char* text =
      "# a level walk\n"
      "\n"
      "1 key-down Right\n"
      "  4\tkey-up   Right   # let go\n"
      "5 pointer-down 640 360.5\n"
      "6 pointer-up 641 -2\n"
      "7 press Canvas/Left Button (1)\n"
      "8 release Canvas/Left Button (1)\n"
      "9 click Canvas/Pause/Resume\n"
      "10 host onVideoComplete\n"
      "11 host onRetrurnBtnStr clickBnText,Open;img,a.png\n"
      "12 pref 鰀黮 1\r\n"
      "13 pref LevelPassed -4\n";
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::parse(text, "walk.txt", s, error)) << error;
  ASSERT_EQ(s.events.size(), 11u);
  auto& e = s.events;
  EXPECT_EQ(e[0].frame, 1);
  EXPECT_EQ(e[0].verb, Verb::KeyDown);
  EXPECT_EQ(e[0].key, Key::Right);
  EXPECT_EQ(e[1].verb, Verb::KeyUp);
  EXPECT_EQ(e[1].line, 4);
  EXPECT_EQ(e[2].position, (Vec2{640, 360.5f}));
  EXPECT_EQ(e[3].verb, Verb::PointerUp);
  EXPECT_EQ(e[3].position, (Vec2{641, -2}));
  EXPECT_EQ(e[4].verb, Verb::Press);
  // An object path runs to the end of the line, so names with spaces need no quotes.
  EXPECT_EQ(e[4].path, "Canvas/Left Button (1)");
  EXPECT_EQ(e[5].verb, Verb::Release);
  EXPECT_EQ(e[6].verb, Verb::Click);
  EXPECT_EQ(e[6].path, "Canvas/Pause/Resume");
  // For host the method name goes into path and its argument into text, which is empty when none
  // is given.
  EXPECT_EQ(e[7].path, "onVideoComplete");
  EXPECT_EQ(e[7].text, "");
  EXPECT_EQ(e[8].path, "onRetrurnBtnStr");
  EXPECT_EQ(e[8].text, "clickBnText,Open;img,a.png");
  EXPECT_EQ(e[9].verb, Verb::Pref);
  // The key keeps its non-ASCII bytes, and the carriage return that ends this line is neither part
  // of the value nor refused as a control character.
  EXPECT_EQ(e[9].path, "鰀黮");
  EXPECT_EQ(e[9].value, 1);
  EXPECT_EQ(e[10].value, -4);
  EXPECT_EQ(s.where(e[10]), "walk.txt:13");
}

TEST(InputScript, OrdersByFrameKeepingFileOrderWithinAFrame) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::parse("5 key-down A\n2 key-down S\n5 key-up A\n2 key-up S\n", "f", s, error))
      << error;
  std::vector<std::pair<long long, int>> got;
  for (auto& e : s.events) got.push_back({e.frame, e.line});
  EXPECT_EQ(got, (std::vector<std::pair<long long, int>>{{2, 2}, {2, 4}, {5, 1}, {5, 3}}));
}

TEST(InputScript, HashInsideAWordIsNotAComment) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::parse("1 click Canvas/Item#2 # the second\n", "f", s, error)) << error;
  EXPECT_EQ(s.events.at(0).path, "Canvas/Item#2");
}

TEST(InputScript, RefusesBadLinesNamingFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Some messages are only the beginning of the expected text. Twenty nines don't fit in 64 bits,
  // and 3000000000 is above the 32-bit limit of 2147483647. Columns count from 1: "4 key-down
  // Right" has 16 characters, so the escape byte is at 17.
  const Case cases[] = {
      {"x key-down Left", "s.txt:2: expected a frame number first, got 'x'"},
      {"1.5 key-down Left", "s.txt:2: expected a frame number first, got '1.5'"},
      {"0 key-down Left", "s.txt:2: frame numbers count from 1"},
      {"-3 key-down Left", "s.txt:2: frame numbers count from 1"},
      {"99999999999999999999 key-down Left", "s.txt:2: expected a frame number first"},
      {"4", "s.txt:2: expected a verb after the frame number"},
      {"4 jump", "s.txt:2: unknown verb 'jump'"},
      {"4 key-down", "s.txt:2: key-down needs a key name"},
      {"4 key-up Rigth", "s.txt:2: unknown key 'Rigth'"},
      {"4 key-down left", "s.txt:2: unknown key 'left'"},
      {"4 key-down Left Right", "s.txt:2: unexpected 'Right' after key-down"},
      {"4 pointer-down 10", "s.txt:2: pointer-down needs X Y"},
      {"4 pointer-up ten 10", "s.txt:2: pointer-up needs X Y"},
      {"4 pointer-down 1 2 3", "s.txt:2: unexpected '3' after pointer-down"},
      {"4 press", "s.txt:2: press needs an object path"},
      {"4 click   # nothing", "s.txt:2: click needs an object path"},
      {"4 host", "s.txt:2: host needs a method name"},
      {"4 pref score", "s.txt:2: pref needs KEY VALUE"},
      {"4 pref score high", "s.txt:2: pref value must be a whole number, got 'high'"},
      {"4 pref score 3000000000", "s.txt:2: pref value must be a whole number"},
      {"4 pref score 1 2", "s.txt:2: unexpected '2' after pref"},
      {"4 key-down Right\x1b[2J", "s.txt:2: control character \\x1B at column 17"},
      {"4 host onVideoComplete a\x7f", "s.txt:2: control character \\x7F at column 25"},
  };
  for (const Case& c : cases) {
    InputScript s;
    // An event put in beforehand shows both kinds of damage: a cleared list would have size 0, and
    // one that took the valid first line would have 2.
    s.events.push_back({});
    std::string error;
    EXPECT_FALSE(InputScript::parse(std::string("1 key-down Up\n") + c.line + "\n", "s.txt", s, error))
        << c.line;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.line << " gave: " << error;
    EXPECT_EQ(s.events.size(), 1u) << "a refused script must leave the output alone";
  }
}

// What a C string would cut short, and lines too long to repeat whole.
TEST(InputScript, RefusesHiddenBytesAndCutsLongLinesInMessages) {
  InputScript s;
  std::string error;
  // The explicit length of 22 carries the bytes past the \0; without it the string would end at
  // "Right" and be a valid script.
  EXPECT_FALSE(InputScript::parse(std::string("1 key-down Right\0junk\n", 22), "s.txt", s, error));
  EXPECT_EQ(error, "s.txt:1: control character \\x00 at column 17");
  // 10 << 20 is about ten million characters, yet the message must stay below 400.
  EXPECT_FALSE(InputScript::parse("1 jump" + std::string(10 << 20, 'x') + "\n", "s.txt", s, error));
  EXPECT_EQ(error.rfind("s.txt:1: unknown verb 'jumpxxx", 0), 0u) << error.substr(0, 100);
  EXPECT_LT(error.size(), 400u);
}

TEST(InputScript, MissingFileIsNamed) {
  InputScript s;
  std::string error;
  EXPECT_FALSE(InputScript::load("/no/such/script.txt", s, error));
  EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}
