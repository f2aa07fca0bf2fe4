#pragma once
// The grind score of a ship (BoostTimer::BoostTimerManager, one per ship, owned by the ship)
// and the floating label a level may place to show a score (BoostTimer).
//
// While the thrusters grind a wall the thrust spent adds up into the score; when the grind
// ends without a wall hit the score becomes a short push, and a wall hit loses it. A new
// grind that starts within COOLDOWN_TIME of the last one goes on with the same score.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/ILevelManagerListener.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class TextMesh;
}

namespace SKV {

namespace Managers {
class ILevelManager;
}

class IParticleSystem;
class IRacer;

class BoostTimer : public Platform::Behaviour, public Managers::ILevelManagerListener {
 public:
  static constexpr float COOLDOWN_TIME = 0.1f;
  static constexpr float START_TIME = 0.5f;
  static constexpr float LINGER_TIME = 3.0f;
  static constexpr float COMPLETE_SCALE = 1.5f;
  static constexpr float FAILED_SCALE = 1.5f;
  static constexpr float BOOST_START_SCALE = 30.0f;
  static constexpr float BOOST_END_SCALE = 95.0f;
  static constexpr float BOOST_VALUE_MAX = 400.0f;
  static constexpr float FRICTION = -0.15f;
  static constexpr float REWARD_SOUND_BOOST_AMOUNT = 150.0f;
  static constexpr std::int32_t NUMBER_OF_POINTS_BOOST_TIMER = 30;
  static constexpr std::int32_t BOOST_AMOUNT_TICK = 8;
  // As the editor left them: channels of 0 to 255 with an alpha of 1.
  static constexpr Platform::Color startColour{255.0f, 255.0f, 255.0f, 1.0f};
  static constexpr Platform::Color endColour{255.0f, 102.0f, 0.0f, 1.0f};
  // Taken from the first label that initialises.
  static Platform::AnimationCurve BoostPointsCurve;

  AERORIG_NESTED_ENUM(BoostState, std::int32_t, (BOOST_STATE_BOOSTING, 0), (BOOST_STATE_COMPLETE_COOLDOWN, 1),
                      (BOOST_STATE_COMPLETE, 2), (BOOST_STATE_FAILED, 3));

  class BoostTimerManager {
   public:
    BoostTimerManager(IRacer* networkedShip, Platform::Vector3 playerPosition)
        : m_playerPosition(playerPosition), m_networkedShip(networkedShip) {}

    void Init();
    // Every ship physics step.
    void UpdateBoostTimerManager();
    // One frame of a grind: the score grows by the thrust spent, and the boost charges.
    void AddBoostAmount(float curThrust);
    void SetComplete();
    void SetFailed();
    // Destroy every label (at the ship's reset and destruction).
    void Kill();
    void Release();
    // The label at idx; null for a negative index, an empty list or a destroyed label.
    BoostTimer* GetBoostIt(int idx) const;

    float m_cooldownTimer = COOLDOWN_TIME;
    float m_timer = START_TIME;
    float m_boostAmount = 0.0f;
    // Nothing adds to it.
    std::vector<Platform::Ref<BoostTimer>> m_boostTimers;
    std::int32_t m_lastBoostTime = 0;
    Platform::Vector3 m_curShipDir;
    // No grind happened in the current frame (set by the thrusters).
    bool m_boostOver = false;
    Platform::Vector3 m_playerPosition;
    // The ship's yaw in index units.
    float m_playerRotation = 0.0f;
    bool isBoosting = false;
    IRacer* m_networkedShip = nullptr;
    IParticleSystem* chargeParticles = nullptr;

   private:
    BoostTimer* LastLabel() const;
  };

  // --- the label ---
  // Destroys the label's object when it has no text; otherwise starts it boosting.
  void Init();
  // Faces the main camera and moves on by state; true once the label has finished.
  bool UpdateBoostTimer();
  void SetComplete();
  void SetFailed();
  void SetBoosting();
  // Shows the whole part of the value (at most 9999) followed by "?"; the same value again
  // changes nothing.
  void SetBoostAmount(float curThrust);
  void Release() {}
  void Draw() {}
  float DISTANCE_FROM_PLAYER() const noexcept { return m_scale / BOOST_END_SCALE * 150.0f + 100.0f; }

  void OnLevelUnload(const LevelConfig* level) override;

  BoostState state() const noexcept { return m_state; }
  float scale() const noexcept { return m_scale; }
  float timer() const noexcept { return m_timer; }
  float amountShown() const noexcept { return m_amount; }

  // Where the grinding ship is, and its last planar motion per frame; written by whoever owns
  // the label.
  Platform::Vector3 playerPosition;
  Platform::Vector3 playerMotion;
  Platform::AnimationCurve pointsCurve;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Platform::TextMesh* Text() const;

  BoostState m_state = BoostState::BOOST_STATE_BOOSTING;
  float m_timer = 0.0f;
  float m_scale = BOOST_START_SCALE;
  float m_amount = -1.0f;
  Platform::Color m_previousColour = Platform::Color::white;
  Platform::Vector3 m_direction;
  float m_speed = 0.0f;
  ManagerRef<Managers::ILevelManager> m_levels;
  static bool s_curveTaken;
};

}  // namespace SKV
