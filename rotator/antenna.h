// The antenna turned while the program goes on: each turn runs on the antenna's own thread, so
// that a window, or the tool listening, goes on while the rotator turns. A new turn takes over
// from the one under way, which is stopped first: the new one starts from where the rotator then
// stands. What the rotator does is told through the wake-up call the owner gives (a window posts
// it to its own thread), after which the owner reads Now() and TakeFailure().
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "net/address.h"
#include "rotator/turn.h"

namespace orvalgrid::rotator {

class Antenna {
 public:
  struct State {
    std::optional<TurnProgress> last;  // where the rotator was last seen, and its target
    bool turning = false;
  };

  // wake is called on the antenna's thread after every change of Now() or TakeFailure(); it
  // returns at once (a window posts to its own thread: a queued call, PostMessage), catching what
  // it throws.
  explicit Antenna(std::function<void()> wake);
  // A turn under way is stopped, the rotator told so, within the daemon's time limits.
  ~Antenna();
  Antenna(const Antenna&) = delete;
  Antenna& operator=(const Antenna&) = delete;

  // Turns the rotator at the address to the bearing (tenths, 0 to 3599).
  void Turn(const net::Address& address, int bearingTenths);
  // Stops the turn under way, if any.
  void Stop();

  State Now() const;
  // Why the last turn failed, once: the rotator's sentence.
  std::optional<std::string> TakeFailure();

 private:
  struct Request {
    net::Address address;
    int bearingTenths;
  };

  void Run();
  void Follow(const Request& request);
  // Whether the turn under way is to end: the antenna ends, is stopped, or has a new turn.
  bool Interrupted() const;

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable asked_;
  std::optional<Request> request_;  // the turn to start next
  bool stop_ = false;
  bool ending_ = false;
  State state_;
  std::optional<std::string> failure_;
  std::thread worker_;  // last: started once the rest is there
};

}  // namespace orvalgrid::rotator
