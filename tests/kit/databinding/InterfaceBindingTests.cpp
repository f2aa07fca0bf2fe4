// Bindings into the engine's interface components, through their registered member tables.

#include <gtest/gtest.h>

#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/UITestSupport.hpp"

namespace {

using namespace Tessarine::DataBinding;
using namespace Platform;
using namespace Platform::UI;

// Binding paths below reach this source as "Avatar", which is its registered name without the
// "Tests." prefix and the "DataSource" ending. Its values cover a reference, a struct, a float, a
// bool and an int, so one object exercises several kinds of conversion.
class AvatarDataSource : public DataSource<AvatarDataSource> {
 public:
  DataValue<std::shared_ptr<Sprite>> Picture;
  DataValue<Color> Tint;
  DataValue<float> Progress;
  DataValue<bool> IsReady;
  DataValue<int> Rank;

  static const DataSourceType& StaticType() {
    // The table is built on the first call and then shared. The quoted names are what the second
    // half of a path such as "Avatar/Tint" must match.
    static const auto type = DataSourceType::Of<AvatarDataSource>("Tests.AvatarDataSource",
                                                                  {{"Picture", &AvatarDataSource::Picture},
                                                                   {"Tint", &AvatarDataSource::Tint},
                                                                   {"Progress", &AvatarDataSource::Progress},
                                                                   {"IsReady", &AvatarDataSource::IsReady},
                                                                   {"Rank", &AvatarDataSource::Rank}});
    return type;
  }
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

class InterfaceBindingTest : public UITests::UITest {
 protected:
  AvatarDataSource& avatar = *AvatarDataSource::Instance();
};

TEST_F(InterfaceBindingTest, ImagesAndCanvasGroupsTakeBoundValues) {
  auto sprite = Sprite::Create("avatar_07", {128, 128});
  avatar.Picture.SetValue(sprite);
  avatar.Tint.SetValue(Color::red);
  avatar.Progress.SetValue(0.25f);
  avatar.IsReady.SetValue(false);
  avatar.Rank.SetValue(2);

  Canvas& canvas = MakeCanvas();
  RectTransform& rect = MakeBox("Avatar", canvas.transform(), {0, 0}, {64, 64});
  GameObject& object = rect.gameObject();
  // The object stays inactive while its components are added, so the bindings start together at
  // SetActive(true), when their targets and source values are already in place.
  object.SetActive(false);
  Image& image = object.AddComponent<Image>();
  CanvasGroup& group = object.AddComponent<CanvasGroup>();
  object.AddComponent<DataBinding>("Image/sprite", "Avatar/Picture");
  object.AddComponent<DataBinding>("Image/color", "Avatar/Tint");
  object.AddComponent<DataBinding>("Image/fillAmount", "Avatar/Progress");
  object.AddComponent<DataBinding>("Image/enabled", "Avatar/IsReady");
  // Rank is an int bound to a bool and to a float: 2 reads as true for interactable and as 2.0 for
  // alpha.
  object.AddComponent<DataBinding>("CanvasGroup/interactable", "Avatar/Rank");
  object.AddComponent<DataBinding>("CanvasGroup/alpha", "Avatar/Rank");
  object.SetActive(true);

  EXPECT_EQ(image.sprite(), sprite);
  EXPECT_EQ(image.color(), Color::red);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  EXPECT_FALSE(image.enabled());
  EXPECT_TRUE(group.interactable());
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);  // 2 as a float, clamped by the group

  // No tick separates these writes from the checks, so a bound member has to change inside
  // SetValue itself. The image was disabled by its own binding, and that binding must still be
  // able to enable it again.
  avatar.IsReady.SetValue(true);
  avatar.Progress.SetValue(2.0f);
  avatar.Rank.SetValue(0);
  avatar.Picture.SetValue(nullptr);
  EXPECT_TRUE(image.enabled());
  // Progress went to 2.0, and the image holds its fill at 1.0.
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  EXPECT_FALSE(group.interactable());
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  // A null reference is written through like any other value and clears the sprite.
  EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(InterfaceBindingTest, InterfaceClassesAreFoundByTheirOwnNames) {
  Canvas& canvas = MakeCanvas();
  GameObject& object = MakeBox("Photo", canvas.transform(), {0, 0}, {64, 64}).gameObject();
  RawImage& raw = object.AddComponent<RawImage>();
  // The class name carries no namespace, which is the form paths use, as in "Image/sprite".
  EXPECT_EQ(BindableMembers::ClassName(raw), "RawImage");
  EXPECT_NE(BindableMembers::Find(raw, "color"), nullptr);
  EXPECT_NE(BindableMembers::Find(raw, "texture"), nullptr);
  EXPECT_NE(BindableMembers::Find(raw, "enabled"), nullptr);
  // A name the class lacks gives null: sprite belongs to Image, while RawImage has texture.
  EXPECT_EQ(BindableMembers::Find(raw, "sprite"), nullptr);
}

}  // namespace
