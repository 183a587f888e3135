// Reading a file the game was pointed at, and showing outside text in messages, safely.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Reads the whole of `path` into `out`. Only a regular file is read (a folder, pipe or device is
// refused at once, never waited on); at most `maxBytes`. False with "PATH: reason" in `error`.
bool readRegularFile(const std::string& path, std::string& out, std::string& error,
                     std::size_t maxBytes = 16u << 20);

// Outside text as it may appear in a message: in single quotes, control bytes written \xNN, cut
// at 200 bytes with "..." after.
std::string shownText(std::string_view text);

}  // namespace engine
