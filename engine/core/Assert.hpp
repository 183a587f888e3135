// Programmer errors: a broken promise in code (not in data) stops the program with a message that
// says what was promised and where. Bad content (scene files, scripts, host messages) is never an
// assertion: it is reported with the file, object and field and skipped.
#pragma once

namespace engine {
// Prints "file:line: assertion `condition` failed: message" to stderr and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine

// Checked in every build type: the checks are cheap and sit on paths a test reaches.
#define ENGINE_ASSERT(condition, message)                                              \
  do {                                                                                 \
    if (!(condition)) ::engine::assertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
