/*
 * Measures each control's text in its own font and resizes the control to fit: result labels at a
 * new caption or font, captions at a new font, each keeping its top left corner.
 */
#include "qt/form_controls.h"

#include <QEvent>
#include <QFontMetrics>

namespace orvalgrid {
namespace {

constexpr int kCaptionBorder = 2;

void SetUpTextControl(QLabel& label) {
  // Plain text keeps markup characters literal, so the width measured from the characters is the
  // width drawn.
  label.setTextFormat(Qt::PlainText);
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label.setWordWrap(false);
  label.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  SetUpTextControl(*this);
  setAutoFillBackground(true);  // opaque: a shrinking text leaves nothing behind
}

void TLabel::SetCaption(const QString& caption) {
  // setText alone leaves the size as it was, so it must come before the measuring.
  setText(caption);
  AutoSize();
}

void TLabel::AutoSize() {
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(text().isEmpty() ? QStringLiteral(" ") : text()),
         metrics.height());
}

void TLabel::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::FontChange) AutoSize();
}

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
  SetUpTextControl(*this);
  setMargin(kCaptionBorder);
}

void TStaticText::AutoSize() {
  const QFontMetrics metrics(font());
  // The border counts on both sides: a text 40 pixels wide and 15 high gives a control of 44 by
  // 19.
  resize(metrics.horizontalAdvance(text()) + 2 * kCaptionBorder,
         metrics.height() + 2 * kCaptionBorder);
}

void TStaticText::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::FontChange) AutoSize();
}

}  // namespace orvalgrid
