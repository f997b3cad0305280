// The rotator client: the daemon's replies read, the azimuth chosen in a rotator's range, and
// whole turns against the real daemon (rotctld with its dummy rotator, which turns at about 6
// degrees a second), followed, cancelled, and failing in every way the way to it can.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rotator/azimuth.h"
#include "rotator/client.h"
#include "rotator/protocol.h"
#include "rotator/turn.h"
#include "tests/rotctld_daemon.h"

namespace orvalgrid::rotator {
namespace {

using namespace std::chrono_literals;

// The message of the NetworkError (or RotatorError) that f throws; empty when it throws none.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const net::NetworkError& e) {
    return e.what();
  }
  return {};
}

TEST(RotatorProtocol, ReadsTheDaemonsReplies) {
  const std::vector<std::string> state = {
      "1",   "1", "min_az=-180.000000", "max_az=450.000000", "min_el=0.000000", "max_el=90.000000",
      "done"};
  const Range range = ParseRange(state);
  EXPECT_EQ(range.minTenths, -1800);
  EXPECT_EQ(range.maxTenths, 4500);
  // Inward to whole tenths.
  const Range odd = ParseRange(std::vector<std::string>{"min_az=0.05", "max_az=359.99", "done"});
  EXPECT_EQ(odd.minTenths, 1);
  EXPECT_EQ(odd.maxTenths, 3599);

  const Position position = ParsePosition(std::vector<std::string>{"15.61", "-0.50"});
  EXPECT_DOUBLE_EQ(position.azimuth, 15.61);
  EXPECT_DOUBLE_EQ(position.elevation, -0.5);

  // However many digits a number has.
  const Position manyDigits = ParsePosition(std::vector<std::string>{
      "15.6100000000000000000000000000000000001", "0000000000000000000000000000000000012.5"});
  EXPECT_DOUBLE_EQ(manyDigits.azimuth, 15.61);
  EXPECT_DOUBLE_EQ(manyDigits.elevation, 12.5);
  EXPECT_DOUBLE_EQ(*ParseDecimal(std::string(35, '1')), 1.1111111111111111e34);

  EXPECT_EQ(SetPositionCommand(1489, 0), "P 148.9 0.0\n");
  EXPECT_EQ(SetPositionCommand(-100, 455), "P -10.0 45.5\n");
  EXPECT_NO_THROW(CheckReport("RPRT 0", "turning"));
}

TEST(RotatorProtocol, TellsEveryFailureInASentence) {
  const struct {
    std::vector<std::string> reply;
    const char* message;
  } positions[] = {
      {{"RPRT -6"},
       "reading the rotator's position: the daemon could not talk to the rotator (input/output "
       "error) (RPRT -6)"},
      {{"RPRT -99"}, "reading the rotator's position: the daemon reported error -99 (RPRT -99)"},
      {{"15.6", "north"}, "reading the rotator's position: the daemon's answer is not two numbers"},
      {{"15.6", "1", "2"},
       "reading the rotator's position: the daemon's answer is not two numbers"},
      // What the daemon sent is quoted as a user's text is, escape sequences escaped.
      {{"hello\x1b[2J"},
       "reading the rotator's position: the daemon answered 'hello\\x1B[2J' where it reports "
       "success or failure"},
  };
  for (const auto& row : positions)
    EXPECT_EQ(ErrorOf([&] { ParsePosition(row.reply); }), row.message);

  const struct {
    std::vector<std::string> reply;
    const char* message;
  } ranges[] = {
      {{"min_az=0", "done"},
       "reading the rotator's range: the daemon did not give min_az and max_az"},
      {{"min_az=90", "max_az=10", "done"},
       "reading the rotator's range: the daemon gave no usable range (min_az 90.000000, max_az "
       "10.000000)"},
      {{"min_az=1e9", "max_az=10", "done"},
       "reading the rotator's range: the daemon did not give min_az and max_az"},
      {{"RPRT -4"},
       "reading the rotator's range: the rotator's driver does not have this function (RPRT -4)"},
  };
  for (const auto& row : ranges) EXPECT_EQ(ErrorOf([&] { ParseRange(row.reply); }), row.message);

  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT -1", "turning to 370.0*"); }),
            "turning to 370.0*: the rotator refused the value as invalid (RPRT -1)");
  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT x", "stopping"); }),
            "stopping: the daemon answered 'RPRT x'");
  // Found by fuzzing: a code beyond any integer was converted to one.
  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT -33333333370000001", "stopping"); }),
            "stopping: the daemon answered 'RPRT -33333333370000001'");
}

