// The end of the user's session (SIGTERM, SIGHUP, SIGINT) closes the window like its close
// button, so that the program ends through its event loop with exit code 0.
#pragma once

#include <QWidget>

namespace orvalgrid {

// Installs the signal handlers; a signal closes window once the event loop runs. Call once.
void CloseOnSessionEnd(QWidget& window);

}  // namespace orvalgrid
