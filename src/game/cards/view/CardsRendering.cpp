/*
 * Builds and drives a 3D row of cards, one per rarity held, with the camera, forge background,
 * gem, particles and crush pieces around it. SetupCardsToRender groups the items by rarity and
 * RefreshRenderCardsList fits the row to the groups; the index then picks the card that camera
 * moves, focus and particles refer to. Row slots count from the high end of the rarity map, so
 * slot and map position run in opposite directions. Link must supply the scene's parts first, and
 * most methods do nothing when their part is absent. Tweens and coroutines carry the timed
 * changes.
 */
#include "game/cards/view/CardsRendering.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

namespace {

namespace Tw = Platform::Tweening;

// Both cameras stand this far in front of the row, which lies at z 0. SetZoomed brings a card to z
// -2.5, so its distance to the camera drops from 8 to 5.5.
constexpr float kCameraDistance = 8.0f;
const Platform::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Platform::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Compares without regard to case. An absent rarity matches nothing, not even an empty target. The
// casts to unsigned char are needed because tolower is undefined for negative char values.
bool SameRarity(const std::optional<std::string>& rarity, const std::string& target) {
  if (!rarity || rarity->size() != target.size()) return false;
  return std::equal(rarity->begin(), rarity->end(), target.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// A zero-length move lands at once, so that the next step of the same frame sees it done.
void MoveLocal(Platform::Transform& transform, Platform::Vector3 to, float duration, Tw::Ease ease) {
  if (duration <= 0.0f) {
    transform.SetLocalPosition(to);
    return;
  }
  Tw::DOLocalMove(transform, to, duration).SetEase(ease);
}

void RotateLocal(Platform::Transform& transform, Platform::Vector3 to, float duration, Tw::Ease ease) {
  if (duration <= 0.0f) {
    transform.SetLocalEulerAngles(to);
    return;
  }
  Tw::DOLocalRotate(transform, to, duration).SetEase(ease);
}

Platform::ParticleSystem& Effect(Platform::Transform& parent, const std::string& name) {
  return Platform::GameObject::Create(name, parent).AddComponent<Platform::ParticleSystem>();
}

// Creates the objects under the root and collects pointers to them in a Scene, which the final
// Link hands over in one go. The root stays at x 0, so a local x under it equals the world x; the
// camera moves in world space and the cards in local space, and both rely on that.
void BuildScene(Platform::GameObject& root) {
  // Far below the world, where nothing else is seen by its camera.
  root.transform().SetPosition({0.0f, -20000.0f, 0.0f});
  auto& rendering = root.AddComponent<CardsRendering>();
  CardsRendering::Scene scene;
  const float base = rendering._basePositionX;
  scene.raritiesConfig = &RaritiesConfig::Default();

  Platform::GameObject& camera = Platform::GameObject::Create("RenderCamera", root.transform());
  camera.transform().SetLocalPosition({base, 0.0f, -kCameraDistance});
  scene.renderCamera = &camera.AddComponent<Platform::Camera>();
  // The row's camera starts switched off and SwitchRendering turns it on.
  camera.SetActive(false);
  Platform::GameObject& onlyCard = Platform::GameObject::Create("OnlyCardCamera", root.transform());
  onlyCard.transform().SetLocalPosition({base, 0.0f, -kCameraDistance});
  scene.onlyCardCamera = &onlyCard.AddComponent<Platform::Camera>();
  scene.inspectTexture = std::make_shared<Platform::RenderTexture>(Platform::Screen::width(), Platform::Screen::height(), "CardsInspect");
  scene.inspectTexture->Create();
  scene.onlyCardTexture = std::make_shared<Platform::RenderTexture>(512, 512, "OnlyCard");

  // The row's first card; the rest are made from it as the rarities need.
  Platform::GameObject& card = Platform::GameObject::Create("RenderCard", root.transform());
  card.transform().SetLocalPosition({base, 0.0f, 0.0f});
  auto& first = card.AddComponent<CardsUI_3DCard>();
  std::vector<std::shared_ptr<Platform::Material>> materials;
  std::vector<Platform::Color> colours;
  // Materials and colours are filled in the same order as the rarities, so one position means the
  // same rarity in both lists.
  for (const auto& rarity : scene.raritiesConfig->RaritiesData()) {
    auto material = std::make_shared<Platform::Material>(nullptr, "Card_" + rarity.Identifier);
    material->SetColor("_RarityColor", rarity.Color);
    materials.push_back(std::move(material));
    colours.push_back(rarity.Color);
  }
  // An empty rarity list still gives the card one material to be drawn with; the colour list stays
  // empty then.
  if (materials.empty()) materials.push_back(std::make_shared<Platform::Material>(nullptr, "Card"));
  first.Configure(scene.raritiesConfig, std::move(materials), std::move(colours), CardsUI_3DCard::FontsOf(*scene.raritiesConfig));
  scene.templateCard = &first;

  Platform::GameObject& forge = Platform::GameObject::Create("ForgeEffects", root.transform());
  forge.transform().SetLocalPosition({base, 0.0f, 0.0f});
  scene.forgeVFX = &Effect(forge.transform(), "ForgeVFX");
  scene.forgeSmokeVFX = &Effect(forge.transform(), "ForgeSmokeVFX");
  scene.forgeViewVFX = &Effect(forge.transform(), "ForgeViewVFX");
  Platform::GameObject& background = Platform::GameObject::Create("ForgeBackground", forge.transform());
  background.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
  // The background starts with no size, and DarkenBackground grows it to 100 when it fades in.
  background.transform().SetLocalScale(Platform::Vector3::zero);
  scene.forgeBackgroundRenderer = &background.AddComponent<Platform::MeshRenderer>();
  scene.forgeBackgroundRenderer->SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "ForgeBackground"));
  // AddFlashBackgroundOpacity reads this by flash strength: 0 is black, 0.6 is orange and 1 is
  // white. Both alpha keys are 1, so a flash changes the colour and not the opacity.
  scene.flashGradient.SetKeys({{kOpaqueBlack, 0.0f}, {{1.0f, 0.55f, 0.15f, 1.0f}, 0.6f}, {kOpaqueWhite, 1.0f}},
                              {{1.0f, 0.0f}, {1.0f, 1.0f}});

  Platform::GameObject& gem = Platform::GameObject::Create("Gem", forge.transform());
  gem.transform().SetLocalPosition({0.0f, 3.2f, -0.5f});
  scene.gemSpriteRenderer = &gem.AddComponent<Platform::SpriteRenderer>();
  scene.gemObject = &gem;
  // Sprites are keyed by gem name, which is how SetGem finds them; rarities that name the same gem
  // share one entry.
  for (const auto& rarity : scene.raritiesConfig->RaritiesData())
    if (!rarity.Gem.empty()) scene.gemSprites[rarity.Gem] = Platform::Sprite::Create(rarity.Gem, {128.0f, 128.0f});
  gem.SetActive(false);

  Platform::GameObject& particles = Platform::GameObject::Create("RarityParticles", forge.transform());
  scene.rarityParticles = &particles.AddComponent<CardRarityParticles>();
  std::vector<Platform::Ref<Platform::ParticleSystem>> effects;
  // One effect per rarity, and at least one even when the configuration lists no rarity.
  for (std::size_t i = 0; i < std::max<std::size_t>(1, scene.raritiesConfig->RaritiesData().size()); ++i)
    effects.push_back(&Effect(particles.transform(), "Rarity" + std::to_string(i)));
  scene.rarityParticles->SetEffects(std::move(effects));

  // A card broken into six: four corners and two middle pieces lying on the card's axis.
  scene.crushParticles = &Effect(root.transform(), "CrushParticles");
  Platform::GameObject& pieces = Platform::GameObject::Create("CrushCardParts", root.transform());
  scene.crushCardPartsParent = &pieces.transform();
  // Besides placing the pieces, the signs set their flight: Crush sends a piece away from the
  // centre along each axis. The two middle pieces have x 0 and so get a random side.
  const Platform::Vector3 at[] = {{-0.95f, 1.25f, 0.0f}, {0.95f, 1.25f, 0.0f},  {-0.95f, -1.25f, 0.0f},
                                  {0.95f, -1.25f, 0.0f}, {0.0f, 0.6f, 0.0f},    {0.0f, -0.6f, 0.0f}};
  int i = 0;
  for (const Platform::Vector3& position : at) {
    Platform::GameObject& piece = Platform::GameObject::Create("Piece" + std::to_string(i++), pieces.transform());
    piece.transform().SetLocalPosition(position);
    auto& sprite = piece.AddComponent<Platform::SpriteRenderer>();
    sprite.SetSize({1.9f, 1.25f});
    scene.crushCardParts.push_back(&sprite);
    piece.SetActive(false);
  }
  rendering.Link(std::move(scene));
}

}  // namespace

