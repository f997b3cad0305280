// The system's clipboard through Win32, for the entry fields: what is put on it is owned by a
// window, as the clipboard requires.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "field/field_control.h"

namespace orvalgrid {

class WindowClipboard final : public Clipboard {
 public:
  // window: the owner's handle, read at each use (a field's window comes after its members).
  explicit WindowClipboard(const HWND& window) : window_(window) {}

  std::u16string Text() override;
  bool HasText() override;
  void SetText(std::u16string_view text) override;

 private:
  const HWND& window_;
};

}  // namespace orvalgrid
