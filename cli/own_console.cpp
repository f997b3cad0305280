/*
 * Detects a console that belongs to this process alone, enlarges its buffer and holds its window
 * open until a key is pressed.
 */
#include "cli/own_console.h"

#include <conio.h>
#include <windows.h>

#include <cstdio>

namespace orvalgrid {

bool HasAConsoleOfItsOwn() {
  DWORD processes[2];
  DWORD mode;
  // Two slots suffice: a shared console gives a count above 1. GetConsoleMode fails when input is
  // a pipe or file.
  return GetConsoleProcessList(processes, 2) == 1 &&
         GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void MakeRoomInItsOwnConsole() {
  constexpr SHORT kLines = 1000;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info) && info.dwSize.Y < kLines) {
    SetConsoleScreenBufferSize(output, {info.dwSize.X, kLines});
  }
}

void WaitInItsOwnConsole() {
  SetConsoleTitleW(L"orvalgrid-qrb");
  std::fputs(
      "\norvalgrid-qrb is a command-line tool: open a command prompt or PowerShell in\n"
      "its folder and run it there, as shown above. In PowerShell, put .\\ before\n"
      "its name: .\\orvalgrid-qrb JO62QM KN23SW\n\n"
      "Press any key to close this window.",
      stdout);
  // The prompt ends without a newline, so it could stay buffered during the wait.
  std::fflush(stdout);
  _getch();
}

}  // namespace orvalgrid
