// The system's clipboard through Qt, for the entry fields.
#pragma once

#include <string>
#include <string_view>

#include "field/field_control.h"

namespace orvalgrid {

class SystemClipboard final : public Clipboard {
 public:
  std::u16string Text() override;
  bool HasText() override;
  void SetText(std::u16string_view text) override;
};

}  // namespace orvalgrid
