// The keyboard injection. Portable C++, engine side of the seam.
#include "engine/send_key.h"

void SendKey(Platform& platform, std::uint32_t VK, std::uint32_t Flags, bool Up) {
  KeyboardEvent key;
  key.wVk = static_cast<std::uint16_t>(VK & 0xFF);
  key.wScan = static_cast<std::uint16_t>(platform.MapVirtualKeyW(VK, win::kMapVkToVsc) & 0xFF);
  key.dwFlags = Up ? win::kKeyEventKeyUp : Flags;
  key.time = 0;  // the system stamps the event
  key.dwExtraInfo = 0;
  platform.SendInput(key);
}