const Platform::Template& CardsRendering::SceneTemplate() {
  static const Platform::Template kScene("CardsRendering", &BuildScene);
  return kScene;
}

// Gives null both before an instance has claimed the slot and after the holder has cleared it in
// OnDestroy.
CardsRendering* CardsRendering::Instance() {
  const Platform::Ref<CardsRendering>* instance = s_instance.Find();
  return instance ? instance->Get() : nullptr;
}

// The first living instance keeps the slot; a later one destroys its own game object and leaves
// the slot untouched.
void CardsRendering::Awake() {
  Platform::Ref<CardsRendering>& instance = s_instance.Get();
  if (instance && instance.Get() != this) {
    Platform::Object::Destroy(gameObject());
    return;
  }
  instance = this;
}

void CardsRendering::OnDestroy() {
  // Clearing is limited to the holder, because a duplicate destroyed by Awake also comes through
  // here and must not unregister the first instance.
  if (Platform::Ref<CardsRendering>* instance = s_instance.Find(); instance && instance->Get() == this) *instance = nullptr;
}

void CardsRendering::Link(Scene scene) {
  // The row starts again from the template card alone. RefreshRenderCardsList adds copies of it
  // once there are more rarities than cards.
  _renderCards.clear();
  if (scene.templateCard) _renderCards.push_back(scene.templateCard);
  _renderCamera = scene.renderCamera;
  _onlyCardCamera = scene.onlyCardCamera;
  _cardsInspectRenderTexture = std::move(scene.inspectTexture);
  _onlyCardRenderTexture = std::move(scene.onlyCardTexture);
  _raritiesConfig = scene.raritiesConfig;
  _forgeVFX = scene.forgeVFX;
  _forgeSmokeVFX = scene.forgeSmokeVFX;
  _forgeViewVFX = scene.forgeViewVFX;
  _forgeBackgroundRenderer = scene.forgeBackgroundRenderer;
  _flashGradient = scene.flashGradient;
  _gemSpriteRenderer = scene.gemSpriteRenderer;
  _gemObject = scene.gemObject;
  _gemSprites = std::move(scene.gemSprites);
  _rarityParticles = scene.rarityParticles;
  _crushParticles = scene.crushParticles;
  _crushCardPartsParent = scene.crushCardPartsParent;
  _crushCardParts = std::move(scene.crushCardParts);
}

