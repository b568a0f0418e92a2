// The simulator's end of the driver's shared memory: announces the window and appends every
// recorded message. Without a channel every call is a no-op. Windows-only, simulator side.
#pragma once

#include <windows.h>

#include <string>

#include "protocol/simulator_protocol.h"

namespace gamesim {

class ChannelWriter {
 public:
  explicit ChannelWriter(const std::wstring& name);  // empty name: no channel
  ChannelWriter(const ChannelWriter&) = delete;
  ChannelWriter& operator=(const ChannelWriter&) = delete;

  void AnnounceWindow(HWND window);
  // Appends one event stamped now. Drops events once the record is full.
  void Append(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  win32util::Handle mapping_;
  ChannelView<Channel> channel_;
};

}  // namespace gamesim
