/*
 * Turns the ad's content text into a key and value map, all or nothing. parse() checks the size,
 * then the encoding, then splits the text into a local map that is moved to the caller only at the
 * end. The caller's map is cleared first, so a refused text leaves it empty instead of holding an
 * earlier ad's values.
 */
#include "host/NativeAdContent.hpp"

namespace {

// A piece as a log line may show it: short, control characters replaced.
std::string shown(std::string_view piece) {
  std::string out;
  // The cast matters: where char is signed, bytes from 0x80 up are negative and would all turn
  // into '?'.
  for (char c : piece.substr(0, 60)) out += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
  return piece.size() > 60 ? out + "..." : out;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = (unsigned char)s[i];
    int n;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      unsigned char d = (unsigned char)s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point that needs n continuation bytes. C0 AF decodes to 0x2F with n = 1, below
    // 0x80, so it is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += size_t(n) + 1;
  }
  return true;
}

std::string NativeAdContent::get(std::string_view key) const {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

bool NativeAdContent::parse(std::string_view text, NativeAdContent& out, std::string& error) {
  out.values.clear();
  if (text.size() > kMaxBytes) {
    error = "onRetrurnBtnStr: content of " + std::to_string(text.size()) + " bytes is over the limit of " +
            std::to_string(kMaxBytes) + "; the ad is not shown";
    return false;
  }
  if (!isValidUtf8(text)) {
    error = "onRetrurnBtnStr: content is not valid UTF-8; the ad is not shown";
    return false;
  }
  NativeAdContent parsed;
  size_t start = 0;
  // Skipped pieces count too: in ";;logo" the error names piece 3.
  for (int piece = 1;; ++piece) {
    size_t end = text.find(';', start);
    std::string_view p =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    size_t comma = p.find(',');
    std::string_view key = p.substr(0, comma);
    if (!key.empty()) {
      if (comma == std::string_view::npos) {
        error = "onRetrurnBtnStr: piece " + std::to_string(piece) + " '" + shown(p) +
                "' has no ',' between key and value; the ad is not shown";
        return false;
      }
      std::string_view rest = p.substr(comma + 1);
      std::string_view value = rest.substr(0, rest.find(','));
      // emplace() leaves an existing key alone and returns false, which is how a repeat is
      // noticed.
      if (!parsed.values.emplace(std::string(key), std::string(value)).second) {
        error = "onRetrurnBtnStr: piece " + std::to_string(piece) + " '" + shown(p) + "' repeats the key '" +
                shown(key) + "'; the ad is not shown";
        return false;
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  out = std::move(parsed);
  return true;
}
