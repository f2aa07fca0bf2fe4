/*
 * Builds a selectable list of invite candidates. Begin sends three requests to the friends system
 * with this screen as their context; the answers fill two id sets, and OnListCompleted waits for
 * all three flags before it prunes the candidates and calls RebuildList. Searching, sorting and
 * selecting then work on vectors of indices into _fetchedSocialLinkFriends, so an index means
 * something only while that vector keeps its order. RebuildList throws the rows away and makes new
 * ones, taking their selected state from _selectedFriendIndices.
 */
#include "quillarc/accounts/profile/addFriendsScreen.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/profile/FriendRowContents.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

namespace {

// Works byte by byte, so "Dana" becomes "DANA", while in the default C locale the bytes of a
// multi-byte UTF-8 character stay as they are. The cast to unsigned char is needed because toupper
// is undefined for negative values other than EOF.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Ordinal comparison ignoring case, as the list sorts names.
bool LessIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) < Upper(b); }

std::string Describe(Framework::Systems::Friends::FriendsError error) { return Platform::EnumName(error); }

}  // namespace

// The system is looked up anew at each enabling and held until OnDisable. Without one m_friends
// stays null, and Begin then counts its three requests as answered.
void addFriendsScreen::OnEnable() {
  if (friendRequestErrorText) friendRequestErrorText->SetActive(false);
  m_friends = QuillarcSdk::FindSystem<Framework::Systems::Friends::IFriendsSystem>();
  if (m_friends) m_friends->AddListener(this);
}

// The listener has to be removed before the pointer is dropped, as m_friends is the way back to
// the system that holds the registration.
void addFriendsScreen::OnDisable() {
  if (m_friends) m_friends->RemoveListener(this);
  m_friends.reset();
}

// The pointer form of any_cast gives null instead of throwing when the context holds another type.
// The type must match exactly: Begin stores an addFriendsScreen*, so a base class pointer to the
// same object would not be recognised.
bool addFriendsScreen::IsMine(const std::any& context) const {
  const addFriendsScreen* const* sender = std::any_cast<addFriendsScreen*>(&context);
  return sender && *sender == this;
}

void addFriendsScreen::Begin(ScreenType, const Param& data) {
  auto* param = dynamic_cast<const AddFriendsParam*>(data.get());
  // Without its own parameter type the screen does nothing at all: no handlers, no requests and no
  // wheel.
  if (!param) return;
  if (finishedButton) finishedButton->gameObject().SetActive(false);
  // Begin can run again for a later showing, while the handlers stay on the buttons. Added twice,
  // one press of the order button would flip A-Z to Z-A and straight back.
  if (!m_handlersAttached) {
    m_handlersAttached = true;
    if (friendSearchTextfield)
      friendSearchTextfield->onValueChanged().Add([this](const std::string& text) { onFriendSearchTextfieldUpdated(text); });
    for (auto* back : {&backButton, &backButtonSecondaryContent})
      if (*back) (*back)->onClick().Add([this] { btnAction_back(); });
    if (finishedButton) finishedButton->onClick().Add([this] { btnAction_finished(); });
    if (requestFriendFeatureButton) requestFriendFeatureButton->onClick().Add([this] { btnAction_requestFriendFeature(); });
    if (selectAllButton) selectAllButton->onClick().Add([this] { btnAction_selectAll(); });
    if (orderAZButton) orderAZButton->onClick().Add([this] { btnAction_orderAZ(); });
    // Reads the picture a button carries at this moment, or null without a button or an image on
    // it. It is read once, together with the handlers, because a later showing could find the
    // inverted picture there and keep that as the regular one.
    auto picture = [](const Platform::Ref<Platform::UI::Button>& button) -> std::shared_ptr<Platform::Sprite> {
      auto* image = button ? button->gameObject().GetComponent<Platform::UI::Image>() : nullptr;
      return image ? image->sprite() : nullptr;
    };
    _selectedAllButtonRegularSprite = picture(selectAllButton);
    _orderAZButtonRegularSprite = picture(orderAZButton);
  }
  if (noFriendsFoundText) noFriendsFoundText->SetActive(false);
  _isOrderedAZ = true;
  _serviceAccountType = param->Key;

  // The sets and flags are reset before the requests that fill them go out, so an answer that
  // arrives during a call is not wiped afterwards.
  _currentFriendIds.clear();
  _currentFriendGetCompleted = _incomingFriendRequestGetComplete = _outgoingFriendRequestsGetCompleted = false;
  // A request that cannot start counts as answered: the list goes on with what it has.
  if (!m_friends || !m_friends->GetFriends(std::nullopt, nullptr, std::any(this))) _currentFriendGetCompleted = true;
  _pendingRequestIds.clear();
  if (!m_friends || !m_friends->GetIncomingRequests(nullptr, std::any(this))) _incomingFriendRequestGetComplete = true;
  if (!m_friends || !m_friends->GetOutgoingRequests(nullptr, std::any(this))) _outgoingFriendRequestsGetCompleted = true;
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowSpinningWheel(true);
  // When no request could start, no answer will come to finish the list, so completion is tried
  // here too. It also comes after the wheel is switched on, so that it can switch it off again;
  // with a request still open it returns at once.
  OnListCompleted();
}

