#include "game/ui/hud/HudTemplates.hpp"

#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/hud/BoostBarsDriver.hpp"
#include "game/ui/hud/BoostButton.hpp"
#include "game/ui/hud/BoostButtonTwo.hpp"
#include "game/ui/hud/BoostingBar.hpp"
#include "game/ui/hud/BoostingBarManager.hpp"
#include "game/ui/hud/IncomingShipWarning.hpp"
#include "game/ui/hud/MiniMap.hpp"
#include "game/ui/hud/MiniMapIcon.hpp"
#include "game/ui/hud/NewSpeedo.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "game/ui/hud/RaceTrafficLightsScreen.hpp"
#include "game/ui/hud/RacingStartImage.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "game/ui/touch/ShipControl_SingleJoystick.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/events/EventTrigger.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using Platform::UI::RectTransform;

namespace {

Platform::Ref<CanvasGroup> Group(GameObject& object) { return &object.AddComponent<CanvasGroup>(); }

Image& ScreenTint(GameObject& root, std::string name) {
  Image& image = AddImage(root, std::move(name));
  image.SetRaycastTarget(false);
  image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  return image;
}

// A piece that rests `offset` off its place and slides in while shown. Its place is the point
// `edge` of the screen (0..1 each way) with the same point of the piece on it: a piece
// shown rests against its edge, not at the centre.
GameObject& SlidingPiece(GameObject& parent, std::string name, Vector2 size, Vector2 offset, Vector2 edge) {
  GameObject& piece = Child(parent, std::move(name), size, offset);
  RectTransform& rect = RectTransform::Of(piece);
  rect.SetAnchorMin(edge);
  rect.SetAnchorMax(edge);
  rect.SetPivot(edge);
  piece.AddComponent<UIElementLerp>().ShowUI = true;
  return piece;
}

const Platform::Template kMiniMapIcon("MiniMapIcon", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({40.0f, 40.0f});
  auto& icon = root.AddComponent<MiniMapIcon>();
  icon.m_backgroundImage = &AddImage(root, "Background");
  icon.m_iconImage = &AddImage(root, "Avatar");
});

// The built-in layer for effects that a camera of their own draws.
constexpr int kHudParticlesLayer = 1;

// The HUD's palette, as its editor values: dark glass panels, cyan for what the ship has,
// amber for what is building up.
const Platform::Color kPanel{0.05f, 0.08f, 0.14f, 0.8f};
const Platform::Color kCyan{0.25f, 0.85f, 1.0f, 1.0f};
const Platform::Color kBrightCyan{0.6f, 1.0f, 1.0f, 1.0f};
const Platform::Color kAmber{1.0f, 0.7f, 0.15f, 1.0f};
const Platform::Color kSlate{0.35f, 0.45f, 0.6f, 1.0f};

Image& Painted(Image& image, Platform::Color colour) {
  image.SetColor(colour);
  image.SetRaycastTarget(false);
  return image;
}

Image& FilledImage(Image& image, Image::FillMethod method, Platform::Color colour) {
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(method);
  image.SetFillAmount(0.0f);
  return Painted(image, colour);
}

void BuildSpeedo(GameObject& parent, PlayScreen& screen) {
  GameObject& speedo = Child(parent, "Speedo", {360.0f, 120.0f}, {700.0f, -420.0f});
  screen._groupSpeedo = Group(speedo);
  auto& meter = speedo.AddComponent<NewSpeedo>();
  // The read-out over the bar's track, the bar filling it with the thrust.
  Painted(AddImage(speedo, "Back"), kPanel);
  Painted(AddImage(speedo, "Track", {330.0f, 28.0f}, {0.0f, -36.0f}), kSlate);
  meter.m_maskImage = &FilledImage(AddImage(speedo, "Bar", {330.0f, 28.0f}, {0.0f, -36.0f}),
                                   Image::FillMethod::Horizontal, kCyan);
  Platform::UI::Text& speed = AddText(speedo, "Speed", {330.0f, 72.0f}, {0.0f, 18.0f}, "<mspace=0.5em>000");
  speed.SetFontSize(56.0f);
  speed.SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  speed.SetRaycastTarget(false);
  meter.m_speedText = &speed;
  meter.m_speedTextMaximumColor = kAmber;
  meter.m_glowImage = &ScreenTint(speedo, "CutoutGlow");
  meter.m_electricityParticleSystem = &Child(speedo, "Electricity").AddComponent<Platform::ParticleSystem>();
}

