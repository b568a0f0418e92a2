// The integrity level of a process, read from its token's mandatory label. Windows-only.
#pragma once

#include <windows.h>

#include <optional>

namespace win32util {

// The relative id of the process's mandatory label (SECURITY_MANDATORY_*_RID: 0x1000 low,
// 0x2000 medium, 0x3000 high, 0x4000 system); nullopt when the process cannot be opened with
// PROCESS_QUERY_LIMITED_INFORMATION (a protected process, a system before Vista) or its
// token holds no label.
std::optional<DWORD> ProcessIntegrityLevel(DWORD processId);

}  // namespace win32util
