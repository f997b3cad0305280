// The windows' following of the digital-mode program, without a toolkit: datagrams sent to it as
// the program sends them; the fields, the title's call and the map's pair it gives the window.
#include "frontend/following.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "digimode/message.h"
#include "tests/await.h"
#include "tests/udp_sender.h"

namespace orvalgrid {
namespace {

using namespace std::chrono_literals;

class QuietField : public FieldHost, public Clipboard {
 public:
  void Beep() override {}
  std::u16string Text() override { return {}; }
  bool HasText() override { return false; }
  void SetText(std::u16string_view) override {}
  void TakeFocus() override {}
  void Show() override {}
  void Report(const std::exception& error) override { ADD_FAILURE() << error.what(); }
};

class Window : public FollowHost, public FollowedMap {
 public:
  void ShowCall(std::string_view dxCall) override { call = dxCall; }
  void ShowPair(const digimode::Worked& worked,
                const std::optional<WorkedCountry>& place) override {
    pair = worked.deGrid + " " + worked.dxGrid;
    country = place ? place->name + ", CQ " + std::to_string(place->cqZone) : "";
  }
  void ShowFields() override {
    pair = "the fields";
    country.clear();
  }
  std::string call, pair, country;
};

std::string Working(const std::string& dxCall, const std::string& deGrid,
                    const std::string& dxGrid) {
  digimode::Status s;
  s.dxCall = dxCall;
  s.deGrid = deGrid;
  s.dxGrid = dxGrid;
  return digimode::WriteMessage({2, "WSJT-X", s});
}

class FollowingTest : public ::testing::Test {
 protected:
  // The country file is the tests' own, whatever the machine has.
  static void SetUpTestSuite() {
    setenv("ORVALGRID_COUNTRY_FILE", ORVALGRID_COUNTRY_FIXTURES "/cty.csv", 1);
  }

  FollowingTest() {
    group_.Add(field1_);
    group_.Add(field2_);
  }

  // Sends the status and lets the window take what it gives, as on its wake-up: true for a new
  // pair.
  bool Sent(const std::string& dxCall, const std::string& deGrid, const std::string& dxGrid) {
    woke_ = false;
    testing::SendDatagram("127.0.0.1", port_, Working(dxCall, deGrid, dxGrid));
    EXPECT_TRUE(testing::Await([&] { return woke_.load(); }, 10s));
    return following_.Update();
  }
  void Worked(const std::string& dxCall, const std::string& deGrid, const std::string& dxGrid) {
    EXPECT_TRUE(Sent(dxCall, deGrid, dxGrid));
  }

  QuietField host1_, host2_;
  FieldControl field1_{host1_, host1_}, field2_{host2_, host2_};
  FieldGroup group_;
  Window window_;
  std::atomic<bool> woke_ = false;
  int port_ = testing::FreeUdpPort();
  Following following_{
      window_, window_, group_, field1_, field2_, {"127.0.0.1", port_}, [this] { woke_ = true; }};
};

TEST_F(FollowingTest, FieldsTitleAndMapFollowTheProgram) {
  // Grids as the program may send them: its own in mixed case, the DX grid of four characters,
  // shown incomplete.
  Worked("K1JT", "JO62qm", "FN20");
  EXPECT_EQ(field1_.Field().Text(), "JO62QM");
  EXPECT_EQ(field2_.Field().Text(), "FN20  ");
  EXPECT_EQ(window_.call, "K1JT");
  EXPECT_EQ(window_.pair, "JO62QM FN20");
  EXPECT_EQ(window_.country, "United States, CQ 5");
  EXPECT_FALSE(following_.Update());  // nothing new

  // The user is in Locator 2 and has typed in it: it keeps what is typed.
  group_.FocusCame(field2_, false);
  field2_.SetText("IO91WM");
  Worked("G4ABC", "JO62QM", "IO91");
  EXPECT_EQ(field2_.Field().Text(), "IO91WM");
  EXPECT_EQ(window_.call, "G4ABC");
  EXPECT_EQ(window_.pair, "JO62QM IO91");

  // Once left, it follows the next change.
  group_.FocusCame(field1_, false);
  Worked("W1AW", "JO62QM", "FN31PR");
  EXPECT_EQ(field2_.Field().Text(), "FN31PR");
  // The field the user is in, untouched by the user, follows.
  Worked("W1AW", "JO73", "FN31PR");
  EXPECT_EQ(field1_.Field().Text(), "JO73  ");
  // A grid of another length is not put into a field; the map still shows it.
  Worked("W1AW", "JO73", "FN");
  EXPECT_EQ(field2_.Field().Text(), "FN31PR");
  EXPECT_EQ(window_.pair, "JO73 FN");

  // The operator clears the DX call (the program's Status then has none, the old grid still):
  // no station is worked; the fields keep what they show.
  EXPECT_FALSE(Sent("", "JO73", "FN"));
  EXPECT_EQ(window_.call, "");
  EXPECT_EQ(window_.pair, "the fields");
  EXPECT_FALSE(following_.Worked());
  EXPECT_EQ(field2_.Field().Text(), "FN31PR");
  // The same station worked again is followed again.
  Worked("W1AW", "JO73", "FN");
  EXPECT_EQ(window_.call, "W1AW");
  // A call whose grid is not known yet: the map has its country; the DX field keeps its text.
  Worked("EA8ABC", "JO73", "");
  EXPECT_EQ(window_.call, "EA8ABC");
  EXPECT_EQ(window_.pair, "JO73 ");
  EXPECT_EQ(window_.country, "Canary Islands, CQ 33");
  EXPECT_EQ(field2_.Field().Text(), "FN31PR");
  // One without a country: the grids alone.
  Worked("QQ1ABC", "JO73", "FN");
  EXPECT_EQ(window_.country, "");
}

TEST(FollowedTitle, NamesTheCall) {
  EXPECT_EQ(FollowedTitle("Orvalgrid", "K1JT"), "Orvalgrid - K1JT");
  EXPECT_EQ(FollowedTitle("Orvalgrid", ""), "Orvalgrid");
  EXPECT_EQ(FollowedTitle("Orvalgrid", std::string(40, 'A')),
            "Orvalgrid - " + std::string(32, 'A'));
}

}  // namespace
}  // namespace orvalgrid
