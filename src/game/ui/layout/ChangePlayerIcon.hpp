#pragma once
// Shows the local player's avatar on the image of its object, and follows it when the loaded
// profile's avatar changes.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
}

namespace SKV {

class ChangePlayerIcon : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::string m_avatarId;

  const std::string& AvatarId() const noexcept { return m_avatarId; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<Platform::UI::Image> m_playerIconImage;
};

}  // namespace SKV
