#pragma once
// The parameters of two account screens that the services widgets open: the profile editor
// (on its avatar tab when asked) and the view of one trophy.

#include <memory>

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc::Framework::Systems::Authentication {
struct TrophyData;
}

namespace Quillarc {

class EditProfileScreenParam : public SDKScreen::SDKScreenParam {
 public:
  explicit EditProfileScreenParam(bool switchToAvatars) : switchToAvatars(switchToAvatars) {}
  bool switchToAvatars = false;
};

class TrophyScreenParam : public SDKScreen::SDKScreenParam {
 public:
  std::shared_ptr<const Framework::Systems::Authentication::TrophyData> TrophyData;
};

}  // namespace Quillarc
