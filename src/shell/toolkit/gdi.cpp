// The toolkit's font creation. Shell side (Win32).
#include "shell/toolkit/gdi.h"

#include <cwchar>

namespace toolkit {

// Describes a bold font by face and height, leaves the other choices at their defaults and returns
// an owning handle.
Font CreateBoldFont(const wchar_t* face, int characterHeight) {
  LOGFONTW font{};
  font.lfHeight = -characterHeight;
  font.lfWeight = FW_BOLD;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Copies at most 31 characters; the zeroed structure supplies the terminator.
  std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return Font(::CreateFontIndirectW(&font));
}

}  // namespace toolkit
