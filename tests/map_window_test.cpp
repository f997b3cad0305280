// The map window on a real desktop (X11 with a window manager): opened with its function key,
// following what is typed into the form, read back from the X server's screen.
#include "qt/map_window.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "map/draw_map.h"
#include "qt/form1.h"

namespace orvalgrid {
namespace {

// The middle of the station marks in the picture the window draws now: the far end's, then the
// centre's.
std::vector<QPoint> MarksOf(const MapWindow& map) {
  const Picture picture = DrawMap(map.Content(), map.width(), map.height());
  std::vector<QPoint> marks;
  for (const Shape& shape : picture.shapes) {
    if (shape.ink != Ink::kStation) continue;
    double x = 0, y = 0;
    for (const Point& p : shape.paths[0]) x += p.x, y += p.y;
    marks.emplace_back(qRound(x / shape.paths[0].size()), qRound(y / shape.paths[0].size()));
  }
  return marks;
}

// The colour the X server shows at a point of the window.
QColor ScreenColour(const QWidget& window, QPoint at) {
  const QPoint global = window.mapToGlobal(at);
  return window.screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool Near(const QColor& colour, Ink ink) {
  const QColor expected(static_cast<QRgb>(Colour(ink)));
  return std::abs(colour.red() - expected.red()) < 24 &&
         std::abs(colour.green() - expected.green()) < 24 &&
         std::abs(colour.blue() - expected.blue()) < 24;
}

// Shows the form, active, and its map window beside it; false when either did not show.
bool ShowWithMap(TForm1& form, MapWindow& map) {
  form.show();
  if (!QTest::qWaitForWindowActive(&form)) return false;
  map.Open();
  return QTest::qWaitForWindowExposed(&map);
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void FunctionKeyOpensAMapThatFollowsTheFields() {
    TForm1 form;
    auto* map = new MapWindow(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!map->isVisible());
    TMaskEdit* field1 = form.Controls().MaskEdit1;
    TMaskEdit* field2 = form.Controls().MaskEdit2;
    QTest::keyClicks(field1, "jo92la");
    QTest::keyClick(field1, Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // The form keeps the keyboard; F2 typed nothing.
    QVERIFY(form.isActiveWindow());
    QCOMPARE(field1->Text(), std::string("JO92LA"));

    // Centred on locator 1, no far end yet: the one mark is in the middle of the disc.
    QCOMPARE(map->Content().title, std::string("Great-circle map centred on JO92LA"));
    std::vector<QPoint> marks = MarksOf(*map);
    QCOMPARE(marks.size(), std::size_t(1));
    QTRY_VERIFY(Near(ScreenColour(*map, marks[0]), Ink::kStation));

    QTest::keyClick(field1, Qt::Key_Tab);
    QTest::keyClicks(field2, "kn23sw");
    marks = MarksOf(*map);
    QCOMPARE(marks.size(), std::size_t(2));
    QTRY_VERIFY(Near(ScreenColour(*map, marks[0]), Ink::kStation));
    QCOMPARE(map->Content().caption[0],
             std::string("JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*"));

    // It resizes with its window, and redraws at the new size.
    map->resize(400, 700);
    QTRY_COMPARE(map->size(), QSize(400, 700));
    marks = MarksOf(*map);
    QTRY_VERIFY(Near(ScreenColour(*map, marks[0]), Ink::kStation));

    // Locator 2 made incomplete again: its mark goes.
    const QPoint farEnd = marks[0];
    QTest::keyClick(field2, Qt::Key_Backspace);
    QTest::keyClick(field2, Qt::Key_Delete);
    QCOMPARE(MarksOf(*map).size(), std::size_t(1));
    QTRY_VERIFY(!Near(ScreenColour(*map, farEnd), Ink::kStation));
  }

  // The picture is drawn once for every change of the fields or the size, not again for a
  // paint that changes nothing.
  void DrawsOncePerChange() {
    TForm1 form;
    auto* map = new MapWindow(form);
    QVERIFY(ShowWithMap(form, *map));
    QTRY_VERIFY(map->Drawings() >= 1);
    int drawings = map->Drawings();
    map->repaint();
    QCOMPARE(map->Drawings(), drawings);
    QTest::keyClicks(form.Controls().MaskEdit1, "jo92la");
    map->repaint();
    QVERIFY(map->Drawings() > drawings);
    drawings = map->Drawings();
    map->resize(map->width() + 40, map->height());
    QTRY_COMPARE(map->Drawings(), drawings + 1);
    map->repaint();
    QCOMPARE(map->Drawings(), drawings + 1);
  }

  void ClosingTheMapLeavesTheForm() {
    TForm1 form;
    auto* map = new MapWindow(form);
    QVERIFY(ShowWithMap(form, *map));
    map->close();
    QTRY_VERIFY(!map->isVisible());
    QVERIFY(form.isVisible());
    // F2 opens it again.
    QTest::keyClick(form.Controls().MaskEdit1, Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowExposed(map));
  }
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::MapWindowTest)
#include "map_window_test.moc"
