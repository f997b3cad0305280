#include "win32/mask_edit.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "win32/fault_report.h"
#include "win32/text_controls.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

// The commands of the field's context menu.
enum MenuCommand : UINT_PTR { kCut = 1, kCopy, kPaste, kDelete, kSelectAll };

// The control characters of the clipboard requests: Ctrl+C, Ctrl+V and Ctrl+X.
constexpr wchar_t kCopyCharacter = 3;
constexpr wchar_t kPasteCharacter = 22;
constexpr wchar_t kCutCharacter = 24;

bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

TMaskEdit::TMaskEdit(HWND parent, FieldGroup& group) : group_(group) {
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, parent,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) throw std::runtime_error("The locator field cannot be created");
  SetWindowSubclass(window_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(window_, EM_SETLIMITTEXT, LocatorField::kPositions, 0);
  field_.OnBeep([] { MessageBeep(0); });
  field_.OnChange([this] {
    Show();
    if (onChange_) onChange_();
  });
  Show();  // empty: six blanks
}

LRESULT CALLBACK TMaskEdit::Procedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                      DWORD_PTR self) {
  LRESULT result = 0;
  bool handled = true;  // a message whose handling failed is not handled again
  ReportingFaults(
      [&] { handled = reinterpret_cast<TMaskEdit*>(self)->Handle(message, w, l, result); });
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, Procedure, 0);
  return handled ? result : DefSubclassProc(window, message, w, l);
}

bool TMaskEdit::Handle(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  // What the field itself sends the edit control goes through unchanged.
  if (showing_) return false;
  switch (message) {
    case WM_KEYDOWN:
      return KeyDown(w);
    case WM_CHAR:
    case WM_IME_CHAR:
      Character(static_cast<wchar_t>(w));
      return true;
    case WM_IME_COMPOSITION:
      if (!(l & GCS_RESULTSTR)) {
        result = DefWindowProcW(window_, message, w, l);  // the input method shows its own
        return true;
      }
      InputMethodResult();
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(l);
      return true;
    case WM_MOUSEMOVE:
      if (GetCapture() == window_) Apply([&] { field_.MouseMove(BoundaryAt(l)); });
      return true;
    case WM_LBUTTONUP:
      if (GetCapture() != window_) return true;
      ReleaseCapture();
      Apply([&] { field_.MouseRelease(BoundaryAt(l)); });
      return true;
    case WM_CAPTURECHANGED:
      return true;
    case WM_CONTEXTMENU:
      ContextMenu(l);
      return true;
    case WM_COPY:
      CopyToClipboard(field_.Copy());
      return true;
    case WM_CUT:
      Apply([&] { CopyToClipboard(field_.Cut()); });
      return true;
    case WM_PASTE:
      Apply([&] { PasteClipboard(); });
      return true;
    case WM_CLEAR:
      Apply([&] { field_.Delete(); });
      return true;
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO:
      return true;  // no undo: the answer is 0
    case WM_SETTEXT:
      // Text set from outside (a screen reader, another program) is pasted over the whole field.
      Apply([&] {
        SelectOffsets(0, LocatorField::kPositions);
        field_.Paste(Narrow(l != 0 ? reinterpret_cast<const wchar_t*>(l) : L""));
      });
      result = TRUE;
      return true;
    case EM_REPLACESEL:
      Apply([&] { field_.Paste(Narrow(l != 0 ? reinterpret_cast<const wchar_t*>(l) : L"")); });
      return true;
    case EM_SETSEL: {
      const int start = static_cast<int>(w), end = static_cast<int>(l);
      Apply([&] {
        if (start == 0 && end == -1) return field_.SelectAll();
        if (start >= 0) SelectOffsets(start, end < 0 ? LocatorField::kPositions : end);
      });
      return true;
    }
    case WM_SETFOCUS:
      result = DefSubclassProc(window_, message, w, l);
      Entered();
      return true;
    default:
      return false;
  }
}

