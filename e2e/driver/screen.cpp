// Screen pixels and BMP screenshots. Windows-only, test side.
#include "driver/screen.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "driver/process.h"
#include "driver/text.h"
#include "win32util/handles.h"

namespace e2e {
namespace {}  // namespace

COLORREF ScreenPixel(int x, int y) {
  // A null window stands for the whole screen.
  const win32util::WindowDc screen(nullptr);
  return screen.get() == nullptr ? CLR_INVALID : ::GetPixel(screen.get(), x, y);
}

bool SaveScreenshot(const std::wstring& path) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  const win32util::WindowDc screen(nullptr);
  if (screen.get() == nullptr || width <= 0 || height <= 0)
    return false;

  // This header serves twice: it shapes the bitmap in memory and is then written to the file, so
  // the two layouts match.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The pixel memory belongs to the bitmap, so bits is valid only while bitmap lives and must not
  // be freed separately.
  const win32util::Bitmap bitmap(
      ::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const win32util::MemoryDc memory(screen.get());
  if (!bitmap || memory.get() == nullptr)
    return false;
  {
    // The inner scope takes the bitmap out of the DC again before its pixels are written, and the
    // flush completes any batched drawing.
    const win32util::Selection select(memory.get(), bitmap.get());
    if (!select.ok() || !::BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY)) {
      return false;
    }
    ::GdiFlush();
  }

  // Rows are padded to four bytes: a width of 1366 needs 4098 bytes and takes 4100.
  const DWORD stride = ((width * 3 + 3) / 4) * 4;
  const DWORD imageSize = stride * height;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  // The pixels directly follow the two headers, so the writes below must keep this order.
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + imageSize;
  info.bmiHeader.biSizeImage = imageSize;

  // Opened only after the capture succeeded, so a failed capture does not truncate an existing
  // file.
  const File file = OpenFile(path, L"wb");
  if (!file)
    return false;
  return std::fwrite(&header, sizeof(header), 1, file.get()) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, file.get()) == 1 &&
         std::fwrite(bits, 1, imageSize, file.get()) == imageSize;
}

std::wstring SaveFailureScreenshot(const std::string& name) {
  wchar_t full[MAX_PATH] = {};
  // Resolves the ".." so that the returned path is plain to read in a test's output.
  if (::GetFullPathNameW(win32util::BesideThisProgram(L"..\\e2e-screenshots").c_str(), MAX_PATH,
                         full, nullptr) == 0) {
    return {};
  }
  const std::wstring folder = full;
  ::CreateDirectoryW(folder.c_str(), nullptr);  // fails harmlessly when it exists
  // Widened one character at a time, which is why the name must be ASCII.
  const std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end()) + L".bmp";
  return SaveScreenshot(path) ? path : std::wstring();
}

DisplayModeChange::DisplayModeChange(int width, int height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  // Only the fields named here are requested; colour depth and refresh rate are not.
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  // With flags of 0 the change is not stored in the registry, so the old mode is still there for
  // the destructor.
  result_ = ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
}

DisplayModeChange::~DisplayModeChange() {
  // A null mode means the one in the registry. After a failed change there is nothing to undo.
  if (result_ == DISP_CHANGE_SUCCESSFUL)
    ::ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
}

}  // namespace e2e
