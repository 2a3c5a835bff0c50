// How a run ends when Explorer started it: with a console of its own it
// says how the run went and waits for a key; from a console window it never
// waits. Wine cannot give a program a console of its own and a key to
// press, so the console is a stand-in here.
#include <gtest/gtest.h>

#include "cli/output/exit_status.h"
#include "cli/program.h"

using namespace varnock::cli;

namespace {

bool own = false;
int waits = 0;

bool IsOwn() { return own; }
void Wait() { ++waits; }

TEST(OwnConsole, WaitsForAKeyOnlyOnAConsoleOfItsOwn) {
  for (const bool console : {false, true}) {
    for (const int status : {ExitSuccess, ExitFailure, ExitUsage}) {
      SCOPED_TRACE(testing::Message() << (console ? "own console" : "a console window's") << ", status "
                                      << status);
      own = console;
      waits = 0;
      testing::internal::CaptureStderr();
      EXPECT_EQ(EndRun(status, {IsOwn, Wait}), status);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(waits, console ? 1 : 0);
      EXPECT_EQ(said.find("Press a key to close this window.") != std::string::npos, console) << said;
      if (console) {
        EXPECT_NE(said.find(status == ExitSuccess ? "all went well" : "see above"), std::string::npos);
      }
    }
  }
}

}  // namespace
