#pragma once
// The collection's row of 3D cards, one per rarity present in a list of cards, the highest
// rarity first, seen through its own camera into a render texture the size of the screen:
// an interface shows that image and lets the player step from rarity to rarity, zoom, focus
// one card and watch the forge and crush effects (a darkening background with a flash, a
// rarity's gem, a burst of card pieces). One per scene, reached through Instance().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/Cards.hpp"
#include "game/cards/rules/RaritiesConfig.hpp"
#include "game/cards/view/CardRarityParticles.hpp"
#include "game/cards/view/CardsUI_3DCard.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/tween/Tween.hpp"

namespace CardCollection {

class CardsRendering : public Platform::Behaviour {
 public:
  static constexpr float CameraMoveTime = 1.0f / 3.0f;
  static constexpr float FocusDistance = 10.0f;

  struct StartPose {
    Platform::Vector3 localPos;
    float localRotZ = 0.0f;
    Platform::Vector3 localScale{1.0f, 1.0f, 1.0f};
  };

  // What the scene gives the renderer: the template card of the row, its cameras, the
  // effects and the crush's card pieces. Absent parts skip the steps that need them.
  struct Scene {
    Platform::Ref<CardsUI_3DCard> templateCard;
    Platform::Ref<Platform::Camera> renderCamera;
    Platform::Ref<Platform::Camera> onlyCardCamera;
    std::shared_ptr<Platform::RenderTexture> inspectTexture;
    std::shared_ptr<Platform::RenderTexture> onlyCardTexture;
    const RaritiesConfig* raritiesConfig = nullptr;
    Platform::Ref<Platform::ParticleSystem> forgeVFX, forgeSmokeVFX, forgeViewVFX;
    Platform::Ref<Platform::MeshRenderer> forgeBackgroundRenderer;
    Platform::Gradient flashGradient;
    Platform::Ref<Platform::SpriteRenderer> gemSpriteRenderer;
    Platform::GameObject* gemObject = nullptr;
    std::map<std::string, std::shared_ptr<Platform::Sprite>> gemSprites;  // by the table's gem name
    Platform::Ref<CardRarityParticles> rarityParticles;
    Platform::Ref<Platform::ParticleSystem> crushParticles;
    Platform::Ref<Platform::Transform> crushCardPartsParent;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> crushCardParts;
  };

  // The scene the game instantiates: the row's camera, its template card, the forge
  // background, the gem and the crush pieces.
  static const Platform::Template& SceneTemplate();
  // The current engine's renderer; null while none lives.
  static CardsRendering* Instance();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Link(Scene scene);

  void SwitchRendering(bool isEnabled);
  void SetupCardsToRender(const std::vector<ItemPtr>* cards, bool moveCameraToFirstCard);
  void RefreshRenderCardsList();
  void RecalculateInspectRenderTextureSize();
  void SetIndex(std::int32_t newIndex, float duration);
  void AdjustIndex(std::int32_t amount, float duration);
  std::int32_t GetRarityIndex(const std::string& targetRarity) const;
  std::string GetCurrentRarity() const;
  void SetZoomed(bool isZoomed);
  void FocusRarity(const std::string& targetRarity);
  void FocusCurrentIndex(float duration, std::function<void()> onFocusCompleted, bool doRotate);
  void Unfocus(float duration);
  void ResetFocusedCard(float duration, Platform::Tweening::Ease easing);
  void DarkenBackground(bool isFadeIn, std::function<void()> onDarkenCompleted, float duration);
  void EnableBackgroundSmoothDarkening();
  void DisableSmoothDarkening();
  void AddFlashBackgroundOpacity();
  void PlayCrushParticle(Platform::Vector3 position);
  void StopAllSpriteAnimations();
  void GemSetActive(bool value);
  void SetGem(const std::string& rarity);
  void DisableRarityParticles();

