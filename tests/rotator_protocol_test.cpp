// The rotator daemon's protocol without a daemon, on every platform: its replies read or
// refused in a sentence, its addresses, and the azimuth chosen in a rotator's range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rotator/azimuth.h"
#include "rotator/protocol.h"
#include "tests/error_of.h"

namespace orvalgrid::rotator {
namespace {

using testing::ErrorOf;

// The first two lines of this reply have no name. ParseRange must pass over them and find min_az
// and max_az by name. Limits are kept as whole tenths of a degree, so 450.000000 becomes 4500.
TEST(RotatorProtocol, ReadsTheDaemonsReplies) {
  const std::vector<std::string> state = {
      "1",   "1", "min_az=-180.000000", "max_az=450.000000", "min_el=0.000000", "max_el=90.000000",
      "done"};
  const Range range = ParseRange(state);
  EXPECT_EQ(range.minTenths, -1800);
  EXPECT_EQ(range.maxTenths, 4500);
  // Inward to whole tenths.
  const Range odd = ParseRange(std::vector<std::string>{"min_az=0.05", "max_az=359.99", "done"});
  // A limit is never rounded outward: 0.05 goes up to 0.1 and 359.99 down to 359.9. Otherwise a
  // target in tenths could lie beyond what the rotator reported.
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
  // Thirty-five ones are far beyond a 64-bit integer, so the digits cannot be gathered in one on
  // the way to the double.
  EXPECT_DOUBLE_EQ(*ParseDecimal(std::string(35, '1')), 1.1111111111111111e34);

  // Both arguments are tenths of a degree, azimuth first: 1489 is sent as 148.9. The line feed is
  // part of the command, and a negative azimuth keeps its sign, as a range may start below zero.
  EXPECT_EQ(SetPositionCommand(1489, 0), "P 148.9 0.0\n");
  EXPECT_EQ(SetPositionCommand(-100, 455), "P -10.0 45.5\n");
  EXPECT_NO_THROW(CheckReport("RPRT 0", "turning"));
}

TEST(RotatorProtocol, TellsEveryFailureInASentence) {
  // A position is exactly two numbers, so a third line is refused like a word in place of a
  // number. An error code with no sentence of its own, such as -99, is still reported by its
  // number.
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

  // A limit written with an exponent, 1e9, does not count as given, so it gets the same sentence
  // as an absent max_az. Limits that can be read but stand the wrong way round are quoted back
  // instead, with six decimals.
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

  // The second argument of CheckReport says what was being done and opens the sentence. The
  // daemon's own code closes it in brackets.
  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT -1", "turning to 370.0*"); }),
            "turning to 370.0*: the rotator refused the value as invalid (RPRT -1)");
  // Without a readable code the reply is neither success nor a known failure, so it is quoted
  // whole.
  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT x", "stopping"); }),
            "stopping: the daemon answered 'RPRT x'");
  // Found by fuzzing: a code beyond any integer was converted to one.
  EXPECT_EQ(ErrorOf([] { CheckReport("RPRT -33333333370000001", "stopping"); }),
            "stopping: the daemon answered 'RPRT -33333333370000001'");
}

TEST(RotatorAddress, TakesHostAndPort) {
  // The port is optional and falls back to 4533. Brackets only mark where an IPv6 host ends and
  // are not part of the host that is kept.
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
  // The way back adds the brackets again, because the port's colon would otherwise run into those
  // of the address.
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
  // Bearing, range and result are in tenths of a degree, but current is in whole degrees, as the
  // daemon reports it. In the first row, bearing 10.0 can be reached at 100 or 3700. From 350
  // degrees these are 340 and 20 degrees away, so 3700 wins.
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
  // In the last row 2700 lies above the range and its other form, 2700 - 3600 = -900, below it, so
  // the result is empty rather than the nearest limit.
  for (const auto& row : rows) {
    EXPECT_EQ(NearestEquivalent(row.bearing, row.range, row.current), row.azimuth)
        << row.bearing << " from " << row.current;
  }
  EXPECT_EQ(std::string(OutOfRange(2700, {0, 1800}).what()),
            "the rotator cannot reach 270.0*: its range is 0.0* to 180.0*");
}

TEST(RotatorAzimuth, RoundsTheBearingToTheRotatorsTenth) {
  // The two bearings lie on either side of 148.95 and part to different tenths. 359.96 rounds up
  // to 3600 tenths and has to wrap to 0, so that a bearing stays below a full turn.
  EXPECT_EQ(BearingTenths(FromDecimal("148.94")), 1489);
  EXPECT_EQ(BearingTenths(FromDecimal("148.96")), 1490);
  EXPECT_EQ(BearingTenths(FromDecimal("359.96")), 0);  // 360.0 is north
  EXPECT_EQ(BearingTenths(FromInt(0)), 0);
}

}  // namespace
}  // namespace orvalgrid::rotator
