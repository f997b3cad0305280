// Runs a program as a user runs it from a shell: its arguments, a text on its standard input,
// and what it writes to standard output and error, with its exit status. Works on Linux and on
// Windows (also under Wine), without a shell in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvalgrid::testing {

struct ProgramOutcome {
  int status;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// command: the program (absolute, or on Windows relative to the running test's folder) and its
// arguments. environment: "NAME=value" settings on top of this process's environment (on
// Windows the regional settings, not the environment, decide the locale).
ProgramOutcome RunProgram(const std::vector<std::string>& command, const std::string& input,
                          const std::vector<std::string>& environment = {});

// A program left running, as a user leaves a listener running in a terminal: its output read as
// it grows, interrupted at the end.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& command,
                 const std::vector<std::string>& environment = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  std::string Out() const;
  std::string Err() const;
  // Interrupts it as Ctrl+C does (on Windows, which has no such signal for another program, ends
  // it) and returns its exit status and output.
  ProgramOutcome Stop();
#ifndef _WIN32
  // Ends it by the signal, as a closed terminal (SIGHUP) or the system (SIGTERM) would.
  ProgramOutcome Stop(int signal);
#endif

 private:
  std::filesystem::path dir_;
  std::intptr_t process_;
};

}  // namespace orvalgrid::testing