TEST(RotatorAddress, TakesHostAndPort) {
  const struct {
    const char* text;
    const char* host;
    int port;
  } good[] = {{"127.0.0.1", "127.0.0.1", 4533},
              {"shack.local:4534", "shack.local", 4534},
              {"[::1]:4533", "::1", 4533},
              {"[::1]", "::1", 4533}};
  for (const auto& row : good) {
    const net::Address address = DaemonAddress(row.text);
    EXPECT_EQ(address.host, row.host);
    EXPECT_EQ(address.port, row.port);
  }
  EXPECT_EQ(net::AddressText({"::1", 4533}), "[::1]:4533");
  const struct {
    const char* text;
    const char* message;
  } bad[] = {{"host:99999", "rotator address 'host:99999': the port runs 1-65535"},
             {"host:0", "rotator address 'host:0': the port runs 1-65535"},
             {"garbage:xx", "rotator address 'garbage:xx': the port is a number, 1-65535"},
             {"host:", "rotator address 'host:': the port is missing after ':'"},
             {":4533", "rotator address ':4533': the host is missing"},
             {"::1", "rotator address '::1': an IPv6 address goes in brackets: [::1]:4533"},
             {"[::1", "rotator address '[::1': an IPv6 address ends with ']'"}};
  for (const auto& row : bad) EXPECT_EQ(ErrorOf([&] { DaemonAddress(row.text); }), row.message);
}

TEST(RotatorAzimuth, ChoosesTheEquivalentNearestTheRotator) {
  const struct {
    int bearing;
    Range range;
    double current;
    std::optional<int> azimuth;
  } rows[] = {
      {100, {0, 4500}, 350, 3700},      // past north on an overlapping rotator, not back round
      {100, {0, 4500}, 50, 100},        // the same bearing from the other side
      {2000, {-1800, 1800}, 0, -1600},  // a rotator centred on north
      {0, {0, 3600}, 350, 3600},        // north is both ends of a full turn
      {0, {0, 3600}, 10, 0},
      {1000, {0, 5400}, 500, 4600},  // two overlaps: the nearer
      {2700, {0, 1800}, 90, std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NearestEquivalent(row.bearing, row.range, row.current), row.azimuth)
        << row.bearing << " from " << row.current;
  }
  EXPECT_EQ(std::string(OutOfRange(2700, {0, 1800}).what()),
            "the rotator cannot reach 270.0*: its range is 0.0* to 180.0*");
}

TEST(RotatorAzimuth, RoundsTheBearingToTheRotatorsTenth) {
  EXPECT_EQ(BearingTenths(FromDecimal("148.94")), 1489);
  EXPECT_EQ(BearingTenths(FromDecimal("148.96")), 1490);
  EXPECT_EQ(BearingTenths(FromDecimal("359.96")), 0);  // 360.0 is north
  EXPECT_EQ(BearingTenths(FromInt(0)), 0);
}

