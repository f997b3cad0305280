// The window procedure of a window that an object owns: the object comes with CreateWindowExW's
// last parameter, is kept in the window's GWLP_USERDATA and forgets the window at its end.
#pragma once

#include <windows.h>

#include "frontend/fault_reporting.h"

namespace orvalgrid {

// Every message goes to the owner's handler, which answers it; what the handler throws is
// reported, and the message then answers 0. The owner names its window member and its handler,
// which may be private:
//   return OwnedWindowProcedure<TForm1, &TForm1::window_, &TForm1::Handle>(window, ...);
template <class Owner, HWND Owner::*kWindow, LRESULT (Owner::*kHandle)(UINT, WPARAM, LPARAM)>
LRESULT OwnedWindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* const owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    owner->*kWindow = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  }
  auto* const self = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->*kWindow = nullptr;
    return DefWindowProcW(window, message, w, l);
  }
  LRESULT result = 0;
  ReportingFaults([&] { result = (self->*kHandle)(message, w, l); });
  return result;
}

}  // namespace orvalgrid
