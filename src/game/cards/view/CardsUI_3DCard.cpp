/*
 * Dresses a 3D card with an item's name, rarity look and pictures, and runs its rarity display and
 * reveal effects. Awake builds the child objects and Configure hands over the per-rarity
 * materials, colours and fonts, both of which Setup draws on. Setup gives the card its own copy of
 * a rarity material, then starts a routine for each picture the item names, and these fill the
 * copy as downloads finish. Update swaps placeholder and visuals by the count of pictures still
 * awaited, and moves and fades the rarity display. ClearCachedTextures undoes a setup: it stops
 * the waits, gives the pictures back and empties the material.
 */
#include "game/cards/view/CardsUI_3DCard.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardCollection {

namespace {

// Pairs the item's property names with the material layers they fill. SetupTextures walks the
// table to request pictures and ClearCachedTextures walks it to empty the layers, so a layer added
// here is covered by both, provided MaterialProperty knows its type.
const std::pair<const char*, TextureType> kLayers[] = {
    {"image", TextureType::Hero},  {"back", TextureType::Background}, {"card_back", TextureType::Back},
    {"border", TextureType::Border}, {"front", TextureType::Front},    {"logo", TextureType::Logo},
    {"panel", TextureType::Panel}};

// Picks the nearest entry when the index is outside the list: with 5 entries, 7 gives entry 4, and
// -1, the value for an unknown rarity, gives entry 0. The list must not be empty, as there is then
// no valid range to clamp to; SetRarity checks this before each call.
template <typename T>
const T& Clamped(const std::vector<T>& list, int index) {
  return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The text getters return references, so their fallback has to be an object that outlives the
// call.
const std::string kNoText;

// The rarity display lies over the card's face, 100 of its units to a world unit: the logo
// and the title rest in the top-left corner, side by side.
constexpr Platform::Vector2 kCardFace{378.0f, 500.0f};
// Anchors and pivots run from 0 to 1 with y pointing up, so offsets from the top-left corner need
// a negative y to land on the card.
constexpr Platform::Vector2 kTopLeft{0.0f, 1.0f}, kMiddle{0.5f, 0.5f}, kLeftMiddle{0.0f, 0.5f};
constexpr Platform::Vector2 kLogoSize{64.0f, 64.0f}, kTitleSize{258.0f, 48.0f};

// Both anchors are set to the same point, which makes the size delta the text's real size instead
// of a margin around its parent. The position is then the distance from that anchor to the pivot.
Platform::UI::Text& RarityText(Platform::GameObject& parent, const char* name, Platform::Vector2 anchor, Platform::Vector2 pivot,
                               Platform::Vector2 size, Platform::Vector2 position, float alpha) {
  Platform::GameObject& object = Platform::GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(object);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  auto& text = object.AddComponent<Platform::UI::Text>();
  text.SetColor({1.0f, 1.0f, 1.0f, alpha});
  return text;
}

void SetAlpha(Platform::UI::Text* text, float alpha) {
  if (!text) return;
  Platform::Color colour = text->color();
  colour.a = alpha;
  text->SetColor(colour);
}

void SetShown(Platform::UI::Text* text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

bool Shown(const Platform::UI::Text* text) { return text && text->gameObject().activeSelf(); }

}  // namespace

// Builds a list indexed by rarity value, as SetRarity expects. Values 0 and 2 give three slots,
// with slot 1 falling back to the default font. Negative values are skipped because they can't be
// an index, and when two rarities share a value, the first font found keeps the slot.
std::vector<std::shared_ptr<Platform::UI::FontAsset>> CardsUI_3DCard::FontsOf(const RaritiesConfig& raritiesConfig) {
  std::vector<std::shared_ptr<Platform::UI::FontAsset>> fonts;
  for (const auto& rarity : raritiesConfig.RaritiesData()) {
    if (rarity.Value < 0) continue;
    const auto index = static_cast<std::size_t>(rarity.Value);
    if (fonts.size() <= index) fonts.resize(index + 1);
    if (!fonts[index]) fonts[index] = Platform::UI::FontAsset::Named(rarity.Font);
  }
  for (auto& font : fonts)
    if (!font) font = Platform::UI::FontAsset::defaultFont();
  return fonts;
}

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
  // Matches the card face: 378 by 500 units at a scale of 0.01 is 3.78 by 5.
  _touchCollider->SetSize({3.78f, 5.0f, 0.07f});
  // The order matters: PlayGlintTopBottomVFX plays effects 0 and 1, and PlayRevealedVFX plays the
  // rest, 2 to 6.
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
  Platform::GameObject& name = Platform::GameObject::Create("CardName", _animatorObject->transform());
  Platform::UI::RectTransform& nameRect = Platform::UI::RectTransform::Of(name);
  nameRect.SetSizeDelta({kCardFace.x, 60.0f});
  // 0.32 of 500 is 160 units below the middle, or 1.6 in the card's own space once the 0.01 scale
  // below applies.
  nameRect.SetAnchoredPosition({0.0f, -0.32f * kCardFace.y});
  name.transform().SetLocalScale(Platform::Vector3::one * 0.01f);
  _nameText = &name.AddComponent<Platform::UI::Text>();
  // The panel hangs from the card itself and not from the visuals, so hiding the visuals while
  // pictures load doesn't hide it.
  Platform::GameObject& rarity = Platform::GameObject::Create("RarityRect", transform());
  rarity.SetActive(false);
  _rarityConstraint = &rarity.AddComponent<Platform::RotationConstraint>();
  BuildRarityDisplay(rarity);
}

// The trackers mark where logo and title rest and stay see-through unless the display is
// shown at once; the visible pair pops up and settles onto them.
void CardsUI_3DCard::BuildRarityDisplay(Platform::GameObject& rarity) {
  Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(rarity);
  rect.SetSizeDelta(kCardFace);
  rarity.transform().SetLocalScale(Platform::Vector3::one * 0.01f);
  _rarityRect = &rect;
  _rarityLogoTracker = &RarityText(rarity, "RarityLogoTracker", kTopLeft, kLeftMiddle, kLogoSize, {24.0f, -40.0f}, 0.0f);
  // The title rests 72 units right of the logo, 96 against 24, which is the logo's width of 64
  // plus a gap of 8. The visible title below starts with the same spacing from its own corner, so
  // the pair keeps its distance while gliding.
  _rarityTextTracker = &RarityText(rarity, "RarityTextTracker", kTopLeft, kLeftMiddle, kTitleSize, {96.0f, -40.0f}, 0.0f);
  _rarityLogoReal = &RarityText(rarity, "RarityLogo", kMiddle, kMiddle, kLogoSize, {0.0f, 0.0f}, 1.0f);
  _rarityTextReal = &RarityText(rarity, "RarityText", kTopLeft, kLeftMiddle, kTitleSize,
                                kRarityLogoCorner + Platform::Vector2{kLogoSize.x + 8.0f, 0.0f}, 1.0f);
}

const std::string& CardsUI_3DCard::Name() const { return _nameText ? _nameText->text() : kNoText; }

Platform::Color CardsUI_3DCard::NameColour() const { return _nameText ? _nameText->color() : Platform::Color::white; }

const std::string& CardsUI_3DCard::RarityTitle() const { return _rarityTextReal ? _rarityTextReal->text() : kNoText; }

const std::string& CardsUI_3DCard::RarityLogo() const { return _rarityLogoReal ? _rarityLogoReal->text() : kNoText; }

// The panel has to be checked as well as the texts, because a text keeps its own active flag when
// its parent is switched off.
bool CardsUI_3DCard::RarityTitleVisible() const {
  const Platform::Transform* rect = RarityRect();
  return rect && rect->gameObject().activeSelf() && (Shown(_rarityTextReal.Get()) || Shown(_rarityTextTracker.Get()));
}

// Reads the visible title first and the tracker second, since ShowRarity hides the former and
// shows the latter. The panel isn't consulted, so the result can be above zero while the display
// is hidden.
float CardsUI_3DCard::RarityOpacity() const {
  if (Shown(_rarityTextReal.Get())) return _rarityTextReal->color().a;
  if (Shown(_rarityTextTracker.Get())) return _rarityTextTracker->color().a;
  return 0.0f;
}

// The panel is found through the constraint that Awake put on it; before Awake this is null, and
// callers check for that.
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

// Clearing the chosen card and resetting the rarity makes the next Setup run in full, even for the
// same card. Without that, its early return could leave a re-enabled card with an emptied
// material.
void CardsUI_3DCard::OnDisable() {
  ClearCachedTextures();
  _cardRarity = -1;
}

void CardsUI_3DCard::OnDestroy() { ClearCachedTextures(); }

// The configuration is kept as a plain pointer, so it must outlive the card's use of it. The lists
// are indexed by rarity value. A card already on show keeps its look until the next Setup or
// SetRarity.
void CardsUI_3DCard::Configure(const RaritiesConfig* raritiesConfig,
                               std::vector<std::shared_ptr<Platform::Material>> rarityMats,
                               std::vector<Platform::Color> rarityTextColours,
                               std::vector<std::shared_ptr<Platform::UI::FontAsset>> rarityFonts) {
  _raritiesConfig = raritiesConfig;
  _rarityMats = std::move(rarityMats);
  _rarityTextColours = std::move(rarityTextColours);
  _rarityFonts = std::move(rarityFonts);
}

std::int32_t CardsUI_3DCard::GetRarity(const std::optional<std::string>& rarityID) const {
  return _raritiesConfig ? _raritiesConfig->GetRarityValue(rarityID) : -1;
}

// Does nothing when the same item is already shown at the same rarity, which keeps its loaded
// pictures in place; the new-card flag then also stays as the earlier call left it.
void CardsUI_3DCard::Setup(const ItemPtr& card, bool isNewCard, bool, bool) {
  if (!card) return;
  Platform::Console::Log("[Card] Setup card: " + card->Name);
  const auto rarity = Cards::GetCardRarity(card);
  const std::int32_t index = GetRarity(rarity);
  if (card->Id == _chosenCardID && index == _cardRarity) return;

  // Has to come before SetRarity, which builds no material while there is no card data.
  cardData = card;
  if (_nameText) _nameText->SetText(card->Name);
  _isNewCard = isNewCard;
  SetRarity(rarity);
  // Needs the material SetRarity has just made. The value is cut to a whole number, so 1.0 and 1.9
  // both count while 0.9 and 2.0 don't. The flag is never set back to 0 here, since the next card
  // starts from a new copy of its rarity's material.
  if (auto transparent = card->NumericProperties.find(Cards::NumericProperty_Transparent);
      transparent != card->NumericProperties.end() && static_cast<int>(std::trunc(transparent->second)) == 1 && _sharedMat)
    _sharedMat->SetInt(kMidgroundHasAlpha, 1);
  SetupTextures(cardData, false);
  const std::string title = _raritiesConfig ? _raritiesConfig->GetRarityTitle(rarity) : std::string();
  const std::string styleTag = _raritiesConfig ? _raritiesConfig->GetRarityStyleTag(rarity) : std::string();
  const auto font = Platform::UI::FontAsset::Named(_raritiesConfig ? _raritiesConfig->GetRarityFont(rarity).value_or("") : "");
  // The logo is a text too: a rich-text sprite tag that picks the rarity's picture from the atlas
  // by its style tag.
  const std::string logo = std::string("<sprite=\"") + kRarityAtlas + "\" name=\"" + styleTag + "\">";
  for (Platform::UI::Text* text : {_rarityLogoTracker.Get(), _rarityTextTracker.Get(), _rarityLogoReal.Get(), _rarityTextReal.Get()})
    if (text) text->SetFont(font);
  for (Platform::UI::Text* text : {_rarityLogoTracker.Get(), _rarityLogoReal.Get()})
    if (text) text->SetText(logo);
  for (Platform::UI::Text* text : {_rarityTextTracker.Get(), _rarityTextReal.Get()})
    if (text) text->SetText(title);
  // A finished fade leaves both texts almost transparent, so their opacity is restored for the new
  // card.
  SetAlpha(_rarityLogoReal.Get(), 1.0f);
  SetAlpha(_rarityTextReal.Get(), 1.0f);
  HideRarity();
}

// Copies the rarity's material, so pictures and shader values set on this card don't reach others
// using the same rarity. An unknown rarity is stored as -1 but drawn with the first entry. Called
// alone, it doesn't carry over pictures already placed on the previous copy; Setup follows it with
// SetupTextures for that reason.
void CardsUI_3DCard::SetRarity(const std::optional<std::string>& rarity) {
  if (_rarityMats.empty()) return;
  _cardRarity = GetRarity(rarity);
  _sharedMat.reset();
  if (!cardData) return;
  _sharedMat = std::make_shared<Platform::Material>(*Clamped(_rarityMats, _cardRarity));
  if (Platform::UI::Text* name = _nameText.Get()) {
    if (!_rarityFonts.empty()) name->SetFont(Clamped(_rarityFonts, _cardRarity));
    if (!_rarityTextColours.empty()) name->SetColor(Clamped(_rarityTextColours, _cardRarity));
  }
}

void CardsUI_3DCard::SetupTextures(const ItemPtr& item, bool overwrite) {
  // Must run before the id is stored, because it erases it. With a null item the card is left
  // cleared and with no chosen id.
  ClearCachedTextures();
  if (!item) return;
  _chosenCardID = item->Id;
  // This check can drop cached pictures, so it comes before the requests; afterwards it could drop
  // entries this card had just begun to wait for.
  Cards::Instance().ValidateInventoryItemTextureVersion(item.get());
  for (const auto& [key, type] : kLayers)
    if (auto url = item->StringProperties.find(key); url != item->StringProperties.end() && !url->second.empty())
      UpdateTexture(url->second, type, overwrite);
}

// With overwrite set, the stored download is deleted before the request, so the picture isn't
// served from that copy. The routine's handle is kept for ClearCachedTextures to stop.
void CardsUI_3DCard::UpdateTexture(const std::string& url, TextureType type, bool overwrite) {
  if (url.empty()) return;
  if (overwrite)
    if (auto* downloads = Quillarc::DownloadManager::Instance()) downloads->DeleteFromCache(url);
  _textureRoutines.push_back(StartCoroutine(WaitForTexture(url, type)));
}

// Takes the address by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Platform::Routine CardsUI_3DCard::WaitForTexture(std::string url, TextureType type) {
  // Noted before any wait, since ClearCachedTextures may stop the routine midway and still has to
  // give this picture's reference back.
  _cachedTextureURLs.push_back(url);
  auto* textures = Quillarc::TextureManager::Instance();
  if (!textures) co_return;
  auto entry = textures->BackgroundDownloadTexture(url, Quillarc::DownloadPriority::VeryHigh, false, true);
  if (!entry) co_return;
  // Update shows the placeholder while this is above zero. A routine stopped during its wait never
  // reaches the matching decrement, which is why ClearCachedTextures resets the count itself.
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
  // Stopping comes before the count is reset; a wait that ended afterwards would take the count
  // below zero. Handles of finished routines are in the list too.
  for (Platform::RoutineHandle routine : _textureRoutines) StopCoroutine(routine);
  _textureRoutines.clear();
  _loadingTextureCount = 0;
  _chosenCardID.clear();
  if (auto* textures = Quillarc::TextureManager::Instance())
    for (const std::string& url : _cachedTextureURLs) textures->DecrementReferenceCount(url);
  _cachedTextureURLs.clear();
  // Emptying the layers keeps the previous pictures from showing. During Setup the material is
  // already the new copy, so this also removes any picture it took over from the rarity's
  // material.
  if (_sharedMat)
    for (const auto& [key, type] : kLayers) _sharedMat->SetTexture(MaterialProperty(type), nullptr);
}

