// A start from Explorer on Windows: a double click gives the tool a console window of its own,
// which closes the moment the tool ends. Started so with nothing to do, the tool explains itself
// there and waits for a key, instead of waiting silently for lines on standard input.
#pragma once

namespace orvalgrid {

// True when the tool is the only program in its console and reads from that console: started
// from Explorer or a shortcut, not from a command prompt, a script or a pipe.
bool HasAConsoleOfItsOwn();

// Gives the console room for every line of the help, to scroll back to: a console may keep
// fewer lines than the help has.
void MakeRoomInItsOwnConsole();

// Names the console window after the tool, says how to run it from a command prompt, and waits
// for a key.
void WaitInItsOwnConsole();

}  // namespace orvalgrid
