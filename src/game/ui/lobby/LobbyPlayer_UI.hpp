#pragma once
// A lobby slot: a spinning model of the racer's ship in front of the interface camera, the
// racer's name and avatar, a loading ring while it waits and an information button once a
// racer is found, sliding in then. A slot whose racer leaves the session goes back to
// searching.

#include <memory>
#include <optional>

#include "game/core/managers/IPartySystem.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
class GameObject;
class Sprite;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class NetworkedShip;

class LobbyPlayer_UI : public Platform::Behaviour {
 public:
  struct Player_UI {
    Platform::Ref<Platform::UI::Text> playerName;
    Platform::Ref<Platform::UI::RectTransform> parentRect;
    Platform::Ref<Platform::UI::Button> infoButton;
    Platform::Ref<Platform::UI::RectTransform> infoButtonLayout;
    Platform::Ref<Platform::UI::Image> playerImage;
    Platform::Ref<Platform::Camera> shipCamera;
    Platform::Ref<Platform::Transform> spawnPos;
    Platform::Ref<NetworkedShip> ship;
    Platform::AnimationCurve slideInCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::Ref<Platform::GameObject> partyFlagIcon;
    Platform::Ref<Platform::UI::Image> background;
    Platform::Ref<Platform::UI::Image> backgroundFade;
    Platform::Color defaultColor = Platform::Color::white;
    Platform::Color highlightColor = Platform::Color::white;
    std::optional<PartyPresence> nakamaPresence;
    bool isNotSignedIn = false;
  };

  static constexpr float kSlotOut = -750.0f;
  static constexpr float kSlotIn = 30.0f;

  // --- editor settings ---
  Player_UI player_UIs;
  int m_index = -1;
  Platform::Ref<Platform::Transform> m_model;
  Platform::Ref<Platform::UI::CanvasGroup> m_stateCanvasGroup;
  Platform::Ref<Platform::Transform> m_loadingRing;
  float m_slideInDuration = 1.0f;
  Platform::Vector3 m_resetPosition{-750.0f, 0.0f, 0.0f};
  std::shared_ptr<Platform::Sprite> m_defaultPlayerImageSprite;
  bool m_debugReset = false;

  // Never raised: nothing in the game frees a slot on purpose.
  static Platform::Event<NetworkedShip*>& OnSlotUnreserved();

  bool LoadedPlayer() const noexcept { return m_loadedPlayer; }
  bool IsPartySlot() const noexcept { return m_isPartySlot; }
  bool HasBeenDisplayed() const noexcept { return m_hasBeenDisplayed; }

  void Reset();
  void HideVisuals();
  void UpdateVisual(NetworkedShip* ship, int index);
  void SetupPlayerInfoButton(NetworkedShip& ship);
  void SetupAsPartySlot(bool isPartySlot, const std::optional<PartyPresence>& expectedPresence, bool notSignedIn);

  // Where slot `index` of `maxPlayers` stands in front of the camera: h is the view's half
  // height 400 ahead, w the row's half width, scaled to the safe area.
  static Platform::Vector3 ModelPosition(const Platform::Camera& camera, int index, int maxPlayers,
                                         float safeAreaWidth, float screenHeight);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void StartSlide(bool out);
  void UpdateIsPartySlot();
  void ShowSearching(float alpha);
  void SetColours(const Platform::Color& colour);
  // The waiting party member's character, faded until the member's racer arrives.
  void ShowPartyPicture(std::shared_ptr<Platform::Sprite> picture);
  void PlaceModel();

  bool m_started = false;
  bool m_loadedPlayer = false;
  bool m_isPartySlot = false;
  bool m_animating = false;
  bool m_animateOut = false;
  bool m_hasPlayedAudio = false;
  bool m_hasBeenDisplayed = false;
  float m_slideInProgress = 0.0f;
  int m_framesSinceLastReset = 0;
  Platform::EventHandle m_despawned;
};

}  // namespace SKV