void CardsUI_3DCard::Update() {
  // Until its images are in, the card shows its placeholder instead of its visuals.
  if (_sharedMat) {
    // Both objects are touched only when their state has to change, not on every frame.
    const bool loading = _loadingTextureCount > 0;
    if (Platform::GameObject* skeleton = _skeletonCanvas.Get(); skeleton && skeleton->activeSelf() != loading)
      skeleton->SetActive(loading);
    if (Platform::GameObject* visuals = _animatorObject.Get(); visuals && visuals->activeSelf() == loading)
      visuals->SetActive(!loading);
  }
  LerpRarityText();
}

// Shows the display at its resting place with no animation, using the trackers in place of the
// moving pair. The tweens are completed first so that they don't go on changing the hidden logo.
// With the glide switched off no timer runs, so the display stays until HideRarity or another
// change.
void CardsUI_3DCard::ShowRarity() {
  rarityIconScaleTween.Complete();
  rarityIconAlphaTween.Complete();
  SetShown(_rarityLogoReal.Get(), false);
  SetShown(_rarityTextReal.Get(), false);
  for (Platform::UI::Text* tracker : {_rarityLogoTracker.Get(), _rarityTextTracker.Get()}) {
    SetShown(tracker, true);
    SetAlpha(tracker, 1.0f);
  }
  _isRarityShown = true;
  _startRarityLerp = false;
  ShowRarityRect(true);
}

