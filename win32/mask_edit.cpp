#include "win32/mask_edit.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "win32/fault_report.h"
#include "win32/text_controls.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

// The model's keys by their virtual-key codes.
struct KeyCode {
  WPARAM code;
  FieldKey key;
};
// A key missing from this table goes on to the edit control's own handling.
constexpr KeyCode kKeys[] = {
    {VK_LEFT, FieldKey::kLeft},      {VK_RIGHT, FieldKey::kRight},   {VK_HOME, FieldKey::kHome},
    {VK_END, FieldKey::kEnd},        {VK_UP, FieldKey::kUp},         {VK_DOWN, FieldKey::kDown},
    {VK_BACK, FieldKey::kBackspace}, {VK_DELETE, FieldKey::kDelete}, {VK_INSERT, FieldKey::kInsert},
    {VK_TAB, FieldKey::kTab},
};

// The edit messages other programs send for the menu's commands.
struct CommandMessage {
  UINT message;
  FieldCommand command;
};
// These are taken before the edit control sees them, so its own clipboard code does not change the
// text behind control_.
constexpr CommandMessage kCommandMessages[] = {
    {WM_CUT, FieldCommand::kCut},
    {WM_COPY, FieldCommand::kCopy},
    {WM_PASTE, FieldCommand::kPaste},
    {WM_CLEAR, FieldCommand::kDelete},
};

// The high bit, which makes the value negative, means down. The state belongs to the message being
// handled, not to the moment of the call.
bool Held(int key) { return GetKeyState(key) < 0; }

std::u16string TextAt(LPARAM l) {
  return std::u16string(AsUtf16(l != 0 ? reinterpret_cast<const wchar_t*>(l) : L""));
}

}  // namespace

// The subclass stores this object's address, so the object must stay in place while the window
// exists. The size is zero until the owner lays the control out.
TMaskEdit::TMaskEdit(HWND parent) {
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, parent,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) throw std::runtime_error("The locator field cannot be created");
  SetWindowSubclass(window_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(window_, EM_SETLIMITTEXT, LocatorField::kPositions, 0);
  Show();  // empty: six blanks
}

// A throw from Handle leaves handled true, so the edit control does not act on a message that was
// perhaps half carried out. WM_NCDESTROY is a window's last message, hence the place to remove the
// subclass.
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
  const auto command = std::find_if(std::begin(kCommandMessages), std::end(kCommandMessages),
                                    [&](const CommandMessage& c) { return c.message == message; });
  if (command != std::end(kCommandMessages)) {
    control_.Run(command->command);
    return true;
  }
  if (message == WM_SETFOCUS) {
    // The edit control handles the focus first, which creates its caret, before control_ is told.
    // Reading clicked_ also resets it, so one click counts for one arrival.
    result = DefSubclassProc(window_, message, w, l);
    control_.FocusArrived(std::exchange(clicked_, false));
    return true;
  }
  return Keyboard(message, w, l, result) || Mouse(message, l) || FromOutside(message, w, l, result);
}

bool TMaskEdit::Keyboard(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  switch (message) {
    case WM_KEYDOWN:
      return KeyDown(w);
    // Characters are always taken here, so the edit control inserts none itself. The message loop
    // makes WM_CHAR from key presses that KeyDown takes too, so Type also receives control
    // characters such as 0x08 for Backspace.
    case WM_CHAR:
    case WM_IME_CHAR: {
      const wchar_t c = static_cast<wchar_t>(w);
      control_.Type(AsUtf16(std::wstring_view(&c, 1)));
      return true;
    }
    // Unfinished composition skips the edit control, which would put it into its text. A finished
    // result is read whole and not passed on, since the default handling would send it again as
    // single characters.
    case WM_IME_COMPOSITION:
      if (!(l & GCS_RESULTSTR)) {
        result = DefWindowProcW(window_, message, w, l);  // the input method shows its own
        return true;
      }
      InputMethodResult();
      return true;
    default:
      return false;
  }
}

// Holding the capture means that a drag begun by MouseDown is under way. A move or release without
// it, as after a refused click, changes nothing.
bool TMaskEdit::Mouse(UINT message, LPARAM l) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(l);
      return true;
    case WM_MOUSEMOVE:
      if (GetCapture() == window_) control_.MouseMove(BoundaryAt(l));
      return true;
    case WM_LBUTTONUP:
      if (GetCapture() != window_) return true;
      ReleaseCapture();
      control_.MouseRelease(BoundaryAt(l));
      return true;
    case WM_CAPTURECHANGED:
      return true;
    case WM_CONTEXTMENU:
      ContextMenu(l);
      return true;
    default:
      return false;
  }
}

bool TMaskEdit::FromOutside(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  switch (message) {
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO:
      return true;  // no undo: the answer is 0
    case WM_SETTEXT:
      // Text set from outside (a screen reader, another program) is pasted over the whole field.
      control_.ReplaceRange(0, LocatorField::kPositions, TextAt(l));
      result = TRUE;
      return true;
    case EM_REPLACESEL:
      control_.ReplaceSelection(TextAt(l));
      return true;
    // The casts bring -1 to the same value whether the sender passed 32 or 64 bits. For example,
    // (2, -1) selects from 2 to 6, and (-1, 3) leaves the selection as it is.
    case EM_SETSEL: {
      // (0, -1) selects all; -1 as the end is the end of the text; a negative start selects
      // nothing.
      const int start = static_cast<int>(w), end = static_cast<int>(l);
      if (start == 0 && end == -1) {
        control_.Run(FieldCommand::kSelectAll);
      } else if (start >= 0) {
        control_.SelectRange(start, end < 0 ? LocatorField::kPositions : end);
      }
      return true;
    }
    default:
      return false;
  }
}

