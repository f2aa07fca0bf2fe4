#pragma once
// The opening of one card pack in 3D. The pack shows; the player cuts it open with a swipe
// across its top (or holds a finger down to open it at once); the cards rise and spread; each
// tap turns a card face up; once all are turned the player collects them into a deck and the
// sequence ends. Everything runs on real time. The presentation, the touch input and the
// collection live in their own files beside this one.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/animation/FeedbackPlayer.hpp"
#include "game/cards/Cards.hpp"
#include "game/cards/view/CardRarityParticles.hpp"
#include "game/cards/view/CardsUI_3DCard.hpp"
#include "game/cards/view/ItemInspector.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace CardCollection {

class CardsUI_UnlockUI;

class CardsUI_UnlockAnimation : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(State, std::int32_t, (Init, 0), (WaitToOpen, 1), (SpawnCards, 2), (TurningCards, 3),
                      (CardInteraction, 4), (CardCollection, 5), (Ending, 6));

  // One run's input and its end, shared by every instance of the current engine (each
  // device opens its own packs).
  static std::vector<ItemPtr>& Results();
  static std::vector<bool>& ResultsAreNewCard();
  static std::int32_t& CardsUnlockedBeforePack();
  // True when the player asked for the collection.
  static Platform::Event<bool>& OnLeaveButtonPressed();

  static constexpr float TimerHeldNeededToStartFastOpening = 1.5f;
  static constexpr float TimerInBetweenEachCardFastOpening = 0.2f;
  static constexpr float FastOpenAnimationSpeedMultiplier = 2.5f;
  static constexpr float _endCutAnimationTime = 0.35f;
  static constexpr float _flareAlphaLerpSpeed = 2.5f;
  static constexpr float _progressPropertyLerpSpeed = 10.0f;
  static constexpr float _timeToHold_TC = 0.3f;
  static constexpr Platform::Vector3 CardWorldLengthOnScaleOne{3.77f, 5.0f, 0.1f};
  static constexpr Platform::Vector3 CardPackWorldLengthOnScaleOne{3.0f, 5.15f, 0.2f};

  // One deck picture: the deck, what carries it and its world size at scale 1.
  struct CardsDeck {
    Platform::GameObject* deck = nullptr;
    Platform::Transform* deckParent = nullptr;
    Platform::Vector3 lengthOnScaleOne;
  };

  // The scene this component drives: its camera, the pack with the three cut targets across
  // its top, the parent the cards are made under, the deck and the inspector.
  struct Scene {
    Platform::Camera* renderCamera = nullptr;
    // What the camera draws into, for the panel to show.
    std::shared_ptr<Platform::RenderTexture> cardsUnlockRenderTexture;
    // Shaken as the pack opens.
    Platform::Transform* cameraParentObject = nullptr;
    Platform::Transform* boosterPackObject = nullptr;
    // The pack's model, its show animation (the bools "show" and "hide") and its cut
    // animation, scrubbed along the cut by the curve.
    Platform::GameObject* cardPackModel = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::Animator* boosterPackAnimator = nullptr;
    Platform::AnimationCurve cutAnimationCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The flare that runs along the cut behind the finger, and its two sprites.
    Platform::GameObject* vfxProgressContainer = nullptr;
    Platform::SpriteRenderer* vfxProgressFlareSpriteRenderer = nullptr;
    Platform::SpriteRenderer* vfxProgressLensFlareSpriteRenderer = nullptr;
    // The open pack's light rays, which run on real time.
    std::shared_ptr<Platform::Material> packOpenRayMat;
    Platform::Transform* packParent = nullptr;
    Platform::Transform* packStaticTransform = nullptr;
    Platform::Transform* cardParent = nullptr;
    // Small, middle and large: the more cards the player owned before the pack, the larger.
    std::array<CardsDeck, 3> cardDecks;
    // How far from the camera the deck settles in landscape (portrait fits it to the width).
    float camDistanceToDeck = 4.0f;
    Platform::BoxCollider* leftCollider = nullptr;
    Platform::BoxCollider* middleCollider = nullptr;
    Platform::BoxCollider* rightCollider = nullptr;
    ItemInspector* itemInspector = nullptr;
    Platform::ParticleSystem* openPackParticles = nullptr;
    CardRarityParticles* rarityParticles = nullptr;
    const RaritiesConfig* raritiesConfig = nullptr;
    std::vector<std::shared_ptr<Platform::Material>> rarityMats;
    std::vector<Platform::Color> rarityTextColours;
    std::vector<std::shared_ptr<Platform::UI::FontAsset>> rarityFonts;
    // The pack's and the reveal's sounds, the collection's, and the haptics of the cut and of
    // a card turned; an absent one is skipped.
    using Sound = std::shared_ptr<Tessarine::Audio::ISound>;
    Sound sfxPackEnter, sfxPackOpen, sfxCardsAppear, sfxCardsSpread, sfxCardLayout, sfxSelectCard, sfxRevealCard,
        sfxRevealCard_Valuable, sfxDismissCard, sfxCardsLeave, sfxCardsLeaveShuffle_In, sfxCardsLeaveShuffle;
    Platform::FeedbackPlayer* openPacketHaptics = nullptr;
    Platform::FeedbackPlayer* cardFlipHaptics = nullptr;
    // The repeating hint to cut the pack open, and the hands that show from which side.
    Platform::FeedbackPlayer* openPackIndicatorFeedback = nullptr;
    Platform::GameObject* leftHandIndicator = nullptr;
    Platform::GameObject* rightHandIndicator = nullptr;
    // Decorations kept in the screen's bottom corners, and the particles along its bottom.
    std::vector<Platform::Transform*> bottomLeftCornerObjects, bottomRightCornerObjects;
    Platform::Transform* backgroundBottomParticles = nullptr;
  };
  void Link(const Scene& scene) {
    m_scene = scene;
    _camDistanceToDeck = scene.camDistanceToDeck;
  }
  // Loads the sequence's sounds from the card collection's sound table ("cards/CardSounds").
  static void LoadSounds(Scene& scene);
  // Logged by name, and played at the services overlay's place.
  static void PlaySound(const Scene::Sound& sound, const char* name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowPack();
  void LinkUI(Platform::UI::Button* closeButton, Platform::GameObject* cardsContainer, Platform::UI::Button* backButton,
              Platform::UI::Button* collectCardsBtn, Platform::UI::Button* goToCollectionBtn,
              Platform::UI::Button* goToGridBtn, Platform::UI::Button* goToNextPackBtn, Platform::UI::Text* tapToFlipText,
              Platform::FeedbackPlayer* tapToFlipFeedback, Platform::UI::Text* cardPacksRemainingText,
              std::function<void()> showPackAction);
  void RecalculateUnlockRenderTextureSize();
  void OpenPack(CardsUI_UnlockUI* unlockUI, const ItemPtr& cardPack);
  void GoToPreviousScreen();
  void GoToCollection();
  void GoToNextPack();
  void HideCardsOnReset();
  void AnimWaitToOpen();
  void UnloadCache();

  // Presentation.
  void FixCardPackScaleIfNeeded();
  void CalculateFourCardSpreadLocalPositions();
  void CalculateFourCardLayouts();
  void InitCornerObjects();
  void InitIndicators();
  void SpawnCards();
  void RevealCards(float speed);
  void TurningCardsUpdate();
  void FlipSelectedCard(int selectedCardIdx, float speed);
  void FastOpenCards();
  void ReturnToGridView();
  bool AreAllCardsRevealed() const;
  float GetHighestCardDepth(const CardsUI_3DCard* cardToIgnore) const;
  void FlipAllCards();

  // Touch input. The pointer is the frame's first touch (null without one), for the cut, the
  // taps and the slice trail alike.
  static const Platform::Touch* FirstTouch();
  void CutPackWithRaycastUpdate();
  bool IsCuttingFromScreenTop(Platform::Vector3 originTouchPos) const;
  float GetCutProgress() const;
  void CutUpdate();
  void ShakeCamera();
  bool IsThereATapThisFrame_Touch();
  void UpdateSelectedCardIndex();

  // The collection.
  void MoveAllCardsToDeck();
  void CollectAllCards();
  void AcommodateDeckAndShowCards();
  // The point just below the deck, in the local space of a rectangle of the panel; false when
  // that point lies off the screen.
  bool CalculateDeckBottomEdgePoint(const Platform::UI::RectTransform& parentRect, Platform::Vector2& localPoint) const;

  State OpeningState() const noexcept { return _openingState; }
  bool IsInspectingCardPack() const;
  Platform::BoxCollider* MiddleCollider() const { return m_scene.middleCollider; }
  const std::vector<Platform::Ref<CardsUI_3DCard>>& SpawnedCards() const noexcept { return _cards; }
  int SelectedCardIndex() const noexcept { return _selectedCardIndex; }
  bool LoadingTexture() const noexcept { return m_loadingTexture; }
  float LastCutProgress() const noexcept { return _lastCutProgress; }
  float LastPreviewProgress() const noexcept { return _lastPreviewProgress; }
  float TapToFlipTextAlpha() const;
  const Scene& SceneParts() const noexcept { return m_scene; }
  bool DeckShown() const noexcept { return m_deckShown; }
  // The chosen deck picture and what carries it, once the cards are being collected.
  int DeckSelected() const noexcept { return _deckSelected; }
  Platform::GameObject* CardsDeckObject() const { return _cardsDeck.Get(); }
  Platform::Transform* DeckParent() const { return _deckParent.Get(); }
  bool PackShown() const noexcept { return _shown && m_packVisible; }
  // The pack's model has played its way out once the pack is open.
  void HidePackModel();
  // The pack's own material, which gets its downloaded picture and mask.
  const std::shared_ptr<Platform::Material>& PackMaterial() const noexcept { return _cardPackModelMaterial; }
  const std::vector<Platform::Vector3>& LayoutPositions() const noexcept { return _initialFourCardLayoutPositions; }
  const std::vector<Platform::Vector3>& SpreadOffsets() const noexcept { return _cardsSpreadLocalPositions; }
  // Each card as it turns face up: its place in the pack and the card.
  Platform::Event<int, const ItemPtr&> OnCardTurned;

  bool inResetState = false;
  float _bottomLimitToCut = 0.4f;

 private:
  Platform::Routine LoadPackTextures(std::string texture, std::string mask);
  Platform::Vector3 ViewportToWorld(float x, float y, float distance) const;
  void ScrubCutAnimation(float normalizedTime);
  void FlareUpdate(float cut);
  void SetFlareAlpha(float alpha, float step);
  // The card picked before now, dropping out below the screen and coming back from beyond
  // its bottom-right corner into its hand slot; false once it is back.
  bool ReturnToHand(CardsUI_3DCard& card, Platform::Vector3 slot);
  void Jiggle(Platform::Tweening::Sequence& sequence, Platform::Transform& target, bool aboutZ, float& g);
  Platform::Vector2 FrustumLengths(float distance) const;
  float DistanceToMatchWidth(float width) const;
  float DistanceToMatchHeight(float height) const;
  int CardIndexOf(const Platform::Transform& cardTransform) const;
  void SelectRaycast(const Platform::RaycastHit& hit);
  void CutSucceeded();
  void EndOfSequence();
  void SetButton(Platform::UI::Button* button, bool shown);
  void Bind(Platform::UI::Button* button, std::function<void()> action);
  void Unbind();
  void SetTapToFlipTextAlpha(float alpha);
  void PackHintUpdate();
  static bool Pressed();
  int Raycast(Platform::Vector2 screenPoint);

  Scene m_scene;
  std::vector<Platform::Ref<CardsUI_3DCard>> _cards;
  bool _isScreenPortrait = false;
  bool _isOnSquareDevice = false;
  bool _waitingForInput = false;
  CardsUI_UnlockUI* _unlockUI = nullptr;
  bool _hasTriggeredCollectCards = false;
  Platform::UI::Button *_goToCollectionButton = nullptr, *_goToGridButton = nullptr, *_collectCardsButton = nullptr,
                       *_backBtn = nullptr, *_closeBtn = nullptr, *_goToNextPackButton = nullptr;
  Platform::Ref<Platform::UI::Text> _tapToFlipText;
  Platform::Ref<Platform::FeedbackPlayer> _tapToFlipIndicatorFeedback;
  Platform::Ref<Platform::UI::Text> _cardPacksRemainingText;
  std::vector<std::pair<Platform::Ref<Platform::UI::Button>, Platform::EventHandle>> m_buttonBindings;
  Platform::Ref<Platform::GameObject> _cardsLeftContainer;
  Platform::Ref<Platform::GameObject> _cardsDeck;
  Platform::Ref<Platform::Transform> _deckParent;
  Platform::Vector3 _deckLenghtOnScaleOne;
  int _deckSelected = 0;
  Platform::Vector3 _cardColliderDefaultSize{3.78f, 5.0f, 0.07f};
  Platform::Vector3 _cardColliderCenterAdjustment{0.0f, 9.0f, 0.0f};
  State _openingState = State::Init;
  float cardStayOnScreenTimer = 0.0f;
  bool _isReturningToGridView = false;
  bool _shown = false;
  bool _initializedTexture = false;
  bool m_packVisible = false;
  bool m_deckShown = false;
  std::array<Platform::RaycastHit, 10> _raycastHits;
  bool _hitLeftFirst = false, _hitRightFirst = false, _hitMiddleCollider = false, _isSwiping = false;
  float _lastCutProgress = 0.0f;
  float _lastPreviewProgress = 0.0f;
  std::string _cutAnimationName = "CardPack|Action";
  bool _invalidSwipe = true;
  bool _startedFromTop = true;
  Platform::Vector3 _originPos;
  float _camDistanceToDeck = 4.0f;
  int _selectedCardIndex = -1, _oldSelectedCardIndex = -1;
  float _turningCardsMoveSpeed = 12.5f;
  bool _alreadyRevealedAllCards = false;
  Platform::RoutineHandle _rarityRevealRoutine;
  float _camToCardsDistanceToNotInspect = 6.5f;
  float _nonInspectedCardsMaxZRotation = 22.5f;
  float _cardsDistanceToCamPortrait = 0.0f;
  std::vector<Platform::Vector3> _initialFourCardLayoutPositions, _initialHiddenFourCardLayoutPositions, _handLayoutPositions;
  Platform::Vector3 _cardToInspectOffScreenPosition, _cardToHandOffScreenPosition, _cardToFlipInCenterPosition,
      _cardToFlipInTopPosition;
  std::vector<Platform::Vector3> _cardsSpreadLocalPositions;
  Platform::Event<> _downloadedPackTexturesEvent;
  float _cardsSpawnScale = 0.7f;
  float _cardPackSpawnScale = 1.0f;
  Platform::Vector3 _firstCardLocalPosition{0.0f, 0.0f, 1.0f};
  Platform::Vector3 _defaultCameraPosition{0.0f, 0.0f, 0.0f};
  Platform::Vector3 _zoomCameraPosition{0.0f, 2.25f, 1.31f}, _zoomCameraPositionPortrait{0.0f, 2.25f, 0.5f};
  std::string _cachedPackID;
  std::vector<std::string> _cachedURLS;
  float _timePressed_TC = 0.0f;
  bool _isDragging_TC = false;
  Platform::Vector2 _lastTouchPosition_TC;
  bool m_loadingTexture = false;
  float _timerHeld = 0.0f;
  float _timerInBetween = 0.2f;
  std::shared_ptr<Platform::Material> _cardPackModelMaterial;
};

}  // namespace CardCollection
