// Input as a user gives it on Windows, for the tests that drive a window: keys, characters and
// mouse clicks through SendInput, and waiting for what they bring while this thread's messages are handled.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace orvalgrid::testing {

// Handles this thread's messages until the condition holds; false if it does not within twenty
// seconds.
template <class Condition>
bool WaitFor(Condition condition) {
  const ULONGLONG until = GetTickCount64() + 20'000;
  while (!condition()) {
    if (GetTickCount64() > until) return false;
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

inline INPUT KeyInput(WORD key, WCHAR unicode, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = unicode;
  input.ki.dwFlags = (unicode != 0 ? KEYEVENTF_UNICODE : 0) | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

// A key as the keyboard sends it, with the modifiers held around it.
inline void Press(WORD key, std::vector<WORD> modifiers = {}) {
  std::vector<INPUT> inputs;
  for (const WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, 0, false));
  inputs.push_back(KeyInput(key, 0, false));
  inputs.push_back(KeyInput(key, 0, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    inputs.push_back(KeyInput(*m, 0, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Characters typed as a keyboard or an input method sends them.
inline void Type(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (const wchar_t c : text) {
    inputs.push_back(KeyInput(0, c, false));
    inputs.push_back(KeyInput(0, c, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A click of the right mouse button at a point of the screen, as the mouse sends it.
inline void RightClickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// The clipboard's text, as another program puts it there.
inline bool SetClipboardText(std::wstring_view text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
  text.copy(copy, text.size());
  copy[text.size()] = L'\0';
  GlobalUnlock(memory);
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return set;
}

}  // namespace orvalgrid::testing
