// The great-circle map's window beside TForm1: it follows the two fields, redrawn on every
// change and every minute, and resizes with its window. The picture drawn is kept for the
// paints in between. Closing it leaves the form alone;
// closing the form ends the program as before, the map with it.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <string>
#include <string_view>

#include "frontend/map_window_base.h"
#include "map/draw_map.h"
#include "qt/form1.h"

namespace orvalgrid {

class MapWindow : public QWidget, public MapWindowBase {
  Q_OBJECT

 public:
  // A window of the form's (closed with it), not shown yet; F2 in the form shows it.
  explicit MapWindow(TForm1& form);

  void Open() override;
  // What the map shows now.
  const MapContent& Content() const { return content_; }
  // How many times a picture was drawn.
  int Drawings() const { return drawings_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Follow() override;

  TForm1& form_;
  QTimer clock_;
  MapContent content_;
  QPixmap drawn_;  // the picture, until the content or the size change
  int drawings_ = 0;
};

}  // namespace orvalgrid
