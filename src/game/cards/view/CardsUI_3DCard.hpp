#pragma once
// One card shown in 3D: a material of up to seven downloaded image layers, the card's name,
// its rarity's look, a rarity logo and title that pop up over it, and the reveal effects.
// Pure presentation: it reads the card and the rarity table and changes no game state.

#include <memory>
#include <string>
#include <vector>

#include "game/cards/Cards.hpp"
#include "game/cards/rules/RaritiesConfig.hpp"
#include "game/cards/view/CardSounds.hpp"
#include "platform/engine/animation/FeedbackPlayer.hpp"
#include "platform/engine/animation/RotationConstraint.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/FontAsset.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace CardCollection {

AERORIG_ENUM(TextureType, std::int32_t, (Hero, 0), (Background, 1), (Border, 2), (Back, 3), (Front, 4), (Logo, 5),
             (Panel, 6));

class CardsUI_3DCard : public Platform::Behaviour {
 public:
  // The material texture property an image layer fills.
  static const char* MaterialProperty(TextureType type);
  static constexpr const char* kMidgroundHasAlpha = "_MidgroundHasAlpha";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The table and, per rarity index, a template material, the name's colour and its font
  // (the scene's values).
  void Configure(const RaritiesConfig* raritiesConfig, std::vector<std::shared_ptr<Platform::Material>> rarityMats,
                 std::vector<Platform::Color> rarityTextColours,
                 std::vector<std::shared_ptr<Platform::UI::FontAsset>> rarityFonts = {});
  // The same table, materials, colours and fonts as another card (a copy of a row's template card).
  void ConfigureLike(const CardsUI_3DCard& other) {
    Configure(other._raritiesConfig, other._rarityMats, other._rarityTextColours, other._rarityFonts);
  }
  // The fonts of the rarity indices, for scenes that take them from the rarity table.
  static std::vector<std::shared_ptr<Platform::UI::FontAsset>> FontsOf(const RaritiesConfig& raritiesConfig);

  void Setup(const ItemPtr& cardData, bool isNewCard, bool showOriginalBack = false, bool playFrontVFX = true);
  void SetupTextures(const ItemPtr& inventoryItem, bool overwrite);
  void SetRarity(const std::optional<std::string>& rarity);
  std::int32_t GetRarity(const std::optional<std::string>& rarityID) const;

  void ShowRarity();
  Platform::Routine ShowRarityWithAnimation();
  void HideRarity();
  void LerpRarityText();

  // The rarity display, respectively the new-card feedback, keeps the parent's rotation from
  // now on instead of turning with the card; nothing for an absent parent.
  void SetRarityRotationConstrain(Platform::Transform* parentTransform);
  void SetNewCardRotationConstrain(Platform::Transform* parentTransform);

  void PlayGlintTopBottomVFX();
  void PlayRevealedVFX();
  void PlayShineAcrossCard();
  void PlayNewCardFeedback();
  void SetCardFlipped(bool isFlipped) { _isFlipped = isFlipped; }
  void SetCardRevealed(bool isRevealed) { _isRevealed = isRevealed; }
  void SetFrontFaceAndCanvasOrder(int orderInLayer) { _sortingOrder = orderInLayer; }
  void SetCanvasObjectActive(bool isActive) { _canvasActive = isActive; }

