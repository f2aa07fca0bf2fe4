#pragma once
// AlternatingCutout: a row of cutout zones that take turns. Each is announced for `swapTime`
// seconds (a faint sprite fading in, its sign in the first colour), then live for `stayTime`
// seconds (full sprite, collider on, sign in the second colour), then goes dark while the
// next one is announced. Ships meet the live one through its collider. Runs on every device
// on its own.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Collider;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace Platform

namespace SKV {

class AlternatingCutout : public Platform::Behaviour {
 public:
  // Each with a box collider and a sprite.
  std::vector<Platform::Ref<Platform::GameObject>> cutouts;
  // One per cutout, index by index.
  std::vector<Platform::Ref<Platform::TextMesh>> signs;
  int current = 0;
  float timer = 0.0f;
  float swapTime = 1.0f;
  float stayTime = 1.0f;
  Platform::Color offColor = Platform::Color::white;
  Platform::Color onColor1 = Platform::Color::white;
  Platform::Color onColor2 = Platform::Color::white;

  // The cutout's sprite alpha; 0 for a cutout without a sprite or outside the list.
  float Alpha(int index) const;
  // Whether the cutout's collider is on.
  bool IsLive(int index) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  // A cutout's collider and sprite, found once instead of by a search of its components
  // several times a frame. Found again when the listed object changes or gains or loses a
  // component; a part that goes reads as null through its handle.
  struct Parts {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Platform::Collider> collider;
    Platform::Ref<Platform::SpriteRenderer> sprite;
    std::uint32_t components = 0;  // the object's components version when found
  };
  const Parts* PartsOf(int index) const;

  void SetLive(int index, bool live);
  void SetAlpha(int index, float alpha);

  mutable std::vector<Parts> m_parts;
};

}  // namespace SKV