bool TMaskEdit::KeyDown(WPARAM key) {
  const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  switch (key) {
    case VK_LEFT:
      Apply([&] { field_.Left(shift, ctrl); });
      return true;
    case VK_RIGHT:
      Apply([&] { field_.Right(shift, ctrl); });
      return true;
    case VK_HOME:
      Apply([&] { field_.Home(shift); });
      return true;
    case VK_END:
      Apply([&] { field_.End(shift); });
      return true;
    case VK_UP:
    case VK_DOWN:
      return true;
    case VK_BACK:
      Apply([&] { field_.Backspace(); });
      return true;
    case VK_DELETE:
      if (shift && !ctrl) {
        Apply([&] { CopyToClipboard(field_.Cut()); });
      } else if (!shift && !ctrl) {
        Apply([&] { field_.Delete(); });
      }
      return true;
    case VK_INSERT:
      if (ctrl && !shift) CopyToClipboard(field_.Copy());
      if (shift && !ctrl) Apply([&] { PasteClipboard(); });
      return true;
    case VK_TAB:
      if (!ctrl && MayLeave(CheckTrigger::kTab)) TabTo(!shift);
      return true;
    default:
      return false;
  }
}

void TMaskEdit::Character(wchar_t c) {
  switch (c) {
    case kCopyCharacter:
      return CopyToClipboard(field_.Copy());
    case kPasteCharacter:
      return Apply([&] { PasteClipboard(); });
    case kCutCharacter:
      return Apply([&] { CopyToClipboard(field_.Cut()); });
    case L'\t':
      return;  // Tab was handled as a key
    default:
      // The second half of a character beyond 16 bits stands for the whole character.
      if (IsHighSurrogate(c)) return;
      Apply([&] {
        for (const char byte : Narrow(std::wstring_view(&c, 1)))
          field_.Type(static_cast<unsigned char>(byte));
      });
  }
}

void TMaskEdit::InputMethodResult() {
  const HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  std::wstring text(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0, L'\0');
  if (!text.empty()) {
    ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(),
                             static_cast<DWORD>(text.size() * sizeof(wchar_t)));
  }
  ImmReleaseContext(window_, context);
  Apply([&] {
    for (const char byte : Narrow(text)) field_.Type(static_cast<unsigned char>(byte));
  });
}

bool TMaskEdit::TakeFocusByMouse() {
  if (GetFocus() == window_) return true;
  clicked_ = true;
  SetFocus(window_);
  // A failed check of the other field keeps the focus there: the click goes no further.
  return GetFocus() == window_;
}

void TMaskEdit::MouseDown(LPARAM point) {
  if (!TakeFocusByMouse()) return;
  const int boundary = BoundaryAt(point);
  const int character = CharacterAt(point, boundary);
  SetCapture(window_);
  Apply([&] { field_.MousePress(character, boundary); });
}

int TMaskEdit::BoundaryAt(LPARAM point) const {
  const LRESULT found = DefSubclassProc(window_, EM_CHARFROMPOS, 0,
                                        MAKELPARAM(GET_X_LPARAM(point), GET_Y_LPARAM(point)));
  return std::clamp(static_cast<int>(LOWORD(found)), 0, LocatorField::kPositions);
}

int TMaskEdit::CharacterAt(LPARAM point, int boundary) const {
  // The boundary lies between two characters: the point is in the left one if it lies left of
  // the boundary.
  return boundary > 0 && GET_X_LPARAM(point) < BoundaryX(boundary) ? boundary - 1 : boundary;
}

int TMaskEdit::BoundaryX(int boundary) const {
  if (boundary < LocatorField::kPositions) {
    return static_cast<short>(LOWORD(DefSubclassProc(window_, EM_POSFROMCHAR, boundary, 0)));
  }
  // Behind the last character the edit control tells no position: the last one's right edge.
  const int last = boundary - 1;
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  const SIZE size = TextExtent(window_, font, Widen(field_.DisplayText().substr(last, 1)));
  return BoundaryX(last) + size.cx;
}

