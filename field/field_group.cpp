/*
 * Tracks the field the user is in and lets current_ change only after that field's MayLeave has
 * passed. A failed check leaves current_ as it was, so the focus coming back is not taken for an
 * entry.
 */
#include "field/field_group.h"

#include <algorithm>

namespace orvalgrid {

void FieldGroup::Add(FieldControl& field) {
  // Only the pointer is kept: the field must outlive its use here.
  tabOrder_.push_back(&field);
  field.JoinGroup(*this);
}

void FieldGroup::FocusCame(FieldControl& field, bool byMouse) {
  if (current_ == &field) return field.ShowAgain();  // back from a box, a menu or another window
  if (current_ != nullptr && !current_->MayLeave(CheckTrigger::kFocusLost)) return;
  current_ = &field;
  field.Enter(byMouse);
}

void FieldGroup::FocusWent(FieldControl& field, FieldControl& to) {
  if (&to != &field) FocusLeft(field);  // the other field is entered when the focus arrives
}

void FieldGroup::FocusLeft(FieldControl& field) {
  if (current_ != &field || !field.MayLeave(CheckTrigger::kFocusLost)) return;
  current_ = nullptr;
}

bool FieldGroup::Tab(FieldControl& field, bool forward) {
  const auto self = std::find(tabOrder_.begin(), tabOrder_.end(), &field);
  if (self == tabOrder_.end() || !field.MayLeave(CheckTrigger::kTab)) return true;
  const std::size_t count = tabOrder_.size();
  const std::size_t index = static_cast<std::size_t>(self - tabOrder_.begin());
  // Cleared so that the neighbour's FocusCame does not check this field a second time.
  current_ = nullptr;  // left, and checked
  const bool atEnd = forward ? index + 1 == count : index == 0;
  if (atEnd && ends_ == TabEnds::kOut) return false;
  // Adding count - 1 steps back without going below zero: from index 0 of 2, (0 + 1) % 2 gives 1.
  tabOrder_[(index + (forward ? 1 : count - 1)) % count]->TakeFocus();
  return true;
}

void FieldGroup::FocusCurrent() {
  if (tabOrder_.empty()) return;
  FieldControl* const field = current_ != nullptr ? current_ : tabOrder_.front();
  field->TakeFocus();
}

}  // namespace orvalgrid
