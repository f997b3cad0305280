// The antenna as the windows turn it: the bearing F3 takes from the fields, what the map shows
// of the turn, and the turn on its own thread against the real daemon: followed, taken over by a
// new one, stopped, failing once, and stopped when the window goes.
#include "rotator/antenna.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

#include "frontend/antenna_commands.h"
#include "frontend/antenna_view.h"
#include "rotator/client.h"
#include "tests/rotctld_daemon.h"

namespace orvalgrid {
namespace {

using namespace std::chrono_literals;
using rotator::Await;
using rotator::Daemon;

TEST(AntennaView, TurnsWhereTheWindowShowsABearing) {
  const struct {
    const char* text1;
    const char* text2;
    bool longPath;
    std::optional<int> tenths;
  } rows[] = {
      {"JO92LA", "KN23SW", false, 1489},          // the window's "148.9*"
      {"JO92LA", "KN23SW", true, 3289},           // the long path's "328.9*"
      {"JO92LA", "KN23S ", false, std::nullopt},  // incomplete: no bearing shown
      {"JO92LA", "JO92LA", false, std::nullopt},  // one place: "???"
      {"JO92LA", "JO92LB", false, 0},             // due north along the meridian: "0*"
      {"JO92LA", "JO92LB", true, 1800},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FieldsBearingTenths(row.text1, row.text2, row.longPath), row.tenths)
        << row.text1 << " " << row.text2;
  }
}

TEST(AntennaView, PutsTheTurnOnTheMap) {
  MapContent content;
  content.caption = {"JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*"};
  content.description = "Azimuthal equidistant map of the whole earth.";
  ShowAntenna({}, content);  // no turn yet: nothing shown
  EXPECT_FALSE(content.antenna);
  EXPECT_EQ(content.caption.size(), 1u);

  const rotator::TurnProgress progress{{87.34, 0}, 3700};
  ShowAntenna({progress, true}, content);
  ASSERT_TRUE(content.antenna);
  EXPECT_EQ(content.antenna->azimuth, 87.34);
  EXPECT_EQ(content.antenna->target, 370.0);
  EXPECT_EQ(content.caption.back(), "Rotator: 87.3* -> 370.0*");
  EXPECT_EQ(content.description,
            "Azimuthal equidistant map of the whole earth. Rotator: 87.3* -> 370.0*.");

  content = {};
  ShowAntenna({progress, false}, content);  // stood still: where it stands, no target
  EXPECT_FALSE(content.antenna->target);
  EXPECT_EQ(content.caption.back(), "Rotator: at 87.3*");
}

// A window and its map as AntennaCommands sees them: what they were asked to do, and what they
// answer.
struct FakeWindow : AntennaHost, MapWindowBase {
  void Beep() override { ++beeps; }
  std::optional<std::string> KeptAddress() override { return kept; }
  void KeepAddress(const std::string& address) override { kept = address; }
  std::optional<std::string> AskAddress() override {
    ++questions;
    return answer;
  }
  void Open() override { ++maps; }
  void Follow() override {}

