/*
 * Joins the follower's notifications to the form's thread: each is queued to this object, runs
 * Update there, and a station worked goes on to the antenna's commands.
 */
#include "qt/follow_control.h"

#include <QShortcut>

#include "frontend/fault_reporting.h"

namespace orvalgrid {

FollowControl::FollowControl(TForm1& form, MapWindow& map, AntennaControl& antenna,
                             const net::Address& address)
    : QObject(&form),
      form_(form),
      antenna_(antenna),
      title_(form.windowTitle()),
      following_(*this, map, form.Fields(), form.Controls().MaskEdit1->Control(),
                 form.Controls().MaskEdit2->Control(), address, [this] {
                   // Following may notify from its own thread, so the call is queued and Update
                   // runs from this object's event loop, where the window may be touched.
                   QMetaObject::invokeMethod(
                       this, [this] { ReportingFaults([this] { Update(); }); },
                       Qt::QueuedConnection);
                 }) {
  auto* key = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F1 + kFollowFunctionKey - 1)), &form);
  connect(key, &QShortcut::activated, this, [this] {
    ReportingFaults([this] { antenna_.Commands().ToggleFollowing(following_.Worked()); });
  });
}

void FollowControl::ShowCall(std::string_view dxCall) {
  // Built from the title saved at construction, not the present one, so that successive calls do
  // not pile up.
  form_.setWindowTitle(
      QString::fromStdString(FollowedTitle(title_.toStdString(), std::string(dxCall))));
}

void FollowControl::Update() {
  if (following_.Update()) antenna_.Commands().PairWorked(*following_.Worked());
}

}  // namespace orvalgrid