// The logo pops up in the middle of the card, then takes the top-left corner, and logo and
// title glide onto their resting places, to fade after four seconds.
Platform::Routine CardsUI_3DCard::ShowRarityWithAnimation() {
  _isRarityShown = true;
  // The waits use real time and the tweens ignore the time scale, so the animation keeps its pace
  // while the game is slowed or paused.
  co_await Platform::WaitForSecondsRealtime{0.5f};
  ShowRarityRect(true);
  SetShown(_rarityTextTracker.Get(), false);
  SetShown(_rarityTextReal.Get(), false);
  if (Platform::UI::Text* logo = _rarityLogoReal.Get()) {
    SetShown(logo, true);
    Platform::UI::RectTransform& rect = logo->rectTransform();
    rect.SetAnchorMin(kMiddle);
    rect.SetAnchorMax(kMiddle);
    rect.SetPivot(kMiddle);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // Starts at five times its size and shrinks to normal in 0.3 seconds; the easing overshoots,
    // so it dips slightly below normal before settling. The fade takes 0.5 seconds, and both are
    // over before the 0.8 second wait below ends.
    logo->transform().SetLocalScale(Platform::Vector3::one * 5.0f);
    rarityIconScaleTween = Platform::Tweening::DOScale(logo->transform(), 1.0f, 0.3f)
                               .SetEase(Platform::Tweening::Ease::OutBack)
                               .SetUpdate(true)
                               .SetLink(gameObject());
    SetAlpha(logo, 0.0f);
    rarityIconAlphaTween = Platform::Tweening::DOFade(*logo, 1.0f, 0.5f).SetUpdate(true).SetLink(gameObject());
  }
  co_await Platform::WaitForSecondsRealtime{0.8f};
  if (Platform::UI::Text* logo = _rarityLogoReal.Get()) {
    Platform::UI::RectTransform& rect = logo->rectTransform();
    // An anchored position is measured from the anchors, so the position is set again after they
    // change from the middle to the corner. The trackers use the same anchors and pivot, which
    // lets LerpRarityText blend the two positions directly.
    rect.SetAnchorMin(kTopLeft);
    rect.SetAnchorMax(kTopLeft);
    rect.SetPivot(kLeftMiddle);
    rect.SetAnchoredPosition(kRarityLogoCorner);
    if (const Platform::UI::Text* tracker = _rarityLogoTracker.Get()) rect.SetSizeDelta(tracker->rectTransform().sizeDelta());
  }
  if (Platform::UI::Text* title = _rarityTextReal.Get())
    if (const Platform::UI::Text* tracker = _rarityTextTracker.Get())
      title->rectTransform().SetSizeDelta(tracker->rectTransform().sizeDelta());
  // LerpRarityText counts this down once the glide is switched on, and fades the texts during the
  // last 0.3 seconds.
  _rarityShownTimer = 4.0f;
  _startRarityLerp = true;
  SetAlpha(_rarityTextReal.Get(), 1.0f);
  SetShown(_rarityTextTracker.Get(), true);
  SetShown(_rarityTextReal.Get(), true);
}

