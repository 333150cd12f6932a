/*
 * Writes and reads PNG files held whole in memory, with zlib doing the compression. writePng puts
 * a filter byte before each row, deflates the result and wraps it in chunks. readPng walks the
 * chunks, joins the compressed pieces, inflates them and undoes the row filters, giving four
 * channels per pixel whatever the file had. Both return false on failure and store the reason when
 * error is not null.
 */
#include "engine/render/png.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tg {

namespace {

// PNG stores numbers high byte first, so 258 becomes 0, 0, 1, 2; shifting makes this independent
// of the machine's byte order.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its range starts after the
  // length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Predicts from left (a), above (b) or upper left (c), whichever is nearest to a + b - c. For 10,
// 20 and 12 the target is 18, so 20 wins. The tie order a, b, c belongs to the PNG format and must
// stay.
int paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

}  // namespace

bool writePng(const std::filesystem::path& file, const RgbaImage& img, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + file.string() + ": " + why;
    return false;
  };
  // The exact size match is what keeps the row copies below inside the pixel buffer.
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4)
    return fail("the image is empty");
  // Filter 0 on every row: simple, and the deflate step still shrinks flat colours well.
  size_t row = static_cast<size_t>(img.width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * img.height);
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), img.pixels.begin() + static_cast<long>(y * row), img.pixels.begin() + static_cast<long>((y + 1) * row));
  }
  // Goes in as the buffer's capacity and comes out as the length used, hence the resize
  // afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return fail("compression failed");
  packed.resize(packedSize);
  std::vector<uint8_t> out(kSignature, kSignature + 8), header;
  put32(header, static_cast<uint32_t>(img.width));
  put32(header, static_cast<uint32_t>(img.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  std::ofstream f(file, std::ios::binary);
  if (!f) return fail("cannot open the file");
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) return fail("write failed");
  return true;
}

bool readPng(const std::filesystem::path& file, RgbaImage& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::ifstream f(file, std::ios::binary);
  if (!f) return fail("cannot open the file");
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return fail("not a PNG file");
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> packed;
  // A chunk takes 12 bytes besides its data: length, type and checksum. Having that many left
  // makes the length and type readable.
  for (size_t at = 8; at + 12 <= data.size();) {
    uint32_t len = get32(&data[at]);
    if (at + 12 + len > data.size()) return fail("truncated chunk");
    std::string type(reinterpret_cast<const char*>(&data[at + 4]), 4);
    const uint8_t* body = &data[at + 8];
    if (type == "IHDR") {
      if (len < 13) return fail("bad header");
      width = static_cast<int>(get32(body));
      height = static_cast<int>(get32(body + 4));
      if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[12] != 0)
        return fail("only 8-bit RGB or RGBA non-interlaced images are read");
      channels = body[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // An image may be split over several IDAT chunks that form one zlib stream, so they are
      // joined before inflating.
      packed.insert(packed.end(), body, body + len);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + len;
  }
  // Also catches a file with no IHDR, where both are still 0, and sizes that turned negative in
  // the cast. The limit of 16384 a side bounds the buffers below.
  if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14) return fail("bad size");
  size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size())
    return fail("corrupt image data");
  out.width = width;
  out.height = height;
  // Rows of an RGB file write three channels, so the 255 left in the fourth makes those pixels
  // opaque.
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  // The row above the first one counts as zeros in the filters.
  std::vector<uint8_t> prev(stride, 0), cur(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &raw[y * (stride + 1)];
    uint8_t filter = src[0];
    for (size_t i = 0; i < stride; ++i) {
      // Neighbours are one whole pixel back, not one byte, and count as 0 at the left edge.
      int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0, b = prev[i],
          c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int x = src[1 + i];
      switch (filter) {
        case 0: break;
        case 1: x += a; break;
        case 2: x += b; break;
        case 3: x += (a + b) / 2; break;
        case 4: x += paeth(a, b, c); break;
        default: return fail("bad row filter");
      }
      // The sum wraps at 256 as the format requires: 250 plus a prediction of 10 stores 4.
      cur[i] = static_cast<uint8_t>(x);
    }
    for (int px = 0; px < width; ++px)
      for (int ch = 0; ch < channels; ++ch) out.pixels[(static_cast<size_t>(y) * width + px) * 4 + ch] = cur[px * channels + ch];
    prev.swap(cur);
  }
  return true;
}

}  // namespace tg
