/*
 * Turns the antenna on request, or for each worked pair while following. Either way a bearing and
 * a daemon address are needed before the map is opened and antenna_ gets the turn. following_ is
 * both the switch and the address in use, so a later pair asks for none. Update carries the
 * antenna's state to the map and its failures to the user.
 */
#include "frontend/antenna_commands.h"

#include "calc/grid.h"
#include "frontend/antenna_view.h"
#include "frontend/fault_reporting.h"
#include "rotator/azimuth.h"
#include "rotator/protocol.h"

namespace orvalgrid {
AntennaCommands::AntennaCommands(AntennaHost& host, MapWindowBase& map,
                                 std::optional<std::string> addressOption,
                                 std::function<void()> wake)
    : host_(host), map_(map), addressOption_(std::move(addressOption)), antenna_(std::move(wake)) {}

void AntennaCommands::Turn(std::string_view text1, std::string_view text2, bool longPath) {
  // Worked out first, so that unusable fields beep without the user being asked for an address.
  const std::optional<int> bearing = FieldsBearingTenths(text1, text2, longPath);
  if (!bearing) {
    host_.Beep();
    return;
  }
  const std::optional<net::Address> address = DaemonAddress();
  if (!address) return;
  map_.Open();
  antenna_.Turn(*address, *bearing);
}

void AntennaCommands::ToggleFollowing(const std::optional<digimode::Worked>& worked) {
  if (following_) {
    following_.reset();
    return;
  }
  // Stays empty when the user cancels the question, and following is then still off.
  following_ = DaemonAddress();
  if (following_ && worked) PairWorked(*worked);
}

void AntennaCommands::PairWorked(const digimode::Worked& worked) {
  if (!following_) return;
  const std::optional<int> bearing = WorkedBearingTenths(worked.deGrid, worked.dxGrid);
  if (!bearing) return;
  map_.Open();
  antenna_.Turn(*following_, *bearing);
}

std::optional<net::Address> AntennaCommands::DaemonAddress() {
  // The option goes before the kept address and is not stored.
  if (addressOption_) return rotator::DaemonAddress(*addressOption_);
  if (const std::optional<std::string> kept = host_.KeptAddress())
    return rotator::DaemonAddress(*kept);
  const std::optional<std::string> asked = host_.AskAddress();
  if (!asked) return std::nullopt;
  // Kept only once it reads as an address: a wrong one is asked for again at the next F3.
  const net::Address address = rotator::DaemonAddress(Trimmed(*asked));
  host_.KeepAddress(net::AddressText(address));
  return address;
}

void AntennaCommands::Update() {
  map_.ShowAntenna(antenna_.Now());
  if (std::optional<std::string> failure = antenna_.TakeFailure())
    ReportFault(rotator::RotatorError(*failure));
}

}  // namespace orvalgrid
