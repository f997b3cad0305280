#include "qt/antenna_control.h"

#include <QApplication>
#include <QInputDialog>
#include <QSettings>
#include <QShortcut>

#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"
#include "rotator/protocol.h"

namespace orvalgrid {
namespace {

// The user's settings: $XDG_CONFIG_HOME/Orvalgrid/orvalgrid.ini.
QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvalgrid"),
                   QStringLiteral("orvalgrid"));
}

}  // namespace

AntennaControl::AntennaControl(TForm1& form, MapWindow& map, std::optional<QString> addressOption)
    : QObject(&form),
      form_(form),
      map_(map),
      addressOption_(std::move(addressOption)),
      antenna_([this] {
        QMetaObject::invokeMethod(
            this, [this] { ReportingFaults([this] { Update(); }); }, Qt::QueuedConnection);
      }) {
  const auto functionKey = Qt::Key(Qt::Key_F1 + kAntennaFunctionKey - 1);
  auto* shortPath = new QShortcut(QKeySequence(functionKey), &form);
  connect(shortPath, &QShortcut::activated, this,
          [this] { ReportingFaults([this] { Turn(false); }); });
  auto* longPath = new QShortcut(QKeySequence(Qt::SHIFT | functionKey), &form);
  connect(longPath, &QShortcut::activated, this,
          [this] { ReportingFaults([this] { Turn(true); }); });
  auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), &map);
  connect(stop, &QShortcut::activated, this, [this] { antenna_.Stop(); });
}

void AntennaControl::Turn(bool longPath) {
  const std::optional<int> bearing = FieldsBearingTenths(
      form_.Controls().MaskEdit1->Text(), form_.Controls().MaskEdit2->Text(), longPath);
  if (!bearing) {
    QApplication::beep();
    return;
  }
  const std::optional<rotator::Address> address = DaemonAddress();
  if (!address) return;
  map_.Open();
  antenna_.Turn(*address, *bearing);
}

std::optional<rotator::Address> AntennaControl::DaemonAddress() {
  if (addressOption_)
    return rotator::ParseAddress(addressOption_->toStdString(), rotator::kDefaultPort);
  QSettings settings = UserSettings();
  const QString kept = settings.value(QString::fromLatin1(kRotatorSetting)).toString();
  if (!kept.isEmpty()) return rotator::ParseAddress(kept.toStdString(), rotator::kDefaultPort);
  bool given = false;
  const QString asked = QInputDialog::getText(
      &form_, QString::fromLatin1(kRotatorDialogTitle), QString::fromLatin1(kRotatorDialogPrompt),
      QLineEdit::Normal, QString::fromLatin1(kRotatorDialogDefault), &given);
  if (!given) return std::nullopt;
  // Kept only once it reads as an address: a wrong one is asked for again at the next F3.
  const rotator::Address address =
      rotator::ParseAddress(asked.trimmed().toStdString(), rotator::kDefaultPort);
  settings.setValue(QString::fromLatin1(kRotatorSetting),
                    QString::fromStdString(rotator::AddressText(address)));
  return address;
}

void AntennaControl::Update() {
  map_.ShowAntenna(antenna_.Now());
  if (std::optional<std::string> failure = antenna_.TakeFailure())
    ReportFault(rotator::RotatorError(*failure));
}

}  // namespace orvalgrid