// --- the row --------------------------------------------------------------------------------

void CardsRendering::SwitchRendering(bool isEnabled) {
  Platform::Camera* camera = _renderCamera.Get();
  if (!camera) return;
  camera->gameObject().SetActive(isEnabled);
  if (isEnabled) {
    RecalculateInspectRenderTextureSize();
    camera->SetFieldOfView(60.0f);
    // This flag asks Update for one thing: to show the rarity particles once the card's texture
    // has loaded. Update then clears it, so it doesn't tell whether the camera is on.
    _isCardRenderingEnabled = true;
    // Switching off hid the row; the cards it holds come back with it.
    if (!_rarityToInventoryItems.empty()) RefreshRenderCardsList();
    return;
  }
  _isCardRenderingEnabled = false;
  for (const auto& card : _renderCards)
    if (card) card->gameObject().SetActive(false);
  // The texture's memory is given up while the row is hidden. Switching on goes through
  // RecalculateInspectRenderTextureSize, which creates it again.
  if (_cardsInspectRenderTexture) _cardsInspectRenderTexture->Release();
  if (_rarityParticles) _rarityParticles->ClearParticles();
}

void CardsRendering::RecalculateInspectRenderTextureSize() {
  auto& texture = _cardsInspectRenderTexture;
  if (!texture) return;
  const int width = Platform::Screen::width(), height = Platform::Screen::height();
  // A texture that already has the screen's size and is created is kept as it is. Otherwise it is
  // released before the new size is set, since a created render texture can't be resized in place.
  if (texture->width() != width || texture->height() != height || !texture->IsCreated()) {
    texture->Release();
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->Create();
  }
  if (Platform::Camera* camera = _renderCamera.Get()) camera->ResetAspect();
}