  std::optional<std::string> kept;
  std::optional<std::string> answer;
  int beeps = 0, questions = 0, maps = 0;
};

TEST(AntennaCommands, TakeTheAddressFromTheOptionTheSettingsOrTheUser) {
  const std::string nobody = net::AddressText({"127.0.0.1", rotator::FreePort()});
  const struct {
    std::optional<std::string> option, kept, answer;
    int questions, maps;
    std::optional<std::string> keptAfter;  // what the settings hold afterwards
  } rows[] = {
      {nobody, std::nullopt, std::nullopt, 0, 1, std::nullopt},  // --rotator: nothing kept
      {std::nullopt, nobody, std::nullopt, 0, 1, nobody},
      {std::nullopt, std::nullopt, std::nullopt, 1, 0, std::nullopt},  // cancelled
      {std::nullopt, std::nullopt, " [::1] ", 1, 1, "[::1]:4533"},     // kept as read
  };
  for (const auto& row : rows) {
    FakeWindow window;
    window.kept = row.kept;
    window.answer = row.answer;
    AntennaCommands commands(window, window, row.option, [] {});
    commands.Turn("JO92LA", "KN23SW", false);
    EXPECT_EQ(window.questions, row.questions);
    EXPECT_EQ(window.maps, row.maps);
    EXPECT_EQ(window.kept, row.keptAfter);
    EXPECT_EQ(window.beeps, 0);
  }
  // A wrong answer is named and not kept; the next F3 asks again.
  FakeWindow window;
  window.answer = "shack:0";
  AntennaCommands commands(window, window, std::nullopt, [] {});
  EXPECT_THROW(commands.Turn("JO92LA", "KN23SW", false), net::NetworkError);
  EXPECT_FALSE(window.kept);
  EXPECT_EQ(window.maps, 0);
  // Where the window shows no bearing: a beep, and no question.
  commands.Turn("JO92LA", "JO92LA", false);
  EXPECT_EQ(window.beeps, 1);
  EXPECT_EQ(window.questions, 1);
}

// F4 has the antenna follow the pair worked, at once and at each new one, until F4 again; an
// address is found once, as for F3. A turn opens the map (counted here; nobody need listen).
TEST(AntennaCommands, FollowThePairWorkedUntilToldToStop) {
  FakeWindow window;
  AntennaCommands commands(window, window, net::AddressText({"127.0.0.1", rotator::FreePort()}),
                           [] {});
  const digimode::Worked first{"K1JT", "JO62QM", "FN20XM"}, second{"G4ABC", "JO62QM", "IO91WM"};
  commands.PairWorked(first);
  EXPECT_EQ(window.maps, 0) << "not following yet";
  commands.ToggleFollowing(std::nullopt);  // nothing worked yet: no turn until the next
  EXPECT_TRUE(commands.Following());
  EXPECT_EQ(window.maps, 0);
  commands.PairWorked(first);
  commands.PairWorked({"K1JT", "JO62QM", "JO62QM"});  // one place: no bearing, no turn
  EXPECT_EQ(window.maps, 1);
  commands.ToggleFollowing(second);
  EXPECT_FALSE(commands.Following());
  commands.PairWorked(second);
  EXPECT_EQ(window.maps, 1);
  commands.ToggleFollowing(second);  // following again: turned to the pair worked at once
  EXPECT_EQ(window.maps, 2);
  EXPECT_EQ(window.questions, 0);
}

// An antenna whose wake-up calls are counted.
struct Woken {
  std::atomic<int> calls{0};
  rotator::Antenna antenna{[this] { ++calls; }};
};

bool Stands(const rotator::Antenna& antenna) {
  const rotator::Antenna::State state = antenna.Now();
  return !state.turning && state.last;
}

TEST(Antenna, FollowsATurnAndLetsANewOneTakeOver) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started()) << "rotctld (libhamlib-utils) did not start";
  Woken woken;
  woken.antenna.Turn(daemon.Where(), 900);
  ASSERT_TRUE(Await([&] { return woken.antenna.Now().last.has_value(); }, 10s));
  EXPECT_TRUE(woken.antenna.Now().turning);
  EXPECT_EQ(woken.antenna.Now().last->targetTenths, 900);
  // Taken over on the way: it ends at the new target, which it turns back to.
  ASSERT_TRUE(Await([&] { return woken.antenna.Now().last->at.azimuth > 3; }, 10s));
  woken.antenna.Turn(daemon.Where(), 20);
  ASSERT_TRUE(Await([&] { return Stands(woken.antenna); }, 30s));
  EXPECT_EQ(woken.antenna.Now().last->targetTenths, 20);
  EXPECT_NEAR(woken.antenna.Now().last->at.azimuth, 2.0, 0.5);
  EXPECT_FALSE(woken.antenna.TakeFailure());
  EXPECT_GE(woken.calls, 3);
}

TEST(Antenna, StopsWhenToldAndWhenItGoes) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started());
  rotator::RotatorClient client(daemon.Where());
  {
    Woken woken;
    woken.antenna.Turn(daemon.Where(), 900);
    ASSERT_TRUE(Await(
        [&] { return woken.antenna.Now().last && woken.antenna.Now().last->at.azimuth > 3; }, 10s));
    woken.antenna.Stop();
    ASSERT_TRUE(Await([&] { return Stands(woken.antenna); }, 10s));
    EXPECT_LT(woken.antenna.Now().last->at.azimuth, 60);
    EXPECT_FALSE(woken.antenna.TakeFailure());

    // A turn under way when the window goes is stopped.
    woken.antenna.Turn(daemon.Where(), 1500);
    ASSERT_TRUE(Await([&] { return woken.antenna.Now().turning; }, 10s));
  }
  const std::optional<double> stands = rotator::StandingAzimuth(client);
  ASSERT_TRUE(stands);
  EXPECT_LT(*stands, 120);
}

TEST(Antenna, TellsAFailureOnce) {
  Woken woken;
  const net::Address nobody{"127.0.0.1", rotator::FreePort()};
  woken.antenna.Turn(nobody, 900);
  std::optional<std::string> failure;
  ASSERT_TRUE(Await([&] { return (failure = woken.antenna.TakeFailure()).has_value(); }, 10s));
  EXPECT_EQ(*failure, "no rotator at " + net::AddressText(nobody) + ": no server listens there");
  ASSERT_TRUE(Await([&] { return !woken.antenna.Now().turning; }, 10s));
  EXPECT_FALSE(woken.antenna.TakeFailure());
  EXPECT_GE(woken.calls, 1);
}

}  // namespace
}  // namespace orvalgrid
