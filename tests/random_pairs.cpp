// random-pairs N [SEED]: N lines of two random valid locators, the same on every machine: input
// for the batch benchmark and for comparing the tool's output between builds.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/random_locator.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("Usage: random-pairs N [SEED]\n", stderr);
    return 2;
  }
  const unsigned long long count = std::strtoull(argv[1], nullptr, 10);
  std::mt19937_64 random(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1);
  std::string line;
  for (unsigned long long i = 0; i < count; ++i) {
    line = orvalgrid::testing::RandomLocator(random);
    line += ' ';
    line += orvalgrid::testing::RandomLocator(random);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
