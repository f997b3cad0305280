/*
 * Reads and writes the Windows clipboard as UTF-16 text, opening it for each call and closing it
 * again on every path that opened it.
 */
#include "win32/clipboard.h"

#include <algorithm>

#include "win32/wide_text.h"

namespace orvalgrid {

std::u16string WindowClipboard::Text() {
  std::u16string text;  // none when the clipboard cannot be had: a paste still blanks
  if (!OpenClipboard(window_)) return text;
  // The memory stays the clipboard's: it is copied and unlocked, not freed.
  if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(memory))) {
      text = AsUtf16(locked);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

bool WindowClipboard::HasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT); }

void WindowClipboard::SetText(std::u16string_view text) {
  if (!OpenClipboard(window_)) return;
  EmptyClipboard();
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    auto* copy = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = u'\0';
    GlobalUnlock(memory);
    // Once set, the memory belongs to the system; it is freed here only when that failed.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

}  // namespace orvalgrid
