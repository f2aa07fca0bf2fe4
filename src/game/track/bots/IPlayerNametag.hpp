#pragma once
// The nametag over a racer: its text, its party-member style and its icon. The tag is a
// component of its own object, which the racer shows or hides.

#include <memory>
#include <string>

namespace Platform {
class Sprite;
}

namespace SKV {

class IPlayerNametag {
 public:
  virtual ~IPlayerNametag() = default;

  virtual void SetName(const std::string& name) = 0;
  virtual void SetPartyMemberStyle(bool isPartyMember) = 0;
  virtual void SetIcon(std::shared_ptr<const Platform::Sprite> icon) = 0;
  // Faces the current main camera from now on.
  virtual void UpdateCamera() {}
};

}  // namespace SKV