void CardsRendering::SetupCardsToRender(const std::vector<ItemPtr>* cards, bool moveCameraToFirstCard) {
  // A null list is treated as an empty one. The items are copied, so the caller's vector may
  // change or go away afterwards.
  _currentItems = cards ? *cards : std::vector<ItemPtr>();
  if (moveCameraToFirstCard) {
    if (Platform::Camera* camera = _renderCamera.Get()) {
      // A camera move still running would pull the camera away again after the jump, so it is
      // stopped before the position is set.
      Platform::Tweening::Tween::Kill(&camera->transform());
      _moveTween.Kill();
      const Platform::Vector3 at = camera->transform().position();
      camera->transform().SetPosition({_basePositionX, at.y, at.z});
    }
    // The camera looks at the first card again, and so does the index.
    _index = 0;
  }
  // Rebuilds the groups from nothing. Items keep their list order within a group, and the first of
  // each group is the one shown. Without a configuration all items fall into the single group -1.
  _rarityToInventoryItems.clear();
  for (const ItemPtr& card : _currentItems) {
    const std::int32_t rarity = _raritiesConfig ? _raritiesConfig->GetRarityValue(Cards::GetCardRarity(card)) : -1;
    _rarityToInventoryItems[rarity].push_back(card);
  }
  RefreshRenderCardsList();
}

void CardsRendering::RefreshRenderCardsList() {
  // Cards destroyed meanwhile are dropped first, because the code below dereferences the front,
  // the back and the others without a check.
  std::erase_if(_renderCards, [](const auto& card) { return !card; });
  const auto groups = static_cast<std::int32_t>(_rarityToInventoryItems.size());
  // With no groups this is -1, which AdjustIndex takes as a sign to stay at index 0.
  _lastEnabledIndex = groups - 1;
  if (_renderCards.empty()) {
    if (groups > 0) Platform::Console::LogError("[CardsRendering] The row has no card to show the cards with");
    return;
  }
  const auto held = static_cast<std::int32_t>(_renderCards.size());
  if (groups >= held) {
    for (const auto& card : _renderCards) card->gameObject().SetActive(true);
    // This refers to the card component and not to the vector's element, so it stays valid while
    // push_back grows the vector.
    const CardsUI_3DCard& model = *_renderCards.front();
    // Read before the loop, as each copy becomes the new back. With one card held and three
    // groups, the copies land one and two steps to the right of this position.
    const Platform::Vector3 last = _renderCards.back()->transform().position();
    for (std::int32_t k = 1; k <= groups - held; ++k) {
      Platform::GameObject& copy = Platform::GameObject::Create(model.gameObject().GetName() + "(Clone)", transform());
      copy.transform().SetPosition({last.x + _xPerIndex * static_cast<float>(k), last.y, last.z});
      copy.transform().SetRotation(Platform::Quaternion::identity);
      auto& card = copy.AddComponent<CardsUI_3DCard>();
      card.ConfigureLike(model);
      _renderCards.push_back(&card);
    }
  } else {
    for (std::int32_t i = 0; i < held; ++i) _renderCards[static_cast<std::size_t>(i)]->gameObject().SetActive(i < groups);
  }
  // The map is walked from its start while the row is filled from its end. With rarities 0, 2 and
  // 5, rarity 0 goes to slot 2, rarity 2 to slot 1 and rarity 5 to slot 0. Taking front is valid
  // because a group comes into being together with its first item.
  std::int32_t k = 0;
  for (const auto& [rarity, items] : _rarityToInventoryItems) {
    if (CardsUI_3DCard* card = _renderCards[static_cast<std::size_t>(groups - 1 - k)].Get()) card->Setup(items.front(), true);
    ++k;
  }
}

void CardsRendering::Update() {
  if (!_isCardRenderingEnabled) return;
  CardsUI_3DCard* first = RenderCard();
  // Tries again next frame while the texture is loading, so the particles don't appear before the
  // card does.
  if (!first || first->LoadingTexture()) return;
  ShowCurrentRarityParticles();
  _isCardRenderingEnabled = false;
}

CardsUI_3DCard* CardsRendering::CurrentRenderCard() const {
  // Checks against the cards that exist, not those in use, so the result may be a hidden card.
  if (_index < 0 || _index >= static_cast<std::int32_t>(_renderCards.size())) return nullptr;
  return _renderCards[static_cast<std::size_t>(_index)].Get();
}

ItemPtr CardsRendering::CurrentCard() const {
  const auto groups = static_cast<std::int32_t>(_rarityToInventoryItems.size());
  // Turns a row slot into a map position. With three groups, index 0 gives position 2, the last
  // group, and index 2 gives position 0; index 3 gives -1 and therefore no card.
  const std::int32_t position = groups - 1 - _index;
  if (position < 0 || position >= groups) return nullptr;
  auto group = _rarityToInventoryItems.begin();
  std::advance(group, position);
  return group->second.empty() ? nullptr : group->second.front();
}

