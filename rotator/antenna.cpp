/*
 * Runs rotator turns on one worker thread, fed through a single request slot. Turn() fills the
 * slot, Run() empties it and Follow() carries the turn out, while Interrupted() lets a newer
 * request, a stop or the destructor end it. The slot, flags, state and failure are guarded by
 * mutex_, which Run() releases while a turn is followed and while the owner is woken.
 */
#include "rotator/antenna.h"

#include <utility>

namespace orvalgrid::rotator {

Antenna::Antenna(std::function<void()> wake) : wake_(std::move(wake)), worker_([this] { Run(); }) {}

Antenna::~Antenna() {
  {
    // Setting the flag under the mutex keeps the worker from missing it between testing its
    // condition and falling asleep.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  asked_.notify_one();
  worker_.join();
}

void Antenna::Turn(const net::Address& address, int bearingTenths) {
  {
    const std::lock_guard lock(mutex_);
    request_ = Request{address, bearingTenths};
    stop_ = false;
  }
  asked_.notify_one();
}

void Antenna::Stop() {
  const std::lock_guard lock(mutex_);
  request_.reset();
  stop_ = state_.turning;
}

Antenna::State Antenna::Now() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::optional<std::string> Antenna::TakeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

bool Antenna::Interrupted() const {
  const std::lock_guard lock(mutex_);
  return ending_ || stop_ || request_.has_value();
}

void Antenna::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    asked_.wait(lock, [this] { return ending_ || request_.has_value(); });
    if (ending_) return;
    // Emptying the slot matters: a request left there would look to Interrupted() like a newer
    // turn and end this one at once.
    const Request request = *std::exchange(request_, std::nullopt);
    state_.turning = true;
    lock.unlock();
    Follow(request);
    lock.lock();
    // A turn that takes over keeps the antenna turning, without a moment of standing.
    state_.turning = request_.has_value();
    stop_ = false;
    // The owner may read Now() from inside wake_, which would deadlock on a held mutex.
    lock.unlock();
    wake_();
    lock.lock();
  }
}

void Antenna::Follow(const Request& request) {
  std::optional<std::string> failure;
  try {
    TurnAndFollow(
        request.address, request.bearingTenths,
        [this](const TurnProgress& progress) {
          {
            const std::lock_guard lock(mutex_);
            state_.last = progress;
          }
          wake_();
        },
        [this] { return Interrupted(); });
  } catch (const std::exception& e) {  // nothing may end the thread: the sentence is the window's
    failure = e.what();
  }
  const std::lock_guard lock(mutex_);
  if (failure) failure_ = std::move(failure);
}

}  // namespace orvalgrid::rotator
