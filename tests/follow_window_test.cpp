// The Qt window following the digital-mode program on a real desktop: the fields, the title and
// the map follow the datagrams as the program sends them, a field being typed in is left alone,
// and F4 has the real rotator daemon's antenna follow the station worked.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "digimode/message.h"
#include "frontend/fault_reporting.h"
#include "qt/antenna_control.h"
#include "qt/follow_control.h"
#include "qt/form1.h"
#include "qt/map_window.h"
#include "tests/rotctld_daemon.h"
#include "tests/udp_sender.h"

namespace orvalgrid {
namespace {

void Worked(int port, const std::string& dxCall, const std::string& deGrid,
            const std::string& dxGrid) {
  digimode::Status s;
  s.mode = "FT8";
  s.dxCall = dxCall;
  s.deCall = "DL1ABC";
  s.deGrid = deGrid;
  s.dxGrid = dxGrid;
  testing::SendDatagram("127.0.0.1", port, digimode::WriteMessage({2, "WSJT-X", s}));
}

// The form following the program on a free port, with its map and antenna; reports recorded.
struct Station {
  explicit Station(std::optional<std::string> rotator)
      : port(testing::FreeUdpPort()),
        map(new MapWindow(form)),
        antenna(new AntennaControl(form, *map, std::move(rotator))),
        follow(new FollowControl(form, *map, *antenna, {"127.0.0.1", port})) {
    previous =
        InstallFaultReporter([this](const std::exception& e) { reports.push_back(e.what()); });
    map->Open();
    form.show();
    active = QTest::qWaitForWindowActive(&form);
  }
  ~Station() { InstallFaultReporter(previous); }

  std::string Text(int field) const {
    return (field == 1 ? form.Controls().MaskEdit1 : form.Controls().MaskEdit2)->Text();
  }
  std::string Label(orvalgrid::Label label) const {
    return form.ResultLabel(label)->text().toStdString();
  }

  int port;
  TForm1 form;
  MapWindow* map;  // the form's, as the rest are
  AntennaControl* antenna;
  FollowControl* follow;
  FaultReporter previous;
  std::vector<std::string> reports;
  bool active = false;
};

class FollowWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settings_.isValid());
    qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    // The tests' own country file, whatever the machine has.
    qputenv("ORVALGRID_COUNTRY_FILE", ORVALGRID_COUNTRY_FIXTURES "/cty.csv");
  }

  void FieldsTitleAndMapFollowTheProgram() {
    Station station(std::nullopt);
    QVERIFY(station.active);
    // Two six-character grids: the window's own results, the map as the fields show it.
    Worked(station.port, "K1JT", "JO62QM", "FN20XM");
    QTRY_COMPARE(station.Text(2), std::string("FN20XM"));
    QCOMPARE(station.Text(1), std::string("JO62QM"));
    QCOMPARE(station.form.windowTitle(), QStringLiteral("Orvalgrid - K1JT"));
    QCOMPARE(station.Label(kDistance), std::string("6399.114 km"));
    // The caption names the call's country.
    QCOMPARE(station.map->Content().caption.at(0),
             std::string("K1JT, United States, CQ 5: QRB 6399.114 km, bearing 295.9*"));

    // A four-character grid: the field shows it incomplete, no result; the map shows the pair
    // between the true centres and says so.
    Worked(station.port, "G4ABC", "JO62QM", "IO91");
    QTRY_COMPARE(station.Text(2), std::string("IO91  "));
    QCOMPARE(station.Label(kDistance), std::string());
    QCOMPARE(station.form.windowTitle(), QStringLiteral("Orvalgrid - G4ABC"));
    QTRY_VERIFY(
        station.map->Content().caption.at(0).ends_with("between the true centres of the cells"));
    // A call without a country: the locators.
    QVERIFY(station.map->Content().caption.at(0).starts_with("JO62QM to IO91: QRB "));

    // A call whose grid is not known yet: the map draws it at its country's place, named so.
    Worked(station.port, "EA8ABC", "JO62QM", "");
    QTRY_COMPARE(station.form.windowTitle(), QStringLiteral("Orvalgrid - EA8ABC"));
    QTRY_VERIFY(station.map->Content().target.has_value());
    QCOMPARE(station.map->Content().target->label, std::string("EA8ABC (Canary Islands)"));
    QVERIFY(
        station.map->Content().caption.at(0).starts_with("EA8ABC, Canary Islands, CQ 33: QRB "));
    QVERIFY(station.map->Content().caption.at(0).ends_with(" to the country's place"));
    QCOMPARE(station.Text(2), std::string("IO91  "));

    // Typing in Locator 1: what is typed stays, Locator 2 follows.
    QTest::mouseClick(station.form.Controls().MaskEdit1, Qt::LeftButton);
    QTest::keyClick(station.form.Controls().MaskEdit1, Qt::Key_Home);
    QTest::keyClicks(station.form.Controls().MaskEdit1, "JO7");
    Worked(station.port, "W1AW", "JO62QM", "FN31PR");
    QTRY_COMPARE(station.Text(2), std::string("FN31PR"));
    QCOMPARE(station.Text(1), std::string("JO72QM"));
    QTRY_VERIFY(station.map->Content().caption.at(0).starts_with("W1AW, United States, CQ 5: "));

    // The operator clears the DX call (the program's Status keeps the old grid): the title names
    // no call, and the map shows the fields again.
    Worked(station.port, "", "JO62QM", "FN31PR");
    QTRY_COMPARE(station.form.windowTitle(), QStringLiteral("Orvalgrid"));
    QTRY_VERIFY(station.map->Content().caption.at(0).starts_with("JO72QM to FN31PR: "));
    QCOMPARE(station.Text(2), std::string("FN31PR"));
    QVERIFY(station.reports.empty());
  }

  void TheAntennaFollowsTheStationWorked() {
    rotator::Daemon daemon;
    QVERIFY2(daemon.Started(), "rotctld (libhamlib-utils) did not start");
    Station station(net::AddressText(daemon.Where()));
    QVERIFY(station.active);
    Worked(station.port, "UA9ABC", "JO92", "KP02");  // 5.295* between the true centres
    QTRY_COMPARE(station.Text(2), std::string("KP02  "));
    QTest::keyClick(station.form.Controls().MaskEdit1, Qt::Key_F4);
    rotator::RotatorClient client(daemon.Where());
    QTRY_VERIFY_WITH_TIMEOUT(rotator::Arrived(client.ReadPosition(), 53), 10000);
    Worked(station.port, "UA9ABC", "JO92LA", "KP02AA");  // 2.923*
    QTRY_VERIFY_WITH_TIMEOUT(rotator::Arrived(client.ReadPosition(), 29), 10000);
    // F4 again: the antenna stays where it is.
    QTest::keyClick(station.form.Controls().MaskEdit1, Qt::Key_F4);
    Worked(station.port, "VK2XYZ", "JO92LA", "QF56OD");
    QTRY_COMPARE(station.Text(2), std::string("QF56OD"));
    QVERIFY(rotator::Arrived(client.ReadPosition(), 29));
    QVERIFY(station.reports.empty());
  }

 private:
  QTemporaryDir settings_;
};

}  // namespace
}  // namespace orvalgrid

QTEST_MAIN(orvalgrid::FollowWindowTest)
#include "follow_window_test.moc"
