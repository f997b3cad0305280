// The great-circle map, as the window redraws it on every keystroke: the whole picture for a
// pair (projection, the cutting of the land, the night), and its SVG.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "calc/random_locator.h"
#include "map/draw_map.h"
#include "map/pair_map.h"
#include "map/svg.h"

namespace {

using namespace orvalgrid;

constexpr int kMaps = 64;
constexpr std::int64_t kNight = 1797525600;  // 2026-12-17 16:40 UTC

std::vector<MapContent> RandomMaps() {
  std::mt19937_64 random(3);
  std::vector<MapContent> maps;
  for (int i = 0; i < kMaps; ++i) {
    const std::string from = testing::RandomLocator(random);
    maps.push_back(PairMapContent(from, testing::RandomLocator(random), Unit::kKilometres, kNight));
  }
  return maps;
}

void BM_DrawMap(benchmark::State& state) {
  const std::vector<MapContent> maps = RandomMaps();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawMap(maps[i++ % kMaps], 800, 860));
  }
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);

void BM_MapSvg(benchmark::State& state) {
  const std::vector<MapContent> maps = RandomMaps();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SvgOf(DrawMap(maps[i++ % kMaps], 800, 860)));
  }
}
BENCHMARK(BM_MapSvg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