// A failed fetch is logged and still counts as answered, as does a null page. Otherwise the wheel
// would keep turning; the price is that friends missing from the set are not filtered out of the
// candidates.
void addFriendsScreen::OnGetFriendsCompleted(FriendsError error, const Message& message, const FriendsPagePtr& page,
                                             const std::any& context) {
  if (!IsMine(context)) return;
  if (error != FriendsError::None)
    Platform::Console::LogWarning("Friends list fetch failed " + Describe(error) + " " + message.value_or(""));
  else if (page)
    for (const auto& id : page->Ids) _currentFriendIds.insert(id.Id());
  _currentFriendGetCompleted = true;
  OnListCompleted();
}

void addFriendsScreen::OnGetIncomingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                                      const std::any& context) {
  if (!IsMine(context)) return;
  if (error != FriendsError::None)
    Platform::Console::LogWarning("Friends incoming list fetch failed " + Describe(error) + " " + message.value_or(""));
  else if (ids)
    for (const auto& id : *ids) _pendingRequestIds.insert(id.Id());
  _incomingFriendRequestGetComplete = true;
  OnListCompleted();
}

void addFriendsScreen::OnGetOutgoingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                                      const std::any& context) {
  if (!IsMine(context)) return;
  if (error != FriendsError::None)
    Platform::Console::LogWarning("Friends outgoing list fetch failed " + Describe(error) + " " + message.value_or(""));
  else if (ids)
    for (const auto& id : *ids) _pendingRequestIds.insert(id.Id());
  _outgoingFriendRequestsGetCompleted = true;
  OnListCompleted();
}

// Called after each answer and at the end of Begin, in whatever order these come; the call that
// finds all three flags set does the work. With two answers in, it returns and the wheel stays on.
void addFriendsScreen::OnListCompleted() {
  if (!_currentFriendGetCompleted || !_incomingFriendRequestGetComplete || !_outgoingFriendRequestsGetCompleted) return;
  // Erasing moves later candidates forward, so the shown indices are made anew below: with
  // candidates 0, 1 and 2 and the middle one already a friend, two remain and the list becomes 0,
  // 1.
  std::erase_if(_fetchedSocialLinkFriends, [this](const FriendCandidate& candidate) {
    return _currentFriendIds.count(candidate.UserId) || _pendingRequestIds.count(candidate.UserId);
  });
  if (_fetchedSocialLinkFriends.empty() && noFriendsFoundText) noFriendsFoundText->SetActive(true);
  _friendSearchResults.clear();
  for (int i = 0; i < static_cast<int>(_fetchedSocialLinkFriends.size()); ++i) _friendSearchResults.push_back(i);
  // Selections made before the list changed name candidates that may be gone.
  std::erase_if(_selectedFriendIndices,
                [this](int index) { return index >= static_cast<int>(_fetchedSocialLinkFriends.size()); });
  RebuildList();
  if (friendFeatureRequestContent) friendFeatureRequestContent->SetActive(true);
  if (regularContent) regularContent->SetActive(false);
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowSpinningWheel(false);
}

