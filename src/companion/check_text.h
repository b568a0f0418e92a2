// The check program's findings as text: each one in Russian with an English line under it.
// Windows-only.
#pragma once

#include <windows.h>

#include <string>

#include "companion/png_file.h"
#include "companion/window_facts.h"
#include "engine/gui_match.h"

std::wstring Widen(const char* text);

void SayNoWindow();
void SayWindowFacts(const WindowFacts& facts);
void SayNothingToCapture(const WindowFacts& facts);
void SayCaptureFailed();
void SayCaptured(const RECT& visible);
void SayTooNarrow();
void SayBestPlaces(const GuiMatchReport& report);
void SayElements(const GuiCandidate& best);
void SayCause(const GuiMatchReport& report, const WindowFacts& facts);
void SayPrediction(const GuiCandidate& best, const ProbePrediction& prediction);
void SayPictureSaved(const std::wstring& path, const Picture& picture);
void SayPictureFailed(const std::wstring& path, const std::wstring& error);
// The picture could not be written because its folder takes no new files.
void SayFolderReadOnly(const std::wstring& folder);