bool TMaskEdit::KeyDown(WPARAM code) {
  const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                [&](const KeyCode& k) { return k.code == code; });
  return key != std::end(kKeys) && control_.Press(key->key, Held(VK_SHIFT), Held(VK_CONTROL));
}

void TMaskEdit::InputMethodResult() {
  const HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  // The length comes in bytes, so 6 bytes make 3 characters. A negative value reports an error and
  // gives an empty text.
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  std::wstring text(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0, L'\0');
  if (!text.empty()) {
    ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(),
                             static_cast<DWORD>(text.size() * sizeof(wchar_t)));
  }
  ImmReleaseContext(window_, context);
  control_.Type(AsUtf16(text));
}

bool TMaskEdit::TakeFocusByMouse() {
  if (GetFocus() == window_) return true;
  // SetFocus sends WM_SETFOCUS before it returns, so the mark must be set first for Handle to find
  // it.
  clicked_ = true;
  SetFocus(window_);
  // A failed check of the other field keeps the focus there: the click goes no further.
  return GetFocus() == window_;
}

// The position is measured after the focus has arrived, since its arrival can change what is
// shown. The capture keeps moves and the release coming when the pointer leaves the field.
void TMaskEdit::MouseDown(LPARAM point) {
  if (!TakeFocusByMouse()) return;
  const int boundary = BoundaryAt(point);
  const int character = CharacterAt(point, boundary);
  SetCapture(window_);
  control_.MousePress(character, boundary);
}

int TMaskEdit::BoundaryAt(LPARAM point) const {
  const LRESULT found = DefSubclassProc(window_, EM_CHARFROMPOS, 0,
                                        MAKELPARAM(GET_X_LPARAM(point), GET_Y_LPARAM(point)));
  // The low word is read as unsigned, so an answer of -1 arrives as 65535 and is held to 6.
  return std::clamp(static_cast<int>(LOWORD(found)), 0, LocatorField::kPositions);
}

// If boundary 2 lies at x = 20, a point at 17 is in character 1 and one at 23 in character 2.
// Behind the last character the result is 6, which is no character's index.
int TMaskEdit::CharacterAt(LPARAM point, int boundary) const {
  // The boundary lies between two characters: the point is in the left one if it lies left of
  // the boundary.
  return boundary > 0 && GET_X_LPARAM(point) < BoundaryX(boundary) ? boundary - 1 : boundary;
}

int TMaskEdit::BoundaryX(int boundary) const {
  if (boundary < LocatorField::kPositions) {
    // The cast to short keeps the sign, as a position can be negative when the text is scrolled
    // left.
    return static_cast<short>(LOWORD(DefSubclassProc(window_, EM_POSFROMCHAR, boundary, 0)));
  }
  // Behind the last character the edit control tells no position: the last one's right edge.
  const int last = boundary - 1;
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  const SIZE size = TextExtent(window_, font, AsWide(control_.ShownText().substr(last, 1)));
  // The recursion ends after one step: 6 asks for 5, which the edit control can answer.
  return BoundaryX(last) + size.cx;
}

void TMaskEdit::ContextMenu(LPARAM point) {
  // The menu acts on this field: it is entered first, as a click enters it, so that its edits
  // are checked when it is left and Escape can undo them.
  if (!TakeFocusByMouse()) return;
  const HMENU menu = CreatePopupMenu();
  for (const MenuItem& item : kFieldMenu) {
    if (!item.command) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // Item numbers are the command's value plus one, because TrackPopupMenu returns 0 when nothing
    // is chosen; the one is taken off again before Run.
    AppendMenuW(menu, control_.Enabled(*item.command) ? MF_STRING : MF_GRAYED,
                static_cast<UINT_PTR>(*item.command) + 1, Widen(item.label).c_str());
  }
  // The mouse's point is already in screen coordinates, while the cursor's is relative to the
  // window and must be converted.
  POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (point == -1) {  // from the keyboard: at the cursor
    const LRESULT position =
        DefSubclassProc(window_, EM_POSFROMCHAR, control_.Field().SelectionStart(), 0);
    at = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ClientToScreen(window_, &at);
  }
  const UINT_PTR chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
  DestroyMenu(menu);
  if (chosen != 0) control_.Run(static_cast<FieldCommand>(chosen - 1));
}

void TMaskEdit::Beep() { MessageBeep(0); }

// clicked_ is left alone, so control_ does not take this arrival for a click.
void TMaskEdit::TakeFocus() { SetFocus(window_); }

void TMaskEdit::Show() {
  showing_ = true;
  const std::wstring shown = AsWide(control_.ShownText());
  // Room for seven characters and the end mark: a text one character too long is read as such and
  // replaced, not cut to six and taken as equal.
  wchar_t current[LocatorField::kPositions + 2] = {};
  GetWindowTextW(window_, current, LocatorField::kPositions + 2);
  if (shown != current) SetWindowTextW(window_, shown.c_str());
  // The selection follows the text, because setting a text resets it. Both messages are handled
  // before the calls return, so showing_ covers them.
  SendMessageW(window_, EM_SETSEL, control_.Field().SelectionStart(),
               control_.Field().SelectionEnd());
  showing_ = false;
}

void TMaskEdit::Report(const std::exception& error) { ReportFault(error); }

}  // namespace orvalgrid
