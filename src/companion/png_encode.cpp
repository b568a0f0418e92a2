// The PNG encoder: filtered rows, one deflate block with the fixed Huffman codes, the zlib and
// PNG framing. Written here rather than through the Windows Imaging Component: under Wine 8
// loading COM and the codecs (ole32, combase, oleaut32, uxtheme, windowscodecs) cost 60 to 80
// ms of the check's 270, and its own thread did not hide it (it waits on the loader while the
// main thread starts the display driver). Portable C++, so it is tested natively against a
// real inflate.
#include "companion/png_encode.h"

#include <algorithm>
#include <array>

namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k)
      c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    // 5552 bytes keep b below 2^32 before the modulo.
    const std::size_t end = std::min(data.size(), i + 5552);
    for (; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

// Bits in deflate's order: each value's least significant bit first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Bits(std::uint32_t value, int count) {
    buffer_ |= static_cast<std::uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code, which deflate stores from its most significant bit.
  void Code(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
      reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Flush() {
    if (filled_ > 0)
      out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void LiteralOrLength(BitWriter& bits, int symbol) {
  if (symbol < 144)
    bits.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    bits.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    bits.Code(symbol - 256, 7);
  else
    bits.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& bits, int length, int distance) {
  const int l = static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) -
                                 kLengthBase.begin() - 1);
  LiteralOrLength(bits, 257 + l);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const int d =
      static_cast<int>(std::upper_bound(kDistanceBase.begin(), kDistanceBase.end(), distance) -
                       kDistanceBase.begin() - 1);
  bits.Code(static_cast<std::uint32_t>(d), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One final deflate block with the fixed codes. A match is the last earlier place with the same
// three bytes (one per hash, no chains), within 32 KiB, as long as it goes (at most 258).
void Deflate(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
  constexpr int kMaxDistance = 32768;
  constexpr int kMaxLength = 258;
  constexpr int kHashBits = 15;
  std::vector<std::int32_t> last(std::size_t{1} << kHashBits, -1);
  const auto hash = [&](std::size_t i) {
    const std::uint32_t v = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  BitWriter bits(out);
  bits.Bits(1, 1);  // the final block
  bits.Bits(1, 2);  // fixed codes
  const std::size_t size = data.size();
  std::size_t i = 0;
  while (i < size) {
    int length = 0;
    std::size_t from = 0;
    if (i + 3 <= size) {
      const std::uint32_t h = hash(i);
      const std::int32_t candidate = last[h];
      last[h] = static_cast<std::int32_t>(i);
      if (candidate >= 0 && static_cast<int>(i - candidate) <= kMaxDistance) {
        from = static_cast<std::size_t>(candidate);
        const std::size_t limit = std::min<std::size_t>(kMaxLength, size - i);
        while (static_cast<std::size_t>(length) < limit && data[from + length] == data[i + length])
          ++length;
      }
    }
    if (length >= 3) {
      Match(bits, length, static_cast<int>(i - from));
      // The places inside the match are hashed too, so later matches can start there.
      for (std::size_t j = i + 1; j < i + length && j + 3 <= size; ++j)
        last[hash(j)] = static_cast<std::int32_t>(j);
      i += static_cast<std::size_t>(length);
    } else {
      LiteralOrLength(bits, data[i]);
      ++i;
    }
  }
  LiteralOrLength(bits, 256);  // the end of the block
  bits.Flush();
}

void BigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  BigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  BigEndian(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  const std::size_t width = static_cast<std::size_t>(std::max(picture.width, 0));
  const std::size_t height = static_cast<std::size_t>(std::max(picture.height, 0));
  // Each row: filter 1 (each byte less the same channel of the pixel to its left), then RGB.
  std::vector<std::uint8_t> rows;
  rows.reserve(height * (1 + 3 * width));
  for (std::size_t y = 0; y < height; ++y) {
    rows.push_back(1);
    std::uint32_t left = 0;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t colour = picture.pixels[y * width + x];
      for (int shift = 0; shift <= 16; shift += 8)
        rows.push_back(static_cast<std::uint8_t>((colour >> shift) - (left >> shift)));
      left = colour;
    }
  }
  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  Deflate(rows, zlib);
  BigEndian(zlib, Adler32(rows));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  BigEndian(header, static_cast<std::uint32_t>(width));
  BigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(),
                {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, filters, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}
