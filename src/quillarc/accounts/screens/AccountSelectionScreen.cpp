/*
 * Sizes the account grid from the number of stored profiles and the screen's orientation, and sets
 * the back button from the parameter the screen is opened with. ConfigureAccountButtons reads the
 * profile count when it is called and keeps no copy, so it has to run again for the grid to follow
 * a change.
 */
#include "quillarc/accounts/screens/AccountSelectionScreen.hpp"

#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"

namespace Quillarc {

void AccountSelectionScreen::Begin(ScreenType, const Param& data) {
  auto* param = dynamic_cast<const AccountSelectionScreenParam*>(data.get());
  // A missing parameter, or one of another type, counts as an unforced choice.
  const bool forced = param && param->ForceAccountSelection;
  if (_backButton) _backButton->gameObject().SetActive(!forced);
}

void AccountSelectionScreen::ConfigureAccountButtons() {
  auto* profiles = DataSources::ProfilesDataSource::Instance();
  const int n = profiles ? static_cast<int>(profiles->Profiles.GetTypedValue().size()) : 0;
  if (_addAccountButton) {
    _addAccountButton->transform().SetAsLastSibling();
    _addAccountButton->SetActive(n < kMaxAccounts);
  }
  if (_accountsLayoutGroup) {
    // In portrait 1 account gives (1 + 2) / 2 = 1 column, 3 give 2 and 4 give 3; at 5 the fixed 3
    // applies.
    const bool portrait = Platform::Screen::width() < Platform::Screen::height();
    // In portrait the add entry's cell counts while it shows.
    const int columns = !portrait ? 1 : n < kMaxAccounts ? (n + 2) / 2 : 3;
    _accountsLayoutGroup->SetConstraint(Platform::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    _accountsLayoutGroup->SetConstraintCount(columns);
  }
  if (_contentTransform) Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contentTransform);
}

}  // namespace Quillarc
