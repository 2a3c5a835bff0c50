// Many random commands on random texts: the window keeps answering and the
// program's object counts stay where they were.
#include <random>

#include "program.h"
#include "res/resource.h"

namespace {

struct Usage {
  DWORD gdiObjects;
  DWORD userObjects;
  DWORD handles;
  std::size_t windows;
};

Usage Measure(const Program& program) {
  Usage usage{GetGuiResources(program.Process(), GR_GDIOBJECTS),
              GetGuiResources(program.Process(), GR_USEROBJECTS), 0,
              ThreadWindows(program.ThreadId()).size() + program.Children().size()};
  GetProcessHandleCount(program.Process(), &usage.handles);
  return usage;
}

using Robustness = WithRunningProgram<>;

TEST_F(Robustness, TenThousandRandomCommandsLeaveTheWindowResponsiveAndLeakNothing) {
  std::vector<int> commands = {IDC_SWAP, IDC_COPY};
  for (int id = IDC_FIRST_OPERATION; id <= IDC_LAST_OPERATION; ++id) commands.push_back(id);
  // Any character that can be typed: ASCII from the space up, and those of
  // the code page in use from 0x80 up.
  std::vector<std::string> characters = EightBitCharacters();
  for (int c = 0x20; c < 0x80; ++c) characters.emplace_back(1, static_cast<char>(c));
  std::mt19937 random(20261213);
  auto pick = [&random](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  auto run = [&](int count) {
    for (int i = 0; i < count && !HasFailure(); ++i) {
      if (pick(3) == 0) {
        std::string text;
        for (std::size_t length = pick(301); text.size() < length;) {
          text += characters[pick(characters.size())];
        }
        program().SetText(IDC_INPUT, text);
      }
      program().Press(commands[pick(commands.size())]);
    }
  };

  // Whatever the first commands set up once (the clipboard, fonts) is counted in.
  run(200);
  const Usage before = Measure(program());
  run(10000);
  const Usage after = Measure(program());

  ASSERT_TRUE(program().Responsive());
  program().SetText(IDC_INPUT, "AB");
  program().Press(IDC_CHARS_TO_HEX);
  EXPECT_EQ(program().Text(IDC_RESULT), "41,42,");
  // A leak in any command would show in the hundreds; a few objects may come
  // and go with the system's own caches.
  EXPECT_LE(after.gdiObjects, before.gdiObjects + 4);
  EXPECT_LE(after.userObjects, before.userObjects + 4);
  EXPECT_LE(after.handles, before.handles + 4);
  EXPECT_EQ(after.windows, before.windows);
  std::printf("GDI objects %lu -> %lu, USER objects %lu -> %lu, handles %lu -> %lu%s\n",
              before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects,
              before.handles, after.handles,
              before.gdiObjects == 0 ? " (not counted by this system)" : "");
}

}  // namespace
