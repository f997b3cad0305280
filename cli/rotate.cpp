/*
 * Shows a pair or a call, takes the bearing from the calculation behind it and has the rotator
 * daemon turn there, or turns to an azimuth as given. The three entries meet in Turn, which hands
 * TurnAndFollow two callbacks: one prints the progress reports, the other tells whether Ctrl+C was
 * pressed. The signal handler and that second callback share one flag.
 */
#include "cli/rotate.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "cli/shown_text.h"
#include "cli/written.h"
#include "rotator/azimuth.h"
#include "rotator/turn.h"

namespace orvalgrid {
namespace {

// The handler does no more than set this flag, and volatile sig_atomic_t is a type that a handler
// may write while other code reads it.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The progress line on a terminal is this wide at least, so that a shorter one covers a longer.
constexpr std::size_t kProgressWidth = 40;

// Turns and follows: on a terminal one line, written over as the rotator turns; elsewhere (a
// log, a pipe) a line when the turn starts and one when it arrives.
int Turn(const net::Address& address, int bearingTenths, std::FILE* out, std::FILE* err) {
  const bool terminal = isatty(fileno(out)) != 0;
  // Cleared before the handler goes in, so that a Ctrl+C from an earlier turn does not cancel this
  // one.
  interrupted = 0;
  const auto previous = std::signal(SIGINT, OnInterrupt);
  rotator::TurnProgress last{};
  bool started = false;
  // Both the normal end and a network error call this before they print more: the earlier SIGINT
  // handling comes back, and the progress line gets its newline so that a message does not run on
  // from it.
  const auto finish = [&] {
    std::signal(SIGINT, previous);
    if (terminal && started) Put(out, "\n");
  };
  try {
    const rotator::TurnEnd end = rotator::TurnAndFollow(
        address, bearingTenths,
        [&](const rotator::TurnProgress& p) {
          if (terminal) {
            std::string progress = rotator::ProgressText(p);
            // Padded but not cut: a text of 25 characters gets 15 spaces, one of 50 stays whole.
            progress.resize(std::max<std::size_t>(progress.size(), kProgressWidth), ' ');
            Put(out, "\r" + progress);
          } else if (!started) {
            Put(out, rotator::ProgressText(p) + "\n");
          }
          Flush(out);
          last = p;
          started = true;
        },
        [] { return interrupted != 0; });
    finish();
    if (end == rotator::TurnEnd::kCancelled) {
      Say(err, "the rotator was stopped at " + rotator::AzimuthText(last.at.azimuth));
      // 128 plus SIGINT's number, 2, as shells report it.
      return 130;
    }
    if (!terminal) Put(out, rotator::StandingText(last.at.azimuth) + "\n");
    return 0;
  } catch (const net::NetworkError& e) {
    finish();
    Say(err, e.what());
    return 1;
  }
}

}  // namespace

int RotateToPair(std::string_view locator1, std::string_view locator2, const PairOptions& pair,
                 const RotateOptions& options, std::FILE* out, std::FILE* err) {
  PairTexts texts;
  if (const int status = ShowPair(locator1, locator2, pair, out, err, &texts); status != 0)
    return status;
  // The calculation is read without a check: ShowPair must have filled it whenever it returns 0.
  const std::optional<int> bearing = rotator::PairBearingTenths(*texts.calculation, pair.longPath);
  if (!bearing) {
    Say(err, "the two locators are one place: there is no bearing to turn to");
    return 1;
  }
  return Turn(options.rotator, *bearing, out, err);
}

int RotateToCall(std::string_view call, const CallOptions& options, const RotateOptions& rotate,
                 std::FILE* out, std::FILE* err) {
  Calculation calculation;
  if (const int status = ShowCall(call, options, out, err, &calculation); status != 0)
    return status;
  const std::optional<int> bearing = rotator::PairBearingTenths(calculation, options.pair.longPath);
  if (!bearing) {
    Say(err, "the locator is the country's place: there is no bearing to turn to");
    return 1;
  }
  return Turn(rotate.rotator, *bearing, out, err);
}

// The caller must have set azimuthTenths, which is read here without a check.
int RotateToAzimuth(const RotateOptions& options, std::FILE* out, std::FILE* err) {
  return Turn(options.rotator, *options.azimuthTenths, out, err);
}

}  // namespace orvalgrid
