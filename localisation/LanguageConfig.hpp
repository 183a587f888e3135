// The built-in translation table: one row per text, column 0 the table version "1.0", column 1
// the Chinese text, column 2 the English text. Static data only; nothing changes it at run time.
// A lookup takes the first row whose searched column matches, so row order matters.
#pragma once

#include <cstddef>

namespace engine {
struct ClassInfo;
}

class LanguageConfig {
 public:
  static constexpr std::size_t kRows = 155, kColumns = 3;
  // The item and interface names, rows 0 to 154.
  static const char* const languageArray[kRows][kColumns];
  // Declared for the table's users; it holds nothing.
  static const char* const* const arlarr;
  static constexpr std::size_t arlarrLength = 0;

  // The words of our own screens, in the same row form. Searched only when languageArray has no
  // row for a text, so the item table keeps its shape and its first-match answers.
  static const char* const screenArray[][kColumns];
  static const std::size_t screenRows;

  // Statics for dumps: both tables as arrays of rows.
  static engine::ClassInfo describe();
};
