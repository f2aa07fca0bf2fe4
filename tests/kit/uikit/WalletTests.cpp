/*
 * Builds small wallet and shop hierarchies under a canvas, drives them through their methods, and
 * checks the sizes, layout groups, texts and active flags that result. Two fixtures hold the
 * setup: one makes tokens and, on request, a bar around them, the other wires a whole shop tile in
 * its constructor. Components get their fields through the callback of AddConfigured, so the
 * objects those fields point at have to be made first. Tests of resizes, fades and deferred layout
 * changes advance frames with Tick before reading results, while the tile tests call OnDataUpdated
 * and read back at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/effects/AnimateNumberChange.hpp"
#include "kit/uikit/screens/ShopItem.hpp"
#include "kit/uikit/screens/WalletAnimationHandler.hpp"
#include "kit/uikit/screens/WalletToken.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

using namespace UIKitTests;
using Tessarine::UIKit::ShopItem;
using Tessarine::UIKit::WalletAnimationHandler;
using Tessarine::UIKit::WalletToken;

namespace {

// The pointers below are set by MakeBar and stay null in a test that makes a lone token, so such a
// test must not read barRect, row or group.
class WalletTest : public KitTest {
 protected:
  WalletTest() : canvas(MakeCanvas()) {}

  // A token with its counter on the amount label, its layout root its own rectangle.
  WalletToken& MakeToken(Transform& parent, const std::string& name, std::int64_t amount = 0) {
    RectTransform& root = Box(name, parent, {0, 0}, {80, 40});
    Box(name + "Icon", root.transform(), {0, 0}, {20, 20});
    RectTransform& label = Box(name + "Amount", root.transform(), {0, 0}, {60, 20});
    // The label comes before the counter and the counter before the token, because each later
    // component stores the address of the earlier one.
    Text& text = label.gameObject().AddComponent<Text>();
    AnimateNumberChange& counter =
        AddConfigured<AnimateNumberChange>(label.gameObject(), [&](AnimateNumberChange& c) { c._targetTextField = &text; });
    return AddConfigured<WalletToken>(root.gameObject(), [&](WalletToken& t) {
      t._tokenAmount = amount;
      t._tokenAmountLabel = &text;
      t._tokenCountAnimator = &counter;
      t._rootTransform = &root;
    });
  }

  // A bar of 300 x 60 with its group, a scrolling row and the given tokens under the row.
  WalletAnimationHandler& MakeBar(int activeTokens, int inactiveTokens,
                                  const std::function<void(WalletAnimationHandler&)>& configure = {}) {
    barRect = &Box("Wallet", canvas.transform(), {0, 0}, {300, 60});
    group = &barRect->gameObject().AddComponent<CanvasGroup>();
    viewport = &Box("Viewport", barRect->transform(), {0, 0}, {300, 60});
    // Stretched over the viewport, 180 short of its right edge (what a fitter would leave).
    row = &MakeRect("Row", viewport->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {-180, 0});
    for (int i = 0; i < activeTokens + inactiveTokens; ++i) {
      WalletToken& token = MakeToken(row->transform(), "Token" + std::to_string(i));
      // Appends without clearing, so a test that makes a second bar has to empty the list first or
      // index 0 still means the first bar's token.
      tokens.push_back(&token);
      if (i >= activeTokens) token.gameObject().SetActive(false);
    }
    return AddConfigured<WalletAnimationHandler>(barRect->gameObject(), [&](WalletAnimationHandler& bar) {
      bar._parentRect = barRect;
      bar._walletCanvasGroup = group;
      bar._tokenScrollContentRect = row;
      bar._tokenScrollViewport = viewport;
      // Runs after the default wiring, so a test may override any of these fields and may already
      // use row and tokens. The check is needed because calling an empty std::function throws.
      if (configure) configure(bar);
    });
  }

  // Requires the other group to be absent too, so a token caught halfway through a switch, with
  // both groups or neither, counts as neither horizontal nor vertical.
  static bool IsHorizontal(const WalletToken& token) {
    return token.GetComponent<HorizontalLayoutGroup>() && !token.GetComponent<VerticalLayoutGroup>();
  }
  static bool IsVertical(const WalletToken& token) {
    return token.GetComponent<VerticalLayoutGroup>() && !token.GetComponent<HorizontalLayoutGroup>();
  }

  Canvas& canvas;
  RectTransform* barRect = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* row = nullptr;
  CanvasGroup* group = nullptr;
  std::vector<WalletToken*> tokens;
};

TEST_F(WalletTest, BarStartsCollapsingAndSwitchesItsActiveTokensWhenTheResizeEnds) {
  Time::SetTimeScale(0.0f);  // an overlay holds the game paused; the bar still animates
  WalletAnimationHandler& bar = MakeBar(2, 1);
  ASSERT_EQ(bar.childTokens().size(), 2u) << "a token inactive when the bar is made is not its own";

  Tick(30);  // half of the 0.6 s resize
  // Strict bounds on both sides prove the resize is under way without tying the test to an easing
  // curve: a jump would already give 48, a stalled tween would still give 60.
  EXPECT_GT(barRect->sizeDelta().y, 48.0f);
  EXPECT_LT(barRect->sizeDelta().y, 60.0f);
  EXPECT_FALSE(tokens[0]->GetComponent<HorizontalLayoutGroup>()) << "tokens switch only when the resize ends";
  Tick(40);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().y, 48.0f);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().x, 300.0f) << "the width stays";
  for (WalletToken* token : {tokens[0], tokens[1]}) {
    // An assertion that stops the test, because the next line dereferences the group it has just
    // found.
    ASSERT_TRUE(IsHorizontal(*token));
    // This local hides the fixture's row, the scrolling rectangle, for the rest of the loop body.
    const HorizontalLayoutGroup& row = *token->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row.padding(), (RectOffset{2, 2, 4, 4}));
    EXPECT_FLOAT_EQ(row.spacing(), 8.0f);
    EXPECT_EQ(row.childAlignment(), TextAnchor::MiddleCenter);
    EXPECT_TRUE(row.childControlWidth());
    EXPECT_FALSE(row.childControlHeight());
    EXPECT_TRUE(row.childForceExpandWidth());
    EXPECT_TRUE(row.childForceExpandHeight());
  }
  EXPECT_FALSE(tokens[2]->GetComponent<HorizontalLayoutGroup>());

  // Expanding stacks them: the row group goes at the frame's end, the column follows.
  bar.SetExpandedWalletState(true, true);
  Tick(40);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().y, 76.0f);
  // The height is already final here; the extra frames let the old row group go and the column
  // take its place, which IsVertical needs.
  Tick(2);
  for (WalletToken* token : {tokens[0], tokens[1]}) {
    ASSERT_TRUE(IsVertical(*token));
    const VerticalLayoutGroup& column = *token->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(column.spacing(), 12.0f);
    EXPECT_EQ(column.childAlignment(), TextAnchor::UpperCenter);
    EXPECT_EQ(column.padding(), (RectOffset{2, 2, 4, 4}));
  }
  // Laid out at once: the first child sits inside the top padding.
  const Transform& icon = tokens[0]->transform().GetChild(0);
  // Box made the icon 20 wide. The column widens it to the token's 80 less 2 of padding on the
  // left and 2 on the right, which is 76.
  EXPECT_NEAR(RectTransform::Of(icon.gameObject()).rect().width, 80.0f - 4.0f, 1e-3f);
}

TEST_F(WalletTest, WithoutTheTweenSizeAndLayoutsChangeAtOnceAndAnInactiveTokenKeepsItsLayout) {
  WalletAnimationHandler& bar = MakeBar(2, 0);
  // The second argument turns the tween off, so height and row groups are read without a Tick.
  // These tokens have no earlier group to remove; the later switch to a column does, hence its two
  // frames.
  bar.SetExpandedWalletState(false, false);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().y, 48.0f);
  EXPECT_TRUE(IsHorizontal(*tokens[0]));

  tokens[1]->gameObject().SetActive(false);
  bar.SetExpandedWalletState(true, false);
  EXPECT_FLOAT_EQ(barRect->sizeDelta().y, 76.0f);
  Tick(2);
  EXPECT_TRUE(IsVertical(*tokens[0]));
  EXPECT_TRUE(IsHorizontal(*tokens[1])) << "switches are ignored while inactive";

  // Without its bar rectangle nothing changes.
  bar._parentRect = nullptr;
  // The same call collapsed the tokens to rows at the top of this test, so a column that survives
  // it shows that the missing rectangle stops the layout switch as well as the resize.
  bar.SetExpandedWalletState(false, false);
  Tick(2);
  EXPECT_TRUE(IsVertical(*tokens[0]));
}

TEST_F(WalletTest, VisibilityFadesOnRealTimeAndShowingResetsTheIconsAndRaisesTheEvent) {
  RectTransform* icon = nullptr;
  std::vector<std::string> raised;
  WalletAnimationHandler& bar = MakeBar(1, 0, [&](WalletAnimationHandler& b) {
    icon = &Box("Icon", canvas.transform(), {0, 0}, {10, 10});
    // The null entry checks that resetting the icons steps over an empty slot in the list.
    b._currencyIconTransforms = {icon, nullptr};
  });
  bar.showWallet.Add([&](bool value) { raised.push_back(value ? "show:true" : "show:false"); });
  bar.hideWallet.Add([&](bool value) { raised.push_back(value ? "hide:true" : "hide:false"); });

  Time::SetTimeScale(0.0f);
  // Starting from 0 makes the partial check meaningful: after 6 ticks alpha must have left 0
  // without reaching 1. The fade in gets 6 + 12 = 18 ticks, the same as the fade out below.
  group->SetAlpha(0.0f);
  bar.ToggleCanvasVisibility(true);
  Tick(6);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  Tick(12);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  bar.ToggleCanvasVisibility(false);
  Tick(18);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  icon->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  bar.ShowWallet();
  bar.HideWallet();
  EXPECT_EQ(icon->transform().localScale(), (Vector3{1, 1, 1}));
  // Both events carry true, hiding included: the argument does not tell showing from hiding, the
  // event itself does.
  EXPECT_EQ(raised, (std::vector<std::string>{"show:true", "hide:true"}));
}

TEST_F(WalletTest, NarrowRowStretchesOverTheViewportOnlyWhenAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    // Each pass builds a fresh bar on the same canvas, and the callback below needs tokens[0] to
    // be the new bar's token.
    tokens.clear();
    ContentSizeFitter* rowFitter = nullptr;
    ContentSizeFitter* tokenFitter = nullptr;
    MakeBar(1, 0, [&](WalletAnimationHandler& b) {
      rowFitter = &row->gameObject().AddComponent<ContentSizeFitter>();
      tokenFitter = &tokens[0]->gameObject().AddComponent<ContentSizeFitter>();
      b._tokenScrollSizeFitter = rowFitter;
      b._tokenSizeFitters = {tokenFitter};
      b._tokenScrollLayout = &row->gameObject().AddComponent<HorizontalLayoutGroup>();
      b.ExpandContentToFill = allowed;
    });
    Tick(3);
    EXPECT_EQ(rowFitter->enabled(), !allowed);
    EXPECT_EQ(tokenFitter->enabled(), !allowed);
    // The row is anchored across the 300 wide viewport with a size delta of -180, so it measures
    // 300 - 180 = 120 until it is stretched to the full 300.
    EXPECT_FLOAT_EQ(row->rect().width, allowed ? 300.0f : 120.0f);
    if (allowed) {
      EXPECT_TRUE(row->GetComponent<HorizontalLayoutGroup>()->childControlWidth());
    }
  }
}

TEST_F(WalletTest, TokenDrivesItsCounterWhenANewAmountIsWritten) {
  WalletToken& token = MakeToken(canvas.transform(), "Coins", 250);
  AnimateNumberChange& counter = *token._tokenCountAnimator;
  Text& label = *token._tokenAmountLabel;
  // With no duration the counter shows its target within the same call, so the label can be read
  // right after CheckForAmountChange.
  counter._animationDuration = 0.0f;
  counter._currentValue = 250;  // the counter's feeder writes its target
  Tick();
  EXPECT_EQ(token.previousTokenAmount(), 250);
  EXPECT_EQ(label.text(), "250") << "starting shows the amount";

  // The token compares its amount with the previous one (900 against 250) to decide whether to
  // start the counter. It does not pass the number on, so the counter's target is written here as
  // well.
  token._tokenAmount = 900;
  counter._currentValue = 900;
  token.CheckForAmountChange();
  EXPECT_EQ(label.text(), "900");
  EXPECT_EQ(token.previousTokenAmount(), 900);

  // A marker text: had the counter run again, it would have replaced this with 900.
  label.SetText("untouched");
  token.CheckForAmountChange();  // nothing new
  EXPECT_EQ(label.text(), "untouched");

  // The developer commands write the counter's target themselves.
  token.TestAdd100();
  EXPECT_EQ(counter._currentValue, 1000);
  EXPECT_EQ(label.text(), "1000");
  token.TestAdd10();
  token.TestSetTo500();
  EXPECT_EQ(token._tokenAmount, 500);
  token.TestResetToZero();
  EXPECT_EQ(label.text(), "0");
}

// A tile with every label, image and badge wired, so each test sets just the data fields it cares
// about. The members have no initializers; the constructor assigns all of them.
class ShopItemTest : public KitTest {
 protected:
  ShopItemTest() : canvas(MakeCanvas()) {
    GameObject& tile = Box("Tile", canvas.transform(), {0, 0}, {200, 300}).gameObject();
    auto text = [&](const std::string& name) { return &Box(name, tile.transform(), {0, 0}, {100, 20}).gameObject().AddComponent<Text>(); };
    auto object = [&](const std::string& name) { return &Box(name, tile.transform(), {0, 0}, {10, 10}).gameObject(); };
    title = text("Title");
    price = text("Price");
    previous = text("Previous");
    discount = text("Discount");
    // The colour components sit on the label objects themselves, and the tests read the colour id
    // from them rather than a rendered colour.
    titleColour = &title->gameObject().AddComponent<ColorSynchronizer>();
    priceColour = &price->gameObject().AddComponent<ColorSynchronizer>();
    itemImage = &object("Item")->AddComponent<Image>();
    backgroundImage = &object("Background")->AddComponent<Image>();
    skeleton = object("Skeleton");
    bestValue = object("BestValue");
    discountBadge = object("DiscountBadge");
    item = &AddConfigured<ShopItem>(tile, [&](ShopItem& s) {
      s._titleText = title;
      s._priceText = price;
      s._previousPriceText = previous;
      s._discountText = discount;
      s._itemImage = itemImage;
      s._backgroundImage = backgroundImage;
      s._imageLoadingSkeleton = skeleton;
      s._bestValueBadge = bestValue;
      s._discountBadge = discountBadge;
      s._defaultTextColour = "text.default";
      s._invertedTextColour = "text.inverted";
    });
  }

  Canvas& canvas;
  Text *title, *price, *previous, *discount;
  ColorSynchronizer *titleColour, *priceColour;
  Image *itemImage, *backgroundImage;
  GameObject *skeleton, *bestValue, *discountBadge;
  ShopItem* item;
};

TEST_F(ShopItemTest, WaitingForAPictureShowsOnlyTheSkeletonInTheDefaultColour) {
  item->_showItemImage = true;
  item->_showBackgroundImage = true;
  item->_invertTextColour = true;
  item->_backgroundSprite = Sprite::Create("Back", Vector2{64, 64});
  // No item sprite is set although one is wanted, which is the waiting state. It overrides the
  // other settings: the background stays hidden despite having its sprite, and the inverted colour
  // is held back.
  item->OnDataUpdated();
  EXPECT_TRUE(skeleton->activeSelf());
  EXPECT_FALSE(itemImage->gameObject().activeSelf());
  EXPECT_FALSE(backgroundImage->gameObject().activeSelf());
  EXPECT_EQ(titleColour->colorEntryId(), "text.default");
  EXPECT_EQ(priceColour->colorEntryId(), "text.default");

  // The picture arrives.
  auto picture = Sprite::Create("Gem", Vector2{64, 64});
  item->_itemSprite = picture;
  item->OnDataUpdated();
  EXPECT_FALSE(skeleton->activeSelf());
  EXPECT_TRUE(itemImage->gameObject().activeSelf());
  EXPECT_TRUE(backgroundImage->gameObject().activeSelf());
  EXPECT_EQ(itemImage->sprite(), picture);
  EXPECT_EQ(titleColour->colorEntryId(), "text.inverted");

  // A thumbnail, when wanted, takes the item picture's place.
  auto thumbnail = Sprite::Create("GemSmall", Vector2{32, 32});
  item->_showThumbnailImage = true;
  item->_thumbnailSprite = thumbnail;
  // The item sprite is still set, so this shows that the thumbnail wins over it rather than merely
  // filling a gap.
  item->OnDataUpdated();
  EXPECT_EQ(itemImage->sprite(), thumbnail);
}

TEST_F(ShopItemTest, DiscountShowsTheFormerPriceAndTheBadgeAndNoDiscountHidesThem) {
  item->_itemName = "Crate";
  item->_price = "$1.99";
  item->_originalPrice = "$3.99";
  item->_showBestValueBadge = true;
  const struct {
    float discount;
    const char* text;
  } cases[] = {{0.25f, "-25%"}, {0.5f, "-50%"}, {0.333f, "-33%"}, {12.5f, "-1,250%"}, {0.0f, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.discount);
    item->_discount = c.discount;
    item->OnDataUpdated();
    const bool discounted = c.discount > 0;
    EXPECT_EQ(discount->text(), c.text);
    EXPECT_EQ(discountBadge->activeSelf(), discounted);
    EXPECT_EQ(previous->gameObject().activeSelf(), discounted);
    // The former price is written even when its label is hidden, so the text holds for the zero
    // case too.
    EXPECT_EQ(previous->text(), "$3.99");
    EXPECT_EQ(title->text(), "Crate");
    EXPECT_EQ(price->text(), "$1.99");
    EXPECT_TRUE(bestValue->activeSelf());
  }
  // Without its badge the discount step does nothing at all.
  item->_discountBadge = nullptr;
  item->_discount = 0.1f;
  item->OnDataUpdated();
  // A discount of 0.1 would otherwise have written -10%, so the text still being empty shows the
  // step was skipped.
  EXPECT_EQ(discount->text(), "");
}

}  // namespace