void CardsRendering::ShowCurrentRarityParticles() {
  CardRarityParticles* particles = _rarityParticles.Get();
  if (!particles) return;
  const auto groups = static_cast<std::int32_t>(_rarityToInventoryItems.size());
  const std::int32_t position = groups - 1 - _index;
  // With no group for the index, the particles are left as they were rather than cleared.
  if (position < 0 || position >= groups) return;
  auto group = _rarityToInventoryItems.begin();
  std::advance(group, position);
  particles->ShowRarityParticles(group->first);
}

void CardsRendering::SetIndex(std::int32_t newIndex, float duration) {
  // Negative values are raised to 0 here; the upper limit is applied in AdjustIndex.
  newIndex = std::max(newIndex, 0);
  if (newIndex == _index) return;
  AdjustIndex(newIndex - _index, duration);
}

void CardsRendering::AdjustIndex(std::int32_t amount, float duration) {
  // A request made during a camera move is dropped, not queued. The index stays unchanged too, so
  // callers can't assume that it moved.
  if (IsMoveTweening()) return;
  // Clamped to the cards in use: with a last index of 2, going 5 further from index 1 ends at 2.
  _index = _lastEnabledIndex < 0 ? 0 : std::clamp(_index + amount, 0, _lastEnabledIndex);
  ShowCurrentRarityParticles();
  Platform::Camera* camera = _renderCamera.Get();
  if (!camera) return;
  const Platform::Vector3 at = camera->transform().position();
  // The target is worked out from the index and not from where the camera is now, so repeated
  // moves don't add up rounding errors.
  const Platform::Vector3 to{_basePositionX + _xPerIndex * static_cast<float>(_index), at.y, at.z};
  if (duration <= 0.0f) {
    camera->transform().SetPosition(to);
    return;
  }
  _moveTween = Tw::DOMove(camera->transform(), to, duration).SetUpdate(true).SetEase(Tw::Ease::InOutCubic);
}

std::int32_t CardsRendering::GetRarityIndex(const std::string& targetRarity) const {
  for (std::size_t i = 0; i < _renderCards.size(); ++i) {
    const CardsUI_3DCard* card = _renderCards[i].Get();
    if (card && card->gameObject().activeSelf() && SameRarity(Cards::GetCardRarity(card->Card()), targetRarity))
      return static_cast<std::int32_t>(i);
  }
  // No match gives 0, the same as a match on the first card. FocusRarity needs to tell the two
  // apart and so searches on its own, with -1 for not found.
  return 0;
}

std::string CardsRendering::GetCurrentRarity() const { return Cards::GetCardRarity(CurrentCard()).value_or(""); }

void CardsRendering::SetZoomed(bool isZoomed) {
  CardsUI_3DCard* card = CurrentRenderCard();
  if (!card) return;
  const Platform::Vector3 at = card->transform().position();
  Tw::DOMove(card->transform(), {at.x, at.y, isZoomed ? -2.5f : 0.0f}, CameraMoveTime);
}

// Only a card in use: a hidden one still holds whatever an earlier list gave it.
void CardsRendering::FocusRarity(const std::string& targetRarity) {
  std::int32_t found = -1;
  for (std::size_t i = 0; i < _renderCards.size() && found < 0; ++i) {
    const CardsUI_3DCard* card = _renderCards[i].Get();
    if (card && card->gameObject().activeSelf() && SameRarity(Cards::GetCardRarity(card->Card()), targetRarity))
      found = static_cast<std::int32_t>(i);
  }
  if (found < 0) return;
  // Passes the difference because AdjustIndex takes an amount. Zero duration places the camera at
  // once, and the focus that follows reads the new index.
  AdjustIndex(found - _index, 0.0f);
  FocusCurrentIndex(0.0f, nullptr, true);
  if (CardRarityParticles* particles = _rarityParticles.Get()) {
    particles->ResetRarityParticles();
    particles->ShowRarityParticles(_raritiesConfig ? _raritiesConfig->GetRarityValue(targetRarity) : -1);
  }
}

