// What the window program settles before Qt opens anything: whether there is a display to open
// the window on, and how a fatal message from Qt ends the program.
#pragma once

namespace orvalgrid {

// Whether the environment (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM) or the arguments
// (-platform) name somewhere to show the window; without one Qt would abort.
bool DisplayChosen(int argc, char** argv);

inline constexpr const char* kNoDisplayMessage =
    "orvalgrid: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n";

// From now on, a fatal message from Qt (a display that cannot be opened, say) ends the program
// with "orvalgrid: " and the message on standard error and exit code 1, not with an abort and a
// core dump. Other messages go where they went.
void ExitOnFatalMessages();

}  // namespace orvalgrid
