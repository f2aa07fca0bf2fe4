// The interface's hot paths over a screen of 200 elements: a full layout pass (nothing
// changed, and after one text changed), and a raycast at a point. After warm-up the layout
// pass should allocate nothing; "allocs/iter" shows it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace {
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;
using namespace Platform::UI;

// Parents the new object at creation, so the order of calls sets the sibling order, which the
// layout groups place children by.
RectTransform& Element(const std::string& name, Transform& parent) {
  return RectTransform::Of(GameObject::Create(name, parent));
}

// Builds on Element and hands back the component by reference, which lets the constructor below
// keep the address of the labels that later change.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size) {
  Text& label = Element(name, parent).gameObject().AddComponent<Text>();
  label.SetFontSize(size);
  label.SetText(text);
  return label;
}

// A store-like screen: a header row of labels, eight rows of four cards (icon, title,
// value), and a grid of 28 tiles with captions. 200 elements with the canvas.
struct Screen200 {
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  // One pointer per card, in the order the cards are built: card c of row r is at r * 4 + c, so
  // index 5 is the second card of the second row. The benchmarks change these labels to make the
  // layout dirty. The pointers don't own the labels.
  std::vector<Text*> values;
  int elements = 0;

  Screen200() {
    // A fixed resolution keeps the layout the same on every machine, and keeps the raycast
    // benchmark's point at 300, 1200 inside the screen.
    Platform::Screen::SetResolution(1080, 1920);
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<GraphicRaycaster>();
    root = &Element("Screen", canvasObject.transform());
    // Anchors from corner to corner with zero size and offset stretch the screen over its whole
    // canvas.
    root->SetAnchorsSizeAndPosition(Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero);
    auto& column = root->gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({20, 20, 40, 40});
    column.SetSpacing(12);
    // Rows keep their own heights instead of sharing out the spare height, so a row's height
    // follows from its content.
    column.SetChildForceExpandHeight(false);
    elements = 3;

    RectTransform& header = Element("Header", root->transform());
    auto& headerRow = header.gameObject().AddComponent<HorizontalLayoutGroup>();
    headerRow.SetSpacing(8);
    headerRow.SetChildForceExpandWidth(false);
    for (int i = 0; i < 4; ++i)
      Label("Tab" + std::to_string(i), header.transform(), "Tab <b>" + std::to_string(i) + "</b>", 28);
    elements += 5;

    for (int r = 0; r < 8; ++r) {
      RectTransform& row = Element("Row" + std::to_string(r), root->transform());
      auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
      rowGroup.SetSpacing(10);
      rowGroup.SetPadding({4, 4, 4, 4});
      ++elements;
      for (int c = 0; c < 4; ++c) {
        RectTransform& card = Element("Card", row.transform());
        // A vertical group inside a horizontal one inside the column: a label's size has to travel
        // up through three nested groups before positions can be set on the way down.
        auto& cardGroup = card.gameObject().AddComponent<VerticalLayoutGroup>();
        cardGroup.SetChildForceExpandHeight(false);
        cardGroup.SetChildAlignment(TextAnchor::UpperCenter);
        card.gameObject().AddComponent<Image>();
        RectTransform& icon = Element("Icon", card.transform());
        icon.gameObject().AddComponent<Image>().SetSprite(Sprite::Create("icon", {64, 64}));
        auto& iconSize = icon.gameObject().AddComponent<LayoutElement>();
        // States the icon's height through the layout element, apart from what its 64 by 64 sprite
        // would ask for.
        iconSize.SetPreferredHeight(64);
        Label("Title", card.transform(), "Item " + std::to_string(r * 4 + c), 24);
        values.push_back(&Label("Value", card.transform(), "<color=#76ffa3>1,250</color>", 20));
        elements += 4;
      }
    }

    RectTransform& grid = Element("Grid", root->transform());
    auto& cells = grid.gameObject().AddComponent<GridLayoutGroup>();
    cells.SetCellSize({120, 60});
    cells.SetSpacing({8, 8});
    auto& fitter = grid.gameObject().AddComponent<ContentSizeFitter>();
    // The grid's height comes from its tiles. With eight columns, for example, 28 tiles fill 4
    // rows: 4 * 60 plus 3 gaps of 8 is 264.
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ++elements;
    for (int i = 0; i < 28; ++i) {
      RectTransform& tile = Element("Tile", grid.transform());
      tile.gameObject().AddComponent<Image>();
      std::string caption = std::to_string(i);
      caption.insert(caption.begin(), 'x');
      // The caption hangs under its tile, not under the grid, so it takes no cell of its own.
      Label("Caption", tile.transform(), caption, 18);
      elements += 2;
    }
  }
};

void BM_LayoutPass(benchmark::State& state) {
  Console::SetEcho(false);
  // Declared before the screen, so it exists when the screen's objects are created and outlives
  // the screen struct.
  Engine engine;
  Screen200 screen;
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
  // One rebuild by the measured call itself, after the ticks, so that buffers grown on first use
  // are not counted.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
  // The counter is a running total that is not reset here, so only the difference from this
  // reading counts. It is averaged over the iterations: 50 allocations in 1,000 passes show as
  // 0.05, which points to occasional growth rather than a cost of each pass.
  long before = g_allocations.load();
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_LayoutPass);

// One text changes its width every pass, so every size and position along its row moves.
void BM_LayoutPassAfterTextChange(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  Screen200 screen;
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
  const std::string shortText = "12", longText = "12,345,678";
  Text& value = *screen.values[5];
  bool flip = false;
  // Four passes lay out each text twice and end on the long one with flip false, so the first
  // measured pass switches to the short one.
  for (int i = 0; i < 4; ++i) {
    value.SetText((flip = !flip) ? shortText : longText);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
  }
  long before = g_allocations.load();
  for (auto _ : state) {
    // Flips first, then picks, so each pass sets a different text from the one before. Both
    // strings live outside the loop, and choosing between them makes no temporary.
    value.SetText((flip = !flip) ? shortText : longText);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutPassAfterTextChange);

// The frame itself: a changed text, the canvas system's end-of-frame pass, and everything else a frame does.
void BM_FrameWithLayoutChange(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  Screen200 screen;
  const std::string a = "7", b = "7,000";
  Text& value = *screen.values[0];
  bool flip = false;
  // No rebuild is forced here: the change is left for the tick to pick up, as in the measured
  // loop.
  for (int i = 0; i < 4; ++i) {
    value.SetText((flip = !flip) ? a : b);
    engine.Tick(1.0f / 60.0f);
  }
  long before = g_allocations.load();
  for (auto _ : state) {
    value.SetText((flip = !flip) ? a : b);
    engine.Tick(1.0f / 60.0f);
  }
  // Counts allocations from anywhere in the frame, not just from layout.
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithLayoutChange);

void BM_RaycastAll(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  Screen200 screen;
  EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
  // Ticks run once the event system exists, so the elements have been laid out before the first
  // cast.
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
  PointerEventData data(&events);
  data.position = {300, 1200};
  std::vector<RaycastResult> results;
  // An unmeasured cast first, so the result vector, reused by the loop, already has its storage.
  events.RaycastAll(data, results);
  long before = g_allocations.load();
  for (auto _ : state) {
    events.RaycastAll(data, results);
    // Keeps the compiler from dropping the casts because their results are otherwise unread in the
    // loop.
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
  // Shows what the point struck: at zero, the time would be that of a cast that found nothing.
  state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(BM_RaycastAll);

}  // namespace
