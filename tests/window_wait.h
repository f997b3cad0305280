// How long a widget test waits for its first window: a program's first start on a fresh machine
// (a new user, caches not yet built) may take seconds longer than any start after it.
#pragma once

namespace orvalgrid::testing {

inline constexpr int kFirstWindowTimeoutMs = 60000;

}  // namespace orvalgrid::testing
