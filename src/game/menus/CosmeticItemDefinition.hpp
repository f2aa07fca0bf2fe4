#pragma once
// A catalogue item's record as the race reads it.

namespace SKV {

struct CosmeticItemDefinition {
  // What the item is reckoned to be worth, in tokens.
  int EstimateItemValue = 0;
};

}  // namespace SKV
