#pragma once
// What the overlay and the services root need of the rich inbox's popup screen: one queued
// card at a time is shown in it. The inbox's own screen derives from this.

#include <memory>

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

// A rich-inbox post queued for display as a popup; the inbox defines it.
class InboxMessageCard;

class InboxPopupScreen : public SDKScreen {
 public:
  virtual void Display(std::shared_ptr<InboxMessageCard> card) = 0;
  virtual void ShowMessageContent(bool show) = 0;
};

}  // namespace Quillarc
