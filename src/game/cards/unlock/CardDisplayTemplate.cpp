#include "game/cards/unlock/CardDisplayTemplate.hpp"

#include "game/cards/trails/CardsUI_SliceTrail.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace CardCollection {

namespace {

Platform::BoxCollider& CutTarget(const char* name, Platform::Transform& pack, float x) {
  Platform::GameObject& object = Platform::GameObject::Create(name, pack);
  object.transform().SetLocalPosition({x, 2.1f, 0.0f});
  auto& collider = object.AddComponent<Platform::BoxCollider>();
  collider.SetSize({1.0f, 1.0f, 0.3f});  // side by side: a swipe along the top never falls between
  return collider;
}

}  // namespace

CardsUI_UnlockAnimation* CardDisplayTemplate::Build(Platform::Transform& parent) {
  Platform::GameObject& root = Platform::GameObject::Create("CardDisplay", parent);
  root.SetActive(false);
  root.transform().SetPosition({0.0f, kDepthBelowWorld, 0.0f});
  root.transform().SetRotation(Platform::Quaternion::identity);

  CardsUI_UnlockAnimation::Scene scene;
  Platform::GameObject& cameraParent = Platform::GameObject::Create("CameraParent", root.transform());
  Platform::GameObject& cameraObject = Platform::GameObject::Create("UnlockCamera", cameraParent.transform());
  scene.renderCamera = &cameraObject.AddComponent<Platform::Camera>();
  scene.renderCamera->SetFieldOfView(60.0f);

  Platform::GameObject& packParent = Platform::GameObject::Create("PackParent", root.transform());
  packParent.transform().SetLocalPosition({0.0f, 0.0f, kPackDistance});
  scene.packParent = &packParent.transform();
  scene.packStaticTransform = &packParent.transform();
  Platform::GameObject& pack = Platform::GameObject::Create("BoosterPack", packParent.transform());
  scene.boosterPackObject = &pack.transform();
  scene.leftCollider = &CutTarget("CutLeft", pack.transform(), -1.0f);
  scene.middleCollider = &CutTarget("CutMiddle", pack.transform(), 0.0f);
  scene.rightCollider = &CutTarget("CutRight", pack.transform(), 1.0f);
  scene.openPackParticles = &Platform::GameObject::Create("OpenPackParticles", pack.transform()).AddComponent<Platform::ParticleSystem>();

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
  for (std::size_t k = 0; k < scene.cardDecks.size(); ++k) {
    Platform::GameObject& carrier = Platform::GameObject::Create("DeckParent" + std::to_string(k), root.transform());
    carrier.transform().SetLocalPosition({0.0f, -20.0f, kPackDistance});
    Platform::GameObject& deck = Platform::GameObject::Create("Deck" + std::to_string(k), carrier.transform());
    for (int j = 0; j < kDeckCards[k]; ++j) {
      Platform::GameObject& card = Platform::GameObject::Create("DeckCard" + std::to_string(j), deck.transform());
      card.transform().SetLocalPosition({0.0f, 0.0f, 0.03f * static_cast<float>(j + 1)});
      card.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      card.transform().SetLocalScale(Platform::Vector3::one * kDeckCardScale);
    }
    deck.SetActive(false);
    const Platform::Vector3 card = CardsUI_UnlockAnimation::CardWorldLengthOnScaleOne * kDeckCardScale;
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
    scene.rarityMats.push_back(std::move(material));
    scene.rarityTextColours.push_back(rarity.Color);
  }
  if (scene.rarityMats.empty()) scene.rarityMats.push_back(std::make_shared<Platform::Material>(nullptr, "Card"));

  CardsUI_UnlockAnimation::LoadSounds(scene);
  scene.openPacketHaptics = &Platform::GameObject::Create("OpenPackHaptics", root.transform()).AddComponent<Platform::FeedbackPlayer>();
  scene.cardFlipHaptics = &Platform::GameObject::Create("CardFlipHaptics", root.transform()).AddComponent<Platform::FeedbackPlayer>();
  scene.openPackIndicatorFeedback =
      &Platform::GameObject::Create("OpenPackIndicator", pack.transform()).AddComponent<Platform::FeedbackPlayer>();
  scene.leftHandIndicator = &Platform::GameObject::Create("LeftHandIndicator", pack.transform());
  scene.rightHandIndicator = &Platform::GameObject::Create("RightHandIndicator", pack.transform());
  scene.rightHandIndicator->SetActive(false);

  // The glows in the bottom corners of the view and the sparks along its bottom edge.
  Platform::GameObject& corners = Platform::GameObject::Create("Corners", root.transform());
  corners.transform().SetLocalPosition({0.0f, 0.0f, kPackDistance + 1.0f});
  scene.bottomLeftCornerObjects.push_back(&Platform::GameObject::Create("CornerGlowLeft", corners.transform()).transform());
  scene.bottomRightCornerObjects.push_back(&Platform::GameObject::Create("CornerGlowRight", corners.transform()).transform());
  Platform::GameObject& sparks = Platform::GameObject::Create("BackgroundBottomParticles", corners.transform());
  sparks.AddComponent<Platform::ParticleSystem>();
  scene.backgroundBottomParticles = &sparks.transform();

  auto& sequence = root.AddComponent<CardsUI_UnlockAnimation>();
  sequence.Link(scene);

  // The glow under the finger while the pack waits for its cut.
  Platform::GameObject& slice = Platform::GameObject::Create("SliceTrail", root.transform());
  auto& trail = slice.AddComponent<CardsUI_CustomTrail>();
  trail.emitting = false;
  trail.material = std::make_shared<Platform::Material>(nullptr, "SliceTrail");
  auto& sliceParticles = Platform::GameObject::Create("SliceParticles", slice.transform()).AddComponent<Platform::ParticleSystem>();
  auto& touchParticles = Platform::GameObject::Create("TouchParticles", slice.transform()).AddComponent<Platform::ParticleSystem>();
  slice.AddComponent<CardsUI_SliceTrail>().Link(&sequence, &trail, &sliceParticles, &touchParticles);
  return &sequence;
}

}  // namespace CardCollection
