// One pass against its floor (the bare sine, cosine, arctangent and square-root sequence), and
// the number-to-text conversion against printf's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/distance.h"
#include "calc/grid.h"
#include "calc/pass.h"
#include "numtext/format.h"
#include "calc/random_locator.h"

namespace {

using namespace orvalgrid;

constexpr int kPairs = 1024;

std::vector<std::pair<std::string, std::string>> RandomPairs() {
  std::mt19937_64 random(1);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < kPairs; ++i) {
    std::string first = testing::RandomLocator(random);
    pairs.emplace_back(std::move(first), testing::RandomLocator(random));
  }
  return pairs;
}

void BM_Pass(benchmark::State& state) {
  const auto pairs = RandomPairs();
  LabelTexts labels;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i++ % kPairs];
    Recalculate(a, b, labels);
    benchmark::DoNotOptimize(labels);
  }
}
BENCHMARK(BM_Pass);

// The arithmetic of one pass, on the same positions, with nothing decoded or formatted: the
// sines and cosines of the latitudes, the distance and the course, by the pass's own functions.
void BM_PassMathFloor(benchmark::State& state) {
  std::vector<std::array<GeoPosition, 2>> positions;
  for (const auto& [a, b] : RandomPairs())
    positions.push_back({DecodeLocator(a), DecodeLocator(b)});
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [degrees1, degrees2] = positions[i++ % kPairs];
    const RadianPosition p1 = ToRadians(degrees1), p2 = ToRadians(degrees2);
    benchmark::DoNotOptimize(GreatCircleDistance(p1, p2));
    const Extended d = WrapLongitudeDifference(p2.longitude - p1.longitude);
    if (d != FromInt(0)) benchmark::DoNotOptimize(CourseDegrees(p1, p2, d));
  }
}
BENCHMARK(BM_PassMathFloor);

// The conversions of the command-line tool, on the same positions: a point to its ten-character
// locator, and a locator to its true centre.
void BM_LocatorOf(benchmark::State& state) {
  std::vector<std::array<ExactDegrees, 2>> points;
  for (const auto& [a, b] : RandomPairs()) {
    const GridCentre centre = *CentreOf(a);
    points.push_back({centre.latitude, centre.longitude});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [latitude, longitude] = points[i++ % kPairs];
    benchmark::DoNotOptimize(LocatorOf(latitude, longitude, 10));
  }
}
BENCHMARK(BM_LocatorOf);

void BM_CentreOf(benchmark::State& state) {
  const auto pairs = RandomPairs();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::optional<GridCentre> centre = CentreOf(pairs[i++ % kPairs].first);
    benchmark::DoNotOptimize(SixDecimals(centre->latitude));
    benchmark::DoNotOptimize(SixDecimals(centre->longitude));
  }
}
BENCHMARK(BM_CentreOf);

std::vector<Extended> SampleValues() {
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> km(0, 20000);
  std::vector<Extended> values;
  for (int i = 0; i < kPairs; ++i)
    values.push_back(FromDecimal(std::to_string(km(random)).c_str()));
  return values;
}

void BM_FormatGeneral(benchmark::State& state) {
  const auto values = SampleValues();
  const int precision = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatGeneral(values[i++ % kPairs], precision));
}
BENCHMARK(BM_FormatGeneral)->Arg(4)->Arg(7)->Arg(15);

#if !ORVALGRID_EXTENDED_MPFR
// The C library's conversion of the same long double values, for scale.
void BM_SnprintfLg7(benchmark::State& state) {
  const auto values = SampleValues();
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.7Lg", values[i++ % kPairs]));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SnprintfLg7);
#endif

}  // namespace

BENCHMARK_MAIN();
