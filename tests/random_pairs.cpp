// random-pairs N [SEED]: N lines of two random valid locators, the same on every machine: input
// for the batch benchmark and for comparing the tool's output between builds.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("Usage: random-pairs N [SEED]\n", stderr);
    return 2;
  }
  const unsigned long long count = std::strtoull(argv[1], nullptr, 10);
  std::mt19937_64 random(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1);
  const auto pick = [&](char first, int n) {
    return static_cast<char>(first + static_cast<int>(random() % n));
  };
  std::string line(14, ' ');
  line[13] = '\n';
  for (unsigned long long i = 0; i < count; ++i) {
    for (const int start : {0, 7}) {
      line[start + 0] = pick('A', 18);
      line[start + 1] = pick('A', 18);
      line[start + 2] = pick('0', 10);
      line[start + 3] = pick('0', 10);
      line[start + 4] = pick('A', 24);
      line[start + 5] = pick('A', 24);
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