// Sorts _friendSearchResults in place and makes one row per index in it. The caller decides which
// indices are in the vector; this method settles their order and the rows. Without a container or
// a prefab it returns before sorting.
void addFriendsScreen::RebuildList() {
  if (!friendListContainer || !friendPrefab) return;
  Platform::Transform& container = *friendListContainer;
  // Runs from the last child to the first, so taking one out cannot shift a child that is still to
  // be visited.
  for (int i = container.childCount() - 1; i >= 0; --i) Platform::Object::Destroy(&container.GetChild(i).gameObject());
  // Z-A swaps the arguments instead of negating the result, which keeps the comparison strict: two
  // equal names are "not less" both ways, as the sort requires. Being stable, the sort leaves such
  // names in the order they already had.
  std::stable_sort(_friendSearchResults.begin(), _friendSearchResults.end(), [this](int a, int b) {
    const std::string& left = _fetchedSocialLinkFriends[a].Username;
    const std::string& right = _fetchedSocialLinkFriends[b].Username;
    return _isOrderedAZ ? LessIgnoringCase(left, right) : LessIgnoringCase(right, left);
  });
  for (int index : _friendSearchResults) {
    Platform::GameObject* made = Platform::Object::Instantiate(friendPrefab, &container);
    auto* row = made ? made->GetComponent<FriendRowContents>() : nullptr;
    if (!row) {
      if (made) Platform::Object::Destroy(made);
      // The remaining rows would come from the same prefab, so one without FriendRowContents ends
      // the build.
      return;
    }
    const FriendCandidate& candidate = _fetchedSocialLinkFriends[index];
    // The row carries the candidate's index, not its place on screen, so a press finds the right
    // candidate however the list is sorted or filtered.
    row->fetchedFriendIndex = index;
    if (row->friendName) row->friendName->SetText(candidate.Username);
    if (row->friendProfilePicture && socialScriptable)
      if (const Avatar* avatar = socialScriptable->GetAvatarById(candidate.AvatarId))
        row->friendProfilePicture->SetSprite(avatar->sprite);
    row->SetSelected(std::find(_selectedFriendIndices.begin(), _selectedFriendIndices.end(), index) !=
                     _selectedFriendIndices.end());
    if (row->boxButton)
      row->boxButton->onClick().Add([this, self = Platform::Ref<FriendRowContents>(row)] {
        if (FriendRowContents* pressed = self.Get()) btnAction_friendBoxPressed(*pressed);
      });
  }
}

// Keeps the candidates whose name contains the text anywhere, ignoring case: "an" finds both
// "Dana" and "Andy". Empty text brings everyone back. Selections are left alone, so a candidate
// that is filtered out stays selected.
void addFriendsScreen::onFriendSearchTextfieldUpdated(const std::string& text) {
  std::vector<int> found;
  const std::string wanted = Upper(text);
  for (int i = 0; i < static_cast<int>(_fetchedSocialLinkFriends.size()); ++i)
    if (text.empty() || Upper(_fetchedSocialLinkFriends[i].Username).find(wanted) != std::string::npos)
      found.push_back(i);
  // Neither vector holds an index twice, so equal sizes plus each found index being present means
  // the same set. Order must not count: found is in index order and the shown list is sorted by
  // name, so 0, 1, 2 and 2, 0, 1 are the same and spare a rebuild.
  const bool same = found.size() == _friendSearchResults.size() &&
                    std::all_of(found.begin(), found.end(), [this](int i) {
                      return std::find(_friendSearchResults.begin(), _friendSearchResults.end(), i) !=
                             _friendSearchResults.end();
                    });
  if (same) return;
  _friendSearchResults = std::move(found);
  RebuildList();
}

// The row is switched first and the index list then follows its new state. The two checks against
// the list keep an index from being entered twice, which matters because UpdateButtons compares
// the number of selections with the number of candidates.
void addFriendsScreen::btnAction_friendBoxPressed(FriendRowContents& row) {
  row.SetSelected(!row.IsSelected());
  auto at = std::find(_selectedFriendIndices.begin(), _selectedFriendIndices.end(), row.fetchedFriendIndex);
  if (row.IsSelected() && at == _selectedFriendIndices.end()) _selectedFriendIndices.push_back(row.fetchedFriendIndex);
  if (!row.IsSelected() && at != _selectedFriendIndices.end()) _selectedFriendIndices.erase(at);
  UpdateButtons();
}