  CardsUI_3DCard* RenderCard() const { return _renderCards.empty() ? nullptr : _renderCards.front().Get(); }
  const std::vector<Platform::Ref<CardsUI_3DCard>>& RenderCards() const noexcept { return _renderCards; }
  Platform::Camera* RenderCamera() const { return _renderCamera.Get(); }
  Platform::Camera* OnlyCardCamera() const { return _onlyCardCamera.Get(); }
  Platform::SpriteRenderer* GemSpriteRenderer() const { return _gemSpriteRenderer.Get(); }
  Platform::GameObject* GemObject() const { return _gemObject; }
  Platform::ParticleSystem* ForgeVFX() const { return _forgeVFX.Get(); }
  Platform::ParticleSystem* ForgeSmokeVFX() const { return _forgeSmokeVFX.Get(); }
  Platform::ParticleSystem* ForgeViewVFX() const { return _forgeViewVFX.Get(); }
  Platform::ParticleSystem* CrushParticles() const { return _crushParticles.Get(); }
  const std::vector<Platform::Ref<Platform::SpriteRenderer>>& CrushCardParts() const noexcept { return _crushCardParts; }
  const std::shared_ptr<Platform::RenderTexture>& InspectRenderTexture() const noexcept { return _cardsInspectRenderTexture; }
  bool IsMoveTweening() const { return _moveTween.IsActive() && !_moveTween.IsComplete(); }
  std::int32_t Index() const noexcept { return _index; }
  bool IsFirstIndex() const noexcept { return _index < 1; }
  bool IsLastIndex() const noexcept { return _index >= _lastEnabledIndex; }
  std::int32_t LastEnabledIndex() const noexcept { return _lastEnabledIndex; }
  CardsUI_3DCard* CurrentRenderCard() const;
  ItemPtr CurrentCard() const;
  // The forge background's colour and scale as the effects left them (none before first use).
  std::optional<Platform::Color> BackgroundColour() const;
  float BackgroundScale() const;
  float CurrentFlash() const noexcept { return _currentFlash; }
  bool IsSmoothlyDarkening() const noexcept { return _isSmoothlyDarkening; }

  Platform::Vector2 _distanceRange{3.0f, 4.0f};
  Platform::Vector2 _rotationRange{-45.0f, 45.0f};
  float _duration = 0.6f;
  float _stagger = 0.0f;
  Platform::Tweening::Ease _positionEase = Platform::Tweening::Ease::OutCubic;
  Platform::Tweening::Ease _rotationEase = Platform::Tweening::Ease::InOutCubic;
  float _basePositionX = 5000.0f;
  float _xPerIndex = 4.0f;
  float _darkeningSpeed = 5.0f;

 private:
  void EnsureBackgroundMaterial();
  void ShowCurrentRarityParticles();
  Platform::Routine SmoothDarkening();
  Platform::Routine Crush();
  Platform::Routine Fly(Platform::Ref<Platform::Transform> piece, Platform::Vector3 target, float targetAngle);
  Platform::Routine CallAfter(float seconds, std::function<void()> callback);
  void SetBackgroundColour(Platform::Color colour);
  Platform::Tweening::Tween TweenBackgroundColour(Platform::Color to, float duration);

  // One per engine: each simulated device has its own scene.
  static inline const Platform::EngineLocal<Platform::Ref<CardsRendering>> s_instance;

  std::vector<Platform::Ref<CardsUI_3DCard>> _renderCards;
  Platform::Ref<Platform::Camera> _renderCamera;
  Platform::Ref<Platform::Camera> _onlyCardCamera;
  std::shared_ptr<Platform::RenderTexture> _cardsInspectRenderTexture;
  std::shared_ptr<Platform::RenderTexture> _onlyCardRenderTexture;
  const RaritiesConfig* _raritiesConfig = nullptr;
  Platform::Ref<Platform::ParticleSystem> _forgeVFX, _forgeSmokeVFX, _forgeViewVFX;
  Platform::Ref<Platform::MeshRenderer> _forgeBackgroundRenderer;
  Platform::Gradient _flashGradient;
  Platform::Ref<Platform::SpriteRenderer> _gemSpriteRenderer;
  Platform::GameObject* _gemObject = nullptr;
  std::map<std::string, std::shared_ptr<Platform::Sprite>> _gemSprites;
  Platform::Ref<CardRarityParticles> _rarityParticles;
  Platform::Ref<Platform::ParticleSystem> _crushParticles;
  Platform::Ref<Platform::Transform> _crushCardPartsParent;
  std::vector<Platform::Ref<Platform::SpriteRenderer>> _crushCardParts;

  std::vector<ItemPtr> _currentItems;
  bool _isCardRenderingEnabled = false;
  std::map<std::int32_t, std::vector<ItemPtr>> _rarityToInventoryItems;
  std::int32_t _index = 0;
  Platform::Tweening::Tween _moveTween;
  std::int32_t _lastEnabledIndex = -1;
  std::shared_ptr<Platform::Material> _forgeBackgroundMat;
  bool _isSmoothlyDarkening = false;
  float _currentFlash = 0.0f;
  std::map<const Platform::Transform*, Platform::RoutineHandle> _running;
  std::map<const Platform::Transform*, StartPose> _startPoses;
  bool _linked = false;
};

}  // namespace CardCollection
