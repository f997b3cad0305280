// The windows following the digital-mode program (started with --listen): its datagrams received
// on a thread of the listener's own, each new pair worked handed to the window's thread. There
// the program's DE grid goes into Locator 1 and its DX grid into Locator 2, as if typed: a grid
// of six characters fills the field, one of four shows in it incomplete (no sub-square is made
// up). A field the user is in and has typed in keeps what is typed; it follows the next change
// after it is left. The window's title names the DX call, and the map shows the pair as the program
// gives it, four-character grids from the true centres of their squares. Once the program works no
// station (its DX call cleared), the title names none and the map shows the fields again. The
// country file (country::LoadCountryFile, without an option) names the DX call's country on the
// map, and places a call whose grid is not known yet; without one the map shows the grids alone.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/grid.h"
#include "country/country_file.h"
#include "digimode/follow.h"
#include "digimode/listen_address.h"
#include "field/field_group.h"
#include "net/datagram_receiver.h"

namespace orvalgrid {

// The program's option that follows the digital-mode program: --listen [ADDRESS[:PORT]].
inline constexpr const char* kListenOption = "--listen";
// F4 turns following with the antenna on and off (the window menu has it on Windows).
inline constexpr int kFollowFunctionKey = 4;
inline constexpr const char* kFollowMenuEntry = "&Follow with the antenna\tF4";

// The address that --listen names among the program's arguments: none without the option, the
// default (127.0.0.1:2237) where no address follows it. A wrong address throws
// net::NetworkError.
std::optional<net::Address> ListenAddress(const std::vector<std::string>& arguments);

// "Orvalgrid - K1JT": the window's title while the program works a station (a call of more
// than kMaxShown bytes cut there).
std::string FollowedTitle(std::string_view title, std::string_view dxCall);

class FollowHost {
 public:
  // The window's title names the call.
  virtual void ShowCall(std::string_view dxCall) = 0;

 protected:
  ~FollowHost() = default;
};

// The DX call's country, as the country file gives it: for the map's caption, and its place
// where the DX grid is not known.
struct WorkedCountry {
  std::string name;
  int cqZone = 0;
  GridCentre place;
};

// What following asks of the map window.
class FollowedMap {
 public:
  // The map shows the pair worked (upper-cased grids of four or six characters, the DX grid empty
  // while it is not known) and the DX call's country, where the country file gives one.
  virtual void ShowPair(const digimode::Worked& worked,
                        const std::optional<WorkedCountry>& country) = 0;
  // The map shows the fields again.
  virtual void ShowFields() = 0;

 protected:
  ~FollowedMap() = default;
};

class Following {
 public:
  // Listens on the address (see net::DatagramReceiver, which throws when it cannot); wake is
  // called on the listener's thread after each new pair, and returns at once (a window posts to
  // its own thread, which then calls Update).
  // The fields are the window's Locator 1 and Locator 2, in its group.
  Following(FollowHost& host, FollowedMap& map, const FieldGroup& group, FieldControl& field1,
            FieldControl& field2, const net::Address& address, std::function<void()> wake);
  ~Following();
  Following(const Following&) = delete;
  Following& operator=(const Following&) = delete;

  // On the window's thread: shows the newest pair worked, or that none is; true for a new pair.
  bool Update();
  // The pair worked last shown, upper-cased; none before the first, or once none is worked.
  const std::optional<digimode::Worked>& Worked() const { return shown_; }

 private:
  void Listen();
  // The user is in the field and has changed what it last got from the program.
  bool Editing(int field) const;
  std::optional<WorkedCountry> CountryOf(std::string_view call) const;

  FollowHost& host_;
  FollowedMap& map_;
  const FieldGroup& group_;
  std::array<FieldControl*, 2> fields_;
  std::array<std::string, 2> put_;  // each field's text as it last got it from the program
  std::optional<country::CountryFile> countries_;
  std::function<void()> wake_;
  net::DatagramReceiver receiver_;
  std::mutex mutex_;
  std::optional<digimode::Worked> newest_;  // from the listener, not yet shown
  std::optional<digimode::Worked> shown_;
  std::atomic<bool> ending_ = false;
  std::thread listener_;  // last: started once the rest is there
};

}  // namespace orvalgrid
