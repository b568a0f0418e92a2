// The web browser as a test sees it: while a PageOpenRecorder lives, the shell opens https
// addresses with page_recorder.exe (beside the running executable), which appends each address
// to a file of its own; the handler it replaced comes back when it ends. Windows-only, test side.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Wine quirk: HKEY_CLASSES_ROOT does not merge the user's classes, so the machine's handler is
// the one replaced.
class PageOpenRecorder {
 public:
  PageOpenRecorder();
  ~PageOpenRecorder();
  PageOpenRecorder(const PageOpenRecorder&) = delete;
  PageOpenRecorder& operator=(const PageOpenRecorder&) = delete;

  // The addresses opened so far, in order.
  std::vector<std::wstring> Opened() const;

 private:
  std::wstring file_;
  std::optional<std::wstring> previous_;
};

}  // namespace e2e
