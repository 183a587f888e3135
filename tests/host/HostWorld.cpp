/*
 * Paints one flat colour into a surface, encodes it as PNG in memory and returns just the bytes
 * written.
 */
#include "tests/host/HostWorld.hpp"

#include <SDL.h>
#include <SDL_image.h>

std::vector<unsigned char> pngBytes(int w, int h, unsigned char shade) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, shade, 100, 50, 255));
  std::vector<unsigned char> out;
  // A flat picture compresses to far less than its raw size.
  std::vector<unsigned char> buf(size_t(w) * size_t(h) * 4 + 4096);
  SDL_RWops* mem = SDL_RWFromMem(buf.data(), int(buf.size()));
  // The 0 keeps the stream open, so its position can still give the encoded length.
  IMG_SavePNG_RW(s, mem, 0);
  out.assign(buf.begin(), buf.begin() + SDL_RWtell(mem));
  SDL_RWclose(mem);
  SDL_FreeSurface(s);
  return out;
}
