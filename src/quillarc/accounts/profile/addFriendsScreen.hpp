/*
 * Keeps one vector of candidates and describes everything else by indices into it: which ones are
 * shown, and in what order, and which ones are selected. The public handlers change those index
 * lists and then refresh the rows or buttons, while the listener callbacks feed the id sets that
 * decide who is dropped from the candidates. Reordering or shrinking the candidate vector
 * therefore changes what the stored indices refer to.
 */
#pragma once
// The candidates of a linked account that are not friends yet, to invite: searchable,
// ordered A-Z or Z-A, selected one by one or all at once; finishing sends one friend request
// per selected candidate. The list leaves out everyone already a friend or with a pending
// request either way, once the three lists have come back.
//
// Listens to the friends system while enabled. Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

namespace Quillarc {

// A forward declaration is enough here, as the header only takes the row by reference; code that
// uses its members needs the full header.
class FriendRowContents;

class addFriendsScreen : public SDKScreen, public Framework::Systems::Friends::IFriendsSystemListener {
 public:
  using FriendsError = Framework::Systems::Friends::FriendsError;
  using FriendId = Framework::Systems::Friends::FriendId;
  using FriendIds = Framework::Systems::Friends::FriendIds;
  using FriendsPagePtr = Framework::Systems::Friends::FriendsPagePtr;
  using Message = Framework::Systems::Friends::Message;

  // Begin recognises its data by this type and does nothing when it gets another.
  class AddFriendsParam : public SDKScreenParam {
   public:
    explicit AddFriendsParam(std::string key) : Key(std::move(key)) {}
    std::string Key;
  };
  // UserId is what gets compared with the friend and request ids and what a friend request is sent
  // to; Username is what is searched, sorted and shown.
  struct FriendCandidate {
    std::string UserId, Username, AvatarId;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;

  // Takes the row itself, since the row holds both the selected state to flip and the index of its
  // candidate.
  void btnAction_friendBoxPressed(FriendRowContents& row);
  void btnAction_selectAll();
  void btnAction_orderAZ();
  void btnAction_back();
  void btnAction_finished();
  void btnAction_requestFriendFeature() {}
  void onFriendSearchTextfieldUpdated(const std::string& text);
  void SetServiceAccount(const std::string& type) { _serviceAccountType = type; }

  // The three list callbacks ignore answers whose context is not this screen, because a listener
  // may also hear of requests made by others.
  void OnGetFriendsCompleted(FriendsError error, const Message& message, const FriendsPagePtr& page,
                             const std::any& context) override;
  void OnGetIncomingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                      const std::any& context) override;
  void OnGetOutgoingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                      const std::any& context) override;
  void OnSendFriendRequestCompleted(const FriendId& to, FriendsError error, const Message& message,
                                    const std::any& context) override;

  // Where candidates come from once a linked account supplies them; nothing fills it yet.
  std::vector<FriendCandidate>& FetchedSocialLinkFriends() noexcept { return _fetchedSocialLinkFriends; }
  // Indices into the candidates in display order, valid until the next search, sort or completed
  // fetch.
  const std::vector<int>& ShownCandidates() const noexcept { return _friendSearchResults; }
  // In the order they were selected, not the order shown. It can hold candidates that the present
  // search hides.
  const std::vector<int>& SelectedCandidates() const noexcept { return _selectedFriendIndices; }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::InputField> friendSearchTextfield;
  Platform::Ref<Platform::UI::Button> backButton, backButtonSecondaryContent, finishedButton, selectAllButton;
  // Shown while everything is selected; the regular picture is taken from the button itself.
  std::shared_ptr<Platform::Sprite> selectAllButtonInverted;
  Platform::Ref<Platform::UI::Button> orderAZButton;
  std::shared_ptr<Platform::Sprite> orderAZButtonInverted;
  Platform::Ref<Platform::Transform> friendListContainer;
  // Must carry a FriendRowContents component, or no rows are made.
  Platform::Template friendPrefab;
  Platform::Ref<Platform::GameObject> noFriendsFoundText, friendFeatureRequestContent, regularContent;
  Platform::Ref<Platform::UI::Button> requestFriendFeatureButton;
  Platform::Ref<Platform::GameObject> friendRequestErrorText;
  std::shared_ptr<const SocialScriptable> socialScriptable;  // the avatar settings asset

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // True when the context holds exactly this screen's pointer, as put there by Begin.
  bool IsMine(const std::any& context) const;
  // Safe to call early: it does nothing until all three answers are in.
  void OnListCompleted();
  void RebuildList();
  void UpdateButtons();
  static void SetPicture(const Platform::Ref<Platform::UI::Button>& button, std::shared_ptr<Platform::Sprite> sprite);
  static void SetLabel(const Platform::Ref<Platform::UI::Button>& button, const std::string& text);

  // Filled in index order by a search or a completed fetch, then sorted by name in RebuildList.
  std::vector<int> _friendSearchResults;
  std::shared_ptr<Platform::Sprite> _selectedAllButtonRegularSprite, _orderAZButtonRegularSprite;
  std::vector<FriendCandidate> _fetchedSocialLinkFriends;
  // Sets, so an id that comes back both as incoming and as outgoing is held once.
  std::set<std::string> _currentFriendIds, _pendingRequestIds;
  // One flag per request of Begin. A failed request, or one that could not start, sets its flag as
  // well.
  bool _currentFriendGetCompleted = false, _outgoingFriendRequestsGetCompleted = false,
       _incomingFriendRequestGetComplete = false;
  // Holds no index twice, which lets its size be compared with the number of candidates.
  std::vector<int> _selectedFriendIndices;
  bool _isOrderedAZ = true;
  std::string _serviceAccountType;
  // Held only between OnEnable and OnDisable, and null when no friends system is registered.
  std::shared_ptr<Framework::Systems::Friends::IFriendsSystem> m_friends;
  // Stays true over later showings, so the handlers are added once.
  bool m_handlersAttached = false;
};

}  // namespace Quillarc
