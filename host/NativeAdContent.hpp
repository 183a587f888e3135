// The self-rendered native ad's content text, as the host hands it over: pieces joined by ";",
// each a key and a value separated by ",". Read strictly and whole before anything is shown, so a
// malformed text never leaves a half-built, clickable ad.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

struct NativeAdContent {
  static constexpr size_t kMaxBytes = 8 * 1024;
  std::map<std::string, std::string, std::less<>> values;
  // The value of `key`, or "" when the text did not give it.
  std::string get(std::string_view key) const;

  // Pieces are split at ";"; a piece whose key (the text before its first ",") is empty is
  // skipped, an empty piece included; the value runs from the first "," to the second one or the
  // end. Keys compare exactly. Refused, with one line in `error` naming the handler and the piece
  // (counted from 1): a non-empty piece without ",", a key given twice, a text over kMaxBytes or
  // not valid UTF-8.
  static bool parse(std::string_view text, NativeAdContent& out, std::string& error);
};

// Valid UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8(std::string_view text);
