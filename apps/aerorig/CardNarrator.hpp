#pragma once
// The hub's card collection on the road: once the player is in the hub and the card rules
// have arrived, the daily reward is claimed and the pack it grants is opened, through the
// services root's card system, and what each step gave is printed.

#include <functional>
#include <memory>
#include <string>

#include "quillarc/economy/cards/ICardSystem.hpp"

namespace Aerorig {

class CardNarrator final : public Quillarc::Framework::Systems::Cards::ICardSystemListener {
 public:
  explicit CardNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}
  ~CardNarrator() override;

  // Once a frame on the device, while the player is in the hub.
  void Frame();

  void OnClaimDailyRewardComplete(Quillarc::Framework::Systems::Cards::ClaimDailyRewardError error,
                                  const std::optional<std::string>& errorMessage,
                                  Quillarc::Framework::Systems::Cards::ClaimedRewardPtr reward,
                                  const std::any& context) override;
  void OnOpenPackComplete(bool success, const std::string& packInstanceId,
                          Quillarc::Framework::Systems::Cards::ClaimedRewardPtr openPackResponse) override;

 private:
  enum class Step { Waiting, Claiming, Opening, Done };

  std::function<void(const std::string&)> m_say;
  std::weak_ptr<Quillarc::Framework::Systems::Cards::ICardSystem> m_cards;
  Step m_step = Step::Waiting;
};

}  // namespace Aerorig
