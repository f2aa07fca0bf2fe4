// One picture of a race frame: the oval's walls (two of 1000 points) and zones as its asset
// has them, 8 ships with 2 trails each, sparks playing and a name over each, and a race
// interface of 24 images and 10 texts, seen through a chase camera, drawn into 640 x 360
// and encoded as PNG. Goal: under 15 ms. The scene is made of the engine's own objects alone, as
// the track builder would make them, so the benchmark needs nothing of the game.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "presentation/RaceFrameScene.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

namespace {

using namespace Platform;
using RaceFrameScene::Scene;

void BM_RaceFramePicture(benchmark::State& state) {
  Scene scene;
  PictureRenderer renderer(640, 360);
  std::vector<std::uint8_t> png;
  for (auto _ : state) {
    renderer.Render(*scene.camera);
    if (!renderer.image().EncodePng(png)) state.SkipWithError("the PNG could not be made");
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_RaceFramePicture)->Unit(benchmark::kMillisecond);

// The two halves apart: drawing, and encoding what was drawn.
void BM_RaceFrameDrawOnly(benchmark::State& state) {
  Scene scene;
  PictureRenderer renderer(640, 360);
  for (auto _ : state) benchmark::DoNotOptimize(&renderer.Render(*scene.camera));
}
BENCHMARK(BM_RaceFrameDrawOnly)->Unit(benchmark::kMillisecond);

void BM_RaceFrameEncodeOnly(benchmark::State& state) {
  Scene scene;
  PictureRenderer renderer(640, 360);
  renderer.Render(*scene.camera);
  std::vector<std::uint8_t> png;
  for (auto _ : state) benchmark::DoNotOptimize(renderer.image().EncodePng(png));
}
BENCHMARK(BM_RaceFrameEncodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
