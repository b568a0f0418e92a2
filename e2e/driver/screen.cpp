// Screen pixels and BMP screenshots. Windows-only, test side.
#include "driver/screen.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "driver/process.h"

namespace e2e {
namespace {

struct ScreenDc {
  HDC dc = ::GetDC(nullptr);
  ~ScreenDc() {
    if (dc != nullptr)
      ::ReleaseDC(nullptr, dc);
  }
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

COLORREF ScreenPixel(int x, int y) {
  ScreenDc screen;
  return screen.dc == nullptr ? CLR_INVALID : ::GetPixel(screen.dc, x, y);
}

bool SaveScreenshot(const std::wstring& path) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  ScreenDc screen;
  if (screen.dc == nullptr || width <= 0 || height <= 0)
    return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr)
    return false;
  const std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&::DeleteObject)> owned(
      bitmap, &::DeleteObject);
  const HDC memory = ::CreateCompatibleDC(screen.dc);
  if (memory == nullptr)
    return false;
  const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&::DeleteDC)> ownedDc(memory,
                                                                                   &::DeleteDC);
  const HGDIOBJ previous = ::SelectObject(memory, bitmap);
  const BOOL copied = ::BitBlt(memory, 0, 0, width, height, screen.dc, 0, 0, SRCCOPY);
  ::GdiFlush();
  ::SelectObject(memory, previous);
  if (!copied)
    return false;

  const DWORD stride = ((width * 3 + 3) / 4) * 4;
  const DWORD imageSize = stride * height;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + imageSize;
  info.bmiHeader.biSizeImage = imageSize;

  const std::unique_ptr<FILE, FileCloser> file(_wfopen(path.c_str(), L"wb"));
  if (!file)
    return false;
  return std::fwrite(&header, sizeof(header), 1, file.get()) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, file.get()) == 1 &&
         std::fwrite(bits, 1, imageSize, file.get()) == imageSize;
}

std::wstring SaveFailureScreenshot(const std::string& name) {
  wchar_t full[MAX_PATH] = {};
  if (::GetFullPathNameW(ProgramBesideMe(L"..\\e2e-screenshots").c_str(), MAX_PATH, full,
                         nullptr) == 0) {
    return {};
  }
  const std::wstring folder = full;
  ::CreateDirectoryW(folder.c_str(), nullptr);  // fails harmlessly when it exists
  const std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end()) + L".bmp";
  return SaveScreenshot(path) ? path : std::wstring();
}

}  // namespace e2e
