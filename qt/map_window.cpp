/*
 * Keeps the map's content in step with the form's fields and draws it only when a paint needs it.
 * Follow reads both fields, drops the kept pixmap and requests a repaint; the next paint draws the
 * picture and later ones copy it.
 */
#include "qt/map_window.h"

#include <QPainter>
#include <QShortcut>

#include "frontend/fault_reporting.h"
#include "frontend/map_view.h"
#include "qt/map_painter.h"

namespace orvalgrid {

MapWindow::MapWindow(TForm1& form) : QWidget(&form, Qt::Window), form_(form) {
  setWindowTitle(QString::fromLatin1(kMapTitle));
  // The user goes on typing in the form while the map follows.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(kMapWidth, kMapHeight);
  // The shortcut belongs to the form, so it works there while the map is still hidden.
  auto* key = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F1 + kMapFunctionKey - 1)), &form);
  connect(key, &QShortcut::activated, this, [this] { ReportingFaults([this] { Open(); }); });
  for (TMaskEdit* field : {form.Controls().MaskEdit1, form.Controls().MaskEdit2}) {
    connect(field, &TMaskEdit::changed, this,
            [this] { ReportingFaults([this] { ShowFields(); }); });
  }
  clock_.setInterval(kMapRedrawMilliseconds);
  connect(&clock_, &QTimer::timeout, this, [this] { ReportingFaults([this] { Follow(); }); });
  clock_.start();
  // Fills the content at once; the clock first fires a whole interval later.
  Follow();
}

void MapWindow::Open() {
  show();
  // show does nothing to a window already visible; raise brings one that is covered to the front.
  raise();
}

void MapWindow::Follow() {
  content_ = ContentOf(form_.Controls().MaskEdit1->Text(), form_.Controls().MaskEdit2->Text());
  setAccessibleName(QString::fromLatin1(content_.title));
  setAccessibleDescription(QString::fromLatin1(content_.description));
  drawn_ = QPixmap();
  update();
}

void MapWindow::paintEvent(QPaintEvent*) {
  ReportingFaults([this] {
    // A pixmap drawn for one pixel ratio does not fit a screen with another, so it is drawn again.
    if (drawn_.isNull() || drawn_.devicePixelRatio() != devicePixelRatio()) {
      drawn_ = QPixmap(size() * devicePixelRatio());
      // Set before the painter opens, so that drawing uses window coordinates: at ratio 2, a 400
      // by 300 window gets an 800 by 600 pixmap.
      drawn_.setDevicePixelRatio(devicePixelRatio());
      QPainter painter(&drawn_);
      PaintPicture(painter, DrawMap(content_, width(), height()));
      ++drawings_;
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
  });
}

void MapWindow::resizeEvent(QResizeEvent*) { drawn_ = QPixmap(); }

}  // namespace orvalgrid
