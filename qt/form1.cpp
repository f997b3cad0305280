#include "qt/form1.h"

#include <QEvent>
#include <QScrollBar>
#include <QWindow>

#include "numtext/decimal_point.h"
#include "qt/fault_report.h"

namespace orvalgrid {
namespace {

constexpr int kScrollLineStep = 8;

}  // namespace

TForm1::TForm1(std::span<const PassStep> steps, QWidget* parent)
    : QScrollArea(parent), steps_(steps.begin(), steps.end()) {
  ui_.setupUi(this);
  outerFrame_ = property("outerFrame").toRect();
  setWidget(ui_.ClientArea);
  labels_ = {ui_.Label1, ui_.Label2, ui_.Label3, ui_.Label4, ui_.Label5, ui_.Label6};
  for (int i = 0; i < kLabelCount; ++i) {
    // A screen reader reads each result with the caption that names it.
    labels_[i]->setAccessibleDescription(QString::fromLatin1(kLabelCaptions[i]));
    labels_[i]->AutoSize();
  }
  for (TStaticText* caption : ui_.ClientArea->findChildren<TStaticText*>()) caption->AutoSize();
  for (QWidget* control : ui_.ClientArea->findChildren<QWidget*>())
    control->installEventFilter(this);
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    if (auto* field = qobject_cast<TMaskEdit*>(next)) fields_.Add(field->Control());
  }
  horizontalScrollBar()->setSingleStep(kScrollLineStep);
  verticalScrollBar()->setSingleStep(kScrollLineStep);
  UpdateScrollRange();
  // Bound last, so that setting up the fields notifies nobody.
  connect(ui_.MaskEdit1, &TMaskEdit::changed, this, &TForm1::MaskEdit1Change);
  connect(ui_.MaskEdit2, &TMaskEdit::changed, this, &TForm1::MaskEdit2Change);
}

void TForm1::MaskEdit1Change() {
  ReportingFaults([this] { Calc(); });
}

void TForm1::MaskEdit2Change() {
  ReportingFaults([this] { Calc(); });
}

void TForm1::Calc() {
  RunPassInto(steps_, ui_.MaskEdit1->Text(), ui_.MaskEdit2->Text(),
              [this](Label label, const std::string& text) {
                labels_[label]->SetCaption(QString::fromLatin1(text.data(), text.size()));
              });
}

bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::Show && !std::exchange(placed_, true)) move(outerFrame_.topLeft());
  // A window manager frames the window after it is shown and tells the frame's margins only then;
  // no event says so, but the activation and the repaints that follow come after it.
  switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
      ReportingFaults([this] { FitFrame(); });
      break;
    default:
      break;
  }
  return QScrollArea::event(e);
}

void TForm1::FitFrame() {
  if (frameFitted_ || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  frameFitted_ = true;
  setGeometry(QRect(outerFrame_.topLeft() + QPoint(frame.left(), frame.top()),
                    outerFrame_.size().shrunkBy(frame)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize || e->type() == QEvent::Move) {
    ReportingFaults([this] { UpdateScrollRange(); });
  }
  return QScrollArea::eventFilter(watched, e);
}

void TForm1::changeEvent(QEvent* e) {
  // A new separator shows from the next pass on; the labels keep the texts they have.
  if (e->type() == QEvent::LocaleChange) ReportingFaults(ReadLocaleDecimalPoint);
  QScrollArea::changeEvent(e);
}

void TForm1::UpdateScrollRange() {
  QRect extent;
  for (const QWidget* control :
       ui_.ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isVisibleTo(ui_.ClientArea)) extent |= control->geometry();
  }
  ui_.ClientArea->resize(extent.right() + 1, extent.bottom() + 1);
}

}  // namespace orvalgrid
