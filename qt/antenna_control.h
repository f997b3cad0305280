// The antenna from the Qt window: F3 in the form turns it to the bearing shown, Shift+F3 to the
// long path's, the map window opened to show the turn; Escape in the map window stops it. What
// each does is AntennaCommands'; this class gives it Qt's keys, beep, dialog, settings and map.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/antenna_commands.h"
#include "qt/form1.h"
#include "qt/map_window.h"

namespace orvalgrid {

class AntennaControl : public QObject, private AntennaHost {
  Q_OBJECT

 public:
  // addressOption: the --rotator option's address for this run; without it, the one kept in the
  // user's settings (a file in the XDG config folder), asked for at the first F3 when none is.
  AntennaControl(TForm1& form, MapWindow& map, std::optional<std::string> addressOption);

  const rotator::Antenna& Rotator() const { return commands_.Rotator(); }
  // F4 while following, and each new pair worked, are the commands'.
  AntennaCommands& Commands() { return commands_; }

 private:
  // AntennaHost
  void Beep() override;
  std::optional<std::string> KeptAddress() override;
  void KeepAddress(const std::string& address) override;
  std::optional<std::string> AskAddress() override;

  void Turn(bool longPath);

  TForm1& form_;
  AntennaCommands commands_;  // last: its thread posts to this object until it ends
};

}  // namespace orvalgrid
