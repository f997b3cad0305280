// The window's two kinds of text control, each sizing itself to its text.
#pragma once

#include <QLabel>

namespace orvalgrid {

// A result label: one line, opaque, at the top left of its place, as wide as its text (as one
// space when empty) and one line high. It grows and shrinks to the right; its left edge stays.
// It never takes the focus.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);
  // Sets the text and measures the label anew.
  void SetCaption(const QString& caption);
  void AutoSize();

 protected:
  void changeEvent(QEvent* e) override;
};

// A caption: its text with 2 pixels of room on each side, left-justified, no border; never a tab
// stop.
class TStaticText : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(QWidget* parent = nullptr);
  void AutoSize();

 protected:
  void changeEvent(QEvent* e) override;
};

}  // namespace orvalgrid
