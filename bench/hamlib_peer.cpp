// The benchmark's peer: the same pairs file to file through Hamlib's locator2longlat() and qrb(),
// in double precision, written as the tool writes them (both positions in degrees and minutes,
// the distance to seven digits, the bearing to four), on every core, in the input's order.
//
// Usage: hamlib_peer < PAIRS > RESULTS
#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

// "52* 1'": whole degrees and minutes, both truncated, as the tool shows them.
char* DegreesMinutes(char* out, double degrees) {
  const double whole = std::trunc(degrees);
  const int minutes = static_cast<int>((degrees - whole) * 60);
  return out + std::sprintf(out, "%.0f* %d'", whole, minutes);
}

void AppendLine(std::string& out, std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return;
  const std::string first(line.substr(0, blank)), second(line.substr(blank + 1));
  double lon1, lat1, lon2, lat2, km, azimuth;
  char text[160];
  char* end = text;
  if (locator2longlat(&lon1, &lat1, first.c_str()) != RIG_OK ||
      locator2longlat(&lon2, &lat2, second.c_str()) != RIG_OK ||
      qrb(lon1, lat1, lon2, lat2, &km, &azimuth) != RIG_OK) {
    end += std::sprintf(end, "%s\t%s\tnot a pair\n", first.c_str(), second.c_str());
  } else {
    end += std::sprintf(end, "%s\t%s\t", first.c_str(), second.c_str());
    for (const double degrees : {lat1, lon1, lat2, lon2}) {
      end = DegreesMinutes(end, degrees);
      *end++ = '\t';
    }
    end += std::sprintf(end, "%.7g km\t%.4g*\n", km, azimuth);
  }
  out.append(text, end);
}

// The results of a chunk's whole lines.
std::string Results(std::string_view chunk) {
  std::string out;
  out.reserve(chunk.size() * 4);
  while (!chunk.empty()) {
    const std::size_t end = chunk.find('\n');
    AppendLine(out, chunk.substr(0, end));
    chunk.remove_prefix(end == std::string_view::npos ? chunk.size() : end + 1);
  }
  return out;
}

}  // namespace

int main() {
  rig_set_debug(RIG_DEBUG_NONE);
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::string rest;
  for (;;) {
    // One chunk a worker, each ending at a line's end; their results written in order.
    std::vector<std::string> chunks;
    bool more = true;
    while (more && chunks.size() < workers) {
      std::string chunk = std::move(rest);
      rest.clear();
      const std::size_t had = chunk.size();
      chunk.resize(had + kChunkBytes);
      const std::size_t read = std::fread(chunk.data() + had, 1, kChunkBytes, stdin);
      chunk.resize(had + read);
      more = read == kChunkBytes;
      if (const std::size_t last = chunk.rfind('\n'); more && last != std::string::npos) {
        rest = chunk.substr(last + 1);
        chunk.resize(last + 1);
      }
      chunks.push_back(std::move(chunk));
    }
    std::vector<std::string> results(chunks.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < chunks.size(); ++i)
      threads.emplace_back([&, i] { results[i] = Results(chunks[i]); });
    for (std::thread& thread : threads) thread.join();
    for (const std::string& result : results) std::fwrite(result.data(), 1, result.size(), stdout);
    if (!more) return 0;
  }
}
