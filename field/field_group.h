// A window's locator fields together: their tab order, the one the user is in, and the
// completeness check between them. A field is entered when the focus comes to it from the other
// field (by Tab, a click) or for the first time; a focus that went to a menu, a message box or
// another window and comes back is neither a leaving nor an entry. Leaving a field runs its
// check, and a failed check keeps the user in it: the other field is never entered.
#pragma once

#include <vector>

#include "field/field_control.h"

namespace orvalgrid {

// What Tab does at the ends of the tab order: round to the other end (a window of these fields
// alone), or out of the group to the controls that follow or precede it (a page with more).
enum class TabEnds { kRound, kOut };

class FieldGroup {
 public:
  explicit FieldGroup(TabEnds ends = TabEnds::kRound) : ends_(ends) {}

  // The fields in tab order; each belongs to this group from now on.
  void Add(FieldControl& field);

  // The field the user is in, or none before the first focus.
  FieldControl* Current() const { return current_; }

  // The focus has come to field, by a click (byMouse) or otherwise. The current field, if
  // another, is left first: when its check fails it takes the focus back, with its unfilled
  // position selected, and the error is reported; field is then not entered.
  void FocusCame(FieldControl& field, bool byMouse);

  // The focus has gone from field to another field of the window, for toolkits that say so
  // before the other field takes it: field is left, and when its check fails it takes the focus
  // back at once, so that the other field is not entered, and the error is reported.
  void FocusWent(FieldControl& field, FieldControl& to);

  // The focus has gone from field to a control outside the group (a page's other controls, by a
  // click or a tap), not to a box or another window: field is left, and when its check fails it
  // takes the focus back, and the error is reported. Coming back is then an entry.
  void FocusLeft(FieldControl& field);

  // Tab (forward) or Shift+Tab in field: its check, then the focus to the neighbouring field in
  // the tab order, round at the ends or out of the group there. A failed check keeps the focus
  // where it is and is reported. False when the focus is to leave the group: the field is left,
  // and the toolkit moves the focus on.
  bool Tab(FieldControl& field, bool forward);

  // The focus back to the current field, or to the first one: the window was activated.
  void FocusCurrent();

 private:
  TabEnds ends_;
  std::vector<FieldControl*> tabOrder_;
  FieldControl* current_ = nullptr;
};

}  // namespace orvalgrid
