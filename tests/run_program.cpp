/*
 * Runs a program with its three standard streams tied to the files in, out and err in a temporary
 * folder made for that run. RunProgram writes the input, spawns, waits for the exit status, reads
 * both outputs and removes the folder. RunningProgram spreads the same steps over its lifetime, so
 * the output files can be read while the program still writes them. Each platform branch supplies
 * its own Process, kNoProcess, Spawn, Finish and Interrupt, and the code below them is mostly
 * shared. The file in must exist before Spawn, which only opens it for reading.
 */
#include "tests/run_program.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace orvalgrid::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as the program wrote them. A file that cannot be opened reads as an
// empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32
// One argument as the C run-time splits a command line: quoted when it holds a space, a tab or
// a quote, inner quotes and the backslashes before them escaped.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs its quotes too, or it would vanish from the command line and shift
  // those after it.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  int backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote. One backslash and a quote become three
    // backslashes and the quote (2 * 1 + 1), while before any other character the count stays as
    // it was.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // The closing quote follows, so backslashes at the end are doubled, or the last one would escape
  // it.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inherited(const fs::path& path, bool write) {
  // TRUE makes the handle inheritable, without which the child could not use it as a standard
  // stream. Sharing for reading lets the output be read while the child holds the file open.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

using Process = HANDLE;
constexpr Process kNoProcess = nullptr;

Process Spawn(const std::vector<std::string>& command, const std::vector<std::string>&,
              const fs::path& dir) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // An absolute command replaces the folder on the left of the slash, and a relative one is looked
  // up beside the running test.
  const fs::path program = fs::path(self).parent_path() / fs::path(command[0]);
  std::wstring line = Quoted(program.wstring());
  for (std::size_t i = 1; i < command.size(); ++i)
    line += L" " + Quoted(fs::path(command[i]).wstring());

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inherited(dir / "in", false);
  startup.hStdOutput = Inherited(dir / "out", true);
  startup.hStdError = Inherited(dir / "err", true);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The child has its own copies of these handles. Ours are closed whether or not it started.
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
  if (!started) return kNoProcess;
  // The process handle passes to the caller, and Finish closes it.
  CloseHandle(process.hThread);
  return process.hProcess;
}

int Finish(Process process) {
  if (process == kNoProcess) return -1;
  DWORD status = static_cast<DWORD>(-1);
  WaitForSingleObject(process, INFINITE);
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  return static_cast<int>(status);
}

// Windows has no signal to send another console program: it is ended.
void Interrupt(Process process) { TerminateProcess(process, 130); }
#else
using Process = pid_t;
constexpr Process kNoProcess = -1;

Process Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
              const fs::path& dir) {
  std::vector<std::string> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    // The name keeps its equals sign, so that a LANG= entry is not taken as replaced by a
    // LANGUAGE= setting.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    bool replaced = false;
    for (const std::string& own : environment) replaced |= own.rfind(name, 0) == 0;
    if (!replaced) settings.push_back(setting);
  }
  // Inherited entries with the same name were left out above, so the program does not find two
  // values for one name.
  settings.insert(settings.end(), environment.begin(), environment.end());
  std::vector<char*> env, argv;
  // The pointers lead into the strings of settings, which must not change or go away before the
  // spawn. The same holds for arguments, a copy made because argv needs writable characters.
  for (std::string& setting : settings) env.push_back(setting.data());
  env.push_back(nullptr);
  std::vector<std::string> arguments = command;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, (dir / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0 ? pid : kNoProcess;
}

// A program ended by a signal gives -1, while one that catches the signal and exits gives its own
// status. waitpid also clears the ended child from the process table.
int Finish(Process process) {
  int raw = 0;
  if (process == kNoProcess || waitpid(process, &raw, 0) != process) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void Interrupt(Process process, int signal) { kill(process, signal); }
#endif

// A folder of its own for each run's standard streams.
fs::path RunFolder() {
  // The process id keeps test programs running side by side apart, and the counter keeps apart the
  // runs within one of them.
  static int runs = 0;
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const long process = getpid();
#endif
  const fs::path dir = fs::temp_directory_path() /
                       ("orvalgrid-run-" + std::to_string(process) + "-" + std::to_string(++runs));
  fs::create_directories(dir);
  return dir;
}

}  // namespace

ProgramOutcome RunProgram(const std::vector<std::string>& command, const std::string& input,
                          const std::vector<std::string>& environment) {
  const fs::path dir = RunFolder();
  std::ofstream(dir / "in", std::ios::binary) << input;
  // A failed start needs no branch here: Finish turns kNoProcess into -1.
  const int status = Finish(Spawn(command, environment, dir));
  // Read only after Finish has returned, when the output is complete, and before the folder is
  // removed.
  ProgramOutcome outcome{status, ReadFile(dir / "out"), ReadFile(dir / "err")};
  fs::remove_all(dir);
  return outcome;
}

namespace {

// The member process_ is a plain integer, wide enough for a Windows handle or a process id, which
// spares the header the system's own types.
std::intptr_t Stored(Process process) {
#ifdef _WIN32
  return reinterpret_cast<std::intptr_t>(process);
#else
  return process;
#endif
}

Process Restored(std::intptr_t process) {
#ifdef _WIN32
  return reinterpret_cast<Process>(process);
#else
  return static_cast<Process>(process);
#endif
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& command,
                               const std::vector<std::string>& environment)
    : dir_(RunFolder()) {
  // The temporary stream creates an empty file and closes it at once, so the program meets the end
  // of its input on the first read.
  std::ofstream(dir_ / "in", std::ios::binary);
  process_ = Stored(Spawn(command, environment, dir_));
}

RunningProgram::~RunningProgram() {
  // A program not yet stopped is ended and waited for before its folder is removed.
  if (process_ != Stored(kNoProcess)) Stop();
  fs::remove_all(dir_);
}

std::string RunningProgram::Out() const { return ReadFile(dir_ / "out"); }
std::string RunningProgram::Err() const { return ReadFile(dir_ / "err"); }

#ifdef _WIN32
ProgramOutcome RunningProgram::Stop() {
  const Process process = Restored(std::exchange(process_, Stored(kNoProcess)));
  if (process != kNoProcess) Interrupt(process);
  return {Finish(process), Out(), Err()};
}
#else
ProgramOutcome RunningProgram::Stop() { return Stop(SIGINT); }

ProgramOutcome RunningProgram::Stop(int signal) {
  // The stored process is cleared before the signal goes out. A second Stop, or the destructor,
  // then signals nothing, where the old id might already belong to another process. Such a second
  // call returns -1 with the output still in the files.
  const Process process = Restored(std::exchange(process_, Stored(kNoProcess)));
  if (process != kNoProcess) Interrupt(process, signal);
  // Braces evaluate from left to right, so Finish waits for the end before Out and Err read the
  // files.
  return {Finish(process), Out(), Err()};
}
#endif

}  // namespace orvalgrid::testing
