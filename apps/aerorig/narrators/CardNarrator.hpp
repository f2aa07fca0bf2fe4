#pragma once
// The hub's card collection on the road: once the player is in the hub and the card rules
// have arrived, the daily reward is claimed and the pack it grants is opened through the
// services root's card system; then the pack plays through the pack-opening sequence, cut
// with a scripted swipe and each card turned with a tap, and what each step gave is printed:
// the cards as they turn face up, the collection after it, and its row of one card per
// rarity as the player steps through it on the collection screen, what each card offers
// there, and the crush of a common card the player makes from it. With a picture folder, a
// picture of each step and of the collection's card row is left there.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/economy/cards/ICardSystem.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace CardCollection {
class CardCollectionScreen;
class CardsUI_UnlockUI;
class ScriptedPackOpening;
}  // namespace CardCollection

namespace Aerorig {

class CardNarrator final : public Quillarc::Framework::Systems::Cards::ICardSystemListener {
 public:
  explicit CardNarrator(std::function<void(const std::string&)> say, std::filesystem::path pictures = {})
      : m_say(std::move(say)), m_pictures(std::move(pictures)) {}
  ~CardNarrator() override;

  // Once a frame on the device, while the player is in the hub.
  void Frame();
  // A claim, an opening or the pack's sequence is under way: the player stays in the hub.
  bool Busy() const noexcept { return m_step != Step::Waiting && m_step != Step::Done; }
  int PicturesWritten() const noexcept { return m_picturesWritten; }

  void OnClaimDailyRewardComplete(Quillarc::Framework::Systems::Cards::ClaimDailyRewardError error,
                                  const std::optional<std::string>& errorMessage,
                                  Quillarc::Framework::Systems::Cards::ClaimedRewardPtr reward,
                                  const std::any& context) override;
  void OnOpenPackComplete(bool success, const std::string& packInstanceId,
                          Quillarc::Framework::Systems::Cards::ClaimedRewardPtr openPackResponse) override;

 private:
  enum class Step { Waiting, Claiming, Opening, Gathering, Playing, Collection, Done };

  void Gather();
  void Play(std::vector<std::shared_ptr<const Quillarc::Framework::Systems::Inventory::InventoryItem>> cards);
  void Picture(const std::string& step);
  void Finish();
  void ShowCollection();
  void Close();

  std::function<void(const std::string&)> m_say;
  std::filesystem::path m_pictures;
  std::weak_ptr<Quillarc::Framework::Systems::Cards::ICardSystem> m_cards;
  Step m_step = Step::Waiting;
  std::string m_packInstance;
  std::string m_packItem;
  std::vector<std::string> m_granted;  // the card instances the back-end granted
  int m_gatherFrames = 0;
  Platform::Ref<CardCollection::CardsUI_UnlockUI> m_panel;
  Platform::Ref<CardCollection::ScriptedPackOpening> m_fingers;
  Platform::Ref<CardCollection::CardCollectionScreen> m_collection;
  bool m_toCollection = false;
  Platform::EventHandle m_leave;
  bool m_leaveHeard = false;
  bool m_actionDone = false;
  int m_picturesWritten = 0;
};

}  // namespace Aerorig
