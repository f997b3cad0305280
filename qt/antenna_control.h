// The antenna from the Qt window: F3 in the form turns it to the bearing shown, Shift+F3 to the
// long path's, the map window opened to show the turn; Escape in the map window stops it. A
// locator the window shows no bearing for turns nothing and beeps. A failure is reported once.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "frontend/antenna.h"
#include "qt/form1.h"
#include "qt/map_window.h"
#include "rotator/line_channel.h"

namespace orvalgrid {

class AntennaControl : public QObject {
  Q_OBJECT

 public:
  // addressOption: the --rotator option's address for this run; without it, the one kept in the
  // user's settings (a file in the XDG config folder), asked for at the first F3 when none is.
  AntennaControl(TForm1& form, MapWindow& map, std::optional<QString> addressOption);

  // What F3 (Shift+F3: longPath) does.
  void Turn(bool longPath);
  const Antenna& Rotator() const { return antenna_; }

 private:
  // Where the daemon is; none when the user cancelled the question. A wrong address throws.
  std::optional<rotator::Address> DaemonAddress();
  // On the window's thread, after the antenna's thread woke it.
  void Update();

  TForm1& form_;
  MapWindow& map_;
  std::optional<QString> addressOption_;
  Antenna antenna_;  // last: its thread posts to this object until it ends
};

}  // namespace orvalgrid
