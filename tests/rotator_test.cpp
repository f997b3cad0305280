// The rotator client against the real daemon (rotctld with its dummy rotator, which turns at
// about 6 degrees a second): whole turns followed, cancelled, and failing in every way the way to
// it can.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rotator/client.h"
#include "rotator/protocol.h"
#include "rotator/turn.h"
#include "tests/error_of.h"
#include "tests/rotctld_daemon.h"

namespace orvalgrid::rotator {
namespace {

using namespace std::chrono_literals;

using testing::ErrorOf;

TEST(RotatorDaemon, FollowsATurnToItsEnd) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started()) << "rotctld (libhamlib-utils) did not start";
  {
    // The inner scope closes this connection before TurnAndFollow, which is given only the
    // address, makes its own.
    RotatorClient client(daemon.Where());
    const Range range = client.ReadRange();
    EXPECT_EQ(range.minTenths, -1800);  // the dummy's own range
    EXPECT_EQ(range.maxTenths, 4500);
  }
  std::vector<TurnProgress> seen;
  // The target is in tenths: 120 is 12.0 degrees, about two seconds of turning. The second
  // callback is the question whether to cancel, answered no throughout.
  EXPECT_EQ(TurnAndFollow(
                daemon.Where(), 120, [&](const TurnProgress& p) { seen.push_back(p); },
                [] { return false; }),
            TurnEnd::kArrived);
  // An assertion that ends the test, since front() and back() below are undefined on an empty
  // vector.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front().targetTenths, 120);
  EXPECT_NEAR(seen.front().at.azimuth, 0, 0.05);  // from where it stood
  EXPECT_NEAR(seen.back().at.azimuth, 12.0, 0.5);
  // A new connection asks the daemon itself, so the arrival does not rest on the progress reports
  // alone.
  RotatorClient client(daemon.Where());
  EXPECT_NEAR(client.ReadPosition().azimuth, 12.0, 0.5);
}

TEST(RotatorDaemon, TurnsToTheNearestEquivalentAndRefusesWhatItCannotReach) {
  Daemon centred("min_az=-180,max_az=180");
  ASSERT_TRUE(centred.Started());
  {
    RotatorClient client(centred.Where());
    // In a range of -1800 to 1800 the bearing 3500 has one equivalent, 3500 - 3600 = -100.
    // Planning gives the target without turning, and the turn below must then report the same one.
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
  // Neither 2700 nor 2700 - 3600 = -900 lies within 0 to 1800, so the turn ends in an error that
  // names the range.
  EXPECT_EQ(ErrorOf([&] {
              TurnAndFollow(
                  half.Where(), 2700, [](auto&) {}, [] { return false; });
            }),
            "the rotator cannot reach 270.0*: its range is 0.0* to 180.0*");
}

TEST(RotatorDaemon, StopsMidwayWhenCancelled) {
  Daemon daemon;
  ASSERT_TRUE(daemon.Started());
  // Shared by the two callbacks: progress writes the azimuth and the cancel question reads it. The
  // turn is thus cancelled only once the rotator has been seen past 3 degrees, well before its
  // target of 90.
  double last = 0;
  EXPECT_EQ(TurnAndFollow(
                daemon.Where(), 900, [&](const TurnProgress& p) { last = p.at.azimuth; },
                [&] { return last > 3; }),
            TurnEnd::kCancelled);
  RotatorClient client(daemon.Where());
  // Waits for two equal readings, because one reading alone could come from a rotator still
  // moving.
  const std::optional<double> stands = StandingAzimuth(client);
  ASSERT_TRUE(stands);
  // The bound is wide, to allow for slow machines, yet clearly short of the 90 degrees asked for.
  EXPECT_LT(*stands, 60);
}

TEST(RotatorDaemon, EveryFailureOfTheWayIsAnError) {
  // The port was free a moment ago, so connecting to it is refused at once. The constructor itself
  // connects, and so it is the one to fail.
  const net::Address nobody{"127.0.0.1", FreePort()};
  EXPECT_EQ(ErrorOf([&] { RotatorClient client(nobody); }),
            "no rotator at " + net::AddressText(nobody) + ": no server listens there");

  Daemon daemon;
  ASSERT_TRUE(daemon.Started());
  RotatorClient client(daemon.Where());
  client.TurnTo(900, 0);
  // End waits until the process is gone, so the connection is already closed when the client next
  // asks for the position.
  daemon.End();
  EXPECT_EQ(ErrorOf([&] { client.ReadPosition(); }),
            "the rotator daemon at " + net::AddressText(daemon.Where()) + " closed the connection");

  // A server that takes the connection and never answers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is still 0, which lets the system choose a free one. getsockname reads
  // it back below.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // From here the system completes connections by itself and queues them until accept. That is why
  // a client can connect to a server that never does anything.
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
  // The greeting is sent before otherClient asks for anything and waits in its connection until it
  // reads.
  ASSERT_EQ(write(other, greeting.data(), greeting.size()), static_cast<ssize_t>(greeting.size()));
  // The greeting has 38 characters before its line end, and the message quotes the first 32. The
  // connection stays open until after this check, so the error comes from the text and not from a
  // closed connection.
  EXPECT_EQ(ErrorOf([&] { otherClient.ReadPosition(); }),
            "reading the rotator's position: the answer 'SSH-2.0-OpenSSH_9.2p1 Debian-2+d...' is "
            "not a rotator daemon's");
  close(other);
  close(listener);
}

}  // namespace
}  // namespace orvalgrid::rotator
