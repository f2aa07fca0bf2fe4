// The interface kit's layout pass over a screen of 200 elements built from its widgets: a
// wallet bar with three counting tokens, a column-major grid of store tiles, a logo scaled
// to fit and a footer of smart-fitted labels. The goal: under 200 us a pass and, once warm,
// nothing allocated; "allocs/iter" counts operator new calls.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "kit/uikit/effects/AnimateNumberChange.hpp"
#include "kit/uikit/layout/ColumnMajorGridLayoutGroup.hpp"
#include "kit/uikit/layout/ScaleToFit.hpp"
#include "kit/uikit/screens/ShopItem.hpp"
#include "kit/uikit/layout/SmartContentSizeFitter.hpp"
#include "kit/uikit/screens/WalletAnimationHandler.hpp"
#include "kit/uikit/screens/WalletToken.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace {

using namespace Platform;
using namespace Platform::UI;
using namespace Tessarine::UIKit;
using Bench::g_allocations;

// g_allocations is a running total, so the count is the difference from the value the caller read
// just before its loop. kAvgIterations divides that by the iteration count: 3 allocations over
// 1,000 iterations show as 0.003. Call it straight after the loop, since whatever is allocated in
// between is counted too.
void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// Builds the whole screen in its constructor and keeps raw pointers to the parts the benchmarks
// drive; it deletes none of them. GameObject::Create is given no engine here, so one must already
// exist when a KitScreen is made.
struct KitScreen {
  RectTransform* root = nullptr;
  std::vector<AnimateNumberChange*> counters;
  int elements = 0;

  // The builders make every object below the canvas through here, which keeps the reported element
  // count true. An object created directly has to be counted by hand.
  RectTransform& Element(const std::string& name, Transform& parent) {
    ++elements;
    return RectTransform::Of(GameObject::Create(name, parent));
  }
  Text& Label(const std::string& name, Transform& parent, const std::string& text, float size) {
    Text& label = Element(name, parent).gameObject().AddComponent<Text>();
    label.SetFontSize(size);
    label.SetText(text);
    return label;
  }
  // Components set up on an inactive object wake with their fields, as from the editor.
  template <typename T, typename F>
  static T& Configured(GameObject& object, F configure) {
    // The object is left active at the end whatever its state was before. The whole object is
    // switched, not just the new component, so configure runs while everything on it is inactive.
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    configure(component);
    object.SetActive(true);
    return component;
  }

  KitScreen() {
    Platform::Screen::SetResolution(1080, 1920);
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    // The canvas has no parent to pass to Element, so it is counted here.
    ++elements;
    root = &Element("Screen", canvasObject.transform());
    // Anchors at opposite corners with zero size and position make the screen fill the canvas.
    root->SetAnchorsSizeAndPosition(Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero);
    auto& column = root->gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({20, 20, 40, 40});
    column.SetSpacing(12);
    // Without this the column would share spare height among its sections instead of leaving them
    // at the heights they ask for.
    column.SetChildForceExpandHeight(false);

    BuildHeader();
    BuildWallet();
    // A tile is 8 elements: itself, the picture, the skeleton, three texts, the badge and the
    // discount inside it. So 22 tiles and their grid make 177, and with canvas and screen (2),
    // header (2), wallet (12) and footer (7) the total is 200. Changing either count here changes
    // the size of the measured screen.
    BuildStore(22);
    BuildFooter(6);
  }

  void BuildHeader() {
    RectTransform& header = Element("Header", root->transform());
    header.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
    RectTransform& logo = Element("Logo", header.transform());
    // At 200 high the logo is taller than the 120 its header asks for, so the fit has real scaling
    // to do.
    logo.SetSizeDelta({600, 200});
    logo.gameObject().AddComponent<Image>();
    // The fitter sits on the header and points at its child, so the logo has to be built first.
    Configured<ScaleToFit>(header.gameObject(), [&](ScaleToFit& fit) {
      fit._childTransform = &logo;
      fit._updateOnChildRectChange = true;
      fit._verticalPadding = 8;
    });
  }

