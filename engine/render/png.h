#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tg {

// 8-bit RGBA pixels, rows from the top.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// False with a reason naming the file when it cannot be written.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error);
// Reads 8-bit RGB or RGBA, non-interlaced PNG files (what writePng and most tools write).
bool readPng(const std::filesystem::path& file, RgbaImage& out, std::string* error);

}  // namespace tg
