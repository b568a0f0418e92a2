// The worker's input gate: every event under one lock, so the exit sees a consistent record
// of what is down and no event can slip out after the exit has released it.
#include "engine/input_gate.h"

#include <algorithm>

#include "engine/send_key.h"

bool InputGate::BeginAction() {
  const std::lock_guard lock(mutex_);
  if (exiting_)
    return false;
  inAction_ = true;
  ++actionsSent_;
  return true;
}

std::uint64_t InputGate::ActionsSent() const {
  const std::lock_guard lock(mutex_);
  return actionsSent_;
}

void InputGate::EndAction() {
  {
    const std::lock_guard lock(mutex_);
    inAction_ = false;
  }
  actionEnded_.notify_all();
}

void InputGate::Mouse(Platform& platform, std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  if (closed_)
    return;
  platform.mouse_event(flags, 0, 0, 0, 0);
  if (flags == win::kMouseLeftDown) {
    pendingButtonUp_ = win::kMouseLeftUp;
  } else if (flags == win::kMouseRightDown) {
    pendingButtonUp_ = win::kMouseRightUp;
  } else if (flags == win::kMouseLeftUp || flags == win::kMouseRightUp) {
    pendingButtonUp_ = 0;
  }
}

void InputGate::MovePointer(Platform& platform, std::uint32_t dx, std::uint32_t dy) {
  const std::lock_guard lock(mutex_);
  if (!closed_)
    platform.mouse_event(win::kMouseMove | win::kMouseAbsolute | win::kMouseVirtualDesk, dx, dy, 0,
                         0);
}

void InputGate::Key(Platform& platform, std::uint16_t virtualKey, bool up) {
  const std::lock_guard lock(mutex_);
  if (closed_)
    return;
  SendKey(platform, virtualKey, 0, up);
  const auto begin = keysDown_.begin();
  const auto end = begin + keysDownCount_;
  const auto found = std::find(begin, end, virtualKey);
  if (up && found != end) {
    std::copy(found + 1, end, found);
    --keysDownCount_;
  } else if (!up && found == end && keysDownCount_ < keysDown_.size()) {
    keysDown_[keysDownCount_++] = virtualKey;
  }
}

void InputGate::ReleaseKeys(Platform& platform) {
  const std::lock_guard lock(mutex_);
  if (!closed_)
    ReleaseKeysLocked(platform);
}

void InputGate::Close(Platform& platform, std::chrono::milliseconds grace) {
  std::unique_lock lock(mutex_);
  if (closed_)
    return;
  exiting_ = true;
  actionEnded_.wait_for(lock, grace, [this] { return !inAction_; });
  // An action still in progress is cut here: its button goes up now, and the gate stays
  // closed, so its remaining events never go out.
  if (pendingButtonUp_ != 0) {
    platform.mouse_event(pendingButtonUp_, 0, 0, 0, 0);
    pendingButtonUp_ = 0;
  }
  ReleaseKeysLocked(platform);
  closed_ = true;
}

void InputGate::ReleaseKeysLocked(Platform& platform) {
  for (std::size_t i = 0; i < keysDownCount_; ++i)
    SendKey(platform, keysDown_[i], 0, true);
  keysDownCount_ = 0;
}
