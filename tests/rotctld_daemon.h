// The real rotator daemon (rotctld, from libhamlib-utils) with its dummy rotator, which turns
// about 6 degrees a second, on a free loopback port: started by a test, waited for until it takes
// connections, and ended by its process id, also when the test fails.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/line_channel.h"
#include "rotator/client.h"
#include "rotator/protocol.h"
#include "tests/await.h"
#include "tests/udp_sender.h"

extern char** environ;

namespace orvalgrid::rotator {

using namespace std::chrono_literals;

// A port no one listens on now.
inline int FreePort() { return testing::FreePort(SOCK_STREAM); }

using testing::Await;

// The real daemon with its dummy rotator on a free loopback port, ended by its process id.
class Daemon {
 public:
  explicit Daemon(const std::string& configuration = {}) : port_(FreePort()) {
    std::vector<std::string> arguments = {
        "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
    if (!configuration.empty()) arguments.insert(arguments.end(), {"-C", configuration});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    started_ = posix_spawnp(&pid_, "rotctld", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    started_ = started_ && Await([&] { return Listening(); }, 10s);
  }
  ~Daemon() { End(); }

  bool Started() const { return started_; }
  net::Address Where() const { return {"127.0.0.1", port_}; }
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  bool Listening() const {
    try {
      net::LineChannel probe(Where(), 200ms, {"rotator", "the rotator daemon"});
      return true;
    } catch (const net::NetworkError&) {
      return false;
    }
  }

  int port_;
  pid_t pid_ = 0;
  bool started_ = false;
};

// Where the rotator stands once it stands still (two readings alike); none while it still turns
// after 10 seconds.
inline std::optional<double> StandingAzimuth(RotatorClient& client) {
  double last = client.ReadPosition().azimuth;
  const bool stands = Await(
      [&] {
        const double now = client.ReadPosition().azimuth;
        return std::exchange(last, now) == now;
      },
      10s);
  if (!stands) return std::nullopt;
  return last;
}

}  // namespace orvalgrid::rotator
