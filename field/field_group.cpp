#include "field/field_group.h"

#include <algorithm>

namespace orvalgrid {

void FieldGroup::Add(FieldControl& field) {
  tabOrder_.push_back(&field);
  field.group_ = this;
}

void FieldGroup::FocusCame(FieldControl& field, bool byMouse) {
  if (current_ == &field) return field.host_.Show();  // back from a box, a menu or another window
  if (current_ != nullptr && !MayLeave(*current_, CheckTrigger::kFocusLost)) return;
  current_ = &field;
  field.field_.FocusIn(byMouse);
  field.host_.Show();
}

void FieldGroup::FocusWent(FieldControl& field, FieldControl& to) {
  if (current_ != &field || &to == &field || !MayLeave(field, CheckTrigger::kFocusLost)) return;
  current_ = nullptr;  // left: the other field is entered when the focus arrives
}

bool FieldGroup::Tab(FieldControl& field, bool forward) {
  const auto self = std::find(tabOrder_.begin(), tabOrder_.end(), &field);
  if (self == tabOrder_.end() || !MayLeave(field, CheckTrigger::kTab)) return true;
  const std::size_t count = tabOrder_.size();
  const std::size_t index = static_cast<std::size_t>(self - tabOrder_.begin());
  current_ = nullptr;  // left, and checked
  const bool atEnd = forward ? index + 1 == count : index == 0;
  if (atEnd && ends_ == TabEnds::kOut) return false;
  tabOrder_[(index + (forward ? 1 : count - 1)) % count]->host_.TakeFocus();
  return true;
}

void FieldGroup::FocusCurrent() {
  if (tabOrder_.empty()) return;
  FieldControl* const field = current_ != nullptr ? current_ : tabOrder_.front();
  field->host_.TakeFocus();
}

bool FieldGroup::MayLeave(FieldControl& field, CheckTrigger trigger) {
  try {
    field.field_.CheckComplete(trigger);
    return true;
  } catch (const std::exception& error) {
    if (trigger == CheckTrigger::kFocusLost) {
      // The focus that went comes back; that return is the entry that keeps the entry's text
      // and shows the unfilled position.
      field.host_.TakeFocus();
      field.field_.FocusIn(false);
    }
    field.host_.Show();
    field.host_.Report(error);
    return false;
  }
}

}  // namespace orvalgrid
