// What the window program settles before Qt starts: a display to open on, and fatal messages
// that end it quietly.
#include "qt/startup.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvalgrid {
namespace {

TEST(Startup, ADisplayIsNamedByTheEnvironmentOrTheArguments) {
  struct Row {
    const char* variable;  // set to value, the other two unset
    const char* value;
    std::vector<std::string> arguments;
    bool chosen;
  };
  const Row rows[] = {
      {nullptr, nullptr, {}, false},
      {"DISPLAY", ":0", {}, true},
      {"DISPLAY", "", {}, false},  // set, but to nothing
      {"WAYLAND_DISPLAY", "wayland-0", {}, true},
      {"QT_QPA_PLATFORM", "offscreen", {}, true},
      {nullptr, nullptr, {"-platform", "offscreen"}, true},
      {nullptr, nullptr, {"-style", "fusion"}, false},
  };
  for (const Row& row : rows) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      unsetenv(variable);
    }
    if (row.variable != nullptr) setenv(row.variable, row.value, 1);
    std::vector<char*> argv = {const_cast<char*>("orvalgrid")};
    for (const std::string& argument : row.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    EXPECT_EQ(DisplayChosen(static_cast<int>(argv.size()), argv.data()), row.chosen)
        << (row.variable ? row.variable : "no variable") << " with " << row.arguments.size()
        << " arguments";
  }
}

TEST(Startup, AFatalMessageEndsTheProgramWithItsTextAndExitCode1) {
  EXPECT_EXIT(
      {
        ExitOnFatalMessages();
        qFatal("could not connect to display :99");
      },
      testing::ExitedWithCode(1), "^orvalgrid: could not connect to display :99\n$");
}

}  // namespace
}  // namespace orvalgrid
