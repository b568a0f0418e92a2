// The X root window's picture through ImageMagick, and a window's own picture. Windows-only,
// test side, under Wine.
#include "driver/root_picture.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "driver/process.h"
#include "driver/text.h"
#include "driver/wait.h"
#include "win32util/dib_canvas.h"

namespace e2e {
namespace {

// Wine's kernel32 names the Linux path of a Windows path; nothing outside Wine.
std::string UnixPath(const std::wstring& windowsPath) {
  using Convert = char*(__cdecl*)(const wchar_t*);
  // Looked up at run time because only Wine exports this function; linking to it would keep the
  // program from loading elsewhere.
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr)
    return {};
  char* const path = convert(windowsPath.c_str());
  if (path == nullptr)
    return {};
  // Wine allocates the path on the process heap and leaves it to the caller to free, so it is
  // copied first.
  std::string out(path);
  ::HeapFree(::GetProcessHeap(), 0, path);
  return out;
}

// Turns each byte into one wide character, which is right only for ASCII text.
std::wstring Widen(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// A whole 24-bit bottom-up BMP of width x height as ImageMagick's BMP3 writes it.
Picture ReadBmp24(const std::wstring& path, int width, int height) {
  const File file = OpenFile(path, L"rb");
  if (!file)
    return {};
  BITMAPFILEHEADER header{};
  BITMAPINFOHEADER info{};
  // Besides the format, this checks that the picture has exactly the size asked for. A top-down
  // file has a negative height and is refused here, so the row flip below can rely on bottom-up
  // order.
  if (std::fread(&header, sizeof(header), 1, file.get()) != 1 ||
      std::fread(&info, sizeof(info), 1, file.get()) != 1 || header.bfType != 0x4D42 ||
      info.biWidth != width || info.biHeight != height || info.biBitCount != 24) {
    return {};
  }
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * height);
  // The header says where the pixels start, so nothing is assumed about what lies between the
  // headers and them.
  if (std::fseek(file.get(), static_cast<long>(header.bfOffBits), SEEK_SET) != 0 ||
      std::fread(bits.data(), 1, bits.size(), file.get()) != bits.size()) {
    return {};
  }
  Picture picture{width, height, std::vector<COLORREF>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // The file's last row is the top of the picture: with a height of 10, y = 0 reads row 9.
    const unsigned char* row = bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      // Each pixel is stored as blue, green, red.
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
  }
  return picture;
}

}  // namespace

Picture XRootPicture(const RECT& area, std::chrono::milliseconds timeout) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  wchar_t folder[MAX_PATH] = {};
  if (width <= 0 || height <= 0 || ::GetTempPathW(MAX_PATH, folder) == 0)
    return {};
  // With the process id, the counter gives each call its own file names, so a late result of a
  // timed-out call can't pass for this one's.
  static int taken = 0;
  const std::wstring name = std::wstring(folder) + L"qf_root_" +
                            std::to_wstring(::GetCurrentProcessId()) + L"_" +
                            std::to_wstring(++taken);
  const std::wstring done = name + L".bmp";
  const std::string part = UnixPath(name + L".part");
  const std::string finished = UnixPath(done);
  if (part.empty() || finished.empty())
    return {};
  ::DeleteFileW(done.c_str());

  // Written under another name and renamed when whole, because Wine gives no handle to wait
  // on for a Linux process.
  char crop[64];
  // Width, height and offset: an area from (10, 20) to (110, 70) gives "100x50+10+20".
  std::snprintf(crop, sizeof crop, "%dx%d+%d+%d", width, height, static_cast<int>(area.left),
                static_cast<int>(area.top));
  // The bmp3 prefix sets the format, which the .part ending would not. +repage drops the offset
  // left by the crop. The rename runs only if import succeeded, so the final name never stands for
  // a partial picture.
  const std::string script = "/usr/bin/import -window root -crop " + std::string(crop) +
                             " +repage 'bmp3:" + part + "' && mv '" + part + "' '" + finished + "'";
  // Declared outside the try block so that it outlives the wait; leaving the scope of a running
  // Process would kill it.
  Process shell;
  try {
    shell = Process::Start(L"Z:\\bin\\sh", {L"-c", Widen(script)});
  } catch (const std::runtime_error&) {
    return {};
  }
  // Success is judged by the file alone. An import that fails therefore shows up only when the
  // timeout has passed.
  if (!WaitFor([&] { return ::GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
               timeout)) {
    return {};
  }
  Picture picture = ReadBmp24(done, width, height);
  ::DeleteFileW(done.c_str());
  return picture;
}

Picture WindowPicture(HWND window) {
  RECT client{};
  if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
    return {};
  const win32util::WindowDc dc(window);
  if (dc.get() == nullptr)
    return {};
  win32util::DibCanvas canvas(dc.get(), client.right, client.bottom);
  if (!canvas.ok() ||
      !::BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY)) {
    return {};
  }
  ::GdiFlush();
  Picture picture{client.right, client.bottom, {}};
  // GDI may batch drawing, so the bits are read only after the flush above.
  const std::uint32_t* bits = canvas.bits();
  // Copies the pixels in memory order, which relies on the canvas keeping its rows top-down and
  // without gaps.
  for (std::size_t i = 0; i < static_cast<std::size_t>(client.right) * client.bottom; ++i) {
    picture.pixels.push_back(win32util::DibToColorRef(bits[i]));
  }
  return picture;
}

double Agreement(const Picture& a, const Picture& b) {
  // Two empty pictures also score 0, so failed captures never pass as agreement and the division
  // below can't be by zero.
  if (a.width != b.width || a.height != b.height || a.pixels.empty() ||
      a.pixels.size() != b.pixels.size()) {
    return 0.0;
  }
  std::size_t same = 0;
  // A pixel counts only when its colour is exactly equal: 3 equal pixels of 4 give 0.75.
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    same += a.pixels[i] == b.pixels[i];
  return static_cast<double>(same) / static_cast<double>(a.pixels.size());
}

}  // namespace e2e
