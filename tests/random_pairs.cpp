// random-pairs N [SEED [any]]: N lines of two random valid locators, the same on every machine:
// input for the batch benchmark and for comparing the tool's output between builds. Six
// characters each, or with "any" of 2 to 12 characters each.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/random_locator.h"

int main(int argc, char** argv) {
  const bool anyLength = argc == 4 && std::string(argv[3]) == "any";
  if (argc < 2 || argc > 4 || (argc == 4 && !anyLength)) {
    std::fputs("Usage: random-pairs N [SEED [any]]\n", stderr);
    return 2;
  }
  const unsigned long long count = std::strtoull(argv[1], nullptr, 10);
  std::mt19937_64 random(argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1);
  const auto locator = [&] {
    if (!anyLength) return orvalgrid::testing::RandomLocator(random);
    const int length = 2 * (1 + static_cast<int>(random() % (orvalgrid::kMaxLocatorLength / 2)));
    return orvalgrid::testing::RandomGridLocator(random, length);
  };
  std::string line;
  for (unsigned long long i = 0; i < count; ++i) {
    line = locator();
    line += ' ';
    line += locator();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