void BuildBoostButton(GameObject& parent, PlayScreen& screen) {
  GameObject& root = Child(parent, "BoostButton", {260.0f, 260.0f}, {760.0f, -160.0f});
  screen._groupBoostButton = Group(root);
  screen._boostButtonPress = &root.AddComponent<Platform::UI::Button>();
  root.AddComponent<Image>().SetColor(kPanel);
  auto& button = root.AddComponent<BoostButton>();
  button.normalColor = kSlate;
  button.chargingColor = kAmber;
  button._rootCanvasGroup = screen._groupBoostButton;
  button.parentRect = RectTransform::Of(root);
  button.overlayGroup = Group(Child(root, "Overlay"));
  button.chargeGlow = &ScreenTint(root, "Glow");
  button.m_chargeGlow = button.chargeGlow;
  // Two charges side by side, each a tinted cell that fills from the bottom, lit when full,
  // with a charging strip along its foot.
  for (int i = 0; i < 2; ++i) {
    GameObject& segment = Child(root, "Segment" + std::to_string(i), {110.0f, 220.0f}, {i == 0 ? -60.0f : 60.0f, 0.0f});
    button.boostSegmentImages.emplace_back(&Painted(AddImage(segment, "Tint"), kSlate));
    Image& mask = FilledImage(AddImage(segment, "Mask"), Image::FillMethod::Vertical, kCyan);
    button.boostSegmentMasks.emplace_back(&mask);
    button.maskPercentMin.push_back(0.0f);
    button.maskPercentMax.push_back(1.0f);
    Image& full = Painted(AddImage(segment, "Full"), kBrightCyan);
    full.SetEnabled(false);
    button.boostSegmentFullImages.emplace_back(&full);
    button.chargeImages.emplace_back(&Painted(AddImage(segment, "Charge", {110.0f, 14.0f}, {0.0f, -103.0f}), kAmber));
  }
  button.m_buttonIconContainer = RectTransform::Of(Child(root, "Icon", {120.0f, 120.0f}));
  GameObject& electricity = Child(root, "Electricity");
  button.m_boostUIParticle = &electricity.AddComponent<Platform::ParticleSystem>();
  // The electricity is drawn by the HUD's particle camera alone, over the race view: the
  // screen stacks the camera on the main one, and the button switches it on while it plays.
  electricity.SetLayer(kHudParticlesLayer);
  GameObject& eye = Child(parent, "ParticleCamera");
  auto& camera = eye.AddComponent<Platform::Camera>();
  camera.SetRenderType(Platform::CameraRenderType::Overlay);
  camera.SetCullingMask(1 << kHudParticlesLayer);
  camera.SetEnabled(false);
  button.m_particleCamera = &camera;
  screen._particleCamera = &camera;
  GameObject& hand = Child(parent, "HandHint", {120.0f, 120.0f}, {640.0f, -260.0f});
  screen._groupHandIndicator = Group(hand);
  screen._handIndicator = RectTransform::Of(hand);
  screen._boostButton = &button;
}

// The boost held as bars over the speedometer (a row of three and a pair that follows the
// charge) and the alternative button with its ring and three cells above the boost button.
void BuildBoostBars(GameObject& parent) {
  GameObject& gauges = Child(parent, "BoostBars", {360.0f, 80.0f}, {700.0f, -320.0f});
  auto& driver = gauges.AddComponent<BoostBarsDriver>();
  GameObject& row = Child(gauges, "Row", {360.0f, 36.0f}, {0.0f, 22.0f});
  auto& manager = row.AddComponent<BoostingBarManager>();
  manager.numOfBoostBars = 3;
  for (int i = 0; i < manager.numOfBoostBars; ++i) {
    Image& bar = AddImage(row, "Bar" + std::to_string(i), {110.0f, 36.0f}, {-120.0f + 120.0f * i, 0.0f});
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.0f);
    bar.SetRaycastTarget(false);
    manager.boostBarImgs.emplace_back(&bar);
  }
  driver.barRow = &manager;
  for (int i = 0; i < 2; ++i) {
    Image& image = AddImage(gauges, "Charge" + std::to_string(i), {170.0f, 20.0f}, {-90.0f + 180.0f * i, -22.0f});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    image.SetRaycastTarget(false);
    auto& bar = image.gameObject().AddComponent<BoostingBar>();
    bar.image = &image;
    bar.minAmount = i * 10;
    bar.maxCount = (i + 1) * 10;
    driver.bars.emplace_back(&bar);
  }
  GameObject& button = Child(parent, BoostButtonTwo::kObjectName, {140.0f, 140.0f}, {760.0f, 60.0f});
  driver.button = &button;
  Painted(AddImage(button, "Frame"), kPanel);
  FilledImage(AddImage(button, "Ring"), Image::FillMethod::Radial360, kCyan);
  for (int cell = 1; cell <= 3; ++cell) {
    GameObject& object = Child(button, "Cell " + std::to_string(cell), {30.0f, 30.0f}, {-40.0f + 40.0f * (cell - 1), -50.0f});
    Painted(AddImage(object, "Back"), kSlate);
    Image& light = AddImage(object, "Light");
    light.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    light.SetRaycastTarget(false);
  }
  Child(button, "Origin", {10.0f, 60.0f});
}

