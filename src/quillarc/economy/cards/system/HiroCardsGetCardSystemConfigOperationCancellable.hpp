#pragma once
// Fetches the card rules from the back-end and turns them into the card system's records.

#include "quillarc/economy/cards/ICardService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

class HiroCardsGetCardSystemConfigOperationCancellable final
    : public Framework::Services::Cards::GetCardSystemConfigOperationCancellable {
 public:
  explicit HiroCardsGetCardSystemConfigOperationCancellable(HeroicLabsServiceProvider* provider)
      : _provider(provider) {}

 private:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

  HeroicLabsServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
