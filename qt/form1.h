// TForm1: Orvalgrid's one window. Its layout is the Designer form form1.ui; this class connects
// the two entry fields to the recalculation and keeps the scroll range in step with its controls.
#pragma once

#include <QScrollArea>
#include <array>
#include <span>
#include <vector>

#include "calc/pass_steps.h"
#include "field/field_group.h"
#include "ui_form1.h"

namespace orvalgrid {

class TForm1 : public QScrollArea {
  Q_OBJECT

 public:
  // steps: the recalculation pass to run (the standard one; tests put in a faulting step),
  // copied.
  explicit TForm1(std::span<const PassStep> steps = StandardPassSteps(), QWidget* parent = nullptr);

  // The eighteen controls, by their names: MaskEdit1, Label1, StaticText1, ...
  const Ui::TForm1& Controls() const { return ui_; }
  // The label that shows a result.
  TLabel* ResultLabel(Label label) const { return labels_[label]; }
  // The two fields together: the one the user is in.
  const FieldGroup& Fields() const { return fields_; }

  // The fields' change handlers: each runs Calc and reports a fault that it raises.
  void MaskEdit1Change();
  void MaskEdit2Change();
  // Runs the pass on both fields' texts and writes its texts into the labels, also those written
  // before a fault, which then goes on to the caller.
  void Calc();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The client area extends to the farthest right and bottom edge of the controls, so that the
  // scroll bars show exactly when a control passes the visible area.
  void UpdateScrollRange();
  // Makes the outer size, frame included, the stored one, once the frame's margins are known;
  // until then (and where there is no frame) the inner size is the stored one.
  void FitFrame();

  Ui::TForm1 ui_;
  FieldGroup fields_;  // the two fields in the form's tab order
  std::array<TLabel*, kLabelCount> labels_;
  std::vector<PassStep> steps_;
  // Where the window opens, its frame included: the form's outerFrame. The form's own geometry
  // is the inner size, which holds until the frame's margins are known.
  QRect outerFrame_;
  bool placed_ = false;       // moved to the stored position at the first show
  bool frameFitted_ = false;  // sized with the frame's margins, once they were known
};

}  // namespace orvalgrid