void BuildControls(GameObject& root, PlayScreen& screen) {
  GameObject& steering = Child(root, "Steering");
  screen._groupSteering = Group(steering);
  GameObject& tutorial = Child(root, "TutorialButtons");
  screen._groupTutorialButtons = Group(tutorial);
  const char* sides[] = {"Left", "Right"};
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -700.0f : 700.0f;
    GameObject& button = Child(steering, std::string(sides[i]) + "Steer", {300.0f, 300.0f}, {x, -300.0f});
    // A touch zone: hit everywhere, seen nowhere, so the gauges over it read.
    button.AddComponent<Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    screen._steeringButtons[static_cast<std::size_t>(i)] = {&button.AddComponent<Platform::UI::Button>(),
                                                            &button.AddComponent<Platform::UI::EventTrigger>()};
    GameObject& turn = Child(tutorial, std::string(sides[i]) + "Turn", {300.0f, 300.0f}, {x, -300.0f});
    // Shows where to press to turn; each press dims it by a third.
    Image& pad = turn.AddComponent<Image>();
    pad.SetColor(kSlate);
    screen._tutorialButtons[static_cast<std::size_t>(i)] = {&turn, &pad};
  }
  // The floating joystick over the left half of the screen.
  GameObject& area = Child(root, "Joystick");
  RectTransform& rect = RectTransform::Of(area);
  rect.SetAnchorMax({0.5f, 1.0f});
  auto& joystick = area.AddComponent<Assets::Scripts::Controller::Ui::ShipControl_SingleJoystick>();
  joystick.backgroundImage = RectTransform::Of(Child(area, "Base", {200.0f, 200.0f}));
  joystick.joyStickImage = RectTransform::Of(Child(area, "Knob", {100.0f, 100.0f}));
}

}  // namespace

void BuildPlayScreen(GameObject& root, PlayScreen& screen) {
  Fill(root);
  screen._groupHUD = Group(root);

  screen._imgBoostFlash = &ScreenTint(root, "BoostFlash");
  screen._imgChargeTint = &ScreenTint(root, "ChargeTint");
  screen._imgSlowTint = &ScreenTint(root, "SlowTint");
  screen._imgCutoutTint = &ScreenTint(root, "CutoutTint");
  screen._cutoutParticlesParent = &Child(root, "CutoutParticles").transform();

  GameObject& top = SlidingPiece(root, "TopBar", {1920.0f, 160.0f}, {0.0f, 200.0f}, {0.5f, 1.0f});
  screen._lerpedElements.emplace_back(top.GetComponent<UIElementLerp>());
  screen._txtLapCount = &AddText(top, "Laps", {300.0f, 140.0f}, {-780.0f, 0.0f});
  GameObject& place = Child(top, "Place", {200.0f, 140.0f}, {800.0f, 0.0f});
  screen._placeParent = &place;
  // The number and its ending side by side, as the place reads ("3RD").
  screen._txtPlace = &AddText(place, "Number", {110.0f, 140.0f}, {-45.0f, 0.0f});
  screen._txtPlace->SetAlignment(Platform::UI::TextAlignmentOptions::Right);
  screen._txtPlaceSuffix = &AddText(place, "Suffix", {90.0f, 140.0f}, {55.0f, 0.0f});
  screen._txtPlaceSuffix->SetAlignment(Platform::UI::TextAlignmentOptions::Left);

  GameObject& ending = Child(root, "GameEnding", {400.0f, 120.0f}, {0.0f, 300.0f});
  screen._groupGameEnding = Group(ending);
  screen._groupGameEnding->SetAlpha(0.0f);
  screen._txtGameEndingValue = &AddText(ending, "Value");

  GameObject& wrongWay = Child(root, "WrongWay", {600.0f, 150.0f});
  screen._groupWrongWay = Group(wrongWay);
  AddText(wrongWay, "Label", "WRONG WAY");
  GameObject& packetLoss = Child(root, "PacketLoss", {80.0f, 80.0f}, {880.0f, 480.0f});
  screen._groupPacketLoss = Group(packetLoss);
  screen._groupPacketLoss->SetAlpha(0.0f);
  packetLoss.AddComponent<Image>();
  GameObject& spectators = Child(root, "Spectators", {160.0f, 80.0f}, {-860.0f, 300.0f});
  screen._groupSpectators = Group(spectators);
  screen._groupSpectators->SetAlpha(0.0f);
  screen._txtSpectators = &AddText(spectators, "Count");
  screen._txtFPS = &AddText(Child(root, "FPS", {200.0f, 40.0f}, {-860.0f, 500.0f}), "Text");
  screen._txtPing = &AddText(Child(root, "Ping", {200.0f, 40.0f}, {-860.0f, 460.0f}), "Text");

  GameObject& minimapPiece = SlidingPiece(root, "MinimapPiece", {360.0f, 360.0f}, {-1000.0f, 0.0f}, {0.0f, 0.5f});
  screen._lerpedElements.emplace_back(minimapPiece.GetComponent<UIElementLerp>());
  // The track's picture on a dark panel, so the racers' icons read over it.
  Image& picture = Painted(AddImage(minimapPiece, "Minimap"), kPanel);
  // The icons are placed from the picture's lower left corner.
  RectTransform::Of(picture.gameObject()).SetPivot({0.0f, 0.0f});
  auto& minimap = picture.gameObject().AddComponent<MiniMap>();
  minimap.miniMapImage = &picture;
  minimap.iconTemplate = kMiniMapIcon;

  BuildSpeedo(root, screen);
  BuildBoostButton(root, screen);
  BuildBoostBars(root);
  BuildControls(root, screen);
  for (bool left : {true, false}) {
    GameObject& object = Child(root, left ? "WarningLeft" : "WarningRight", {120.0f, 120.0f},
                               {left ? -600.0f : 600.0f, -200.0f});
    auto& warning = object.AddComponent<IncomingShipWarning>();
    warning.isLeftWarning = left;
    warning.arrowImage = &Painted(AddImage(object, "Arrow", {80.0f, 80.0f}, {}), kAmber);
    warning.indicatorImage = &Painted(AddImage(object, "Urgent"), {1.0f, 0.2f, 0.15f, 1.0f});
    screen._warnings.emplace_back(&warning);
  }
  GameObject& finish = Child(root, "Finish", {1200.0f, 300.0f});
  auto& banner = finish.AddComponent<FinishAnimation>();
  banner.text = &AddText(finish, "Text");
  // In the middle of its bar: the bar slides out by more than half the screen and its text
  // goes with it, where a text at the bar's left end stayed inside the screen's right edge.
  banner.text->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  banner.m_playOnAwakeText.clear();  // the banner waits, empty, for the race to name its text
  screen._finishAnimation = &banner;
  screen.EmoteFeedAnchor = RectTransform::Of(Child(root, "EmoteFeed", {400.0f, 600.0f}, {-760.0f, 0.0f}));
}

