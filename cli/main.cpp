// orvalgrid-qrb: the window's results for scripts and contest logs.
#include <cstdio>
#include <exception>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "cli/own_console.h"
#endif

#include "cli/command_line.h"
#include "numtext/decimal_point.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A standard stream that the caller closed (>&-) stays closed to the tool: its descriptor is
// held by /dev/null opened the other way, so that no file the tool opens takes its number (and
// what is meant for the stream), and using the stream still fails as on a closed one.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace
#endif

#ifdef _WIN32
namespace {

// The arguments as the user typed them, in UTF-8: the C run-time's are in the ANSI code page,
// which cannot name every file.
std::vector<std::string> Utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; wide && i < count; ++i) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(static_cast<std::size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), bytes, nullptr, nullptr);
    arguments.push_back(std::move(argument));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes on every platform: lines end in LF, and a Ctrl-Z byte is only a byte. The C
  // run-time's text mode would write CR LF and stop reading at Ctrl-Z.
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  std::vector<std::string> utf8 = Utf8Arguments();
  std::vector<char*> utf8Pointers;
  for (std::string& argument : utf8) utf8Pointers.push_back(argument.data());
  utf8Pointers.push_back(nullptr);
  if (!utf8.empty()) {
    argc = static_cast<int>(utf8.size());
    argv = utf8Pointers.data();
  }
#endif
#ifndef _WIN32
  HoldClosedStandardStreams();
#endif
  orvalgrid::ReadLocaleDecimalPoint();
  try {
#ifdef _WIN32
    if (argc == 1 && orvalgrid::HasAConsoleOfItsOwn()) {
      orvalgrid::MakeRoomInItsOwnConsole();
      orvalgrid::WriteUsage(stdout);
      orvalgrid::WaitInItsOwnConsole();
      return 0;
    }
#endif
    return orvalgrid::RunCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvalgrid-qrb: %s\n", e.what());
    return 1;
  }
}
