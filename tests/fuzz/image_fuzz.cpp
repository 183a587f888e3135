// libFuzzer harness: downloaded picture bytes through the PNG and JPEG checks, the size caps and
// the decoders. Corpus: tests/fuzz/corpus/image/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/net/Downloader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  engine::net::DownloadLimits lim;
  auto r = engine::net::Downloader::decode(bytes, lim);
  if (r.error.empty()) {
    if (r.width < 1 || r.height < 1 || r.width > lim.maxWidth || r.height > lim.maxHeight ||
        long(r.width) * r.height > lim.maxPixels || r.rgba.size() != size_t(r.width) * size_t(r.height) * 4)
      std::abort();
  }
  return 0;
}
