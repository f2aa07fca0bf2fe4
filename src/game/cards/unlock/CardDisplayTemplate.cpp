/*
 * Builds the pack opening's object tree in code and gathers its parts in one Scene value, which is
 * then linked to the sequence component on the root. The helpers for the cut targets, the pack's
 * model and the flare each add children under the pack and fill in their share of the Scene. Order
 * matters: the hand hints exist before the model that reveals them, and the Scene is complete
 * before Link. The slice trail comes last, because it needs the finished sequence.
 */
#include "game/cards/unlock/CardDisplayTemplate.hpp"

#include "game/cards/trails/CardsUI_SliceTrail.hpp"
#include "game/cards/unlock/Cards_UnlockAnimationCallbacks.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace CardCollection {

namespace {

// Boxes one unit wide at x -1, 0 and 1 cover -1.5 to -0.5, -0.5 to 0.5 and 0.5 to 1.5, so their
// edges meet. Changing the width or the spacing alone would open a gap or an overlap. As children
// of the pack they follow its moves.
Platform::BoxCollider& CutTarget(const char* name, Platform::Transform& pack, float x) {
  Platform::GameObject& object = Platform::GameObject::Create(name, pack);
  object.transform().SetLocalPosition({x, 2.1f, 0.0f});
  auto& collider = object.AddComponent<Platform::BoxCollider>();
  collider.SetSize({1.0f, 1.0f, 0.3f});  // side by side: a swipe along the top never falls between
  return collider;
}

// The pack's model comes in with its show clip, waits, and plays its opening once the pack
// is cut; the clips' ends call the relay, which lets the hand hints show once the pack is in
// and hides the model once it has opened.
void PackModel(CardsUI_UnlockAnimation::Scene& scene, Platform::Transform& pack, Platform::GameObject& hands) {
  Platform::GameObject& model = Platform::GameObject::Create("CardPackModel", pack);
  // Off until the sequence's ShowPack turns it on; HidePackModel turns it off again after the
  // opening.
  model.SetActive(false);
  scene.cardPackModel = &model;
  auto& animator = model.AddComponent<Platform::Animator>();
  animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  animator.AddState({"Hidden", 1.0f});
  // The event time equals the clip's length, so the hints appear just as the pack has arrived.
  // Change the two numbers together, and likewise the pair of 4.5 in the Open state.
  animator.AddState({"Show", 0.8f, "", false, "Idle", 1.0f, {{0.8f, "AnimStartInteraction"}}});
  animator.AddState({"Idle", 2.0f});
  // As long as the pack's slide out of view at either speed.
  animator.AddState({"Open", 4.5f, "", false, "Opened", 1.0f, {{4.5f, "AnimDoneEvent"}}});
  animator.AddState({"Opened", 1.0f});
  animator.AddTransition({"Hidden", "Show", "", "show", true});
  // Both Show and Idle lead to Open once "show" turns false, so a pack cut while still coming in
  // need not reach Idle first.
  animator.AddTransition({"Show", "Open", "", "show", false});
  animator.AddTransition({"Idle", "Open", "", "show", false});
  animator.AddTransition({"", "Hidden", "", "hide", true});
  scene.animator = &animator;
  auto& callbacks = model.AddComponent<Cards_UnlockAnimationCallbacks>();
  // The callback keeps a Ref and tests it at each call, because the clip may end when the hints no
  // longer exist.
  Platform::Ref<Platform::GameObject> hints(hands);
  callbacks.AnimationStartInteraction.Add([hints] {
    if (hints) hints->SetActive(true);
  });
  hands.SetActive(false);
  // Cut along its top, scrubbed by the finger up to the cut's end, then played through.
  auto& cut = pack.gameObject().AddComponent<Platform::Animator>();
  cut.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  cut.AddState({"CardPack|Action", 1.0f, "", false});
  // At speed 0 the clip does not advance by itself; its position has to be set from outside until
  // the speed is raised.
  cut.SetSpeed(0.0f);
  scene.boosterPackAnimator = &cut;
  scene.cutAnimationCurve = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// The flare that rides the cut, from its left end along the pack's top.
void ProgressFlare(CardsUI_UnlockAnimation::Scene& scene, Platform::Transform& pack) {
  Platform::GameObject& track = Platform::GameObject::Create("ProgressFlareTrack", pack);
  // The cut targets are 0.3 deep, so their front faces lie at z -0.15; at -0.2 the flare is drawn
  // 0.05 nearer the camera. Its height is the targets' own 2.1.
  track.transform().SetLocalPosition({-1.15f, 2.1f, -0.2f});
  Platform::GameObject& flare = Platform::GameObject::Create("ProgressFlare", track.transform());
  flare.SetActive(false);
  scene.vfxProgressContainer = &flare;
  scene.vfxProgressFlareSpriteRenderer = &Platform::GameObject::Create("Flare", flare.transform()).AddComponent<Platform::SpriteRenderer>();
  scene.vfxProgressLensFlareSpriteRenderer =
      &Platform::GameObject::Create("LensFlare", flare.transform()).AddComponent<Platform::SpriteRenderer>();
  // Both sprites begin with alpha 0, so switching the container on shows nothing until their alpha
  // is raised.
  scene.vfxProgressFlareSpriteRenderer->SetColor({1.0f, 0.85f, 0.5f, 0.0f});
  scene.vfxProgressLensFlareSpriteRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

}  // namespace

CardsUI_UnlockAnimation* CardDisplayTemplate::Build(Platform::Transform& parent) {
  Platform::GameObject& root = Platform::GameObject::Create("CardDisplay", parent);
  // Switched off before anything is added, so the whole tree is put together while inactive and
  // nothing runs on a half-built scene.
  root.SetActive(false);
  // World position and rotation, set after parenting, so the parent's own place and turn do not
  // shift the layout.
  root.transform().SetPosition({0.0f, kDepthBelowWorld, 0.0f});
  root.transform().SetRotation(Platform::Quaternion::identity);

  CardsUI_UnlockAnimation::Scene scene;
  Platform::GameObject& cameraParent = Platform::GameObject::Create("CameraParent", root.transform());
  scene.cameraParentObject = &cameraParent.transform();
  Platform::GameObject& cameraObject = Platform::GameObject::Create("UnlockCamera", cameraParent.transform());
  scene.renderCamera = &cameraObject.AddComponent<Platform::Camera>();
  // At 60 degrees the view is 2 * 8 * tan(30) = 9.24 units high at the pack's distance, so it
  // reaches about 4.6 above and below the centre. The offsets below depend on this.
  scene.renderCamera->SetFieldOfView(60.0f);
  // Sized for the screen by the sequence once it runs.
  scene.cardsUnlockRenderTexture = std::make_shared<Platform::RenderTexture>(Platform::Screen::width(), Platform::Screen::height(), "CardsUnlock");

  Platform::GameObject& packParent = Platform::GameObject::Create("PackParent", root.transform());
  packParent.transform().SetLocalPosition({0.0f, 0.0f, kPackDistance});
  scene.packParent = &packParent.transform();
  // The same transform under two fields: moving the pack's parent moves the static reference with
  // it.
  scene.packStaticTransform = &packParent.transform();
  Platform::GameObject& pack = Platform::GameObject::Create("BoosterPack", packParent.transform());
  scene.boosterPackObject = &pack.transform();
  scene.leftCollider = &CutTarget("CutLeft", pack.transform(), -1.0f);
  scene.middleCollider = &CutTarget("CutMiddle", pack.transform(), 0.0f);
  scene.rightCollider = &CutTarget("CutRight", pack.transform(), 1.0f);
  scene.openPackParticles = &Platform::GameObject::Create("OpenPackParticles", pack.transform()).AddComponent<Platform::ParticleSystem>();
  scene.packOpenRayMat = std::make_shared<Platform::Material>(nullptr, "PackOpenRays");
  ProgressFlare(scene, pack.transform());

  Platform::GameObject& particles = Platform::GameObject::Create("RarityParticles", root.transform());
  scene.rarityParticles = &particles.AddComponent<CardRarityParticles>();
  std::vector<Platform::Ref<Platform::ParticleSystem>> effects;
  for (int i = 0; i < 7; ++i)
    effects.push_back(&Platform::GameObject::Create("Rarity" + std::to_string(i), particles.transform()).AddComponent<Platform::ParticleSystem>());
  scene.rarityParticles->SetEffects(std::move(effects));

  Platform::GameObject& cards = Platform::GameObject::Create("Cards", root.transform());
  cards.transform().SetLocalPosition({0.0f, -0.5f, kPackDistance});
  scene.cardParent = &cards.transform();
  // The three deck pictures, hidden below the view until the cards are collected: a stack of
  // face-down cards, taller for a larger collection.
  constexpr int kDeckCards[] = {2, 4, 6};
  // The loop runs over the Scene's decks but reads kDeckCards by the same index, so a further deck
  // needs a count of its own there.
  for (std::size_t k = 0; k < scene.cardDecks.size(); ++k) {
    Platform::GameObject& carrier = Platform::GameObject::Create("DeckParent" + std::to_string(k), root.transform());
    // With the view ending about 4.6 below the centre at this distance, -20 leaves even the
    // tallest stack out of sight.
    carrier.transform().SetLocalPosition({0.0f, -20.0f, kPackDistance});
    Platform::GameObject& deck = Platform::GameObject::Create("Deck" + std::to_string(k), carrier.transform());
    for (int j = 0; j < kDeckCards[k]; ++j) {
      Platform::GameObject& card = Platform::GameObject::Create("DeckCard" + std::to_string(j), deck.transform());
      // The cards step away from the camera by 0.03 each: two cards lie at 0.03 and 0.06, six
      // reach 0.18.
      card.transform().SetLocalPosition({0.0f, 0.0f, 0.03f * static_cast<float>(j + 1)});
      card.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      card.transform().SetLocalScale(Platform::Vector3::one * kDeckCardScale);
    }
    deck.SetActive(false);
    const Platform::Vector3 card = CardsUI_UnlockAnimation::CardWorldLengthOnScaleOne * kDeckCardScale;
    // The deck's depth is one step more than its farthest card: 0.09 for two cards, 0.21 for six.
    // Width and height are those of a single scaled card, since the stack grows in z alone.
    scene.cardDecks[k] = {&deck, &carrier.transform(), {card.x, card.y, 0.03f * static_cast<float>(kDeckCards[k] + 1)}};
  }
  // Far enough that a card of the pack's size fills a little over half the view's height.
  scene.camDistanceToDeck = 7.5f;

  scene.itemInspector = &root.AddComponent<ItemInspector>();
  scene.itemInspector->SetCamera(scene.renderCamera);
  scene.raritiesConfig = &RaritiesConfig::Default();
  for (const auto& rarity : scene.raritiesConfig->RaritiesData()) {
    auto material = std::make_shared<Platform::Material>(nullptr, "Card_" + rarity.Identifier);
    material->SetColor("_RarityColor", rarity.Color);
    // Material and text colour are pushed together, in the config's order, so one index finds both
    // for a rarity.
    scene.rarityMats.push_back(std::move(material));
    scene.rarityTextColours.push_back(rarity.Color);
  }
  // With no rarities configured there is still one material to index; the text colours stay empty
  // in that case.
  if (scene.rarityMats.empty()) scene.rarityMats.push_back(std::make_shared<Platform::Material>(nullptr, "Card"));
  scene.rarityFonts = CardsUI_3DCard::FontsOf(*scene.raritiesConfig);

  CardsUI_UnlockAnimation::LoadSounds(scene);
  scene.openPacketHaptics = &Platform::GameObject::Create("OpenPackHaptics", root.transform()).AddComponent<Platform::FeedbackPlayer>();
  scene.cardFlipHaptics = &Platform::GameObject::Create("CardFlipHaptics", root.transform()).AddComponent<Platform::FeedbackPlayer>();
  scene.openPackIndicatorFeedback =
      &Platform::GameObject::Create("OpenPackIndicator", pack.transform()).AddComponent<Platform::FeedbackPlayer>();
  Platform::GameObject& hands = Platform::GameObject::Create("HandHints", pack.transform());
  scene.leftHandIndicator = &Platform::GameObject::Create("LeftHandIndicator", hands.transform());
  scene.rightHandIndicator = &Platform::GameObject::Create("RightHandIndicator", hands.transform());
  // The right hint is off on its own account, so when the show clip's end switches their parent
  // on, only the left hand is seen at first.
  scene.rightHandIndicator->SetActive(false);
  PackModel(scene, pack.transform(), hands);

  // The glows in the bottom corners of the view and the sparks along its bottom edge.
  Platform::GameObject& corners = Platform::GameObject::Create("Corners", root.transform());
  // One unit behind the pack, where the view is a little larger: 2 * 9 * tan(30) = 10.39 high.
  corners.transform().SetLocalPosition({0.0f, 0.0f, kPackDistance + 1.0f});
  scene.bottomLeftCornerObjects.push_back(&Platform::GameObject::Create("CornerGlowLeft", corners.transform()).transform());
  scene.bottomRightCornerObjects.push_back(&Platform::GameObject::Create("CornerGlowRight", corners.transform()).transform());
  Platform::GameObject& sparks = Platform::GameObject::Create("BackgroundBottomParticles", corners.transform());
  sparks.AddComponent<Platform::ParticleSystem>();
  scene.backgroundBottomParticles = &sparks.transform();

  auto& sequence = root.AddComponent<CardsUI_UnlockAnimation>();
  // The Scene is a local of this function, so each part the sequence needs has to be in it by now.
  sequence.Link(scene);
  Platform::Ref<CardsUI_UnlockAnimation> opened(sequence);
  if (auto* callbacks = scene.cardPackModel->GetComponent<Cards_UnlockAnimationCallbacks>())
    callbacks->AnimationDoneEvent.Add([opened] {
      if (opened) opened->HidePackModel();
    });

  // The glow under the finger while the pack waits for its cut.
  Platform::GameObject& slice = Platform::GameObject::Create("SliceTrail", root.transform());
  auto& trail = slice.AddComponent<CardsUI_CustomTrail>();
  // A custom trail emits by default; turned off here, it throws no points until the slice trail
  // finds a touch on the plane.
  trail.emitting = false;
  trail.material = std::make_shared<Platform::Material>(nullptr, "SliceTrail");
  auto& sliceParticles = Platform::GameObject::Create("SliceParticles", slice.transform()).AddComponent<Platform::ParticleSystem>();
  auto& touchParticles = Platform::GameObject::Create("TouchParticles", slice.transform()).AddComponent<Platform::ParticleSystem>();
  // Put on the trail's own object, because the slice trail moves its own transform and the trail
  // throws points from that position. The two particle systems are children and come along.
  slice.AddComponent<CardsUI_SliceTrail>().Link(&sequence, &trail, &sliceParticles, &touchParticles);
  // The component belongs to the root object, which hangs under the given parent, so the caller
  // gets a pointer to use and not one to delete.
  return &sequence;
}

}  // namespace CardCollection