  // Nests bar, viewport, token row and tokens, then wires the handler last because it takes the
  // addresses of parts from each level.
  void BuildWallet() {
    RectTransform& bar = Element("Wallet", root->transform());
    bar.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(48);
    CanvasGroup& group = bar.gameObject().AddComponent<CanvasGroup>();
    RectTransform& viewport = Element("Viewport", bar.transform());
    viewport.SetAnchorsSizeAndPosition(Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero);
    RectTransform& row = Element("Tokens", viewport.transform());
    // Pinned to the left edge at full height with no width of its own: the size fitter below
    // supplies the width, and the pivot at x = 0 makes the row grow to the right as amounts get
    // longer.
    row.SetAnchorsSizeAndPosition(Vector2::zero, {0, 1}, {0, 0}, Vector2::zero);
    row.SetPivot({0, 0.5f});
    auto& rowLayout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowLayout.SetSpacing(16);
    rowLayout.SetChildForceExpandWidth(false);
    auto& rowFitter = row.gameObject().AddComponent<ContentSizeFitter>();
    rowFitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
      RectTransform& token = Element("Token", row.transform());
      RectTransform& icon = Element("Icon", token.transform());
      icon.gameObject().AddComponent<Image>().SetSprite(Sprite::Create("coin", {32, 32}));
      Text& amount = Label("Amount", token.transform(), "0", 22);
      // The counter lives on the amount label's own object and is made before the WalletToken,
      // which needs its address.
      AnimateNumberChange& counter =
          Configured<AnimateNumberChange>(amount.gameObject(), [&](AnimateNumberChange& c) {
            c._targetTextField = &amount;
            c._useMetricPowerFormatting = true;
          });
      // Stored in token order, so counters[1] is the middle token.
      counters.push_back(&counter);
      Configured<WalletToken>(token.gameObject(), [&](WalletToken& t) {
        t._tokenAmountLabel = &amount;
        t._tokenCountAnimator = &counter;
        t._rootTransform = &token;
      });
    }
    Configured<WalletAnimationHandler>(bar.gameObject(), [&](WalletAnimationHandler& h) {
      h._walletCanvasGroup = &group;
      h._parentRect = &bar;
      h._tokenScrollContentRect = &row;
      h._tokenScrollLayout = &rowLayout;
      h._tokenScrollSizeFitter = &rowFitter;
      h._tokenScrollViewport = &viewport;
    });
  }

  // Builds the grid, then each tile in three stages: its child objects, the ShipItem wired to
  // them, and the item's data.
  void BuildStore(int tiles) {
    RectTransform& grid = Element("Store", root->transform());
    auto& cells = grid.gameObject().AddComponent<ColumnMajorGridLayoutGroup>();
    cells.SetCellSize({240, 300});
    cells.SetSpacing({12, 12});
    cells.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // 22 tiles in 4 columns need 6 rows, the last ones not all full. Cells and gaps then take 4 *
    // 240 + 3 * 12 = 996 across and 6 * 300 + 5 * 12 = 1860 down; the fitter takes the height from
    // this.
    cells.SetConstraintCount(4);
    grid.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < tiles; ++i) {
      RectTransform& tile = Element("Tile", grid.transform());
      auto& layout = tile.gameObject().AddComponent<VerticalLayoutGroup>();
      layout.SetChildForceExpandHeight(false);
      layout.SetChildAlignment(TextAnchor::UpperCenter);
      Image& picture = Element("Picture", tile.transform()).gameObject().AddComponent<Image>();
      picture.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(140);
      GameObject& skeleton = Element("Skeleton", tile.transform()).gameObject();
      skeleton.AddComponent<Image>();
      Text& title = Label("Title", tile.transform(), "", 24);
      Text& price = Label("Price", tile.transform(), "", 22);
      Text& previous = Label("Previous", tile.transform(), "", 18);
      GameObject& badge = Element("Badge", tile.transform()).gameObject();
      badge.AddComponent<Image>();
      Text& discount = Label("Discount", badge.transform(), "", 18);
      ShopItem& item = Configured<ShopItem>(tile.gameObject(), [&](ShopItem& s) {
        s._itemImage = &picture;
        s._imageLoadingSkeleton = &skeleton;
        s._titleText = &title;
        s._priceText = &price;
        s._previousPriceText = &previous;
        s._discountText = &discount;
        s._discountBadge = &badge;
      });
      item._itemName = "Crate " + std::to_string(i);
      item._price = std::to_string(100 + i * 25);
      item._originalPrice = std::to_string(200 + i * 25);
      // Tiles 0, 3, 6 and so on up to 21 get the discount, 8 of the 22, so the grid mixes both
      // kinds of data.
      item._discount = i % 3 == 0 ? 0.25f : 0.0f;
      item._showItemImage = true;
      item._itemSprite = Sprite::Create("crate", {128, 128});
      // Comes after all the data fields are set, so the item is updated from a complete set.
      item.OnDataUpdated();
    }
  }

  void BuildFooter(int labels) {
    RectTransform& footer = Element("Footer", root->transform());
    auto& row = footer.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(8);
    // Each label's own fitter decides its width. If the row controlled widths as well, the two
    // would both be driving the same value.
    row.SetChildControlWidth(false);
    row.SetChildForceExpandWidth(false);
    for (int i = 0; i < labels; ++i) {
      Text& label = Label("Link", footer.transform(), "Link " + std::to_string(i), 20);
      auto& fitter = label.gameObject().AddComponent<SmartContentSizeFitter>();
      fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
      fitter._minWidth = 90;
      fitter._parentRectWithPadding = &footer;
      fitter._bottomLeftPadding = {10, 0};
      fitter._topRightPadding = {10, 0};
    }
  }
};