void CardsRendering::FocusCurrentIndex(float duration, std::function<void()> onFocusCompleted, bool doRotate) {
  for (std::size_t i = 0; i < _renderCards.size(); ++i) {
    CardsUI_3DCard* card = _renderCards[i].Get();
    if (!card) continue;
    // The current card stays at its usual place, where AdjustIndex puts the camera, and the others
    // are set FocusDistance apart from it instead of the row's normal step. At index 1, card 0
    // lands FocusDistance to the left of card 1 and card 2 the same distance to the right.
    const float x = _basePositionX + static_cast<float>(_index) * _xPerIndex +
                    static_cast<float>(static_cast<std::int32_t>(i) - _index) * FocusDistance;
    MoveLocal(card->transform(), {x, 0.0f, 0.0f}, duration, Tw::Ease::InSine);
    if (doRotate) RotateLocal(card->transform(), Platform::Vector3::zero, duration, Tw::Ease::InSine);
  }
  // The callback runs before this method returns when the duration is zero or less, and otherwise
  // from a coroutine once the duration has passed.
  if (!onFocusCompleted) return;
  if (duration <= 0.0f)
    onFocusCompleted();
  else
    StartCoroutine(CallAfter(duration, std::move(onFocusCompleted)));
}

Platform::Routine CardsRendering::CallAfter(float seconds, std::function<void()> callback) {
  // Seconds and callback are taken by value because the coroutine outlives the call that started
  // it; references would dangle after the wait.
  co_await Platform::WaitForSecondsRealtime{seconds};
  callback();
}

void CardsRendering::Unfocus(float duration) {
  for (std::size_t i = 0; i < _renderCards.size(); ++i) {
    CardsUI_3DCard* card = _renderCards[i].Get();
    if (!card) continue;
    // Undoes FocusCurrentIndex: every remaining card goes back to its slot number times the normal
    // step, whatever the current index is.
    MoveLocal(card->transform(), {_basePositionX + static_cast<float>(i) * _xPerIndex, 0.0f, 0.0f}, duration, Tw::Ease::OutSine);
    RotateLocal(card->transform(), Platform::Vector3::zero, duration, Tw::Ease::OutSine);
  }
}

void CardsRendering::ResetFocusedCard(float duration, Tw::Ease easing) {
  if (_index < 1 || _index >= static_cast<std::int32_t>(_renderCards.size())) return;
  CardsUI_3DCard* card = CurrentRenderCard();
  if (!card) return;
  Tw::Tween::Kill(&card->transform());
  RotateLocal(card->transform(), Platform::Vector3::zero, duration, easing);
}

// --- the forge background -------------------------------------------------------------------

void CardsRendering::EnsureBackgroundMaterial() {
  // Makes a private copy of the shared material once, so that colour changes don't reach other
  // users of the original. Until this has run, the methods that test for the material do nothing.
  if (_forgeBackgroundMat) return;
  Platform::MeshRenderer* renderer = _forgeBackgroundRenderer.Get();
  if (!renderer) return;
  _forgeBackgroundMat = renderer->sharedMaterial() ? std::make_shared<Platform::Material>(*renderer->sharedMaterial())
                                                   : std::make_shared<Platform::Material>(nullptr, "ForgeBackground");
  renderer->SetSharedMaterial(_forgeBackgroundMat);
}

std::optional<Platform::Color> CardsRendering::BackgroundColour() const {
  if (!_forgeBackgroundMat) return std::nullopt;
  return _forgeBackgroundMat->color();
}

float CardsRendering::BackgroundScale() const {
  const Platform::MeshRenderer* renderer = _forgeBackgroundRenderer.Get();
  return renderer ? renderer->transform().localScale().x : 0.0f;
}

void CardsRendering::SetBackgroundColour(Platform::Color colour) {
  if (_forgeBackgroundMat) _forgeBackgroundMat->SetColor(colour);
}

Tw::Tween CardsRendering::TweenBackgroundColour(Platform::Color to, float duration) {
  // The tween holds the material weakly, so it doesn't keep it alive and skips the write once it
  // is gone. The raw pointer set as target is what lets Tween::Kill stop this tween by material.
  std::weak_ptr<Platform::Material> material = _forgeBackgroundMat;
  return Tw::Tween::To(
             [material] {
               auto held = material.lock();
               return held ? held->color() : kOpaqueBlack;
             },
             [material](Platform::Color colour) {
               if (auto held = material.lock()) held->SetColor(colour);
             },
             to, duration)
      .SetTarget(_forgeBackgroundMat.get())
      .SetLink(gameObject());
}