void TMaskEdit::ContextMenu(LPARAM point) {
  // The menu acts on this field: it is entered first, as a click enters it, so that its edits
  // are checked when it is left and Escape can undo them.
  if (!TakeFocusByMouse()) return;
  const bool selected = field_.SelectionStart() != field_.SelectionEnd();
  const bool pastable = IsClipboardFormatAvailable(CF_UNICODETEXT);
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, selected ? MF_STRING : MF_GRAYED, kCut, L"Cu&t");
  AppendMenuW(menu, selected ? MF_STRING : MF_GRAYED, kCopy, L"&Copy");
  AppendMenuW(menu, pastable ? MF_STRING : MF_GRAYED, kPaste, L"&Paste");
  AppendMenuW(menu, selected ? MF_STRING : MF_GRAYED, kDelete, L"&Delete");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kSelectAll, L"Select &All");
  POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (point == -1) {  // from the keyboard: at the cursor
    const LRESULT position = DefSubclassProc(window_, EM_POSFROMCHAR, field_.SelectionStart(), 0);
    at = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ClientToScreen(window_, &at);
  }
  const UINT_PTR command =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
  DestroyMenu(menu);
  Apply([&] {
    switch (command) {
      case kCut:
        return CopyToClipboard(field_.Cut());
      case kCopy:
        return CopyToClipboard(field_.Copy());
      case kPaste:
        return PasteClipboard();
      case kDelete:
        return field_.Delete();
      case kSelectAll:
        return field_.SelectAll();
      default:
        return;
    }
  });
}

void TMaskEdit::Entered() {
  const bool byMouse = std::exchange(clicked_, false);
  TMaskEdit* const previous = group_.current;
  if (previous == this) return Show();  // back from a box, a menu or another window
  // The focus came by a click from the other field, which is checked as it is left.
  if (previous != nullptr && !previous->MayLeave(CheckTrigger::kFocusLost)) return;
  group_.current = this;
  Apply([&] { field_.FocusIn(byMouse); });
}

bool TMaskEdit::MayLeave(CheckTrigger trigger) {
  try {
    field_.CheckComplete(trigger);
    return true;
  } catch (const std::exception& fault) {
    // A focus that already went comes back (the entry keeps its selection); on Tab it never left.
    if (trigger == CheckTrigger::kFocusLost) SetFocus(window_);
    Show();
    ReportFault(fault);
    return false;
  }
}

void TMaskEdit::TabTo(bool forward) {
  const auto& order = group_.tabOrder;
  const auto self = std::find(order.begin(), order.end(), this);
  if (self == order.end()) return;
  const std::size_t count = order.size();
  const std::size_t index = static_cast<std::size_t>(self - order.begin());
  SetFocus(order[(index + (forward ? 1 : count - 1)) % count]->Handle());
}

template <class Action>
void TMaskEdit::Apply(Action&& action) {
  ReportingFaults(std::forward<Action>(action));
  Show();
}

void TMaskEdit::Show() {
  showing_ = true;
  const std::wstring shown = Widen(field_.DisplayText());
  wchar_t current[LocatorField::kPositions + 2] = {};
  GetWindowTextW(window_, current, LocatorField::kPositions + 2);
  if (shown != current) SetWindowTextW(window_, shown.c_str());
  SendMessageW(window_, EM_SETSEL, field_.SelectionStart(), field_.SelectionEnd());
  showing_ = false;
}

void TMaskEdit::SelectOffsets(int start, int end) {
  start = std::clamp(start, 0, LocatorField::kPositions);
  field_.MousePress(start, start);
  field_.MouseRelease(std::clamp(end, 0, LocatorField::kPositions));
}

void TMaskEdit::CopyToClipboard(const std::string& text) const {
  if (text.empty() || !OpenClipboard(window_)) return;
  const std::wstring wide = Widen(text);
  EmptyClipboard();
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void TMaskEdit::PasteClipboard() {
  std::wstring text;  // none when the clipboard cannot be had: the selection is still blanked
  if (OpenClipboard(window_)) {
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(memory))) {
        text = locked;
        GlobalUnlock(memory);
      }
    }
    CloseClipboard();
  }
  field_.Paste(Narrow(text));
}

}  // namespace orvalgrid
