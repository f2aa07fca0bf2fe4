#pragma once
// The deep-link system: links that lead into a game, and the install referral.

#include <string>

#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::DeepLink {

class IDeepLinkSystem : public virtual ISystem {
 public:
  // The referral URL the platform reported after the install referral check.
  virtual void CallbackReferral(const std::string& url) = 0;
};

}  // namespace Quillarc::Framework::Systems::DeepLink