void addFriendsScreen::UpdateButtons() {
  // Without the empty check, zero selections out of zero candidates would count as everything
  // selected. With three candidates, three selections turn the button to its unselect text and
  // inverted picture, and two turn it back.
  const bool all = !_fetchedSocialLinkFriends.empty() && _selectedFriendIndices.size() == _fetchedSocialLinkFriends.size();
  SetPicture(selectAllButton, all ? selectAllButtonInverted : _selectedAllButtonRegularSprite);
  SetLabel(selectAllButton, Platform::LocalizedString(all ? "SDKLocalization/LINK_PAGE_UNSELECT"
                                                          : "SDKLocalization/LINK_PAGE_SELECT")
                                .ToString());
  if (finishedButton) finishedButton->gameObject().SetActive(!_selectedFriendIndices.empty());
}

// Works as a switch: when everything is selected it clears the selection and leaves the search as
// it is, and otherwise it selects every candidate, including those a search has hidden. The search
// is dropped in that case, so that all that was selected can be seen.
void addFriendsScreen::btnAction_selectAll() {
  const bool all = !_fetchedSocialLinkFriends.empty() && _selectedFriendIndices.size() == _fetchedSocialLinkFriends.size();
  if (all) {
    _selectedFriendIndices.clear();
  } else {
    _selectedFriendIndices.clear();
    for (int i = 0; i < static_cast<int>(_fetchedSocialLinkFriends.size()); ++i) _selectedFriendIndices.push_back(i);
    // Without notifying, because the search handler would rebuild the list on its own just before
    // it is rebuilt below.
    if (friendSearchTextfield) friendSearchTextfield->SetTextWithoutNotify("");
    _friendSearchResults.clear();
    for (int i = 0; i < static_cast<int>(_fetchedSocialLinkFriends.size()); ++i) _friendSearchResults.push_back(i);
    RebuildList();
  }
  UpdateButtons();
  // The selection is now either empty or complete, so one value fits all rows. Clearing makes no
  // new rows, and this loop is what unmarks the present ones.
  if (friendListContainer)
    for (int i = 0; i < friendListContainer->childCount(); ++i)
      if (auto* row = friendListContainer->GetChild(i).gameObject().GetComponent<FriendRowContents>())
        row->SetSelected(!_selectedFriendIndices.empty());
}

// The flag is flipped first, since the picture, the text and the sort in RebuildList all read the
// new value.
void addFriendsScreen::btnAction_orderAZ() {
  _isOrderedAZ = !_isOrderedAZ;
  SetPicture(orderAZButton, _isOrderedAZ ? _orderAZButtonRegularSprite : orderAZButtonInverted);
  SetLabel(orderAZButton, _isOrderedAZ ? "A-Z" : "Z-A");
  RebuildList();
}

// Sends the requests and leaves for the profile without waiting for any answer. With nothing
// selected, or without a friends system, it just leaves.
void addFriendsScreen::btnAction_finished() {
  for (int index : _selectedFriendIndices) {
    // The candidates can be changed from outside through FetchedSocialLinkFriends, so an index is
    // checked against the present size before it is used.
    if (index < 0 || index >= static_cast<int>(_fetchedSocialLinkFriends.size())) continue;
    if (m_friends)
      m_friends->SendFriendRequest(FriendId(_fetchedSocialLinkFriends[index].UserId), std::any(this));
  }
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ToProfileScreen();
}

void addFriendsScreen::OnSendFriendRequestCompleted(const FriendId& to, FriendsError error, const Message& message,
                                                    const std::any&) {
  // A failed request of any caller is written down.
  if (error == FriendsError::None) return;
  // An absent message is written as empty text, so the line always names at least the receiver and
  // the error.
  Platform::Console::LogWarning("[Friends] SendFriendRequest failed: to=" + to.Id() + " error=" + Describe(error) + " " +
                                message.value_or(""));
}

void addFriendsScreen::btnAction_back() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ChangeScreen(ScreenType::LinkScreen);
}

// Does nothing without a button or an image on it. A null sprite is passed on as it is.
void addFriendsScreen::SetPicture(const Platform::Ref<Platform::UI::Button>& button, std::shared_ptr<Platform::Sprite> sprite) {
  if (auto* image = button ? button->gameObject().GetComponent<Platform::UI::Image>() : nullptr)
    image->SetSprite(std::move(sprite));
}

// Looks for the text among the button's children, unlike SetPicture, which expects the image on
// the button object itself.
void addFriendsScreen::SetLabel(const Platform::Ref<Platform::UI::Button>& button, const std::string& text) {
  if (auto* label = button ? button->gameObject().GetComponentInChildren<Platform::UI::Text>() : nullptr)
    label->SetText(text);
}

}  // namespace Quillarc
