/*
 * Asks for one line of text in a modal dialog whose template is built in memory rather than taken
 * from a resource. AskAddressDialog lists the items, DialogTemplate writes them as the words
 * Windows expects, and Procedure copies the text into the caller's string when OK is pressed. The
 * string's address travels as the dialog's parameter and is kept in the dialog's user slot.
 */
#include "win32/address_dialog.h"

#include <string_view>
#include <vector>

#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"
#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

constexpr WORD kAddressField = 100;
// The system's predefined window classes, by their ordinals in a dialog template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

struct DialogItem {
  DWORD style;
  short x, y, width, height;
  WORD id;
  WORD windowClass;
  std::wstring text;
};

// A dialog template in memory: the dialog's header, then each item, DWORD-aligned.
class DialogTemplate {
 public:
  // items must equal the number of Add calls that follow, as Windows reads that many items after
  // the header. DS_SETFONT is what makes it expect the point size and font name at the end.
  DialogTemplate(std::wstring_view title, short width, short height, std::size_t items) {
    Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Dword(0);
    words_.push_back(static_cast<WORD>(items));
    for (const short value : {short(0), short(0), width, height}) words_.push_back(WORD(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    Text(title);
    words_.push_back(8);  // points
    Text(L"MS Shell Dlg");
  }

  void Add(const DialogItem& item) {
    // An item must start on a DWORD boundary, that is, at an even word. The header is 26 words
    // plus the title's length: a title of 5 characters ends at 31, so one word is added and the
    // item starts at 32.
    if (words_.size() % 2 != 0) words_.push_back(0);
    Dword(item.style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (const short value : {item.x, item.y, item.width, item.height})
      words_.push_back(WORD(value));
    words_.push_back(item.id);
    // Says that the next word is a class ordinal and not the first character of a class name.
    words_.push_back(0xFFFF);
    words_.push_back(item.windowClass);
    Text(item.text);
    words_.push_back(0);  // no creation data
  }

  // Points into words_, so it holds only until the next Add and while this object lives.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Text(std::wstring_view text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }

  std::vector<WORD> words_;
};

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  INT_PTR result = FALSE;
  ReportingFaults([&] {
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, l);
        result = TRUE;  // the focus to the first item that takes it: the address, selected
        break;
      case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
          const HWND field = GetDlgItem(dialog, kAddressField);
          // One more than the length, for the zero that GetWindowTextW writes: 9 characters need
          // 10. The resize to the count it returns drops that zero again.
          std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
          text.resize(static_cast<std::size_t>(
              GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
          *reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dialog, DWLP_USER)) = text;
          EndDialog(dialog, IDOK);
          result = TRUE;
        } else if (LOWORD(w) == IDCANCEL) {
          EndDialog(dialog, IDCANCEL);
          result = TRUE;
        }
        break;
      default:
        break;
    }
  });
  return result;
}

}  // namespace

std::optional<std::wstring> AskAddressDialog(HWND owner) {
  const DialogItem items[] = {
      {SS_LEFT, 7, 7, 186, 18, 0xFFFF, kStaticClass, Widen(kRotatorDialogPrompt)},  // two lines
      {ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 28, 186, 13, kAddressField, kEditClass,
       Widen(RotatorDialogDefault())},
      {BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 48, 50, 14, IDOK, kButtonClass, L"OK"},
      {BS_PUSHBUTTON | WS_TABSTOP, 143, 48, 50, 14, IDCANCEL, kButtonClass, L"Cancel"},
  };
  // In dialog units with a margin of 7: the items end at 143 + 50 = 193 across and 48 + 14 = 62
  // down, hence 200 by 69.
  DialogTemplate dialog(Widen(kRotatorDialogTitle), 200, 69, std::size(items));
  for (const DialogItem& item : items) dialog.Add(item);
  std::wstring text;
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 Procedure, reinterpret_cast<LPARAM>(&text));
  // Cancel and a dialog that could not be made both end here; OK on an empty field gives an empty
  // text instead.
  if (answer != IDOK) return std::nullopt;
  return text;
}

}  // namespace orvalgrid
