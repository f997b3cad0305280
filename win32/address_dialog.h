// The small dialog that asks for the rotator daemon's address: a prompt, a line of text and OK
// and Cancel, laid out in dialog units so that it follows the screen's font.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace orvalgrid {

// Asks over the owner, which is disabled meanwhile; the text given, or none when cancelled.
std::optional<std::wstring> AskAddressDialog(HWND owner);

}  // namespace orvalgrid
