// The check program's PNG read back by a real decoder: every chunk's CRC and the zlib stream
// checked and inflated by the system's zlib, the rows unfiltered as any PNG reader does, and
// every pixel compared with the picture, over flat, noisy and repeating pictures of odd sizes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "companion/png_encode.h"

namespace {

std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The picture a PNG reader sees in bytes of a 24-bit RGB file, or a failure naming the first
// fault.
struct Decoded {
  Picture picture;
  std::string fault;
};

Decoded Decode(const std::vector<std::uint8_t>& png) {
  Decoded out;
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(std::begin(signature), std::end(signature), png.begin()))
    return {{}, "no PNG signature"};
  std::vector<std::string> types;
  std::vector<std::uint8_t> header;
  std::vector<std::uint8_t> stream;
  for (std::size_t at = 8; at < png.size();) {
    if (png.size() - at < 12)
      return {{}, "a chunk cut short"};
    const std::uint32_t length = BigEndian(&png[at]);
    if (png.size() - at - 12 < length)
      return {{}, "a chunk longer than the file"};
    const std::uint8_t* type = &png[at + 4];
    const std::uint8_t* data = type + 4;
    const auto crc = static_cast<std::uint32_t>(::crc32(0, type, 4 + length));
    types.emplace_back(reinterpret_cast<const char*>(type), 4);
    if (crc != BigEndian(data + length))
      return {{}, types.back() + "'s CRC"};
    if (types.back() == "IHDR")
      header.assign(data, data + length);
    if (types.back() == "IDAT")
      stream.insert(stream.end(), data, data + length);
    at += 12 + length;
  }
  if (types.empty() || types.front() != "IHDR" || types.back() != "IEND")
    return {{}, "not IHDR first and IEND last"};
  if (header.size() != 13 || header[8] != 8 || header[9] != 2 || header[10] != 0 ||
      header[11] != 0 || header[12] != 0) {
    return {{}, "not an 8-bit RGB header without interlace"};
  }
  const std::size_t width = BigEndian(&header[0]);
  const std::size_t height = BigEndian(&header[4]);
  const std::size_t stride = 1 + 3 * width;
  // One byte of room more than the rows: a stream that inflates longer is caught.
  std::vector<std::uint8_t> rows(stride * height + 1);
  uLongf size = rows.size();
  const int inflated = ::uncompress(rows.data(), &size, stream.data(), stream.size());
  if (inflated != Z_OK)
    return {{}, "inflate: " + std::to_string(inflated)};
  if (size != stride * height)
    return {{}, "rows of " + std::to_string(size) + " bytes"};
  out.picture.width = static_cast<int>(width);
  out.picture.height = static_cast<int>(height);
  std::vector<std::uint8_t> previous(3 * width, 0);
  std::vector<std::uint8_t> row(3 * width);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t filter = rows[y * stride];
    const std::uint8_t* raw = &rows[y * stride + 1];
    for (std::size_t i = 0; i < 3 * width; ++i) {
      const int a = i >= 3 ? row[i - 3] : 0;
      const int b = previous[i];
      const int c = i >= 3 ? previous[i - 3] : 0;
      const int predicted = filter == 0   ? 0
                            : filter == 1 ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                                          : Paeth(a, b, c);
      if (filter > 4)
        return {{}, "row filter " + std::to_string(filter)};
      row[i] = static_cast<std::uint8_t>(raw[i] + predicted);
    }
    for (std::size_t x = 0; x < width; ++x) {
      out.picture.pixels.push_back(std::uint32_t{row[3 * x]} | std::uint32_t{row[3 * x + 1]} << 8 |
                                   std::uint32_t{row[3 * x + 2]} << 16);
    }
    previous = row;
  }
  return out;
}

// A picture of width x height whose pixel (x, y) is colour(x, y).
template <typename Colour>
Picture Make(int width, int height, Colour colour) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.pixels.push_back(colour(x, y) & 0xFFFFFF);
  }
  return picture;
}

std::uint32_t Noise(std::uint32_t seed) {
  seed ^= seed >> 16;
  seed *= 0x7FEB352Du;
  seed ^= seed >> 15;
  seed *= 0x846CA68Bu;
  return seed ^ (seed >> 16);
}

TEST(CheckPng, ADecoderReadsBackEveryPixelOfThePicture) {
  struct Case {
    const char* name;
    Picture picture;
  };
  const Case cases[] = {
      {"one pixel", Make(1, 1, [](int, int) { return 0x123456u; })},
      {"flat, odd sizes", Make(97, 13, [](int, int) { return 0x141C22u; })},
      {"a column", Make(1, 301, [](int, int y) { return y % 7 == 0 ? 0xFFFFFFu : 0u; })},
      {"noise", Make(61, 37, [](int x, int y) { return Noise(x * 977 + y); })},
      // Long runs: the longest matches (258) and the shortest distances.
      {"stripes", Make(403, 5, [](int x, int) { return x % 3 == 0 ? 0x0000FFu : 0xFF0000u; })},
      // Noise repeating every 131 rows of 613 bytes, past deflate's 32 KiB window, and every 5
      // pixels across: matches near the window's end and any length.
      {"repeating noise",
       Make(204, 300, [](int x, int y) { return Noise((y % 131) * 1000 + x % 5 * (y % 2)); })},
      // The marked capture's kind: a dark frame, a drawn panel, single probe marks.
      {"a marked interface", Make(359, 41,
                                  [](int x, int y) {
                                    if (x % 60 == 17 && y % 20 == 9)
                                      return 0x00FF00u;
                                    return x > 40 && x < 300 && y > 5 && y < 35
                                               ? 0x3A6E9Cu + (x & 7)
                                               : 0x111111u;
                                  })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded decoded = Decode(EncodePng(c.picture));
    ASSERT_EQ(decoded.fault, "");
    ASSERT_EQ(decoded.picture.width, c.picture.width);
    ASSERT_EQ(decoded.picture.height, c.picture.height);
    std::size_t wrong = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < c.picture.pixels.size(); ++i) {
      if (decoded.picture.pixels[i] != c.picture.pixels[i]) {
        ++wrong;
        first = first.value_or(i);
      }
    }
    EXPECT_EQ(wrong, 0u) << "of " << c.picture.pixels.size() << ", first at "
                         << first.value_or(0) % c.picture.width << ", "
                         << first.value_or(0) / c.picture.width;
  }
}

}  // namespace