// Member order matters: the engine is built before the screen that creates objects in it, and
// destroyed after it.
struct Warm {
  Engine engine;
  KitScreen screen;
  Warm() {
    Console::SetEcho(false);
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60.0f);  // starts, the bar's collapse, first layouts
    // Full passes after the ticks, made the same way as the measured ones, so that first-time work
    // and buffer growth fall outside the count.
    for (int i = 0; i < 3; ++i) LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root);
  }
};

// Nothing on the screen changes between iterations, so this is the cost of a forced pass over a
// settled layout. The starting count is read after Warm is built, which keeps construction out of
// the result.
void BM_KitLayoutPass(benchmark::State& state) {
  Warm warm;
  const long before = g_allocations.load();
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*warm.screen.root);
  CountAllocations(state, before);
  state.counters["elements"] = warm.screen.elements;
}
BENCHMARK(BM_KitLayoutPass);

// A token's counter steps between a short and a long amount, so the wallet row reflows.
void BM_KitLayoutPassAfterCounterStep(benchmark::State& state) {
  Warm warm;
  AnimateNumberChange& counter = *warm.screen.counters[1];
  bool flip = false;
  // Four steps show each amount twice, so both texts have been laid out before counting starts.
  // They also leave flip false, so the first measured step shows 12.
  for (int i = 0; i < 4; ++i) {
    counter.ForceSetNumber((flip = !flip) ? 12 : 1'234'567);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*warm.screen.root);
  }
  const long before = g_allocations.load();
  for (auto _ : state) {
    // flip is inverted inside the expression, so the amounts alternate 12, 1,234,567, 12 and every
    // iteration brings a real change. Setting the same number again would leave the row nothing to
    // reflow.
    counter.ForceSetNumber((flip = !flip) ? 12 : 1'234'567);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*warm.screen.root);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_KitLayoutPassAfterCounterStep);

}  // namespace
