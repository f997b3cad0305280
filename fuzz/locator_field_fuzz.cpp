// The entry field under any sequence of user actions: after every step the display text holds
// six blanks or accepted characters, Text six characters, the selection lies inside the text,
// and a notification came exactly when the display text changed.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "field/code_page_1252.h"
#include "field/locator_field.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

bool Accepted(int position, unsigned char c) {
  const bool digit = position == 2 || position == 3;
  if (digit) return c >= '0' && c <= '9';
  return IsLetter1252(c) && ToUpper1252(c) == c;
}

// Reads the action script: each action is one byte, some with operand bytes after it.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Bytes() {
    const std::size_t n = std::min<std::size_t>(Next() % 12, size_ - at_);
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LocatorField field;
  std::string notified = field.DisplayText();
  int notifications = 0;
  field.OnChange([&] {
    Require(field.DisplayText() != notified, "a notification without a change");
    notified = field.DisplayText();
    ++notifications;
  });

  Script script(data, size);
  while (script.More()) {
    const std::string before = field.DisplayText();
    notifications = 0;
    const std::uint8_t action = script.Next();
    const bool shift = action & 0x20, ctrl = action & 0x40;
    try {
      switch (action % 18) {
        case 0:
          field.Type(script.Next());
          break;
        case 1:
          field.Backspace();
          break;
        case 2:
          field.Delete();
          break;
        case 3:
          field.Copy();
          break;
        case 4:
          field.Cut();
          break;
        case 5:
          field.Paste(script.Bytes());
          break;
        case 6:
          field.SelectAll();
          break;
        case 7:
          field.Left(shift, ctrl);
          break;
        case 8:
          field.Right(shift, ctrl);
          break;
        case 9:
          field.Home(shift);
          break;
        case 10:
          field.End(shift);
          break;
        case 11: {
          const int character = script.Next() % 7;
          field.MousePress(character, std::min(character + (shift ? 1 : 0), 6));
          break;
        }
        case 12:
          field.MouseMove(script.Next() % 7);
          break;
        case 13:
          field.MouseRelease(script.Next() % 7);
          break;
        case 14:
          field.FocusIn(shift);
          break;
        case 15:
          field.CheckComplete(static_cast<CheckTrigger>(script.Next() % 3));
          break;
        case 16:
          field.Escape();
          break;
        case 17:
          field.Type(script.Next() % 32);
          break;  // control characters, Escape and Enter
      }
    } catch (const EDBEditError&) {
      // a failed completeness check: reported to the user, the field as it was
    }

    const std::string& shown = field.DisplayText();
    Require(shown.size() == 6, "display text of " + std::to_string(shown.size()));
    for (int i = 0; i < 6; ++i) {
      const auto c = static_cast<unsigned char>(shown[i]);
      Require(c == LocatorField::kBlank || Accepted(i, c),
              "position " + std::to_string(i) + " holds code " + std::to_string(c));
    }
    Require(field.Text().size() == 6, "Text of another length than six");
    Require(0 <= field.SelectionStart() && field.SelectionStart() <= field.SelectionEnd() &&
                field.SelectionEnd() <= 6,
            "selection outside the text");
    Require(shown == before || notifications > 0, "a change without a notification");
  }
  return 0;
}
