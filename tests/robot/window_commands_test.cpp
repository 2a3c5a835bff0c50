// Copy, Enter, Swap, About and Escape on one running program.
#include <cstdlib>

#include "program.h"
#include "res/resource.h"

namespace {

using WindowCommands = WithRunningProgram<>;

constexpr const char* Marker = "(clipboard before the command)";

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Join(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

TEST_F(WindowCommands, CopyPutsExactlyTheResultTextOnTheClipboard) {
  struct Case {
    const char* name;
    std::string input;
    int operation;  // 0: the Result text is put there directly
    std::string result;
  };
  const Case cases[] = {
      {"an answer", "AB", IDC_CHARS_TO_HEX, "41,42,"},
      {"a refusal", "", IDC_CHARS_TO_HEX, "Please enter something!"},
      {"an empty Result", "not copied", 0, ""},
      {"every 8-bit character, five times", "not copied", 0, Repeat(Join(EightBitCharacters()), 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program().SetText(IDC_INPUT, c.input);
    if (c.operation != 0) {
      program().Press(c.operation);
    } else {
      program().SetText(IDC_RESULT, c.result);
    }
    ASSERT_EQ(program().Text(IDC_RESULT), c.result);
    PutOnClipboard(Marker);

    program().Press(IDC_COPY);
    EXPECT_EQ(ClipboardText(), c.result);
    EXPECT_EQ(GetClipboardOwner(), program().Dialog());
    EXPECT_EQ(program().Text(IDC_RESULT), c.result);
    EXPECT_EQ(program().Text(IDC_INPUT), c.input);
  }
}

TEST_F(WindowCommands, EnterTypedInInputCopiesAndRunsNothingElse) {
  program().SetText(IDC_INPUT, "AB");
  program().SetText(IDC_RESULT, "the answer");
  PutOnClipboard(Marker);
  const DWORD before = GetClipboardSequenceNumber();
  program().FocusControl(IDC_INPUT);
  ASSERT_EQ(program().FocusedWindow(), program().Control(IDC_INPUT));

  TypeKey(VK_RETURN);
  EXPECT_TRUE(WaitForClipboardChange(before));
  EXPECT_EQ(ClipboardText(), "the answer");
  EXPECT_EQ(program().Text(IDC_RESULT), "the answer");
  EXPECT_EQ(program().Text(IDC_INPUT), "AB");
}

TEST_F(WindowCommands, SwapExchangesTheTextsWholeAndTwiceGivesThemBack) {
  const std::vector<std::string> eightBit = EightBitCharacters();
  ASSERT_FALSE(eightBit.empty());
  struct Case {
    const char* name;
    std::string input;
    std::string result;
  };
  const Case cases[] = {
      {"a question and its answer", "AB", "41,42,"},
      {"both empty", "", ""},
      {"an empty Input", "", "only in Result"},
      {"an empty Result", "only in Input", ""},
      {"8-bit characters", Join(eightBit), Join({eightBit.rbegin(), eightBit.rend()})},
      // 254 characters was the longest text that Swap used to move whole.
      {"255 and 300 characters", Repeat("i", 300), Repeat("41,", 85)},
      {"long texts", Repeat("0123456789", 200), Repeat("abc,", 250)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program().SetText(IDC_INPUT, c.input);
    program().SetText(IDC_RESULT, c.result);

    program().Press(IDC_SWAP);
    EXPECT_EQ(program().Text(IDC_INPUT), c.result);
    EXPECT_EQ(program().Text(IDC_RESULT), c.input);

    program().Press(IDC_SWAP);
    EXPECT_EQ(program().Text(IDC_INPUT), c.input);
    EXPECT_EQ(program().Text(IDC_RESULT), c.result);
  }
}

TEST_F(WindowCommands, SwapMakesTheAnswerTheNextQuestion) {
  program().SetText(IDC_INPUT, "AB");
  program().Press(IDC_CHARS_TO_HEX);
  program().Press(IDC_SWAP);
  program().Press(IDC_HEX_TO_CHARS);
  EXPECT_EQ(program().Text(IDC_INPUT), "41,42,");
  EXPECT_EQ(program().Text(IDC_RESULT), "AB");
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Which of the four message box icons an icon control shows: its pixels on
// the screen against each icon drawn here on the same background, "none"
// while none of them matches (the box may not have painted yet).
std::string ShownIcon(HWND control) {
  RECT area;
  GetClientRect(control, &area);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  const int width = area.right;
  const int height = area.bottom;
  HDC screen = GetDC(nullptr);
  HDC shown = CreateCompatibleDC(screen);
  HDC drawn = CreateCompatibleDC(screen);
  HBITMAP shownBitmap = CreateCompatibleBitmap(screen, width, height);
  HBITMAP drawnBitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldShown = SelectObject(shown, shownBitmap);
  HGDIOBJ oldDrawn = SelectObject(drawn, drawnBitmap);
  BitBlt(shown, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  // The icons are round or triangular: a corner shows the background.
  HBRUSH background = CreateSolidBrush(GetPixel(shown, 0, 0));

  const std::pair<const char*, LPCSTR> icons[] = {{"information", IDI_INFORMATION},
                                                  {"warning", IDI_WARNING},
                                                  {"error", IDI_ERROR},
                                                  {"question", IDI_QUESTION}};
  std::string best = "none";
  long bestDistance = -1;
  for (const auto& [name, id] : icons) {
    const RECT all{0, 0, width, height};
    FillRect(drawn, &all, background);
    DrawIconEx(drawn, 0, 0, LoadIconA(nullptr, id), width, height, 0, nullptr, DI_NORMAL);
    long distance = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const COLORREF a = GetPixel(shown, x, y);
        const COLORREF b = GetPixel(drawn, x, y);
        distance += std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                    std::abs(GetBValue(a) - GetBValue(b));
      }
    }
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = name;
    }
  }
  DeleteObject(background);
  SelectObject(shown, oldShown);
  SelectObject(drawn, oldDrawn);
  DeleteObject(shownBitmap);
  DeleteObject(drawnBitmap);
  DeleteDC(shown);
  DeleteDC(drawn);
  ReleaseDC(nullptr, screen);
  // Drawn by the same system, the shown icon is the same pixels; another
  // icon, or what was there before, differs by far more than this.
  return bestDistance <= width * height ? best : "none";
}

TEST_F(WindowCommands, AboutShowsFourLinesUnderCorvimaxAndReturnsToAnUnchangedDialog) {
  program().SetText(IDC_INPUT, "kept input");
  program().SetText(IDC_RESULT, "kept result");
  const HWND dialog = program().Dialog();

  program().PressLater(IDC_ABOUT);
  HWND box = nullptr;
  std::string text;
  HWND icon = nullptr;
  std::vector<HWND> buttons;
  // The box is found before it has finished filling itself in.
  ASSERT_TRUE(WaitUntil([&] {
    box = nullptr;
    for (HWND window : program().OtherWindows()) {
      if (ClassName(window) == "#32770" && GetWindow(window, GW_OWNER) == dialog) box = window;
    }
    if (box == nullptr) return false;
    text.clear();
    icon = nullptr;
    buttons.clear();
    for (HWND child : ChildWindows(box)) {
      const std::string kind = ClassName(child);
      const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
      if (kind == "Button") {
        buttons.push_back(child);
      } else if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
        icon = child;
      } else if (kind == "Static" && text.empty()) {
        text = WindowText(child);
      }
    }
    return !text.empty();
  }));

  // Closed whatever the checks below find, so that the next tests see the dialog alone.
  struct CloseOnExit {
    HWND box;
    ~CloseOnExit() {
      if (IsWindow(box)) PostMessageA(box, WM_CLOSE, 0, 0);
    }
  } closeOnExit{box};

  EXPECT_EQ(WindowText(box), "Corvimax");
  // Lines end with LF CR, in this order; lines 2 and 3 are free text.
  const std::vector<std::string> lines = Split(text, "\n\r");
  ASSERT_EQ(lines.size(), 4u) << text;
  EXPECT_EQ(lines[0], "Varnock version 1.0");
  EXPECT_EQ(lines[3], "Code by:- Wembrick");
  for (const std::string& line : {lines[1], lines[2]}) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
  ASSERT_NE(icon, nullptr);
  std::string shown;
  WaitUntil([&] { return (shown = ShownIcon(icon)) != "none"; });
  EXPECT_EQ(shown, "information");
  ASSERT_EQ(buttons.size(), 1u);
  // Labelled in the system's language (Cyrillic letters in Russian): the id tells.
  EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);
  EXPECT_FALSE(IsWindowEnabled(dialog));

  PostMessageA(buttons[0], BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  EXPECT_TRUE(IsWindowEnabled(dialog));
  EXPECT_TRUE(program().OtherWindows().empty());
  EXPECT_EQ(program().Text(IDC_INPUT), "kept input");
  EXPECT_EQ(program().Text(IDC_RESULT), "kept result");
}

TEST_F(WindowCommands, EscapeChangesNothing) {
  struct Way {
    const char* name;
    void (*press)(const Program&);
  };
  const Way ways[] = {
      {"the Escape key",
       [](const Program& p) {
         const DWORD before = GetClipboardSequenceNumber();
         p.FocusControl(IDC_INPUT);
         TypeKey(VK_ESCAPE);
         // Enter comes after Escape: once it has copied, Escape has been handled.
         TypeKey(VK_RETURN);
         EXPECT_TRUE(WaitForClipboardChange(before));
         EXPECT_EQ(ClipboardText(), "kept result");
       }},
      {"IDCANCEL", [](const Program& p) { p.Send(p.Dialog(), WM_COMMAND, IDCANCEL, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    program().SetText(IDC_INPUT, "kept input");
    program().SetText(IDC_RESULT, "kept result");
    PutOnClipboard(Marker);

    way.press(program());
    EXPECT_EQ(program().WaitForExit(0), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(IsWindowVisible(program().Dialog()));
    EXPECT_TRUE(program().OtherWindows().empty());
    EXPECT_EQ(program().Text(IDC_INPUT), "kept input");
    EXPECT_EQ(program().Text(IDC_RESULT), "kept result");
  }
}

}  // namespace
