/*
 * Loads a whole file into memory under a size limit, and makes outside strings printable for
 * messages. The two functions share no state.
 */
#include "engine/core/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool readRegularFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  out.clear();
  // O_NONBLOCK keeps the open from hanging on a pipe with no writer. The type is checked
  // afterwards on the descriptor, so the file checked is the file read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return error = path + ": cannot read (" + std::strerror(errno) + ")", false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return error = path + ": not a regular file", false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot read (" + std::strerror(errno) + ")";
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Tested before the append, so `out` stays within maxBytes; a file of exactly maxBytes passes.
    if (out.size() + size_t(n) > maxBytes) {
      ::close(fd);
      return error = path + ": larger than " + std::to_string(maxBytes) + " bytes", false;
    }
    out.append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

std::string shownText(std::string_view text) {
  constexpr size_t kShown = 200;
  std::string out = "'";
  for (unsigned char c : text.substr(0, kShown)) {
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  out += text.size() > kShown ? "...'" : "'";
  return out;
}

}  // namespace engine
