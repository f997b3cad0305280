/*
 * Binds window shortcuts to the antenna commands and supplies the beep, address dialog and stored
 * address they call back for. The form's keys pass on the text its two mask edits hold at the
 * moment of the press. Updates come back through a queued call, so they run later in this object's
 * thread, whichever thread asked for them.
 */
#include "qt/antenna_control.h"

#include <QApplication>
#include <QInputDialog>
#include <QSettings>
#include <QShortcut>

#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"

namespace orvalgrid {
namespace {

// The user's settings: $XDG_CONFIG_HOME/Orvalgrid/orvalgrid.ini.
QSettings UserSettings() {
  // QSettings cannot be copied, so it is built directly in the caller's temporary, whose
  // destruction writes any change out.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvalgrid"),
                   QStringLiteral("orvalgrid"));
}

}  // namespace

AntennaControl::AntennaControl(TForm1& form, MapWindow& map,
                               std::optional<std::string> addressOption)
    : QObject(&form), form_(form), commands_(*this, map, std::move(addressOption), [this] {
        QMetaObject::invokeMethod(
            this, [this] { ReportingFaults([this] { commands_.Update(); }); },
            Qt::QueuedConnection);
      }) {
  // Qt numbers the function keys consecutively, so 3 gives Key_F1 + 2, which is F3.
  const auto functionKey = Qt::Key(Qt::Key_F1 + kAntennaFunctionKey - 1);
  auto* shortPath = new QShortcut(QKeySequence(functionKey), &form);
  connect(shortPath, &QShortcut::activated, this,
          [this] { ReportingFaults([this] { Turn(false); }); });
  auto* longPath = new QShortcut(QKeySequence(Qt::SHIFT | functionKey), &form);
  connect(longPath, &QShortcut::activated, this,
          [this] { ReportingFaults([this] { Turn(true); }); });
  auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), &map);
  connect(stop, &QShortcut::activated, this, [this] { commands_.Stop(); });
}

void AntennaControl::Turn(bool longPath) {
  commands_.Turn(form_.Controls().MaskEdit1->Text(), form_.Controls().MaskEdit2->Text(), longPath);
}

void AntennaControl::Beep() { QApplication::beep(); }

std::optional<std::string> AntennaControl::KeptAddress() {
  const QString kept = UserSettings().value(QString::fromLatin1(kRotatorSetting)).toString();
  if (kept.isEmpty()) return std::nullopt;
  return kept.toStdString();
}

void AntennaControl::KeepAddress(const std::string& address) {
  UserSettings().setValue(QString::fromLatin1(kRotatorSetting), QString::fromStdString(address));
}

std::optional<std::string> AntennaControl::AskAddress() {
  bool given = false;
  const QString asked = QInputDialog::getText(
      &form_, QString::fromLatin1(kRotatorDialogTitle), QString::fromLatin1(kRotatorDialogPrompt),
      QLineEdit::Normal, QString::fromStdString(RotatorDialogDefault()), &given);
  // Cancelling gives no value, while accepting an empty line gives an empty string, so the caller
  // can tell them apart.
  if (!given) return std::nullopt;
  return asked.toStdString();
}

}  // namespace orvalgrid
