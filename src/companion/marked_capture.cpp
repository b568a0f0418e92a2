// Marks on the captured picture. Portable C++.
#include "companion/marked_capture.h"

namespace {

// Cuts the crop rectangle out of a capture and draws frames on the copy. MarkCapture sizes and
// fills the picture first, then draws through Canvas, which keeps a reference to that picture and
// takes screen coordinates. Marks overwrite what lies under them, so a later frame covers an
// earlier one where they cross.
class Canvas {
 public:
  Canvas(Picture& picture, const ScreenRect& crop) : picture_(picture), crop_(crop) {}

  // Screen coordinates; points off the picture are left out.
  void Plot(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (x < crop_.left || y < crop_.top || x >= crop_.right || y >= crop_.bottom)
      return;
    // With the crop at (100, 50) and 800 wide, screen point (103, 52) lands at index 2 * 800 + 3 =
    // 1603.
    picture_.pixels[static_cast<std::size_t>(y - crop_.top) * picture_.width + (x - crop_.left)] =
        colour;
  }
  // The outline of [left, right] x [top, bottom], inclusive.
  void Frame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
             std::uint32_t colour) {
    for (std::int32_t x = left; x <= right; ++x) {
      Plot(x, top, colour);
      Plot(x, bottom, colour);
    }
    for (std::int32_t y = top; y <= bottom; ++y) {
      Plot(left, y, colour);
      Plot(right, y, colour);
    }
  }

 private:
  Picture& picture_;
  ScreenRect crop_;
};

}  // namespace

Picture MarkCapture(const CapturedArea& area, const ScreenRect& crop, const GuiCandidate* best,
                    const ProbePrediction* prediction) {
  Picture picture;
  // An empty or inverted crop gives a size of 0, so nothing is copied, and Plot then rejects every
  // point.
  picture.width = crop.right > crop.left ? crop.right - crop.left : 0;
  picture.height = crop.bottom > crop.top ? crop.bottom - crop.top : 0;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const ColorRef colour = area.At(crop.left + x, crop.top + y);
      // CLR_INVALID is a marker and not a colour, so it gets a visible grey of its own.
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          colour == CLR_INVALID ? kUnreadableMark : colour;
    }
  }

  Canvas canvas(picture, crop);
  // Frames leave the marked pixels themselves as they were captured.
  if (best != nullptr) {
    const std::int32_t length = static_cast<std::int32_t>(kSignatureSize);
    // The signature runs right from best->x. At x = 10 and length 5 it covers 10 to 14, and the
    // frame's sides fall on 8 and 16, one pixel clear at each end.
    canvas.Frame(best->x - 2, best->y - 2, best->x + length + 1, best->y + 2, kPlaceMark);
  }
  if (prediction != nullptr) {
    for (std::size_t i = 0; i < prediction->probes.size(); ++i) {
      const ProbeReading& reading = prediction->probes[i];
      // The first probe to act is tested before fires, so it is red and never orange.
      const std::uint32_t colour = static_cast<int>(i) == prediction->firstToAct ? kFirstProbeMark
                                   : reading.fires                               ? kFiringProbeMark
                                                                                 : kQuietProbeMark;
      const std::int32_t x = reading.probe.X;
      const std::int32_t y = reading.probe.Y;
      // Two nested outlines make a ring two pixels thick, with the 3 x 3 block around the probe
      // left as captured.
      canvas.Frame(x - 2, y - 2, x + 2, y + 2, colour);
      canvas.Frame(x - 3, y - 3, x + 3, y + 3, colour);
    }
  }
  return picture;
}