void CardsRendering::DarkenBackground(bool isFadeIn, std::function<void()> onDarkenCompleted, float duration) {
  EnsureBackgroundMaterial();
  Platform::MeshRenderer* renderer = _forgeBackgroundRenderer.Get();
  // Without a renderer this returns early and the completion callback isn't called.
  if (!renderer || !_forgeBackgroundMat) return;
  Tw::Tween::Kill(_forgeBackgroundMat.get());
  if (isFadeIn) {
    Tw::DOScale(renderer->transform(), 100.0f, duration).SetEase(Tw::Ease::OutCirc);
    // The colour is set before the tween is made, which reads its starting value from the
    // material. Fading in thus runs from white to black while the background grows, and fading out
    // from black to white while it shrinks.
    SetBackgroundColour(kOpaqueWhite);
  } else {
    Tw::DOScale(renderer->transform(), 0.0f, duration);
    SetBackgroundColour(kOpaqueBlack);
  }
  TweenBackgroundColour(isFadeIn ? kOpaqueBlack : kOpaqueWhite, duration).OnComplete([done = std::move(onDarkenCompleted)] {
    if (done) done();
  });
}

void CardsRendering::EnableBackgroundSmoothDarkening() {
  // The flag prevents a second loop, which would darken twice per frame. The material must exist
  // already; it isn't created here.
  if (!_forgeBackgroundMat || _isSmoothlyDarkening) return;
  _isSmoothlyDarkening = true;
  StartCoroutine(SmoothDarkening());
}

Platform::Routine CardsRendering::SmoothDarkening() {
  while (_isSmoothlyDarkening) {
    // Each frame removes a share of what is left, so a flash of 0.8 with a step of 0.1 falls to
    // 0.72. The clamp makes a very long frame land on black instead of going past it.
    const float step = Platform::Mathf::Clamp01(Platform::Time::unscaledDeltaTime() * _darkeningSpeed);
    if (_forgeBackgroundMat) SetBackgroundColour(Platform::Color::Lerp(_forgeBackgroundMat->color(), kOpaqueBlack, step));
    _currentFlash = Platform::Mathf::Lerp(_currentFlash, 0.0f, step);
    co_await Platform::WaitForNextFrame{};
  }
}

void CardsRendering::DisableSmoothDarkening() {
  if (!_forgeBackgroundMat) return;
  // Cleared so that the loop ends when it next resumes. Otherwise it would keep writing to the
  // colour that the closing tween controls.
  _isSmoothlyDarkening = false;
  Tw::Tween::Kill(_forgeBackgroundMat.get());
  TweenBackgroundColour(kOpaqueBlack, 0.5f).SetEase(Tw::Ease::InQuad);
}

// Each hit adds to the flash, and the smooth darkening lets it die away between hits.
void CardsRendering::AddFlashBackgroundOpacity() {
  EnsureBackgroundMaterial();
  if (!_forgeBackgroundMat) return;
  // Each call adds the frame's time multiplied by the speed, limited to 1. At a speed of 5, a 0.02
  // second frame adds 0.1 and takes a flash of 0.5 to 0.6, the orange key.
  _currentFlash = Platform::Mathf::Clamp01(_currentFlash +
                                           Platform::Mathf::Clamp01(Platform::Time::unscaledDeltaTime() * _darkeningSpeed));
  SetBackgroundColour(_flashGradient.Evaluate(_currentFlash));
}

// --- gem, particles and the crush -----------------------------------------------------------

void CardsRendering::GemSetActive(bool value) {
  if (_gemObject) _gemObject->SetActive(value);
}

void CardsRendering::SetGem(const std::string& rarity) {
  Platform::SpriteRenderer* renderer = _gemSpriteRenderer.Get();
  if (!renderer) return;
  // Stays null for an unknown rarity or a gem without a sprite, which removes the previous gem's
  // picture instead of leaving it on show.
  std::shared_ptr<Platform::Sprite> sprite;
  if (auto gem = _raritiesConfig ? _raritiesConfig->GetRarityGem(rarity) : std::nullopt)
    if (auto found = _gemSprites.find(*gem); found != _gemSprites.end()) sprite = found->second;
  renderer->SetSprite(std::move(sprite));
}

void CardsRendering::DisableRarityParticles() {
  if (CardRarityParticles* particles = _rarityParticles.Get()) particles->ClearParticles();
}

void CardsRendering::PlayCrushParticle(Platform::Vector3 position) {
  if (Platform::ParticleSystem* burst = _crushParticles.Get()) {
    burst->transform().SetPosition(position);
    burst->Play();
  }
  // The parent is moved before the flight starts; the pieces' start poses are local to it, so they
  // break apart around this position.
  if (Platform::Transform* parent = _crushCardPartsParent.Get()) parent->SetPosition(position);
  StartCoroutine(Crush());
}

