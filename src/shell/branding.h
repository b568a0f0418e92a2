// The program's own names and addresses, shown in its windows and the tray.
#pragma once

#include "quillfen_version.h"

namespace branding {

inline constexpr wchar_t kCaption[] = L"Quillfen Fisher v." QF_VERSION_TEXT;
inline constexpr wchar_t kTrayTip[] = L"Quillfen Fisher";
inline constexpr wchar_t kWebSite[] = L"https://quillfen.example";
inline constexpr wchar_t kMessengerContact[] = L"quillfen.fisher";
// Opened by the main window's help zone and shown on the help window's last line.
inline constexpr wchar_t kProgramPage[] = L"https://quillfen.example/fisher";

}  // namespace branding
