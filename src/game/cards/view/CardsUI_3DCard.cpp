#include "game/cards/view/CardsUI_3DCard.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardCollection {

namespace {

const std::pair<const char*, TextureType> kLayers[] = {
    {"image", TextureType::Hero},  {"back", TextureType::Background}, {"card_back", TextureType::Back},
    {"border", TextureType::Border}, {"front", TextureType::Front},    {"logo", TextureType::Logo},
    {"panel", TextureType::Panel}};

template <typename T>
const T& Clamped(const std::vector<T>& list, int index) {
  return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

const char* CardsUI_3DCard::MaterialProperty(TextureType type) {
  switch (type) {
    case TextureType::Background: return "_T_Card_Background";
    case TextureType::Border: return "_T_Card_Mask_Border";
    case TextureType::Back: return "_T_CardBack";
    case TextureType::Front: return "_T_Card_Foreground";
    case TextureType::Logo: return "_Logo";
    case TextureType::Panel: return "_T_CardPanel_Mask";
    case TextureType::Hero:
    default: return "_T_Card_Midground";
  }
}

void CardsUI_3DCard::Awake() {
  _touchCollider = &gameObject().AddComponent<Platform::BoxCollider>();
  _touchCollider->SetSize({3.78f, 5.0f, 0.07f});
  for (int i = 0; i < 7; ++i) {
    auto& effect = Platform::GameObject::Create("Vfx" + std::to_string(i), transform()).AddComponent<Platform::ParticleSystem>();
    _revealVfx.push_back(&effect);
  }
  _sfxNewCard = CardSounds::Load("_sfxNewCard");
  Platform::GameObject& feedback = Platform::GameObject::Create("NewCardFeedback", transform());
  _newCardFeedback = &feedback.AddComponent<Platform::FeedbackPlayer>();
  _rotationConstraint = &feedback.AddComponent<Platform::RotationConstraint>();
  _skeletonCanvas = &Platform::GameObject::Create("SkeletonCanvas", transform());
  _animatorObject = &Platform::GameObject::Create("Visuals", transform());
  Platform::GameObject& rarity = Platform::GameObject::Create("RarityRect", transform());
  rarity.SetActive(false);
  _rarityConstraint = &rarity.AddComponent<Platform::RotationConstraint>();
}

Platform::Transform* CardsUI_3DCard::RarityRect() const {
  const Platform::RotationConstraint* constraint = _rarityConstraint.Get();
  return constraint ? &constraint->transform() : nullptr;
}

void CardsUI_3DCard::SetRarityRotationConstrain(Platform::Transform* parentTransform) {
  Platform::RotationConstraint* constraint = _rarityConstraint.Get();
  if (!parentTransform || !constraint) return;
  constraint->AddSource({parentTransform, 1.0f});
  constraint->SetConstraintActive(true);
}

void CardsUI_3DCard::SetNewCardRotationConstrain(Platform::Transform* parentTransform) {
  Platform::RotationConstraint* constraint = _rotationConstraint.Get();
  if (!parentTransform || !constraint) return;
  constraint->AddSource({parentTransform, 1.0f});
  constraint->SetConstraintActive(true);
  if (Platform::FeedbackPlayer* feedback = _newCardFeedback.Get()) feedback->Initialization();
}

void CardsUI_3DCard::Start() {}

void CardsUI_3DCard::OnEnable() { _loadingTextureCount = 0; }

void CardsUI_3DCard::OnDisable() {
  ClearCachedTextures();
  _cardRarity = -1;
}

void CardsUI_3DCard::OnDestroy() { ClearCachedTextures(); }

void CardsUI_3DCard::Configure(const RaritiesConfig* raritiesConfig,
                               std::vector<std::shared_ptr<Platform::Material>> rarityMats,
                               std::vector<Platform::Color> rarityTextColours) {
  _raritiesConfig = raritiesConfig;
  _rarityMats = std::move(rarityMats);
  _rarityTextColours = std::move(rarityTextColours);
}

std::int32_t CardsUI_3DCard::GetRarity(const std::optional<std::string>& rarityID) const {
  return _raritiesConfig ? _raritiesConfig->GetRarityValue(rarityID) : -1;
}

void CardsUI_3DCard::Setup(const ItemPtr& card, bool isNewCard, bool, bool) {
  if (!card) return;
  Platform::Console::Log("[Card] Setup card: " + card->Name);
  const auto rarity = Cards::GetCardRarity(card);
  const std::int32_t index = GetRarity(rarity);
  if (card->Id == _chosenCardID && index == _cardRarity) return;

  cardData = card;
  _nameText = card->Name;
  _isNewCard = isNewCard;
  SetRarity(rarity);
  if (auto transparent = card->NumericProperties.find(Cards::NumericProperty_Transparent);
      transparent != card->NumericProperties.end() && static_cast<int>(std::trunc(transparent->second)) == 1 && _sharedMat)
    _sharedMat->SetInt(kMidgroundHasAlpha, 1);
  SetupTextures(cardData, false);
  _rarityTitle = _raritiesConfig ? _raritiesConfig->GetRarityTitle(rarity) : std::string();
  const std::string styleTag = _raritiesConfig ? _raritiesConfig->GetRarityStyleTag(rarity) : std::string();
  _rarityLogo = std::string("<sprite=\"") + kRarityAtlas + "\" name=\"" + styleTag + "\">";
  _rarityOpacity = 1.0f;
  HideRarity();
}

void CardsUI_3DCard::SetRarity(const std::optional<std::string>& rarity) {
  if (_rarityMats.empty()) return;
  _cardRarity = GetRarity(rarity);
  _sharedMat.reset();
  if (!cardData) return;
  _sharedMat = std::make_shared<Platform::Material>(*Clamped(_rarityMats, _cardRarity));
  if (!_rarityTextColours.empty()) _nameColour = Clamped(_rarityTextColours, _cardRarity);
}

void CardsUI_3DCard::SetupTextures(const ItemPtr& item, bool overwrite) {
  ClearCachedTextures();
  if (!item) return;
  _chosenCardID = item->Id;
  Cards::Instance().ValidateInventoryItemTextureVersion(item.get());
  for (const auto& [key, type] : kLayers)
    if (auto url = item->StringProperties.find(key); url != item->StringProperties.end() && !url->second.empty())
      UpdateTexture(url->second, type, overwrite);
}

void CardsUI_3DCard::UpdateTexture(const std::string& url, TextureType type, bool overwrite) {
  if (url.empty()) return;
  if (overwrite)
    if (auto* downloads = Quillarc::DownloadManager::Instance()) downloads->DeleteFromCache(url);
  _textureRoutines.push_back(StartCoroutine(WaitForTexture(url, type)));
}

Platform::Routine CardsUI_3DCard::WaitForTexture(std::string url, TextureType type) {
  _cachedTextureURLs.push_back(url);
  auto* textures = Quillarc::TextureManager::Instance();
  if (!textures) co_return;
  auto entry = textures->BackgroundDownloadTexture(url, Quillarc::DownloadPriority::VeryHigh, false, true);
  if (!entry) co_return;
  ++_loadingTextureCount;
  while (!entry->m_texture) {
    co_await Platform::WaitForEndOfFrame{};
    // Another card's version check may have dropped a picture both show (a shared back):
    // the dropped entry never fills, so this card asks for the picture again.
    if (auto* cache = Quillarc::TextureManager::Instance(); cache && !entry->m_texture && !cache->Holds(*entry))
      if (auto again = cache->BackgroundDownloadTexture(url, Quillarc::DownloadPriority::VeryHigh, false, true)) entry = std::move(again);
  }
  --_loadingTextureCount;
  if (!_sharedMat) co_return;
  _sharedMat->SetTexture(MaterialProperty(type), entry->m_texture);
}

// A setup's waits end with it: an image still on its way belongs to the card shown before,
// and must not land on this one's material.
void CardsUI_3DCard::ClearCachedTextures() {
  for (Platform::RoutineHandle routine : _textureRoutines) StopCoroutine(routine);
  _textureRoutines.clear();
  _loadingTextureCount = 0;
  _chosenCardID.clear();
  if (auto* textures = Quillarc::TextureManager::Instance())
    for (const std::string& url : _cachedTextureURLs) textures->DecrementReferenceCount(url);
  _cachedTextureURLs.clear();
  if (_sharedMat)
    for (const auto& [key, type] : kLayers) _sharedMat->SetTexture(MaterialProperty(type), nullptr);
}

void CardsUI_3DCard::Update() {
  // Until its images are in, the card shows its placeholder instead of its visuals.
  if (_sharedMat) {
    const bool loading = _loadingTextureCount > 0;
    if (Platform::GameObject* skeleton = _skeletonCanvas.Get(); skeleton && skeleton->activeSelf() != loading)
      skeleton->SetActive(loading);
    if (Platform::GameObject* visuals = _animatorObject.Get(); visuals && visuals->activeSelf() == loading)
      visuals->SetActive(!loading);
  }
  LerpRarityText();
}

void CardsUI_3DCard::ShowRarity() {
  _isRarityShown = true;
  _startRarityLerp = false;
  _rarityOpacity = 1.0f;
  ShowRarityRect(true);
}

Platform::Routine CardsUI_3DCard::ShowRarityWithAnimation() {
  _isRarityShown = true;
  co_await Platform::WaitForSecondsRealtime{0.5f};
  ShowRarityRect(true);
  _rarityOpacity = 1.0f;
  co_await Platform::WaitForSecondsRealtime{0.8f};
  _rarityShownTimer = 4.0f;
  _startRarityLerp = true;
}

void CardsUI_3DCard::HideRarity() {
  _isRarityShown = false;
  _startRarityLerp = false;
  ShowRarityRect(false);
}

void CardsUI_3DCard::ShowRarityRect(bool shown) {
  _rarityRectShown = shown;
  if (Platform::Transform* rect = RarityRect()) rect->gameObject().SetActive(shown);
}

void CardsUI_3DCard::LerpRarityText() {
  if (!_startRarityLerp || _rarityShownTimer <= 0.0f) return;
  _rarityShownTimer -= Platform::Time::unscaledDeltaTime();
  if (_rarityShownTimer <= 0.0f) {
    _rarityShownTimer = 0.0f;
    HideRarity();
  } else if (_rarityShownTimer < 0.3f) {
    _rarityOpacity = _rarityShownTimer / 0.3f;
  }
}

void CardsUI_3DCard::PlayGlintTopBottomVFX() {
  for (int i = 0; i < 2; ++i)
    if (auto* glint = _revealVfx[static_cast<std::size_t>(i)].Get()) glint->Play();
}

void CardsUI_3DCard::PlayRevealedVFX() {
  if (_cardRarity <= 0) return;
  ++_revealBursts;
  for (std::size_t i = 2; i < _revealVfx.size(); ++i)
    if (auto* burst = _revealVfx[i].Get()) burst->Play();
}

void CardsUI_3DCard::PlayShineAcrossCard() {
  if (!_sharedMat) return;
  std::weak_ptr<Platform::Material> material = _sharedMat;
  const std::string property = _shaderRevealPropertyName;
  _sharedMat->SetFloat(property, 0.0f);
  Platform::Tweening::Tween::To(
      [material, property] {
        auto held = material.lock();
        return held ? held->GetFloat(property) : 0.0f;
      },
      [material, property](float value) {
        if (auto held = material.lock()) held->SetFloat(property, value);
      },
      1.0f, 2.0f)
      .SetEase(Platform::Tweening::Ease::InOutQuad)
      .SetUpdate(true)
      .SetLink(gameObject());
}

void CardsUI_3DCard::PlayNewCardFeedback() {
  if (!_isNewCard) return;
  Platform::Console::Log("[Card] New card: " + _nameText);
  CardSounds::Play(_sfxNewCard, "_sfxNewCard");
  if (Platform::FeedbackPlayer* feedback = _newCardFeedback.Get()) feedback->PlayFeedbacks();
}

}  // namespace CardCollection