Platform::Routine CardsRendering::Crush() {
  // A copy, because the coroutine can pause between pieces and Link may replace the member list in
  // the meantime.
  const auto pieces = _crushCardParts;
  for (const auto& part : pieces) {
    Platform::SpriteRenderer* sprite = part.Get();
    if (!sprite) continue;
    Platform::Transform& piece = sprite->transform();
    // The pose is recorded the first time a piece is seen and kept after that. A crush that
    // interrupts another then starts from the whole card and not from where the pieces had drifted
    // to.
    const StartPose& start = _startPoses.try_emplace(&piece, StartPose{piece.localPosition(), piece.localEulerAngles().z,
                                                                       piece.localScale()})
                                 .first->second;
    // The earlier flight has to stop first, or two coroutines would move the same piece and the
    // older one would hide it in mid-flight.
    if (auto running = _running.find(&piece); running != _running.end()) {
      StopCoroutine(running->second);
      _running.erase(running);
    }
    piece.SetLocalPosition(start.localPos);
    const Platform::Vector3 euler = piece.localEulerAngles();
    piece.SetLocalEulerAngles({euler.x, euler.y, start.localRotZ});
    piece.SetLocalScale(start.localScale);
    piece.gameObject().SetActive(true);

    const Platform::Vector3 from = piece.localPosition();
    // A corner at x -0.95 with a distance of 1 flies to -1.95. At exactly 0 there is no outward
    // side, so one is drawn at random.
    const float directionX = from.x != 0.0f ? Platform::Mathf::Sign(from.x) : (Platform::Random::value() < 0.5f ? -1.0f : 1.0f);
    const float directionY = from.y != 0.0f ? Platform::Mathf::Sign(from.y) : (Platform::Random::value() < 0.5f ? -1.0f : 1.0f);
    const float distanceX = Platform::Random::Range(_distanceRange.x, _distanceRange.y);
    const float distanceY = Platform::Random::Range(_distanceRange.x, _distanceRange.y);
    const float spin = Platform::Random::Range(_rotationRange.x, _rotationRange.y);
    const Platform::Vector3 target{from.x + directionX * distanceX, from.y + directionY * distanceY, from.z};
    _running[&piece] = StartCoroutine(Fly(&piece, target, piece.eulerAngles().z + spin));
    // With no stagger all pieces start in the same frame. The wait uses real time, as the flight
    // does.
    if (_stagger > 0.0f) co_await Platform::WaitForSecondsRealtime{_stagger};
  }
}

Platform::Routine CardsRendering::Fly(Platform::Ref<Platform::Transform> piece, Platform::Vector3 target, float targetAngle) {
  const Platform::Vector3 from = piece->localPosition();
  const float fromAngle = piece->eulerAngles().z;
  // The lower limit prevents a division by zero and makes the loop wait at least one frame. A
  // flight therefore can't finish, and erase its entry, before Crush has stored the routine in
  // _running.
  const float flight = std::max(_duration, 0.0001f);
  float elapsed = 0.0f;
  while (elapsed < flight) {
    co_await Platform::WaitForNextFrame{};
    // The piece may have been destroyed during the wait, so it is checked after each resume and
    // before it is touched.
    if (!piece) co_return;
    elapsed += Platform::Time::unscaledDeltaTime();
    const float t = Platform::Mathf::Clamp01(elapsed / flight);
    // Unclamped, so an ease that goes beyond 1 can carry the piece past its target before it
    // settles.
    piece->SetLocalPosition(Platform::Vector3::LerpUnclamped(from, target, Tw::EaseEvaluate(_positionEase, t, 1.0f)));
    const Platform::Vector3 euler = piece->eulerAngles();
    piece->SetEulerAngles({euler.x, euler.y, Platform::Mathf::LerpAngle(fromAngle, targetAngle, Tw::EaseEvaluate(_rotationEase, t, 1.0f))});
  }
  // Sets the exact end values, whatever the ease returned for the last frame.
  piece->SetLocalPosition(target);
  const Platform::Vector3 euler = piece->eulerAngles();
  piece->SetEulerAngles({euler.x, euler.y, targetAngle});
  // The entry goes as the flight ends, so a later crush or stop doesn't act on a finished routine.
  _running.erase(piece.Get());
  piece->gameObject().SetActive(false);
}

void CardsRendering::StopAllSpriteAnimations() {
  // The routines are stopped while their handles are still in the map. The pieces are then hidden
  // where they are; the next Crush restores their start poses.
  for (const auto& [piece, routine] : _running) StopCoroutine(routine);
  _running.clear();
  for (const auto& part : _crushCardParts)
    if (Platform::SpriteRenderer* sprite = part.Get()) sprite->gameObject().SetActive(false);
}

}  // namespace CardCollection
