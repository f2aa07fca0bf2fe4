#pragma once
// What the social popups set on the sharing popup before they open it: whether it shows the
// player's friend link or the party's link.

#include <cstdint>

namespace SKV::Managers {

class ISharingPopup {
 public:
  enum class ShareType : std::int32_t { Friends = 0, Party = 1 };
  virtual ~ISharingPopup() = default;
  virtual void Configure(ShareType type) = 0;
};

}  // namespace SKV::Managers