// The start light over the top of the screen: four lamp states (none lit, then one, two and
// three of three lamps), the all-green light, a glow per lamp, and the go graphic below it.
static void BuildTrafficLightsScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<RaceTrafficLightsScreen>();
  GameObject& lightObject = Child(root, "TrafficLight", {600.0f, 220.0f}, {0.0f, 360.0f});
  Image& light = lightObject.AddComponent<Image>();
  light.SetRaycastTarget(false);
  lightObject.AddComponent<CanvasGroup>();
  auto& start = lightObject.AddComponent<RacingStartImage>();
  start.m_trafficLight = &light;
  for (int lit = 0; lit <= 3; ++lit)
    start.m_trafficLightTextures.push_back(Platform::Sprite::Create("TrafficLight_" + std::to_string(lit), {600.0f, 220.0f}));
  start.m_trafficLightGoTexture = Platform::Sprite::Create("TrafficLight_Go", {600.0f, 220.0f});
  for (int lamp = 0; lamp < 3; ++lamp) {
    const Vector2 at{-180.0f + 180.0f * lamp, 0.0f};
    start.m_lightPositions.emplace_back(RectTransform::Of(Child(lightObject, "Lamp" + std::to_string(lamp), {120.0f, 120.0f}, at)));
    Image& glow = AddImage(lightObject, "Glow" + std::to_string(lamp), {120.0f, 120.0f}, at);
    glow.SetRaycastTarget(false);
    glow.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    glow.transform().SetLocalScale(Platform::Vector3::zero);
    start.m_lightGlows.emplace_back(&glow);
    start.m_glowRects.emplace_back(RectTransform::Of(glow.gameObject()));
  }
  Image& go = AddImage(root, "Go", {700.0f, 260.0f}, start.goTextAnchoredPosition);
  go.SetRaycastTarget(false);
  go.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  screen.goText = &go;
  screen.racingStartImage = &start;
}

void RegisterHudTemplates() {
  UITemplates::Register(Platform::Template("TrafficLightsScreen", BuildTrafficLightsScreen));
  UITemplates::Register(
      Platform::Template("PlayScreen", [](GameObject& root) { BuildPlayScreen(root, root.AddComponent<PlayScreen>()); }));
}

}  // namespace SKV::UI