  std::int32_t Rarity() const noexcept { return _cardRarity; }
  Platform::BoxCollider* TouchCollider() const { return _touchCollider.Get(); }
  const ItemPtr& Card() const noexcept { return cardData; }
  const std::string& Name() const;
  Platform::Color NameColour() const;
  Platform::UI::Text* NameText() const { return _nameText.Get(); }
  bool IsFlipped() const noexcept { return _isFlipped; }
  bool IsRevealed() const noexcept { return _isRevealed; }
  bool IsRarityShown() const noexcept { return _isRarityShown; }
  // The rarity display is up with a title in it (the visible one or, shown at once, its tracker).
  bool RarityTitleVisible() const;
  const std::string& RarityTitle() const;
  // The rarity logo's text: the rich-text sprite of the rarity's style tag in the economy
  // items' atlas.
  const std::string& RarityLogo() const;
  static constexpr const char* kRarityAtlas = "EconomyItemsAtlas";
  // The placeholder shown while the card's images load, and the card's animated visuals,
  // hidden meanwhile.
  Platform::GameObject* SkeletonCanvas() const { return _skeletonCanvas.Get(); }
  Platform::GameObject* AnimatorObject() const { return _animatorObject.Get(); }
  // The opacity of the title shown.
  float RarityOpacity() const;
  // The rarity logo and title that pop up, and their resting places on the card.
  Platform::UI::Text* RarityLogoReal() const { return _rarityLogoReal.Get(); }
  Platform::UI::Text* RarityTextReal() const { return _rarityTextReal.Get(); }
  Platform::UI::Text* RarityLogoTracker() const { return _rarityLogoTracker.Get(); }
  Platform::UI::Text* RarityTextTracker() const { return _rarityTextTracker.Get(); }
  // Where the popped-up logo is anchored before it settles onto its tracker.
  static constexpr Platform::Vector2 kRarityLogoCorner{229.1443f, -47.4121f};
  bool LoadingTexture() const noexcept { return _loadingTextureCount > 0; }
  bool IsNewCard() const noexcept { return _isNewCard; }
  const std::shared_ptr<Platform::Material>& SharedMat() const noexcept { return _sharedMat; }
  int RevealBursts() const noexcept { return _revealBursts; }
  const CardSounds::Sound& NewCardSound() const noexcept { return _sfxNewCard; }
  Platform::FeedbackPlayer* NewCardFeedback() const { return _newCardFeedback.Get(); }
  // The rarity logo and title's root over the card.
  Platform::Transform* RarityRect() const;
  float RevealShine() const noexcept { return _sharedMat ? _sharedMat->GetFloat(_shaderRevealPropertyName) : 0.0f; }

 private:
  void UpdateTexture(const std::string& url, TextureType type, bool overwrite);
  Platform::Routine WaitForTexture(std::string url, TextureType type);
  void ClearCachedTextures();
  void ShowRarityRect(bool shown);
  void BuildRarityDisplay(Platform::GameObject& rarity);
  void SetRarityTextsOpacity(float alpha);

  const RaritiesConfig* _raritiesConfig = nullptr;
  std::vector<std::shared_ptr<Platform::Material>> _rarityMats;
  std::vector<Platform::Color> _rarityTextColours;
  std::vector<std::shared_ptr<Platform::UI::FontAsset>> _rarityFonts;
  Platform::Ref<Platform::BoxCollider> _touchCollider;
  std::vector<Platform::Ref<Platform::ParticleSystem>> _revealVfx;  // glints first, then the burst
  CardSounds::Sound _sfxNewCard;
  Platform::Ref<Platform::RotationConstraint> _rotationConstraint;
  Platform::Ref<Platform::FeedbackPlayer> _newCardFeedback;
  Platform::Ref<Platform::RotationConstraint> _rarityConstraint;

  Platform::Ref<Platform::UI::RectTransform> _rarityRect;
  Platform::Ref<Platform::UI::Text> _rarityLogoTracker, _rarityTextTracker, _rarityLogoReal, _rarityTextReal;
  ItemPtr cardData;
  Platform::Ref<Platform::UI::Text> _nameText;
  Platform::Ref<Platform::GameObject> _skeletonCanvas, _animatorObject;
  std::string _shaderRevealPropertyName = "_Reveal";
  int _loadingTextureCount = 0;
  bool _isFlipped = false;
  bool _isRevealed = false;
  bool _isRarityShown = false;
  bool _startRarityLerp = false;
  float _rarityShownTimer = 0.0f;
  Platform::Tweening::Tween rarityIconAlphaTween, rarityIconScaleTween;
  std::vector<std::string> _cachedTextureURLs;
  std::vector<Platform::RoutineHandle> _textureRoutines;
  std::string _chosenCardID;
  std::shared_ptr<Platform::Material> _sharedMat;
  std::int32_t _cardRarity = -1;
  bool _isNewCard = false;
  bool _canvasActive = true;
  int _sortingOrder = 0;
  int _revealBursts = 0;
};

}  // namespace CardCollection
