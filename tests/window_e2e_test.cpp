// The window program run as a user runs it: without a display, closed at the end of a session,
// and drawn at higher pixel densities.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kScratch = fs::temp_directory_path() / ("orvalgrid-e2e-" + std::to_string(getpid()));

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command line; returns its exit status (or -1 if it did not exit normally).
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Window, WithoutADisplaySaysSoAndExits1) {
  fs::create_directories(kScratch);
  const fs::path err = kScratch / "err";
  const int status =
      Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" ORVALGRID_WINDOW "' 2>'" +
            err.string() + "'");
  EXPECT_EQ(status, 1);
  const std::string message = ReadFile(err);
  EXPECT_NE(message.find("no display"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// Whether a process has a handler for the signal, from the mask of caught signals in its status.
bool Catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

TEST(Window, TheEndOfTheSessionClosesItWithExitCode0) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(ORVALGRID_WINDOW), nullptr};
  ASSERT_EQ(posix_spawn(&pid, ORVALGRID_WINDOW, nullptr, nullptr, argv, environ), 0);
  // Once its handler is in place the signal is kept for the event loop, running or about to.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Catches(pid, SIGTERM) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(Catches(pid, SIGTERM)) << "the window never took the end of the session";
  kill(pid, SIGTERM);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 0);
}

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& path) {
  const std::string png = ReadFile(path);
  const auto word = [&](std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(png.at(at))} << 24) |
           (std::uint32_t{static_cast<unsigned char>(png.at(at + 1))} << 16) |
           (std::uint32_t{static_cast<unsigned char>(png.at(at + 2))} << 8) |
           std::uint32_t{static_cast<unsigned char>(png.at(at + 3))};
  };
  return {word(16), word(20)};
}

TEST(Window, ScalesWithThePixelDensity) {
  fs::create_directories(kScratch);
  std::pair<std::uint32_t, std::uint32_t> base;
  for (const double scale : {1.0, 1.25, 1.5}) {  // 96, 120 and 144 pixels per inch
    const fs::path png = kScratch / ("window-" + std::to_string(scale) + ".png");
    ASSERT_EQ(Shell("QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=" + std::to_string(scale) + " '" +
                    ORVALGRID_SCREENSHOT "' '" + png.string() + "' 2>/dev/null"),
              0);
    const auto size = PngSize(png);
    if (scale == 1.0) base = size;
    // Within the few pixels of the platform's frame, which come off the outer size unscaled.
    EXPECT_NEAR(size.first, base.first * scale, 4) << "at " << scale;
    EXPECT_NEAR(size.second, base.second * scale, 4) << "at " << scale;
  }
  fs::remove_all(kScratch);
}

}  // namespace
