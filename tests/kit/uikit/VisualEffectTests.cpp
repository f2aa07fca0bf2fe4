/*
 * Runs the kit's visual effects in a headless scene and checks the numbers they leave on
 * materials, transforms, colours and particles. Most tests follow one path: build the graphics,
 * add the effect with its fields set while the object is inactive, tick frames, then read the
 * result. The order matters, because several effects take in their surroundings when they wake or
 * start, such as the original colours, the starting angles or the graphics to light. Several tests
 * also check that a shared material stays untouched while its users get copies. Time scale,
 * gyroscope, touches and the active palette are static state that the tests set for themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/effects/DropShadowTransitionWithAlpha.hpp"
#include "kit/uikit/effects/Faux3DNormalHandler.hpp"
#include "kit/uikit/effects/MaterialInstanceFader.hpp"
#include "kit/uikit/effects/SoftMaskSetMaskInteraction.hpp"
#include "kit/uikit/effects/TMPOutlineOverrideHandler.hpp"
#include "kit/uikit/effects/TiltParallax.hpp"
#include "kit/uikit/effects/UIGyroLightController.hpp"
#include "kit/uikit/effects/UITapEffectManager.hpp"
#include "kit/uikit/effects/UITimeManager.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/FontAsset.hpp"
#include "platform/engine/input/Gyroscope.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/ui/Shadow.hpp"
#include "platform/engine/ui/SoftMaskable.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/core/Time.hpp"

using namespace UIKitTests;
using namespace Tessarine::UIKit;
using UITests::RectNear;
using UITests::WorldRect;

namespace {

// Compares each axis on its own against the tolerance and prints both vectors when one is off,
// which a bare true or false would not.
testing::AssertionResult Vec3Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Builds on the plain kit fixture and not the scene one, so there is a canvas but no event system;
// TapEffectTest makes its own.
class EffectTest : public KitTest {
 protected:
  EffectTest() : canvas(MakeCanvas()) {}
  GameObject& Child(const std::string& name) { return GameObject::Create(name, canvas.transform()); }
  Canvas& canvas;
};

TEST_F(EffectTest, ShaderClockRunsOnRealTimeWhileTheGameIsPausedAndOneManagerLives) {
  GameObject& first = GameObject::Create("TimeManager");
  UITimeManager& manager = first.AddComponent<UITimeManager>();
  EXPECT_EQ(UITimeManager::Instance(), &manager);
  GameObject& second = GameObject::Create("TimeManager2");
  second.AddComponent<UITimeManager>();
  EXPECT_EQ(UITimeManager::Instance(), &manager);
  // A Ref can be asked whether its object still exists. The plain reference must not be used after
  // the ticks, since the second manager's object is destroyed during them.
  const Ref<GameObject> secondRef(&second);

  // No frame has run before this, so scaled time must still read exactly 0 after the ticks.
  Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_FALSE(secondRef);  // it removed itself
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaledTime"), Time::unscaledTime());
  // Guards against a clock that never moved: the line above would also hold if both values were 0.
  EXPECT_GT(Shader::GetGlobalFloat("_UnscaledTime"), 0.45f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaledDeltaTime"), EngineTests::kStep);
  EXPECT_FLOAT_EQ(manager.currentTime(), Time::unscaledTime());

  // Destroyed at once, so Instance must be empty without waiting for a frame.
  Object::DestroyImmediate(&first);
  EXPECT_EQ(UITimeManager::Instance(), nullptr);
}

TEST_F(EffectTest, EachFadedImageGetsItsOwnMaterialCopy) {
  auto shared = std::make_shared<Material>(Shader::Find("UI/Default"), "Fade");
  Image& a = Child("A").AddComponent<Image>();
  Image& b = Child("B").AddComponent<Image>();
  a.SetMaterial(shared);
  b.SetMaterial(shared);
  MaterialInstanceFader& fadeA = AddConfigured<MaterialInstanceFader>(a.gameObject());
  MaterialInstanceFader& fadeB = AddConfigured<MaterialInstanceFader>(b.gameObject());
  // Both images began with the same material, so these two checks show that each was given a copy
  // when its fader woke.
  ASSERT_NE(a.material(), shared);
  ASSERT_NE(a.material(), b.material());
  EXPECT_FLOAT_EQ(a.material()->GetFloat("_FadeAlpha"), 1.0f);

  fadeA.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(fadeA.Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(a.material()->GetFloat("_FadeAlpha"), 0.25f);
  EXPECT_FLOAT_EQ(b.material()->GetFloat("_FadeAlpha"), 1.0f);
  // The property was written to the copies alone; the material they came from never gained it.
  EXPECT_FALSE(shared->HasProperty("_FadeAlpha"));
  EXPECT_EQ(fadeB.material, b.material());
}

// Supplies a shader with a _LightDir property and one material of it for images to share, so a
// test can tell whether the controller wrote to the shared material or to a copy.
class GyroLightTest : public EffectTest {
 protected:
  GyroLightTest() {
    lit = Shader::Create("UI/Lit", {"_MainTex", "_LightDir"});
    sharedLit = std::make_shared<Material>(lit, "Lit");
  }

  // Images have to exist before the frame after this call, because the controller gathers graphics
  // by shader once, when it starts.
  UIGyroLightController& MakeController(float intensity = 1.0f) {
    return AddConfigured<UIGyroLightController>(GameObject::Create("Gyro"), [&](UIGyroLightController& g) {
      g.targetShader = lit;
      g.intensity = intensity;
    });
  }

  std::shared_ptr<Shader> lit;
  std::shared_ptr<Material> sharedLit;
};

// The sideways part of gravity is held to sin 45° = 0.7071, z is set to -1.5, and the result is
// normalised and multiplied by the intensity. Upright: (0, -0.7071, -1.5) has length 1.6583, which
// gives (0, -0.4264, -0.9045). The small tilt of 0.3 is under the limit and stays as it is.
// Without a gyroscope the light points straight in with length 1, even at intensity 3.
TEST_F(GyroLightTest, GravityGivesTheWorkedLightDirections) {
  const struct {
    const char* name;
    bool gyroscope;
    Vector3 gravity;
    float intensity;
    Vector3 expected;
  } cases[] = {
      {"upright portrait", true, {0, -1, 0}, 1.0f, {0, -0.4264f, -0.9045f}},
      {"lying flat", true, {0, 0, -1}, 1.0f, {0, 0, -1}},
      {"tilted a little", true, {0.3f, 0, -0.95f}, 2.0f, Vector3(0.3f, 0, -1.5f).normalized() * 2.0f},
      {"no gyroscope", false, {0, -1, 0}, 3.0f, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    // Set before the controller is made, because its start is where the gyroscope is switched on
    // if there is one.
    Gyroscope::SetSupported(c.gyroscope);
    Gyroscope::SetGravity(c.gravity);
    Image& image = Child(c.name).AddComponent<Image>();
    image.SetMaterial(sharedLit);
    UIGyroLightController& controller = MakeController(c.intensity);
    Tick();  // Start, then the first frame's light
    EXPECT_EQ(Gyroscope::enabled(), c.gyroscope) << c.name;
    const Vector4 light = image.materialForRendering()->GetVector("_LightDir");
    EXPECT_TRUE(Vec3Near({light.x, light.y, light.z}, c.expected)) << c.name;
    EXPECT_FLOAT_EQ(light.w, 0.0f);
    // Both go at once, so the next case starts with neither an old controller nor an old image.
    Object::DestroyImmediate(&controller.gameObject());
    Object::DestroyImmediate(&image.gameObject());
  }
}

TEST_F(GyroLightTest, GathersGraphicsOfTheShaderOnceGivingSharedOnesTheirOwnMaterial) {
  Image& shared1 = Child("Shared1").AddComponent<Image>();
  Image& shared2 = Child("Shared2").AddComponent<Image>();
  shared1.SetMaterial(sharedLit);
  shared2.SetMaterial(sharedLit);
  // Used by one image only and already named as an instance; the controller must keep it and not
  // copy it again.
  auto own = std::make_shared<Material>(lit, "Lit (Instance)");
  Image& owned = Child("Owned").AddComponent<Image>();
  owned.SetMaterial(own);
  GameObject& hidden = Child("Hidden");
  Image& inactive = hidden.AddComponent<Image>();
  inactive.SetMaterial(sharedLit);
  hidden.SetActive(false);
  Image& plain = Child("Plain").AddComponent<Image>();
  // Set before the controller starts, so a copy that lacks this value was not made from the shared
  // material's properties.
  sharedLit->SetFloat("_MainTexScale", 2.0f);

  UIGyroLightController& controller = MakeController();
  Tick();
  // The two sharing images, the one with its own material and the one on the inactive object.
  // Plain uses another shader and is left out.
  EXPECT_EQ(controller.graphics().size(), 4u);
  EXPECT_NE(shared1.material(), sharedLit);
  EXPECT_NE(shared1.material(), shared2.material());
  EXPECT_FLOAT_EQ(shared1.material()->GetFloat("_MainTexScale"), 2.0f);  // properties copied
  EXPECT_EQ(owned.material(), own);
  EXPECT_FALSE(plain.material()->HasProperty("_LightDir"));
  EXPECT_FLOAT_EQ(sharedLit->GetVector("_LightDir").z, 0.0f);  // nobody lights the shared one
  EXPECT_FLOAT_EQ(shared1.material()->GetVector("_LightDir").z, -1.0f);
  // An image on an inactive object is lit too, so it is already right when it is shown.
  EXPECT_FLOAT_EQ(inactive.material()->GetVector("_LightDir").z, -1.0f);

  // Graphics made later are not picked up.
  Image& late = Child("Late").AddComponent<Image>();
  // Has the right shader but arrives after the gathering, so it keeps the shared material and the
  // count stays at 4.
  late.SetMaterial(sharedLit);
  Tick();
  EXPECT_EQ(controller.graphics().size(), 4u);
  EXPECT_EQ(late.material(), sharedLit);
}

TEST_F(GyroLightTest, PointerOverTheReferenceRectLeansTheLightThatWay) {
  UIGyroLightController& controller = MakeController();
  // A 400 x 200 rect centred on the 1000 x 800 screen.
  RectTransform& rect = MakeRect("Reference", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  // The rect spans x 300 to 700 and y 300 to 500. A pointer is measured from the centre in half
  // sizes, so (600, 400) gives (100 / 200, 0) = (0.5, 0).
  controller.referenceRect = &rect;
  const float z = -1.5f;
  EXPECT_TRUE(Vec3Near(controller.LightDirectionFromPointer({500, 400}), {0, 0, -1}));
  EXPECT_TRUE(Vec3Near(controller.LightDirectionFromPointer({600, 400}), Vector3(0.5f, 0, z).normalized()));
  // At the corner (1, 1) is held to the 45-degree disc.
  const float s = std::sin(45.0f * Mathf::Deg2Rad) / std::sqrt(2.0f);
  // One pixel inside the corner gives (0.995, 0.99), longer than sin 45°, so it is scaled back to
  // about (0.5, 0.5). The two parts are not quite equal, hence the wider tolerance.
  EXPECT_TRUE(Vec3Near(controller.LightDirectionFromPointer({699, 499}), Vector3(s, s, z).normalized(), 2e-3f));
  EXPECT_TRUE(Vec3Near(controller.LightDirectionFromPointer({900, 400}), {0, 0, -1}));  // outside
}

TEST_F(EffectTest, NormalMapComesFromThePicturesSecondaryTexture) {
  auto normal = std::make_shared<Texture2D>("Card_N", 64, 64);
  auto picture = Sprite::Create("Card", {64, 64});
  // The texture is found by this name, the same one the material property has.
  picture->SetSecondaryTextures({{"_NormalMap", normal}});
  Image& image = Child("Card").AddComponent<Image>();
  image.SetSprite(picture);
  auto material = std::make_shared<Material>(Shader::Find("UI/Default"), "Faux3D");
  AddConfigured<Faux3DNormalHandler>(image.gameObject(), [&](Faux3DNormalHandler& h) {
    h.myImage = &image;
    h.uiMaterial = material;
  });
  Tick();
  EXPECT_EQ(material->GetTexture("_NormalMap"), normal);

  auto bare = std::make_shared<Material>(Shader::Find("UI/Default"), "Bare");
  Image& flat = Child("Flat").AddComponent<Image>();
  // This sprite has no secondary textures, so the handler must leave its material without a normal
  // map.
  flat.SetSprite(Sprite::Create("Flat", {8, 8}));
  AddConfigured<Faux3DNormalHandler>(flat.gameObject(), [&](Faux3DNormalHandler& h) {
    h.myImage = &flat;
    h.uiMaterial = bare;
  });
  Tick();
  EXPECT_EQ(bare->GetTexture("_NormalMap"), nullptr);
}

TEST_F(EffectTest, TiltAimsAtTheTouchAndBackWhenTheFingerLifts) {
  GameObject& card = GameObject::Create("Card");
  card.transform().SetLocalEulerAngles({10, 30, 0});
  TiltParallax& tilt = card.AddComponent<TiltParallax>();
  // The touch is measured from the screen's centre, and an edge is worth 20 degrees. The top edge
  // takes 20 from x, 10 - 20 = -10; the right edge adds 20 to y, 30 + 20 = 50; the centre changes
  // nothing.
  const Vector2 top{500, 800}, right{1000, 400}, centre{500, 400};
  Tick();  // Start records the angles
  EXPECT_TRUE(Vec3Near(tilt.initialRotation(), {10, 30, 0}, 1e-3f));
  EXPECT_TRUE(Vec3Near(tilt.TargetAngles(&top), {-10, 30, 0}, 1e-3f));
  EXPECT_TRUE(Vec3Near(tilt.TargetAngles(&right), {10, 50, 0}, 1e-3f));
  EXPECT_TRUE(Vec3Near(tilt.TargetAngles(&centre), {10, 30, 0}, 1e-3f));

  Touchscreen::BeginTouch(0, right);
  // The card eases towards its target, so it gets 120 frames to come within 0.05 degrees.
  Tick(120);
  EXPECT_TRUE(Vec3Near(card.transform().localEulerAngles(), {10, 50, 0}, 0.05f));
  Touchscreen::EndTouch(0);
  Tick(120);
  EXPECT_TRUE(Vec3Near(card.transform().localEulerAngles(), {10, 30, 0}, 0.05f));

  // It follows scaled time: paused, it holds still.
  Touchscreen::BeginTouch(0, top);
  // The finger at the top asks for x = -10, but with no scaled time passing the card must stay at
  // its resting angles.
  Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_TRUE(Vec3Near(card.transform().localEulerAngles(), {10, 30, 0}, 0.05f));
}

// Adds an event system and an orthographic main camera, under which a screen point maps to the
// world by simple proportion. The burst template counts how often it is built, so a test can tell
// reuse from a second copy.
class TapEffectTest : public EffectTest {
 protected:
  TapEffectTest() : events(MakeEventSystem()) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographic(true);
  }
  // Static, so it outlives each fixture; a test that reads it has to reset it first.
  static inline int built = 0;
  Template burst{"Burst", [](GameObject& root) {
                   ++built;
                   root.AddComponent<ParticleSystem>();
                 }};
  EventSystem& events;
};

TEST_F(TapEffectTest, ATapNothingElseTakesPlaysOneReusedBurstWhereItLanded) {
  built = 0;
  GameObject& object = Child("Taps");
  UITapEffectManager& taps = AddConfigured<UITapEffectManager>(object, [&](UITapEffectManager& t) {
    t.tapEffectPrefab = burst;
  });
  // Neither was assigned: the manager found the raycaster on the canvas and the event system in
  // the scene.
  EXPECT_EQ(taps.graphicRaycaster(), canvas.GetComponent<GraphicRaycaster>());
  EXPECT_EQ(taps.eventSystem(), &events);
  EXPECT_TRUE(RectNear(WorldRect(RectTransform::Of(object)), {0, 0, 1000, 800}));
  Image& catcher = *object.GetComponent<Image>();
  // Invisible but still a raycast target, which is how it catches taps over the whole canvas.
  EXPECT_FLOAT_EQ(catcher.color().a, 0.0f);
  EXPECT_TRUE(catcher.raycastTarget());

  // This is halfway from the centre to the top-right corner on both axes: 750 / 1000 * 2 - 1 =
  // 0.5, and 0.5 * 6.25 = 3.125; 600 / 800 * 2 - 1 = 0.5, and 0.5 * 5 = 2.5.
  events.InjectPointerDown({750, 600});
  events.InjectPointerUp({750, 600});
  Tick();
  ParticleSystem* effect = taps.tapEffect();
  ASSERT_NE(effect, nullptr);
  // Orthographic size 5 on a 1.25 aspect: the top-right corner would be at (6.25, 5).
  EXPECT_TRUE(Vec3Near(effect->transform().position(), {3.125f, 2.5f, 0}));
  EXPECT_EQ(effect->playCount(), 1);

  // Only a press this time, with no release: the burst plays on pointer down. The same effect is
  // moved to the world's origin and played again.
  events.InjectPointerDown({500, 400});
  Tick();
  EXPECT_EQ(taps.tapEffect(), effect);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(Vec3Near(effect->transform().position(), {0, 0, 0}));
  EXPECT_EQ(effect->playCount(), 2);

  // A button on top takes its own taps.
  RectTransform& button = Box("Button", canvas.transform(), {0, 0}, {100, 100});
  // The image makes the box something a pointer can hit. As a later child of the same canvas it
  // lies above the tap catcher.
  button.gameObject().AddComponent<Image>();
  events.InjectPointerDown({50, 50});
  Tick();
  EXPECT_EQ(effect->playCount(), 2);

  // Disabling has to stop the burst and clear its live particles at once, with no frame in
  // between.
  taps.SetEnabled(false);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), 0);
  PointerEventData press(&events);
  press.position = {10, 10};
  // Called directly, past the event system, so the manager itself must ignore presses while it is
  // disabled.
  taps.OnPointerDown(press);  // no longer listening
  EXPECT_EQ(effect->playCount(), 2);
}

TEST_F(TapEffectTest, WithoutACanvasItMakesOneBelowEverythingAndReportsAMissingEffect) {
  GameObject& object = GameObject::Create("Taps");
  // This object is not under the fixture's canvas and has no effect assigned, so one call covers
  // both the canvas it makes and the error.
  AddConfigured<UITapEffectManager>(object);
  EXPECT_TRUE(console.Contains(LogType::Error, "Tap effect prefab is not assigned."));
  Canvas* own = object.GetComponentInParent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->gameObject().GetName(), "TapDetectionCanvas");
  // Far below the usual orders, so that graphics on other canvases get a tap before this one does.
  EXPECT_EQ(own->sortingOrder(), -1000);
  EXPECT_EQ(own->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_NE(own->GetComponent<CanvasScaler>(), nullptr);
  EXPECT_NE(own->GetComponent<GraphicRaycaster>(), nullptr);

  const Template empty("Empty", [](GameObject&) {});
  // Placed under the fixture's canvas, so this manager has no need to make one.
  GameObject& other = Child("Taps2");
  UITapEffectManager& taps = AddConfigured<UITapEffectManager>(other, [&](UITapEffectManager& t) {
    t.tapEffectPrefab = empty;
  });
  // Drops the earlier error about the missing prefab, so the check below sees only what the tap
  // logs.
  console.Clear();
  events.InjectPointerDown({300, 300});
  Tick();
  EXPECT_TRUE(console.Contains(LogType::Error, "Tap effect prefab does not have a ParticleSystem component."));
  EXPECT_EQ(taps.tapEffect(), nullptr);
  // The copy made to look for a particle system must not be left in the scene.
  EXPECT_EQ(GameObject::Find("Empty(Clone)"), nullptr);
}

// Worked through: the groups' alphas multiply to 1, then 0.5, then 0.5 * 0.5 = 0.25, and back to
// 0.5 once the outer group is gone. That product is the position between colourWhenAlphaZero and
// the shadow's original colour.
TEST_F(EffectTest, ShadowsFadeWithTheProductOfTheirGroupsAlphas) {
  GameObject& panel = Child("Panel");
  CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
  GameObject& label = GameObject::Create("Label", panel.transform());
  CanvasGroup& inner = label.AddComponent<CanvasGroup>();
  Shadow& drop = label.AddComponent<Shadow>();
  SoftShadow& soft = label.AddComponent<SoftShadow>();
  const Color dropColour{0, 0, 0, 0.5f}, softColour{0.2f, 0.4f, 0.6f, 0.8f};
  // Both colours are set before the fade component is added, because it takes them as the ones to
  // return to at full alpha.
  drop.SetEffectColor(dropColour);
  soft.SetColor(softColour);
  auto& fade = AddConfigured<DropShadowTransitionWithAlpha>(label, [](DropShadowTransitionWithAlpha& d) {
    d.colourWhenAlphaZero = {1, 1, 1, 0};
  });
  EXPECT_EQ(fade.canvasGroups().size(), 2u);

  Tick();
  EXPECT_EQ(drop.effectColor(), dropColour);  // alpha exactly 1

  outer.SetAlpha(0.5f);
  Tick();
  // The hard shadow comes to (0.5, 0.5, 0.5, 0.25), halfway on all four channels, so the colour
  // shifts along with the alpha.
  EXPECT_EQ(drop.effectColor(), Color::Lerp({1, 1, 1, 0}, dropColour, 0.5f));
  EXPECT_EQ(soft.color(), Color::Lerp({1, 1, 1, 0}, softColour, 0.5f));

  inner.SetAlpha(0.5f);
  Tick();
  // A quarter of the way from the original, not from the last frame's colour, which would drift
  // further with each frame: (0.8, 0.85, 0.9, 0.2).
  EXPECT_EQ(soft.color(), Color::Lerp({1, 1, 1, 0}, softColour, 0.25f));

  // Only the component is destroyed; the panel stays as the label's parent. The fade still lists
  // two groups and has to skip the dead one.
  Object::DestroyImmediate(&outer);  // a group gone counts for nothing
  Tick();
  EXPECT_EQ(soft.color(), Color::Lerp({1, 1, 1, 0}, softColour, 0.5f));
}

TEST_F(EffectTest, MaskInteractionIsHeldEveryFrame) {
  GameObject& element = Child("Masked");
  SoftMaskable& maskable = element.AddComponent<SoftMaskable>();
  AddConfigured<SoftMaskSetMaskInteraction>(element, [](SoftMaskSetMaskInteraction& s) {
    s._spriteMaskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  });
  Tick();
  // Another caller changes the layers, one of them to the opposite setting. After the next frame
  // each layer must be back to the component's value.
  maskable.SetMaskInteraction(SpriteMaskInteraction::None, SpriteMaskInteraction::None,
                              SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::None);
  Tick();
  for (int layer = 0; layer < SoftMaskable::kLayers; ++layer)
    EXPECT_EQ(maskable.maskInteraction(layer), SpriteMaskInteraction::VisibleOutsideMask) << layer;
}

// Makes a two-colour palette active before any text exists, because the handler looks its entry up
// on waking.
class OutlineTest : public EffectTest {
 protected:
  OutlineTest() {
    Palette::SetActive(Palette::FromJson(nlohmann::json::parse(R"({"entries": [
        {"id": "gold", "name": "Gold", "color": {"r": 1, "g": 0.8, "b": 0, "a": 1}},
        {"id": "ink", "name": "Ink", "color": {"r": 0, "g": 0, "b": 0, "a": 1}}]})")));
  }

  Text& OutlinedText(const std::string& name, const std::string& entry, std::shared_ptr<FontAsset> font = nullptr) {
    GameObject& object = Child(name);
    Text& text = object.AddComponent<Text>();
    // The font goes on before the handler is added, since the outline material is built from the
    // font's own material.
    if (font) text.SetFont(std::move(font));
    AddConfigured<TMPOutlineOverrideHandler>(object, [&](TMPOutlineOverrideHandler& h) {
      h.overrideOutlineColor = entry;
    });
    return text;
  }
};

TEST_F(OutlineTest, TextsOfOneFontAndColourShareOneOutlineMaterial) {
  // A text without a handler shows the font's untouched material, the one the copies are named
  // after and compared with.
  const std::shared_ptr<Material> fontMaterial = Child("Plain").AddComponent<Text>().fontSharedMaterial();
  Text& a = OutlinedText("A", "gold");
  Text& b = OutlinedText("B", "gold");
  Text& c = OutlinedText("C", "ink");
  EXPECT_EQ(a.fontSharedMaterial(), b.fontSharedMaterial());
  EXPECT_NE(a.fontSharedMaterial(), c.fontSharedMaterial());
  EXPECT_EQ(a.fontSharedMaterial()->GetColor("_OutlineColor"), Color(1, 0.8f, 0, 1));
  // The suffix is the colour as hex RGBA: 0.8 * 255 = 204 = CC, so gold reads FFCC00FF.
  EXPECT_EQ(a.fontSharedMaterial()->name(), fontMaterial->name() + " (Instance Outline FFCC00FF)");
  EXPECT_EQ(c.fontSharedMaterial()->name(), fontMaterial->name() + " (Instance Outline 000000FF)");
  EXPECT_FALSE(fontMaterial->GetColor("_OutlineColor") == Color(1, 0.8f, 0, 1));
}

TEST_F(OutlineTest, TheSameColourOnAnotherFontGetsThatFontsMaterial) {
  auto titleMaterial = std::make_shared<Material>(Shader::Find("TextMeshPro/Distance Field"), "Title SDF Material");
  // An unusual width that can only reach the outline material by being copied from this font's
  // material, not from the default font's.
  titleMaterial->SetFloat("_OutlineWidth", 0.3f);
  auto titleFont = std::make_shared<FontAsset>("Title SDF", titleMaterial);
  Text& body = OutlinedText("Body", "gold");
  Text& title = OutlinedText("Title", "gold", titleFont);
  ASSERT_NE(title.fontSharedMaterial(), body.fontSharedMaterial());
  EXPECT_EQ(title.fontSharedMaterial()->name(), "Title SDF Material (Instance Outline FFCC00FF)");
  EXPECT_FLOAT_EQ(title.fontSharedMaterial()->GetFloat("_OutlineWidth"), 0.3f);
  EXPECT_EQ(title.fontSharedMaterial()->GetColor("_OutlineColor"), Color(1, 0.8f, 0, 1));
  EXPECT_EQ(OutlinedText("Title2", "gold", titleFont).fontSharedMaterial(), title.fontSharedMaterial());
  // One for each pair of font material and colour: Body's and Title's, with Title2 reusing the
  // latter. The exact number holds only if the cache is empty when the test begins.
  EXPECT_EQ(TMPOutlineOverrideHandler::cachedMaterialCount(), 2u);
}

TEST_F(OutlineTest, AMissingEntryIsReportedAndSetOutlineColorFindsItsText) {
  Text& text = OutlinedText("Unset", "");
  EXPECT_TRUE(console.Contains(LogType::Error,
                               "Override outline color is not set. Please assign a valid ColorEntryId."));
  const std::shared_ptr<Material> before = text.fontSharedMaterial();
  // Reporting the error must not leave a material in the cache.
  EXPECT_EQ(TMPOutlineOverrideHandler::cachedMaterialCount(), 0u);
  // Takes a colour directly, without the palette, and works although no text was handed to the
  // handler: it uses the one on its own object.
  text.GetComponent<TMPOutlineOverrideHandler>()->SetOutlineColor(Color::red);
  EXPECT_NE(text.fontSharedMaterial(), before);
  EXPECT_EQ(text.fontSharedMaterial()->GetColor("_OutlineColor"), Color::red);
}

}  // namespace
