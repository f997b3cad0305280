// The Qt window following the digital-mode program (--listen): the fields, the title and the map
// follow it (see Following), and F4 has the antenna follow the station worked. This class gives
// Following the window's thread, title and map.
#pragma once

#include <QObject>
#include <QString>

#include "frontend/following.h"
#include "qt/antenna_control.h"
#include "qt/form1.h"
#include "qt/map_window.h"

namespace orvalgrid {

class FollowControl : public QObject, private FollowHost {
  Q_OBJECT

 public:
  // Listens on the address, the form's (deleted with it); throws net::NetworkError when it
  // cannot.
  FollowControl(TForm1& form, MapWindow& map, AntennaControl& antenna, const net::Address& address);

 private:
  // FollowHost
  void ShowCall(std::string_view dxCall) override;

  void Update();

  TForm1& form_;
  AntennaControl& antenna_;
  QString title_;        // the form's own
  Following following_;  // last: its thread posts to this object until it ends
};

}  // namespace orvalgrid
