#pragma once
// The name of an item on a label: an inventory pack ("Pack..." ids) by the owned item's
// name, any other id as a currency by its singular or plural title. The label hides when
// there is nothing to show.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"

namespace Quillarc {

class ItemToLabel : public Platform::Behaviour {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::UI::Text> _itemLabel;
  Platform::Ref<Platform::UI::Text> _countLabel;  // set by its owner
  const Economy::CurrenciesConfig* _currenciesConfig = nullptr;

  int ItemCount = 1;
  // An empty id is ignored.
  void SetItemId(const std::string& itemId);

 private:
  void Show(const std::string& text);
};

}  // namespace Quillarc
