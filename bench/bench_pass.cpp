// One pass against its floor (the bare sine, cosine, arctangent and square-root sequence), and
// the number-to-text conversion against printf's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/pass.h"
#include "numtext/format.h"
#include "tests/random_locator.h"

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

// The trigonometry of one pass, on the same positions, with nothing decoded or formatted: nine
// sines and cosines, three arctangents and a square root.
void BM_PassMathFloor(benchmark::State& state) {
  std::vector<std::array<Extended, 4>> radians;
  for (const auto& [a, b] : RandomPairs()) {
    const GeoPosition p = DecodeLocator(a), q = DecodeLocator(b);
    radians.push_back({p.latitude * RadiansPerDegree, p.longitude * RadiansPerDegree,
                       q.latitude * RadiansPerDegree, q.longitude * RadiansPerDegree});
  }
  const Extended one = FromInt(1);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat1, lon1, lat2, lon2] = radians[i++ % kPairs];
    const auto [s1, c1] = SinCos(lat1);
    const auto [s2, c2] = SinCos(lat2);
    const Extended x = Cos(lon1 - lon2) * (c2 * c1) + s2 * s1;
    const Extended angle = ArcTan(Sqrt(one - x * x) / x);
    const Extended d = lon2 - lon1;
    const auto [sinD, cosD] = SinCos(d);
    const Extended a = ArcTan(cosD / (s2 / c2));
    const Extended y = Sin(a) / (Cos(a + lat1) * (cosD / sinD));
    benchmark::DoNotOptimize(angle);
    benchmark::DoNotOptimize(ArcTan(y));
  }
}
BENCHMARK(BM_PassMathFloor);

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
  for (auto _ : state) benchmark::DoNotOptimize(FormatGeneral(values[i++ % kPairs], precision, 2));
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
