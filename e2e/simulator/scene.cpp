// Painting the fishing scene. Windows-only, simulator side.
#include "simulator/scene.h"

#include <string>

#include "win32util/handles.h"

namespace gamesim {
namespace {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  // SetBkColor + ExtTextOut(ETO_OPAQUE) fills without creating a brush.
  ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Sky fading into water; every band keeps blue above red and green, so no band is grey.
void PaintBackdrop(HDC dc, int width, int height) {
  const int horizon = height * 2 / 5;
  for (int y = 0; y < height; y += 4) {
    const bool sky = y < horizon;
    const int t = sky ? y * 60 / (horizon + 1) : (y - horizon) * 80 / (height - horizon + 1);
    const COLORREF colour = sky ? RGB(120 + t, 170 + t / 2, 235) : RGB(30, 90 - t / 2, 150 - t);
    FillSolid(dc, {0, y, width, y + 4}, colour);
  }
  // The shore and a jetty the player stands on.
  FillSolid(dc, {0, height - 40, width, height}, RGB(96, 120, 60));
  FillSolid(dc, {width - 180, height - 70, width, height - 52}, RGB(120, 84, 50));
}

// What the game shows above a probe's block: the key a prompt asks for, or what it watches.
std::wstring LabelOf(const ProbeRow& row) {
  switch (row.action) {
    case ProbeAction::LeftDoubleClick:
      return L"cast";
    case ProbeAction::RightDoubleClick:
      return L"net";
    case ProbeAction::TapKey:
      return L"bait";
    case ProbeAction::PressKey:
      return std::wstring(1, static_cast<wchar_t>(row.key));  // a letter's virtual key is its code
  }
  return {};
}

COLORREF Shifted(COLORREF colour, int by) {
  auto channel = [by](int value) {
    return value + by < 0 ? 0 : value + by > 255 ? 255 : value + by;
  };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// The game's own elements, each its one pixel in a frame (protocol/game_layout.h).
void PaintGameElements(HDC dc, const Scene& scene) {
  constexpr int reach = kElementFrameReach;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    const ElementLook& look = kGameElements[i];
    const int px = scene.signature.x + look.dx;
    const int py = scene.signature.y + look.dy;
    FillSolid(dc, {px - reach, py - reach, px + reach + 1, py + reach + 1}, kElementFrame);
    FillSolid(dc, {px, py, px + 1, py + 1}, scene.calling[i] ? look.calling : look.quiet);
  }
}

void PaintInterface(HDC dc, const Scene& scene) {
  const int x = scene.signature.x;
  const int y = scene.signature.y;
  // The panel the game draws behind its minigame.
  FillSolid(dc, {x - 24, y - 84, x + 190, y + 16}, RGB(52, 44, 38));
  FillSolid(dc, {x - 20, y - 80, x + 186, y + 12}, RGB(36, 30, 27));
  if (scene.signatureShown) {
    for (int i = 0; i < 10; ++i)
      FillSolid(dc, {x + i, y, x + i + 1, y + 1}, Shifted(kSignature[i], scene.signatureShift));
  }
  if (scene.gameLayout) {
    PaintGameElements(dc, scene);
    return;
  }
  for (int i = 0; i < kProbeCount; ++i) {
    const int px = x + kProbeSites[i].dx;
    const int py = y + kProbeSites[i].dy;
    FillSolid(dc, {px, py, px + kProbeBlock, py + kProbeBlock}, scene.probes[i]);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(230, 220, 200));
  // A height in pixels, not points: at 144 dpi the default font's labels would reach down
  // over the probe blocks below them.
  const win32util::Font font(::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                           NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
  const win32util::Selection useFont(dc, font.get());
  for (int i = 0; i < kProbeCount; ++i) {
    const int px = x + kProbeSites[i].dx;
    const int py = y + kProbeSites[i].dy;
    const std::wstring label = LabelOf(kProbeTable[i]);
    ::TextOutW(dc, px, py - 16, label.c_str(), static_cast<int>(label.size()));
  }
}

}  // namespace

Scene::Scene() {
  for (int i = 0; i < kProbeCount; ++i)
    probes[i] = kProbeSites[i].idle;
}

void PaintScene(HDC dc, int width, int height, const Scene& scene) {
  PaintBackdrop(dc, width, height);
  PaintInterface(dc, scene);
  if (!scene.caption.empty()) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::TextOutW(dc, 12, 10, scene.caption.c_str(), static_cast<int>(scene.caption.size()));
  }
}

}  // namespace gamesim
