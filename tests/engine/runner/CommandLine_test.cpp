/*
 * Passes argument lists to parseCommandLine and checks the RunOptions it fills or the error text
 * it returns. Nothing is run or opened, so file names here are just strings. One test sets options
 * of each shape, one reads the defaults, and one goes through arguments that must be refused.
 */
#include "engine/runner/CommandLine.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLine, ReadsEveryOption) {
  RunOptions o;
  std::string error;
  // Flags such as --headless, --sample and --fullscreen stand between options that take a value,
  // so a flag that swallowed the next word would upset the checks below.
  ASSERT_TRUE(parseCommandLine({"--headless",   "--scene",  "1",
                                "--frames",     "120",      "--dt",
                                "0.02",         "--size",   "800x600",
                                "--seed",       "42",       "--input",
                                "in.txt",       "--prefs",  "p.txt",
                                "--dump",       "d.json",   "--log",
                                "l.txt",        "--host",   "h.json",
                                "--screenshot", "s.png",    "--screenshot-frame",
                                "60",           "--sample", "--fullscreen",
                                "--hashes",     "h.txt"},
                               o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "1");
  EXPECT_EQ(o.frames, 120);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.input, "in.txt");
  EXPECT_EQ(o.prefs, "p.txt");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.log, "l.txt");
  EXPECT_EQ(o.host, "h.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.screenshotFrame, 60);
  EXPECT_EQ(o.hashes, "h.txt");
  EXPECT_TRUE(o.sample);
  EXPECT_TRUE(o.fullscreen);
  // --check is not in the list above, so it has to stay off.
  EXPECT_FALSE(o.check);
}

TEST(CommandLine, DefaultsAreTheDocumentedOnes) {
  RunOptions o;
  std::string error;
  ASSERT_TRUE(parseCommandLine({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scene, "");
  EXPECT_EQ(o.frames, 0);
  EXPECT_FLOAT_EQ(o.dt, 1.f / 60);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
}

TEST(CommandLine, RefusesWhatDoesNotFit) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The messages are prefixes of the expected errors. The two --screenshot-frame cases are refused
  // for how options combine: 3 has no --screenshot beside it, and 11 lies beyond --frames 10,
  // though both are valid numbers.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames: expected a whole number of 1 or more"},
      {{"--frames", "ten"}, "--frames: expected a whole number"},
      {{"--dt", "0"}, "--dt: expected seconds above 0"},
      {{"--dt", "nan"}, "--dt: expected seconds above 0"},
      {{"--size", "1280"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size", "0x720"}, "--size: expected WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed: expected a whole number"},
      {{"--screenshot-frame", "3"}, "--screenshot-frame needs --screenshot FILE"},
      {{"--headless", "--frames", "10", "--screenshot", "a.png", "--screenshot-frame", "11"},
       "--screenshot-frame 11 is after the last frame (10)"},
      {{"--dump", ""}, "--dump needs a value"},
      {{"--windowed"}, "unknown option '--windowed'"},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, o, error)) << c.args[0];
    // rfind with position 0 can match at the very start alone, so the error must begin with the
    // message but may go on after it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.args[0] << " gave: " << error;
  }
}