void CardsUI_3DCard::HideRarity() {
  _isRarityShown = false;
  _startRarityLerp = false;
  ShowRarityRect(false);
}

void CardsUI_3DCard::ShowRarityRect(bool shown) {
  if (Platform::Transform* rect = RarityRect()) rect->gameObject().SetActive(shown);
}

void CardsUI_3DCard::SetRarityTextsOpacity(float alpha) {
  SetAlpha(_rarityLogoReal.Get(), alpha);
  SetAlpha(_rarityTextReal.Get(), alpha);
}

// Moves the visible pair a share of the remaining distance each frame, so it slows as it nears the
// trackers. At 60 frames a second the share is about 0.083; a frame of 0.2 seconds or longer lands
// it at once. HideRarity ends the glide as well as the display.
void CardsUI_3DCard::LerpRarityText() {
  if (!_startRarityLerp) return;
  const float dt = Platform::Time::unscaledDeltaTime();
  const float step = std::clamp(dt * 5.0f, 0.0f, 1.0f);
  const std::pair<Platform::UI::Text*, Platform::UI::Text*> follows[] = {{_rarityTextReal.Get(), _rarityTextTracker.Get()},
                                                                         {_rarityLogoReal.Get(), _rarityLogoTracker.Get()}};
  for (const auto& [real, tracker] : follows)
    if (real && tracker) {
      Platform::UI::RectTransform& rect = real->rectTransform();
      rect.SetAnchoredPosition(Platform::Vector2::Lerp(rect.anchoredPosition(), tracker->rectTransform().anchoredPosition(), step));
    }
  if (_rarityShownTimer <= 0.0f) return;
  _rarityShownTimer -= dt;
  if (_rarityShownTimer <= 0.0f) {
    _rarityShownTimer = 0.0f;
    HideRarity();
  } else if (_rarityShownTimer < 0.3f) {
    // Falls in a straight line from 1 to 0: with 0.15 seconds left the opacity is 0.5.
    SetRarityTextsOpacity(_rarityShownTimer / 0.3f);
  }
}

