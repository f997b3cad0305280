/*
 * Looks for a display in the environment and the arguments alone, before Qt is involved, and makes
 * Qt's fatal messages a plain exit.
 */
#include "qt/startup.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvalgrid {
namespace {

QtMessageHandler defaultHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt aborts when a handler returns from a fatal message, so that branch must not return.
  if (type != QtFatalMsg) return defaultHandler(type, context, message);
  std::fprintf(stderr, "orvalgrid: %s\n", message.toLocal8Bit().constData());
  std::_Exit(1);
}

}  // namespace

bool DisplayChosen(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset.
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  return false;
}

void ExitOnFatalMessages() { defaultHandler = qInstallMessageHandler(ExitOnFatal); }

}  // namespace orvalgrid
