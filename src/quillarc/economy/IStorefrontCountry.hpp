#pragma once
// The country of the player's store account, as the purchase system knows it once the store
// has answered. The profile system publishes it as a user property.

#include <string>

namespace Quillarc::Framework::Systems::Purchasing {

class IStorefrontCountry {
 public:
  virtual ~IStorefrontCountry() = default;
  // Empty until the store has told it.
  virtual std::string GetStorefrontCountry() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Purchasing
