// The token read behind ProcessIntegrityLevel. Windows-only.
#include "win32util/integrity_level.h"

#include <vector>

#include "win32util/handles.h"

namespace win32util {

// Opens the process and its token, then reads the label in two calls, one for its size and one for
// its data. A failed step returns nullopt, and the Handle owners close whatever was opened.
std::optional<DWORD> ProcessIntegrityLevel(DWORD processId) {
  const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process)
    return std::nullopt;
  HANDLE rawToken = nullptr;
  if (!::OpenProcessToken(process.get(), TOKEN_QUERY, &rawToken))
    return std::nullopt;
  const Handle token(rawToken);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  // The sizing call has no buffer and so fails even when all is well; size is tested instead.
  if (size < sizeof(TOKEN_MANDATORY_LABEL))
    return std::nullopt;
  // DWORD elements keep the label and the SID behind it aligned.
  std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size))
    return std::nullopt;
  const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
  const PSID sid = label->Label.Sid;
  if (sid == nullptr || !::IsValidSid(sid) || *::GetSidSubAuthorityCount(sid) == 0)
    return std::nullopt;
  // The level is the last sub-authority: S-1-16-8192 has one, at index 0, giving 0x2000.
  return *::GetSidSubAuthority(sid, *::GetSidSubAuthorityCount(sid) - 1u);
}

}  // namespace win32util
