// The simulator's end of the driver's shared memory. Windows-only, simulator side.
#include "simulator/channel_writer.h"

namespace gamesim {

ChannelWriter::ChannelWriter(const std::wstring& name) {
  if (name.empty())
    return;
  mapping_.reset(::OpenFileMappingW(FILE_MAP_WRITE | FILE_MAP_READ, FALSE, name.c_str()));
  if (!mapping_)
    return;
  channel_.reset(static_cast<Channel*>(::MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0)));
  if (!channel_)
    return;
  channel_->magic = kChannelMagic;
}

void ChannelWriter::AnnounceWindow(HWND window) {
  if (!channel_)
    return;
  channel_->window = reinterpret_cast<std::uintptr_t>(window);
  ::InterlockedExchange(&channel_->ready, 1);
}

void ChannelWriter::Append(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!channel_)
    return;
  const LONG count = channel_->count;  // this thread is the only writer
  if (count < 0 || static_cast<std::uint32_t>(count) >= kEventCapacity)
    return;
  InputEvent& event = channel_->events[count];
  event.message = message;
  event.wParam = static_cast<std::uint32_t>(wParam);
  event.lParam = static_cast<std::int32_t>(lParam);
  event.micros = QpcMicros();
  // The interlocked write publishes the event's fields before the count that covers it.
  ::InterlockedExchange(&channel_->count, count + 1);
}

}  // namespace gamesim
