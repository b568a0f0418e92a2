// The check program's findings as text. Windows-only.
#include "companion/check_text.h"

#include <cstdarg>
#include <cwchar>

#include "companion/console_text.h"
#include "companion/marked_capture.h"
#include "engine/game_window.h"

namespace {

// Formats into a fixed buffer of 512 wide characters, terminator included, so it suits sentences
// of bounded length. Text of unknown length, such as a path or a window title, is joined to the
// result with + instead, as SayPictureSaved and Quoted do. The arguments pass through C varargs,
// so a %ls needs a wchar_t pointer: callers hand over c_str(), not the std::wstring itself.
std::wstring Format(const wchar_t* format, ...) {
  wchar_t text[512];
  va_list args;
  va_start(args, format);
  std::vswprintf(text, 512, format, args);
  va_end(args);
  return text;
}

// Coordinates are signed: a monitor left of the primary one gives points such as (-1920, 0).
std::wstring Point(std::int32_t x, std::int32_t y) {
  return Format(L"(%d, %d)", x, y);
}

// A ColorRef keeps red in its lowest byte, then green, then blue: 0x00FF8040 reads as ( 64, 128,
// 255). Each channel is padded to three places, so every result is 15 characters wide and the
// columns of SayElements line up.
std::wstring Rgb(ColorRef colour) {
  // CLR_INVALID has all bits set. Without this test it would print as (255, 255, 255) and look
  // like a white pixel.
  if (colour == CLR_INVALID)
    return L"(---, ---, ---)";  // unreadable
  return Format(L"(%3u, %3u, %3u)", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Names one covering window in one language, so callers call it once for each. An untitled window
// gets a phrase in place of its title, and the class name tells such windows apart.
std::wstring Quoted(const CoveringWindow& window, bool russian) {
  std::wstring name =
      window.title.empty() ? (russian ? L"без заголовка" : L"no title") : window.title;
  name = (russian ? L"«" : L"\"") + name + (russian ? L"»" : L"\"");
  name += (russian ? L" (класс " : L" (class ") + window.className + L")";
  // The check's own console can itself lie over the game; the suffix tells the user which window
  // that is.
  if (window.ownConsole)
    name += russian ? L" — окно этой проверки" : L" - this check's own window";
  return name;
}

// Reports two independent things: the windows lying over the client area, then how much of the
// area is on the screen. The second ends in exactly one finding: whole, none or part. The caller
// must have ruled out a minimised window and an empty client area.
void SayPlaceOnScreen(const WindowFacts& facts) {
  // SayFinding takes the Russian text first and the English second. Both are plain strings, so the
  // compiler does not notice a swap.
  if (facts.covering.empty()) {
    SayFinding(L"Клиентскую область не закрывает ни одно окно.",
               L"No window lies over the client area.");
  }
  for (const CoveringWindow& window : facts.covering) {
    SayFinding(L"Клиентскую область закрывает окно " + Quoted(window, true) + L".",
               L"A window lies over the client area: " + Quoted(window, false) + L".");
  }

  const RECT visible = facts.VisibleClient();
  const int visibleWidth = visible.right - visible.left;
  const int visibleHeight = visible.bottom - visible.top;
  // Only sizes are compared here. An empty client area could pass as wholly on the screen, its
  // visible part being just as empty; SayWindowFacts keeps that case out.
  if (visibleWidth == facts.ClientWidth() && visibleHeight == facts.ClientHeight()) {
    SayFinding(L"Клиентская область целиком на экране.",
               L"The client area lies wholly on the screen.");
    return;
  }
  if (visibleWidth <= 0 || visibleHeight <= 0) {
    SayFinding(L"Клиентская область целиком вне экрана (всех мониторов).",
               L"The client area lies wholly off the screen (every monitor).");
    return;
  }
  // The two lists grow in step, one for each language. A client area past the top-left corner
  // gives "слева, сверху" and "left, top".
  std::wstring edgesRu;
  std::wstring edgesEn;
  auto edge = [&](bool beyond, const wchar_t* ru, const wchar_t* en) {
    if (!beyond)
      return;
    edgesRu += (edgesRu.empty() ? L"" : L", ") + std::wstring(ru);
    edgesEn += (edgesEn.empty() ? L"" : L", ") + std::wstring(en);
  };
  const RECT& screen = facts.virtualScreen;
  // The comparisons are strict because a rectangle's right and bottom lie one past its last pixel:
  // a client area ending at 1920 on a screen ending at 1920 is not beyond it. The left and top of
  // the virtual screen can be negative, so they are compared too rather than taken as 0.
  edge(facts.client.left < screen.left, L"слева", L"left");
  edge(facts.client.top < screen.top, L"сверху", L"top");
  edge(facts.client.right > screen.right, L"справа", L"right");
  edge(facts.client.bottom > screen.bottom, L"снизу", L"bottom");
  SayFinding(Format(L"Клиентская область выходит за край экрана (%ls): видно %d × %d.",
                    edgesRu.c_str(), visibleWidth, visibleHeight),
             Format(L"The client area runs off the screen (%ls): %d x %d visible.", edgesEn.c_str(),
                    visibleWidth, visibleHeight));
}

// Which monitor the game is on, and the screen the fisher searches: every monitor.
void SayMonitor(const WindowFacts& facts) {
  const MonitorFacts& m = facts.monitor;
  // Monitors count from 1 here. Any other number leaves out the sentence about the game's monitor,
  // while the one about the search area is still printed.
  if (m.number > 0) {
    const RECT& r = m.rect;
    const std::wstring from = Point(r.left, r.top);
    // The second corner is exclusive: a 1920 x 1080 monitor at the origin reads (0, 0) – (1920,
    // 1080).
    const std::wstring to = Point(r.right, r.bottom);
    SayFinding(Format(L"Игра на мониторе %d из %d (%ls, %ls): %ls – %ls, %d × %d.", m.number,
                      m.count, m.device.c_str(), m.primary ? L"основной" : L"не основной",
                      from.c_str(), to.c_str(), r.right - r.left, r.bottom - r.top),
               Format(L"The game is on monitor %d of %d (%ls, %ls): %ls - %ls, %d x %d.", m.number,
                      m.count, m.device.c_str(), m.primary ? L"the primary" : L"not the primary",
                      from.c_str(), to.c_str(), r.right - r.left, r.bottom - r.top));
  }
  const RECT& v = facts.virtualScreen;
  const std::wstring from = Point(v.left, v.top);
  const std::wstring to = Point(v.right, v.bottom);
  SayFinding(Format(L"Поиск охватывает все мониторы: %ls – %ls, %d × %d.", from.c_str(), to.c_str(),
                    v.right - v.left, v.bottom - v.top),
             Format(L"The search covers every monitor: %ls - %ls, %d x %d.", from.c_str(),
                    to.c_str(), v.right - v.left, v.bottom - v.top));
}

}  // namespace

// Turns each byte into one wide character of the same value, which is right for ASCII; multi-byte
// sequences are not decoded. The text must not be null and must end in a zero; an empty one gives
// an empty string. The cast through unsigned char stops sign extension: where char is signed, byte
// 0xE9 would otherwise become 0xFFE9 instead of 0x00E9.
std::wstring Widen(const char* text) {
  std::wstring wide;
  for (; *text != '\0'; ++text)
    wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

void SayNoWindow() {
  const std::wstring title = kGameWindowTitle;
  SayFinding(
      L"Окно игры «" + title + L"» не найдено: игра не запущена или её окно называется иначе.",
      L"No game window \"" + title +
          L"\": the game is not running or its window has another title.");
}

// Prints what is known of the window before any capture. SayCause later refers back to the
// covering windows listed here with "see above", so this has to be printed first.
void SayWindowFacts(const WindowFacts& facts) {
  const std::wstring title = kGameWindowTitle;
  SayFinding(L"Окно игры «" + title + L"» найдено.",
             L"The game window \"" + title + L"\" was found.");
  const RECT& w = facts.windowRect;
  // The strings Point returns live until the end of the whole statement, so their c_str() pointers
  // stay valid while Format reads them.
  SayFinding(Format(L"Место окна: %ls – %ls, %d × %d.", Point(w.left, w.top).c_str(),
                    Point(w.right, w.bottom).c_str(), w.right - w.left, w.bottom - w.top),
             Format(L"Window place: %ls - %ls, %d x %d.", Point(w.left, w.top).c_str(),
                    Point(w.right, w.bottom).c_str(), w.right - w.left, w.bottom - w.top));
  // The client rectangle is in screen coordinates, the same ones SayPlaceOnScreen compares with
  // the virtual screen.
  const std::wstring corner = Point(facts.client.left, facts.client.top);
  SayFinding(Format(L"Клиентская область: %d × %d, левый верхний угол в %ls.", facts.ClientWidth(),
                    facts.ClientHeight(), corner.c_str()),
             Format(L"Client area: %d x %d, top-left corner at %ls.", facts.ClientWidth(),
                    facts.ClientHeight(), corner.c_str()));
  if (facts.minimised) {
    SayFinding(L"Окно свёрнуто.", L"The window is minimised.");
  } else {
    SayFinding(L"Окно не свёрнуто.", L"The window is not minimised.");
  }

  // A minimised window or an empty client area has no place on the screen to speak of.
  if (!facts.minimised && facts.ClientWidth() > 0 && facts.ClientHeight() > 0) {
    SayPlaceOnScreen(facts);
  }

  // 96 dpi is 100 %. Adding 48, half the divisor, rounds to the nearest whole percent: 110 dpi
  // gives 11048 / 96 = 115, where plain division would give 114.
  const int percent = (facts.screenDpi * 100 + 48) / 96;
  SayFinding(Format(L"Экран: %d × %d; масштаб, который видит проверка: %d %% (%d точек на дюйм).",
                    facts.screenWidth, facts.screenHeight, percent, facts.screenDpi),
             Format(L"Screen: %d x %d; the display scaling this check sees: %d %% (%d dpi).",
                    facts.screenWidth, facts.screenHeight, percent, facts.screenDpi));
  SayMonitor(facts);
  // Only the Russian text is tested, and the English one is printed on the strength of it, so the
  // two must be filled or left empty together.
  if (facts.awarenessRussian.empty()) {
    SayFinding(
        L"Как игра учитывает DPI, система не сообщает (в user32 нет "
        L"GetWindowDpiAwarenessContext).",
        L"The system does not tell the game's DPI awareness (user32 has no "
        L"GetWindowDpiAwarenessContext).");
  } else {
    SayFinding(L"Игра объявляет: " + facts.awarenessRussian + L".",
               L"The game declares: " + facts.awarenessEnglish + L".");
  }
  // A DPI of 0 means there is no value to report, and the sentence is left out.
  if (facts.windowDpi > 0) {
    SayFinding(Format(L"DPI окна игры: %d.", facts.windowDpi),
               Format(L"The game window's DPI: %d.", facts.windowDpi));
  }
}

// Picks the reason by elimination, so it may be called only when there really is nothing to
// capture: the last branch blames the screen without checking it. Minimised is tested first, as it
// is the cause the user can undo, whatever size the client area then has.
void SayNothingToCapture(const WindowFacts& facts) {
  if (facts.minimised) {
    SayFinding(L"Снимать нечего: окно игры свёрнуто. Разверните игру и запустите проверку снова.",
               L"Nothing to capture: the game window is minimised. Restore it and run the check "
               L"again.");
  } else if (facts.ClientWidth() <= 0 || facts.ClientHeight() <= 0) {
    SayFinding(L"Снимать нечего: у окна игры нет клиентской области (размер 0).",
               L"Nothing to capture: the game window has no client area (size 0).");
  } else {
    SayFinding(L"Снимать нечего: клиентская область целиком вне экрана (всех мониторов).",
               L"Nothing to capture: the client area lies wholly off the screen (every monitor).");
  }
}

void SayCaptureFailed() {
  SayFinding(
      L"Снимок клиентской области не удался: окно не дало контекст устройства или "
      L"копирование отказало. Так же не сможет искать и основная программа.",
      L"The capture of the client area failed: the window gave no device context or the "
      L"copy was refused. The main program's search would fail the same way.");
}

// The size is that of the part captured, which is smaller than the client area given by
// SayWindowFacts when some of it is off the screen.
void SayCaptured(const RECT& visible) {
  SayFinding(Format(L"Снимок клиентской области: %d × %d точек.", visible.right - visible.left,
                    visible.bottom - visible.top),
             Format(L"Capture of the client area: %d x %d pixels.", visible.right - visible.left,
                    visible.bottom - visible.top));
}

// The signature's length is written out in words here and as 10 in SayBestPlaces and SayCause,
// while SayElements loops to kSignatureSize. A change of the length must reach these texts too.
void SayTooNarrow() {
  SayFinding(L"Клиентская область уже десяти точек: подписи негде поместиться.",
             L"The client area is narrower than ten pixels: the signature cannot fit.");
}

// Keeps the order of the report, whose first place is also the one SayCause judges. With no places
// only the heading appears.
void SayBestPlaces(const GuiMatchReport& report) {
  SayFinding(L"Лучшие места подписи (10 элементов):",
             L"Best places of the signature (10 elements):");
  int rank = 0;
  for (const GuiCandidate& place : report.best) {
    const std::wstring at = Point(place.x, place.y);
    // The rank goes up here only. The English line below belongs to the same place and carries no
    // number of its own.
    SayLine(Format(L"  %d. %ls: точно совпадают %d из 10, наибольшее отличие остальных %d", ++rank,
                   at.c_str(), place.exact, place.worst));
    SayLine(Format(L"     %ls: %d of 10 match exactly, largest difference of the rest %d",
                   at.c_str(), place.exact, place.worst));
  }
}

// One table serves both languages, so only its two heading rows are doubled. Elements are numbered
// from 0, as in the partial-signature finding of SayCause, so the user can look up the element
// named there.
void SayElements(const GuiCandidate& best) {
  const std::wstring at = Point(best.x, best.y);
  SayFinding(Format(L"Элементы лучшего места %ls (R, G, B):", at.c_str()),
             Format(L"Elements of the best place %ls (R, G, B):", at.c_str()));
  SayLine(L"   №   ожидается        найдено          отличие");
  SayLine(L"   #   expected         found            difference");
  for (std::size_t i = 0; i < kSignatureSize; ++i) {
    // An element without a readable pixel yields the marker kUnreadableDifference, which is shown
    // in words rather than as if it were a measured difference.
    const int difference = ChannelDifference(best.found[i], GuiSignature[i]);
    const std::wstring shown = difference == kUnreadableDifference
                                   ? std::wstring(L"нет пикселя / no pixel")
                                   : Format(L"%d", difference);
    SayLine(Format(L"  %2zu   %ls  %ls  %ls", i, Rgb(GuiSignature[i]).c_str(),
                   Rgb(best.found[i]).c_str(), shown.c_str()));
  }
}

// Turns the cause already decided in the report into one closing finding with advice. The report
// must hold at least one place, since front() on an empty list is undefined. The switch has no
// default: a new cause prints nothing until it gets a case here.
void SayCause(const GuiMatchReport& report, const WindowFacts& facts) {
  const GuiCandidate& best = report.best.front();
  const std::wstring at = Point(best.x, best.y);
  switch (report.cause) {
    case GuiMismatch::Exact:
      SayFinding(Format(L"Вывод: подпись совпадает точно в %ls — основная программа найдёт "
                        L"интерфейс здесь.",
                        at.c_str()),
                 Format(L"Finding: the signature matches exactly at %ls - the main program will "
                        L"find the interface here.",
                        at.c_str()));
      return;
    // The worst difference serves as the bound for all ten elements: those that match exactly
    // differ by 0 and so lie within it.
    case GuiMismatch::ColourShift:
      SayFinding(
          Format(L"Вывод: сдвиг цвета. В %ls все десять элементов отличаются не больше чем на %d "
                 L"ед. Цвета между игрой и экраном меняет "
                 L"фильтр: ночной свет, цветовой профиль или HDR, гамма, яркость или контраст в "
                 L"настройках видеокарты, оверлей записи или фильтр игры. Отключите его для игры.",
                 at.c_str(), best.worst),
          Format(L"Finding: a colour shift. At %ls all ten elements differ by at most %d units. "
                 L"Something between the game and the screen changes the colours: night light, a "
                 L"colour profile or HDR, a gamma, brightness or contrast setting of the graphics "
                 L"driver, a recording overlay or a game filter. Turn it off for the game.",
                 at.c_str(), best.worst));
      return;
    case GuiMismatch::PartialRun: {
      // The run of exact matches is half open, from runFirst up to but not including runEnd. A run
      // of 0 to 6 covers elements 0–5 and is cut at element 6; a run of 4 to 10 covers elements
      // 4–9 and is cut at element 3. A run that touches neither end is reported by its left
      // neighbour alone. A full run would name element 10, which does not exist; that case belongs
      // to Exact.
      const bool cutRight = best.runFirst == 0;
      const int first = best.runFirst;
      const int last = best.runEnd - 1;
      const int cut = cutRight ? best.runEnd : best.runFirst - 1;
      const std::wstring coverRu =
          facts.covering.empty() ? L"" : L" Над клиентской областью лежит другое окно (см. выше).";
      const std::wstring coverEn =
          facts.covering.empty() ? L"" : L" Another window lies over the client area (see above).";
      SayFinding(Format(L"Вывод: подпись оборвана. В %ls точно совпадают элементы %d–%d, элемент "
                        L"%d уже нет: интерфейс закрыт или обрезан на элементе %d.%ls",
                        at.c_str(), first, last, cut, cut, coverRu.c_str()),
                 Format(L"Finding: a partial signature. At %ls elements %d-%d match exactly, "
                        L"element %d does not: the interface is covered or cut at element %d.%ls",
                        at.c_str(), first, last, cut, cut, coverEn.c_str()));
      return;
    }
    case GuiMismatch::NothingNear: {
      const RECT visible = facts.VisibleClient();
      // A shortfall in either direction counts: a 1280 x 720 client area with 1000 x 720 visible
      // adds the hint that the interface may be in the hidden part.
      const bool partlyOff = visible.right - visible.left != facts.ClientWidth() ||
                             visible.bottom - visible.top != facts.ClientHeight();
      SayFinding(std::wstring(L"Вывод: ничего похожего на подпись. Интерфейс рыбалки не открыт "
                              L"или игра не в оконном режиме.") +
                     (partlyOff ? L" Часть клиентской области вне экрана: интерфейс может быть там."
                                : L""),
                 std::wstring(L"Finding: nothing near the signature. The fishing interface is not "
                              L"open, or the game is not in windowed mode.") +
                     (partlyOff ? L" Part of the client area is off the screen: the interface may "
                                  L"lie there."
                                : L""));
      return;
    }
  }
}

// Lists every probe with its expected and read colours, then names the first that would act. The
// verdicts come ready in the prediction; nothing is tested again here.
void SayPrediction(const GuiCandidate& best, const ProbePrediction& prediction) {
  const std::wstring at = Point(best.x, best.y);
  SayFinding(
      Format(L"Пробы от места %ls в порядке, в котором их проверяет программа:", at.c_str()),
      Format(L"Probes from the place %ls, in the order the program tests them:", at.c_str()));
  int number = 0;
  for (const ProbeReading& reading : prediction.probes) {
    const ProbeRow& row = *reading.row;
    const ColorRef expected = static_cast<ColorRef>(reading.probe.Color);
    const std::wstring where = Point(reading.probe.X, reading.probe.Y);
    // Some probes act when the colour matches, others when it differs. This picks the words for
    // the reason, so a probe of the second kind that fires reads "differs, would act".
    const bool onMatch = row.firesOnMatch;
    SayLine(Format(L"  %d. %ls в %ls: ждёт %ls, прочитано %ls — %ls", ++number, row.russian,
                   where.c_str(), Rgb(expected).c_str(), Rgb(reading.read).c_str(),
                   reading.fires ? (onMatch ? L"совпадает, сработает" : L"не совпадает, сработает")
                                 : L"не сработает"));
    SayLine(Format(L"     %ls at %ls: expects %ls, read %ls - %ls", row.english, where.c_str(),
                   Rgb(expected).c_str(), Rgb(reading.read).c_str(),
                   reading.fires ? (onMatch ? L"matches, would act" : L"differs, would act")
                                 : L"would not act"));
  }
  // A negative index means no probe fires. It must be handled before the index is used below.
  if (prediction.firstToAct < 0) {
    SayFinding(L"Ни одна проба не сработает: программа ждала бы.",
               L"No probe would act: the program would wait.");
    return;
  }
  // firstToAct counts from 0 and the printed list from 1, hence the + 1 below: index 2 is
  // announced as probe 3.
  const ProbeRow& first = *prediction.probes[prediction.firstToAct].row;
  SayFinding(Format(L"Первой сработает проба %d: %ls.", prediction.firstToAct + 1, first.russian),
             Format(L"First to act: probe %d, %ls.", prediction.firstToAct + 1, first.english));
}

// The path is added after formatting, so its length is not bound by the buffer in Format.
void SayPictureSaved(const std::wstring& path, const Picture& picture) {
  SayFinding(
      Format(L"Снимок с отметками (%d × %d) сохранён: ", picture.width, picture.height) + path,
      Format(L"The marked capture (%d x %d) was saved: ", picture.width, picture.height) + path);
  // The colours are named in plain words, so this legend has to be kept in step with the ones the
  // marked capture is drawn in.
  SayFinding(
      L"Лиловая рамка — лучшее место; кольца проб: красное — сработает первой, оранжевое — "
      L"сработала бы позже, зелёное — не сработает.",
      L"Magenta frame: the best place; probe rings: red acts first, orange would act "
      L"later, green would not act.");
}

// For a write that failed with an error to show. SayFolderReadOnly covers a folder that cannot be
// written at all, where the remedy is to run the program elsewhere.
void SayPictureFailed(const std::wstring& path, const std::wstring& error) {
  SayFinding(L"Снимок не сохранён: в папку не удалось записать " + path + L" (" + error +
                 L"). Выводы выше от этого не меняются.",
             L"The picture was not saved: could not write " + path + L" (" + error +
                 L"). The findings above stand.");
}

void SayFolderReadOnly(const std::wstring& folder) {
  SayFinding(L"Снимок не сохранён: в папку " + folder +
                 L" нельзя записывать (она только для чтения или закрыта для этого "
                 L"пользователя). Скопируйте quillfen_check.exe в папку, куда можно писать "
                 L"(например, «Документы»), и запустите его там. Выводы выше от этого не меняются.",
             L"The picture was not saved: the folder " + folder +
                 L" cannot be written (it is read-only or closed to this user). Copy "
                 L"quillfen_check.exe to a folder you can write to (Documents, for example) and "
                 L"run it there. The findings above stand.");
}