TEST(RotatorDaemon, FollowsATurnToItsEnd) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started()) << "rotctld (libhamlib-utils) did not start";
  {
    RotatorClient client(daemon.Where());
    const Range range = client.ReadRange();
    EXPECT_EQ(range.minTenths, -1800);  // the dummy's own range
    EXPECT_EQ(range.maxTenths, 4500);
  }
  std::vector<TurnProgress> seen;
  EXPECT_EQ(TurnAndFollow(
                daemon.Where(), 120, [&](const TurnProgress& p) { seen.push_back(p); },
                [] { return false; }),
            TurnEnd::kArrived);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front().targetTenths, 120);
  EXPECT_NEAR(seen.front().at.azimuth, 0, 0.05);  // from where it stood
  EXPECT_NEAR(seen.back().at.azimuth, 12.0, 0.5);
  RotatorClient client(daemon.Where());
  EXPECT_NEAR(client.ReadPosition().azimuth, 12.0, 0.5);
}

TEST(RotatorDaemon, TurnsToTheNearestEquivalentAndRefusesWhatItCannotReach) {
  Daemon centred("min_az=-180,max_az=180");
  ASSERT_TRUE(centred.Started());
  {
    RotatorClient client(centred.Where());
    EXPECT_EQ(PlanTurn(client, 3500).azimuthTenths, -100);  // 350* is 10* west of north
  }
  int target = 0;
  TurnAndFollow(
      centred.Where(), 3500, [&](const TurnProgress& p) { target = p.targetTenths; },
      [] { return false; });
  EXPECT_EQ(target, -100);
  RotatorClient client(centred.Where());
  EXPECT_NEAR(client.ReadPosition().azimuth, -10.0, 0.5);

  Daemon half("min_az=0,max_az=180");
  ASSERT_TRUE(half.Started());
  EXPECT_EQ(ErrorOf([&] {
              TurnAndFollow(
                  half.Where(), 2700, [](auto&) {}, [] { return false; });
            }),
            "the rotator cannot reach 270.0*: its range is 0.0* to 180.0*");
}

TEST(RotatorDaemon, StopsMidwayWhenCancelled) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started());
  double last = 0;
  EXPECT_EQ(TurnAndFollow(
                daemon.Where(), 900, [&](const TurnProgress& p) { last = p.at.azimuth; },
                [&] { return last > 3; }),
            TurnEnd::kCancelled);
  RotatorClient client(daemon.Where());
  const std::optional<double> stands = StandingAzimuth(client);
  ASSERT_TRUE(stands);
  EXPECT_LT(*stands, 60);
}

TEST(RotatorDaemon, EveryFailureOfTheWayIsAnError) {
  const net::Address nobody{"127.0.0.1", FreePort()};
  EXPECT_EQ(ErrorOf([&] { RotatorClient client(nobody); }),
            "no rotator at " + net::AddressText(nobody) + ": no server listens there");

  Daemon daemon;
  ASSERT_TRUE(daemon.Started());
  RotatorClient client(daemon.Where());
  client.TurnTo(900, 0);
  daemon.End();
  EXPECT_EQ(ErrorOf([&] { client.ReadPosition(); }),
            "the rotator daemon at " + net::AddressText(daemon.Where()) + " closed the connection");

  // A server that takes the connection and never answers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const net::Address silent{"127.0.0.1", ntohs(address.sin_port)};
  RotatorClient silentClient(silent);
  EXPECT_EQ(ErrorOf([&] { silentClient.ReadPosition(); }),
            "the rotator daemon at " + net::AddressText(silent) + " did not answer within 3.0 s");
  // One that answers as another protocol's server does, then waits: it answered, though not as
  // a rotator daemon.
  RotatorClient otherClient(silent);
  close(accept(listener, nullptr, nullptr));  // the silent one's, first in the queue
  const int other = accept(listener, nullptr, nullptr);
  ASSERT_GE(other, 0);
  const std::string greeting = "SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n";
  ASSERT_EQ(write(other, greeting.data(), greeting.size()), static_cast<ssize_t>(greeting.size()));
  EXPECT_EQ(ErrorOf([&] { otherClient.ReadPosition(); }),
            "reading the rotator's position: the answer 'SSH-2.0-OpenSSH_9.2p1 Debian-2+d...' is "
            "not a rotator daemon's");
  close(other);
  close(listener);
}

}  // namespace
}  // namespace orvalgrid::rotator
