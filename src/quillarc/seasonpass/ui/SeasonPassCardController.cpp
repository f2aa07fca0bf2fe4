/*
 * Switches the home card between its full and compact layouts and their placeholders. Enabling it
 * registers with the season pass system and picks a layout from the current pass; the system's
 * callbacks then lead to a switch to the compact card that runs at most once per enable.
 */
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardCompactUI.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

// Each device has its own home card.
const Platform::EngineLocal<Platform::Ref<SeasonPassCardController>> s_instance;

// Unset references are skipped, so callers need not check which layout objects exist.
void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

SeasonPassCardController* SeasonPassCardController::Instance() {
  const Platform::Ref<SeasonPassCardController>* first = s_instance.Find();
  return first ? first->Get() : nullptr;
}

void SeasonPassCardController::Awake() {
  // The first controller to wake keeps the slot; a later one does not replace it.
  if (!Instance()) s_instance.Get() = this;
}

void SeasonPassCardController::OnDestroy() {
  // The system holds a plain pointer to this object, so it must be removed before the object goes
  // away.
  UnregisterAsListener();
  // Only the registered controller clears the slot, so destroying a second one leaves the first
  // reachable.
  if (Platform::Ref<SeasonPassCardController>* first = s_instance.Find(); first && *first == this) first->Reset();
}

void SeasonPassCardController::OnEnable() {
  // Re-arms the one-time switch in OnDataReady for this enable.
  _hasReceivedData = false;
  RegisterAsListener();
  ShowSkeletons();
  CheckSeasonPassHomeCardLayout();
}

void SeasonPassCardController::RegisterAsListener() {
  // Repeated enables add the listener once. If the SDK or the system is not there yet, the flag
  // stays false and the next enable tries again.
  if (_isListening || !QuillarcSdk::Instance()) return;
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!_seasonPassSystem) return;
  _seasonPassSystem->AddListener(this);
  _isListening = true;
  if (auto pass = _seasonPassSystem->CurrentSeasonPass()) OnDataReady(pass);
}

void SeasonPassCardController::UnregisterAsListener() {
  if (!_isListening) return;
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
  _isListening = false;
}

void SeasonPassCardController::ShowSkeletons() {
  Platform::Console::Log("[SeasonPassCardController] Showing skeletons");
  SetActive(m_seasonPassCardFullSkeleton, true);
  SetActive(m_seasonPassCardCompactSkeleton, true);
  SetActive(m_seasonPassCardFull, false);
  SetActive(m_seasonPassCardCompact, false);
}

// Full needs a live pass not recorded as viewed. Missing storage or an unset record counts as not
// viewed: a live pass with no record gives value_or(false), so the result is true.
bool SeasonPassCardController::ShowsFullCard() const {
  const auto pass = _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr;
  if (!pass || pass->CurrentStatus() != SP::SeasonPassDataV2::Status::Live) return false;
  SP::SeasonPassStorage* storage = _seasonPassSystem->Storage();
  return !(storage && storage->HasViewedSeasonPass().value_or(false));
}

// Each layout's placeholder stays on beside its card until the first data switch.
void SeasonPassCardController::CheckSeasonPassHomeCardLayout() {
  const bool full = ShowsFullCard();
  SetActive(m_seasonPassCardCompactSkeleton, !full);
  SetActive(m_seasonPassCardFullSkeleton, full);
  SetActive(m_seasonPassCardCompact, !full);
  SetActive(m_seasonPassCardFull, full);
}

void SeasonPassCardController::OnDataReady(const std::shared_ptr<const SP::SeasonPassDataV2>&) {
  if (_hasReceivedData) return;
  _hasReceivedData = true;
  SetActive(m_seasonPassCardFullSkeleton, false);
  SetActive(m_seasonPassCardCompactSkeleton, false);
  SetActive(m_seasonPassCardFull, false);
  SetActive(m_seasonPassCardCompact, true);
}

// Fills an empty slot only; a card already set is kept.
void SeasonPassCardController::UpdateSeasonPassCard(Platform::GameObject* cardObject) {
  if (!m_seasonPassCardFull && cardObject) m_seasonPassCardFull = cardObject;
}

void SeasonPassCardController::UpdateSeasonPassCompactCard(Platform::GameObject* cardObject) {
  if (m_seasonPassCardCompact) return;
  // Without a card from the caller, the compact card is looked up among the children.
  if (!cardObject)
    if (auto* compact = GetComponentInChildren<SeasonPassCardCompactUI>(true)) cardObject = &compact->gameObject();
  if (cardObject) m_seasonPassCardCompact = cardObject;
}

void SeasonPassCardController::OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status) {
  // The pass is read again from the system, and without one nothing happens.
  if (auto pass = _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr) OnDataReady(pass);
}

void SeasonPassCardController::OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& pass) {
  // A failed or empty answer changes nothing and does not use up the one switch, so a later
  // success still counts.
  if (success && pass) OnDataReady(pass);
}

}  // namespace Quillarc::UI::SeasonPass
