// The antenna turned from the Qt window on a real desktop, against the real rotator daemon: F3
// and Shift+F3 in the form while it keeps the keyboard, the turn followed on the map's screen,
// Escape in the map, the address asked for once and kept, and every failure reported once.
#include <QApplication>
#include <QInputDialog>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/fault_reporting.h"
#include "map/draw_map.h"
#include "qt/antenna_control.h"
#include "qt/form1.h"
#include "qt/map_window.h"
#include "tests/rotctld_daemon.h"

namespace orvalgrid {
namespace {

using rotator::Daemon;

// JO92LA to KP02AA: "2.923*", the long path "182.9*": a short turn and a long one.
constexpr const char* kHome = "jo92la";
constexpr const char* kNorth = "kp02aa";

// The form with its map and antenna, the two locators typed, the form active; reports recorded.
struct Station {
  explicit Station(std::optional<std::string> address, const char* locator2 = kNorth)
      : map(new MapWindow(form)), antenna(new AntennaControl(form, *map, std::move(address))) {
    previous =
        InstallFaultReporter([this](const std::exception& e) { reports.push_back(e.what()); });
    form.show();
    active = QTest::qWaitForWindowActive(&form);
    QTest::keyClicks(form.Controls().MaskEdit1, kHome);
    QTest::keyClick(form.Controls().MaskEdit1, Qt::Key_Tab);
    QTest::keyClicks(form.Controls().MaskEdit2, locator2);
  }
  ~Station() { InstallFaultReporter(previous); }

  void Press(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.Controls().MaskEdit2, Qt::Key_F3, modifiers);
  }
  std::optional<MapAntenna> Shown() const { return map->Content().antenna; }
  std::string Caption() const { return map->Content().caption.back(); }

  TForm1 form;
  MapWindow* map;  // the form's, as the antenna is
  AntennaControl* antenna;
  FaultReporter previous;
  std::vector<std::string> reports;
  bool active = false;
};

// The colour the X server shows three quarters of the way along the needle the map draws now.
QColor NeedleColour(const MapWindow& map) {
  const Picture picture = DrawMap(map.Content(), map.width(), map.height());
  for (const Shape& shape : picture.shapes) {
    if (shape.ink != Ink::kAntenna || shape.filled) continue;
    const Point from = shape.paths[0][0], to = shape.paths[0][1];
    const QPoint at = map.mapToGlobal(
        QPoint(qRound(from.x + 0.75 * (to.x - from.x)), qRound(from.y + 0.75 * (to.y - from.y))));
    return map.screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
  }
  return {};
}

// Whether a target points where the bearing does: the rotator takes whichever of its equivalent
// azimuths is nearer (-177.1* for 182.9* from 2.9*, a tie on a rotator of -180* to 450*).
bool PointsTo(const std::optional<double>& target, double bearing) {
  return target && std::abs(std::remainder(*target - bearing, 360.0)) < 0.05;
}

bool IsAntennaInk(const QColor& colour) {
  const QColor expected(static_cast<QRgb>(Colour(Ink::kAntenna)));
  return std::abs(colour.red() - expected.red()) < 24 &&
         std::abs(colour.green() - expected.green()) < 24 &&
         std::abs(colour.blue() - expected.blue()) < 24;
}

}  // namespace

class AntennaWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The user's settings in a folder of the test's own.
    QVERIFY(settings_.isValid());
    qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
  }

  void FunctionKeysTurnTheAntennaAndTheMapFollowsIt() {
    Daemon daemon;
    QVERIFY2(daemon.Started(), "rotctld (libhamlib-utils) did not start");
    Station station(net::AddressText(daemon.Where()));
    QVERIFY(station.active);
    station.Press();
    // The map opens to show the turn; the form keeps the keyboard.
    QVERIFY(QTest::qWaitForWindowExposed(station.map));
    QVERIFY(station.form.isActiveWindow());
    QTRY_COMPARE_WITH_TIMEOUT(station.Caption(), std::string("Rotator: at 2.9*"), 10000);
    QCOMPARE(station.Shown()->target, std::nullopt);
    QTRY_VERIFY(IsAntennaInk(NeedleColour(*station.map)));

    // The long path, then Escape in the map on the way.
    station.Press(Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(PointsTo(station.Shown()->target, 182.9), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(station.Shown()->azimuth - 2.9) > 10, 10000);
    QVERIFY(station.Caption().starts_with("Rotator: "));
    QVERIFY(station.Caption().find("* -> ") != std::string::npos);
    station.map->activateWindow();  // as a click on it does
    QTRY_VERIFY(station.map->isActiveWindow());
    QTest::keyClick(station.map, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!station.Shown()->target, 5000);
    QVERIFY(station.Caption().starts_with("Rotator: at "));
    QVERIFY(std::abs(station.Shown()->azimuth) < 100);
    QVERIFY(station.reports.empty());
  }

  void NoBearingTurnsNothing() {
    Daemon daemon;
    QVERIFY(daemon.Started());
    Station station(net::AddressText(daemon.Where()), "kp02a");
    QVERIFY(station.active);
    station.Press();  // a beep
    QTest::qWait(200);
    QVERIFY(!station.map->isVisible());
    QVERIFY(!station.Shown());
    QVERIFY(station.reports.empty());
  }

  void AFailureIsReportedOnce() {
    const net::Address nobody{"127.0.0.1", rotator::FreePort()};
    Station station(net::AddressText(nobody));
    QVERIFY(station.active);
    station.Press();
    QTRY_COMPARE(station.reports.size(), std::size_t(1));
    QCOMPARE(station.reports[0],
             "no rotator at " + net::AddressText(nobody) + ": no server listens there");
    // A wrong address, named.
    Station wrong("shack:99999");
    wrong.Press();
    QCOMPARE(wrong.reports,
             std::vector<std::string>{"rotator address 'shack:99999': the port runs 1-65535"});
    QTest::qWait(300);
    QCOMPARE(station.reports.size(), std::size_t(1));
  }

  // Without --rotator, the first F3 asks for the address and keeps it; a question cancelled
  // turns nothing and keeps nothing.
  void TheAddressIsAskedForOnceAndKept() {
    Daemon daemon;
    QVERIFY(daemon.Started());
    const QString address = QString::fromStdString(net::AddressText(daemon.Where()));
    Station station(std::nullopt);
    QVERIFY(station.active);
    const auto answer = [&](bool given) {
      QTRY_VERIFY(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr);
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QCOMPARE(dialog->textValue(), QStringLiteral("127.0.0.1:4533"));
      dialog->setTextValue(address);
      given ? dialog->accept() : dialog->reject();
    };
    QTimer::singleShot(0, [&] { answer(false); });
    station.Press();
    QVERIFY(!station.map->isVisible());
    QVERIFY(!QSettings(QSettings::IniFormat, QSettings::UserScope, "Orvalgrid", "orvalgrid")
                 .contains("rotator"));

    QTimer::singleShot(0, [&] { answer(true); });
    station.Press();
    QTRY_COMPARE_WITH_TIMEOUT(station.Caption(), std::string("Rotator: at 2.9*"), 10000);
    const QSettings kept(QSettings::IniFormat, QSettings::UserScope, "Orvalgrid", "orvalgrid");
    QVERIFY(kept.fileName().startsWith(settings_.path()));
    QCOMPARE(kept.value("rotator").toString(), address);

    // Asked no more, here or in the next run.
    Station next(std::nullopt);
    next.Press(Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(next.Shown() && PointsTo(next.Shown()->target, 182.9), 5000);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(next.reports.empty());
  }

 private:
  QTemporaryDir settings_;
};

}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::AntennaWindowTest)
#include "antenna_window_test.moc"