// Reads the first two effects without a bounds check, so Awake must have run.
void CardsUI_3DCard::PlayGlintTopBottomVFX() {
  for (int i = 0; i < 2; ++i)
    if (auto* glint = _revealVfx[static_cast<std::size_t>(i)].Get()) glint->Play();
}

void CardsUI_3DCard::PlayRevealedVFX() {
  // The lowest rarity, 0, and an unknown one, -1, get no burst and aren't counted.
  if (_cardRarity <= 0) return;
  ++_revealBursts;
  for (std::size_t i = 2; i < _revealVfx.size(); ++i)
    if (auto* burst = _revealVfx[i].Get()) burst->Play();
}

void CardsUI_3DCard::PlayShineAcrossCard() {
  if (!_sharedMat) return;
  // The tween runs for two seconds, and a new Setup may replace the material meanwhile. Holding it
  // weakly lets the old copy go; the getter then gives 0 and the setter does nothing.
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

// Depends on the flag from the last Setup that wasn't skipped, and doesn't clear it, so a second
// call plays the sound and feedback again.
void CardsUI_3DCard::PlayNewCardFeedback() {
  if (!_isNewCard) return;
  Platform::Console::Log("[Card] New card: " + Name());
  CardSounds::Play(_sfxNewCard, "_sfxNewCard");
  if (Platform::FeedbackPlayer* feedback = _newCardFeedback.Get()) feedback->PlayFeedbacks();
}

}  // namespace CardCollection
