// The picture controls and the form: painting, mouse routing, showing and moving.
#include "shell/toolkit/form.h"

#include <algorithm>

namespace toolkit {

namespace {

// Paints a form with its windowless controls and turns mouse events into presses, clicks and hover
// changes. PaintTo draws the background and then controls_ from bottom to top, either directly or
// through the buffer of PaintBuffered, where an owner-drawn child adds its content on top. The
// press state is shared by OnMouseDown, OnMouseUp and OnCaptureLost, the hover state by
// OnMouseMove and OnMouseLeave. CreateForm has to succeed first, since painting uses its brush and
// window.
MouseEvent Relative(const MouseEvent& event, const PictureControl& control) {
  return MouseEvent{event.button,
                    POINT{event.at.x - control.Bounds().left, event.at.y - control.Bounds().top},
                    event.doubleClick};
}

}  // namespace

void HoverPictureControl::Paint(HDC dc) const {
  const Picture& shown = hovered_ && !hoverPicture.Empty() ? hoverPicture : picture;
  shown.Draw(dc, Bounds(), stretch);
}

bool HoverPictureControl::SetHovered(bool hovered) {
  if (hovered == hovered_)
    return false;
  hovered_ = hovered;
  // Without a hover picture both states look alike, so the caller needs no repaint.
  return !hoverPicture.Empty();
}

bool Form::CreateForm(const FormStyle& style) {
  // Made before the window, because PaintTo fills with it as soon as painting starts.
  background_.reset(::CreateSolidBrush(style.color));
  if (!background_)
    return false;
  // WS_POPUP without a frame: the client area is the whole window. WS_CLIPCHILDREN: a child
  // paints what lies under it itself, so the form never draws over it first (no flicker).
  return CreateWnd(ClassInfo{style.className, style.icon, style.smallIcon},
                   WS_EX_TOPMOST | style.extraExStyle, WS_POPUP | WS_CLIPCHILDREN, style.caption,
                   RECT{0, 0, style.clientSize.cx, style.clientSize.cy}, style.owner);
}

void Form::Show() {
  ::ShowWindow(hwnd(), SW_SHOW);
  ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Form::ShowNoActivate() {
  ::ShowWindow(hwnd(), SW_SHOWNA);
  ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::Hide() {
  ::ShowWindow(hwnd(), SW_HIDE);
}

// Gives up the capture that OnMouseDown took, so that the system's move loop can take the mouse.
void Form::BeginMove() {
  ::ReleaseCapture();
  // SC_MOVE | HTCAPTION, handed over at once rather than posted.
  ::SendMessageW(hwnd(), WM_SYSCOMMAND, 0xF012, 0);
}

void Form::InvalidateArea(const RECT& area) {
  ::RedrawWindow(hwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool Form::OnPaint() {
  const win32util::PaintScope paint(hwnd());
  const RECT& area = paint.area();
  if (!doubleBuffered_) {
    PaintTo(paint.dc(), area);
    return true;
  }
  PaintBuffered(paint.dc(), area, POINT{area.left, area.top}, nullptr);
  return true;
}

bool Form::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const ChildWindow* child = ChildOf(item.hwndItem);
  if (child == nullptr)
    return false;
  // For example, an item rectangle from 0,0 to 100,20 in a child whose client area starts at 30,40
  // of the form becomes the area from 30,40 to 130,60.
  RECT area = item.rcItem;
  ::MapWindowPoints(item.hwndItem, hwnd(), reinterpret_cast<POINT*>(&area), 2);
  const RECT own = item.rcItem;
  PaintBuffered(item.hDC, area, POINT{own.left, own.top}, [&](HDC dc) {
    const RECT content{0, 0, own.right - own.left, own.bottom - own.top};
    // Called for a transparent child too, because it also sets the text colour and background mode
    // that the content is drawn with.
    const HBRUSH background = child->ColorFor(dc);
    if (!child->Transparent()) {
      const RECT filled = child->BackgroundArea(content);
      ::FillRect(dc, &filled, background);
    }
    child->PaintContent(dc, content);
  });
  return true;
}

void Form::PaintBuffered(HDC target, const RECT& area, POINT to,
                         const std::function<void(HDC)>& over) const {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // A 32-bit DIB section kept from paint to paint: under Wine 8 a buffer made compatible
  // with a window DC at every paint (CreateCompatibleBitmap) costs about 0.4 ms, five times
  // the painting itself.
  if (!buffer_ || !buffer_->ok() || buffer_->Width() < width || buffer_->Rows() < height) {
    // Neither dimension shrinks: a kept 200 x 50 buffer asked for 100 x 80 becomes 200 x 80, so
    // alternating areas do not rebuild it each time.
    const int keptWidth = buffer_ ? buffer_->Width() : 0;
    const int keptRows = buffer_ ? buffer_->Rows() : 0;
    buffer_.reset();
    buffer_.emplace(nullptr, std::max(width, keptWidth), std::max(height, keptRows));
  }
  const bool buffered = buffer_->ok();
  const HDC dc = buffered ? buffer_->dc() : target;
  // The origin is moved so that area's corner lands here. With a buffer and an area starting at
  // 30,40 the origin is -30,-40 for the controls, then 0,0 for `over`. The previous origin is put
  // back because the DC outlives this call, whether it is the kept buffer or the target.
  const POINT at = buffered ? POINT{0, 0} : to;
  // Controls paint in form coordinates, `over` in the area's own.
  POINT previous{};
  ::SetViewportOrgEx(dc, at.x - area.left, at.y - area.top, &previous);
  PaintTo(dc, area);
  ::SetViewportOrgEx(dc, at.x, at.y, nullptr);
  if (over)
    over(dc);
  ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
  if (buffered)
    ::BitBlt(target, to.x, to.y, width, height, buffer_->dc(), 0, 0, SRCCOPY);
}

void Form::PaintTo(HDC dc, const RECT& area) const {
  ::FillRect(dc, &area, background_.get());
  for (const PictureControl* control : controls_) {
    RECT overlap;
    if (::IntersectRect(&overlap, &control->Bounds(), &area))
      control->Paint(dc);
  }
}

PictureControl* Form::ControlAt(POINT at) const {
  // The last control added lies on top, so it is asked first.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->Contains(at))
      return *it;
  }
  return nullptr;
}

void Form::OnMouseDown(const MouseEvent& event) {
  PictureControl* control = ControlAt(event.at);
  if (control == nullptr || pressed_ != nullptr)
    return;
  // Recorded before the handlers run, since one may call BeginMove and lose the capture, which
  // ends the press.
  pressed_ = control;
  pressedButton_ = event.button;
  pressedDouble_ = event.doubleClick;
  ::SetCapture(hwnd());
  if (event.doubleClick && event.button == MouseButton::kLeft && control->OnDblClick)
    control->OnDblClick();
  if (control->OnMouseDown)
    control->OnMouseDown(Relative(event, *control));
}

void Form::OnMouseUp(const MouseEvent& event) {
  PictureControl* control = pressed_;
  // A release after a press elsewhere (or after the press's handler gave up the capture, as
  // the move loop does) goes to the control under the pointer.
  if (control == nullptr)
    control = ControlAt(event.at);
  // Worked out while the press is still known; a release of another button or outside the pressed
  // control gives no click.
  const bool click = pressed_ != nullptr && !pressedDouble_ &&
                     pressedButton_ == MouseButton::kLeft && event.button == MouseButton::kLeft &&
                     control->Contains(event.at);
  if (pressed_ != nullptr) {
    pressed_ = nullptr;
    ::ReleaseCapture();
  }
  if (control == nullptr)
    return;
  if (click && control->OnClick)
    control->OnClick();
  if (control->OnMouseUp)
    control->OnMouseUp(Relative(event, *control));
}

void Form::OnCaptureLost() {
  pressed_ = nullptr;
}

void Form::OnMouseMove(POINT at) {
  // Windows drops a leave request once it has fired, so OnMouseLeave clears the flag and the next
  // move asks again; a failed request is retried the same way.
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
    trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
  }
  SetHovered(ControlAt(at));
}

void Form::OnMouseLeave() {
  trackingLeave_ = false;
  SetHovered(nullptr);
}

void Form::SetHovered(PictureControl* control) {
  if (control == hovered_)
    return;
  // The old control leaves before the new one enters, and a control is repainted only when its
  // look changed.
  if (hovered_ != nullptr && hovered_->SetHovered(false))
    InvalidateArea(hovered_->Bounds());
  hovered_ = control;
  if (hovered_ != nullptr && hovered_->SetHovered(true))
    InvalidateArea(hovered_->Bounds());
}

bool Form::OnClose() {
  Close();
  return true;
}

ChildWindow* Form::ChildOf(HWND child) const {
  for (ChildWindow* window : children_) {
    if (window->hwnd() == child)
      return window;
  }
  return nullptr;
}

HBRUSH Form::OnControlColor(HDC dc, HWND child) {
  const ChildWindow* window = ChildOf(child);
  return window != nullptr ? window->ColorFor(dc) : nullptr;
}

}  // namespace toolkit
