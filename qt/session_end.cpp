#include "qt/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

#include "qt/fault_report.h"

namespace orvalgrid {
namespace {

// The handler only writes a byte to a pipe, and the event loop reads it. Both ends are
// non-blocking: a burst of signals cannot block the handler on a full pipe, and the loop drains
// what is there without waiting for more.
int sessionEndPipe[2] = {-1, -1};

void OnSessionEnd(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
}

void Drain(int fd) {
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CloseOnSessionEnd(QWidget& window) {
  if (pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(sessionEndPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    // A byte left in the pipe would wake the loop on every turn while, say, a message box keeps
    // the program running after the window has closed.
    Drain(sessionEndPipe[0]);
    ReportingFaults([&window] { window.close(); });
  });
  struct sigaction action {};
  action.sa_handler = OnSessionEnd;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace orvalgrid
