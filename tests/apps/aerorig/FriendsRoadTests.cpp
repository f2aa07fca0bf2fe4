// Friends and profiles between two devices, each signed in to its own account against one
// embedded back-end, through the services the program composes: a request and its live
// notice, the accept and its notice, a removal, a block, an unblock that sends nothing, an
// opened invitation link (and the game's friend manager asking the player about it), and
// gamer tags.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceServicesFixture.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/party/FriendManager.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Friends = Quillarc::Framework::Systems::Friends;
namespace Profiles = Quillarc::Framework::Systems::UserProfile;
namespace ProfileRecords = Quillarc::Framework::Services::UserProfile;
using Friends::FriendId;
using Friends::FriendsError;

// Everything one device's friends and profile systems told it.
class Heard : public Friends::IFriendsSystemListener, public Profiles::IUserProfileSystemListener {
 public:
  // One finished request. The word in `what` is the tag that Answer searches for, so each callback
  // below must push the same word the tests use.
  struct Done {
    std::string what;
    FriendId id;
    FriendsError error;
  };
  // Entries are appended in order of arrival, and the message and context are dropped. Answers are
  // therefore told apart by tag and position in the vector.
  void OnSendFriendRequestCompleted(const FriendId& id, FriendsError error, const Friends::Message&,
                                    const std::any&) override {
    done.push_back({"send", id, error});
  }
  void OnAcceptFriendRequestCompleted(const FriendId& id, FriendsError error, const Friends::Message&,
                                      const std::any&) override {
    done.push_back({"accept", id, error});
  }
  void OnRemoveFriendCompleted(const FriendId& id, FriendsError error, const Friends::Message&,
                               const std::any&) override {
    done.push_back({"remove", id, error});
  }
  void OnBlockUserCompleted(const FriendId& id, FriendsError error, const Friends::Message&, const std::any&) override {
    done.push_back({"block", id, error});
  }
  void OnUnblockUserCompleted(const FriendId& id, FriendsError error, const Friends::Message&,
                              const std::any&) override {
    done.push_back({"unblock", id, error});
  }
  void OnGetFriendsCompleted(FriendsError error, const Friends::Message&, const Friends::FriendsPagePtr& page,
                             const std::any& context) override {
    // An answer without a context is ignored, and Ask passes one for this reason. Only its
    // presence counts; the value inside is never read. A null page is recorded as an empty list
    // beside its error.
    if (context.has_value()) lists.push_back({"friends", error, page ? page->Ids : std::vector<FriendId>{}});
  }
  void OnGetIncomingRequestsCompleted(FriendsError error, const Friends::Message&, const Friends::FriendIds& ids,
                                      const std::any&) override {
    // The ids may be null, in which case the list is stored empty and the error tells a failure
    // from a list with nobody in it.
    lists.push_back({"incoming", error, ids ? *ids : std::vector<FriendId>{}});
  }
  void OnGetOutgoingRequestsCompleted(FriendsError error, const Friends::Message&, const Friends::FriendIds& ids,
                                      const std::any&) override {
    lists.push_back({"outgoing", error, ids ? *ids : std::vector<FriendId>{}});
  }
  void OnGetBlockedCompleted(FriendsError error, const Friends::Message&, const Friends::FriendIds& ids,
                             const std::any&) override {
    lists.push_back({"blocked", error, ids ? *ids : std::vector<FriendId>{}});
  }
  // Live notices go into vectors of their own, apart from `done`, so a test can tell what was
  // pushed to a device from the answer to its own request.
  void OnFriendRequestReceived(const FriendId& user, DateTimeOffset) override { received.push_back(user); }
  void OnFriendRequestAccepted(const FriendId& user, DateTimeOffset) override { accepted.push_back(user); }
  void OnFriendRemoved(const FriendId& user, DateTimeOffset) override { removed.push_back(user); }
  // Just the account id is kept, which lets a test compare the whole vector with a list of
  // strings.
  void OnFriendInvitationOpened(const FriendId& user) override { invitations.push_back(user.Id()); }

  void OnUpdateProfileCompleted(std::shared_ptr<const ProfileRecords::UpdateUserProfileResult> result,
                                ProfileRecords::UserProfileError error, std::optional<std::string>, std::any) override {
    // The tag is read from the result and not from what was asked, so the digits the server chose
    // show up here. Without a result or a public part it is empty.
    updates.push_back({error, result && result->Public ? result->Public->GamerTag() : std::string()});
  }
  void OnFindUserIdByGamerTagCompleted(std::shared_ptr<const ProfileRecords::FindUserIdByGamerTagResult> result,
                                       ProfileRecords::UserProfileError error, std::optional<std::string>,
                                       std::any) override {
    // What is stored is the back-end user id, not the account id, and it is empty when there is no
    // result.
    found.push_back({error, result ? result->BackendId() : std::string()});
  }
  void OnGetPublicCompleted(std::shared_ptr<const ProfileRecords::PublicProfilesResult> result,
                            ProfileRecords::UserProfileError error, std::optional<std::string>, std::any,
                            Profiles::ProfileDataSource source, std::int64_t) override {
    // Profiles from a source other than the network are left out, so an id in publicProfiles shows
    // that a fetch really came back.
    if (error == ProfileRecords::UserProfileError::None && result && result->Profiles && source == Profiles::ProfileDataSource::Network)
      for (const auto& profile : *result->Profiles) publicProfiles.push_back(profile.UserId());
  }

  struct List {
    std::string what;
    FriendsError error;
    std::vector<FriendId> ids;
  };
  // These vectors only grow during a test. A test notes the size before it asks and looks from
  // there on, so that an older entry is not taken for the new answer.
  std::vector<Done> done;
  std::vector<List> lists;
  std::vector<FriendId> received, accepted, removed;
  std::vector<std::string> invitations;
  std::vector<std::pair<ProfileRecords::UserProfileError, std::string>> updates, found;
  std::vector<std::string> publicProfiles;
};

// One device with the systems found on it and the listener that records for them. The listener is
// registered by address, so a Phone must stay where it is until the fixture's destructor has
// removed it.
struct Phone {
  Platform::Realtime::Device* device = nullptr;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<Friends::IFriendsSystem> friends;
  std::shared_ptr<Profiles::IUserProfileSystem> profiles;
  Heard heard;
  // Two names for the same player: accountId comes from the authentication system, backendId from
  // the back-end session. Both are empty until SignInBoth has run.
  std::string accountId, backendId;
};

class FriendsRoad : public AerorigTests::DeviceServices {
 protected:
  FriendsRoad() : DeviceServices("friends") {
    for (Phone* phone : {&a, &b}) Boot(*phone, phone == &a ? "phone-a" : "phone-b");
  }
  // Runs before the base destructor shuts the accounts down. The listeners go first, since they
  // live in the Phone members, then the systems are released, each on the device it came from.
  ~FriendsRoad() override {
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        if (phone->friends) phone->friends->RemoveListener(&phone->heard);
        if (phone->profiles) phone->profiles->RemoveListener(&phone->heard);
        phone->friends.reset();
        phone->profiles.reset();
        phone->auth.reset();
      });
  }

  void Boot(Phone& phone, const std::string& name) {
    // The name is qualified because this Boot hides the base's. The lambda is the base's `found`
    // step, which runs on the device once its services root exists, so the lookups have something
    // to search.
    phone.device = &DeviceServices::Boot(name, [&] {
      phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
      phone.friends = Quillarc::QuillarcSdk::FindSystem<Friends::IFriendsSystem>();
      phone.profiles = Quillarc::QuillarcSdk::FindSystem<Profiles::IUserProfileSystem>();
      // A system that was not found is skipped here, and SignInBoth reports it with an assertion.
      if (phone.friends) phone.friends->AddListener(&phone.heard);
      if (phone.profiles) phone.profiles->AddListener(&phone.heard);
    });
  }

  // Must come first in each test: it signs both devices in, waits for them and fills in the ids
  // the tests address each other by.
  void SignInBoth() {
    for (Phone* phone : {&a, &b}) {
      ASSERT_NE(phone->auth, nullptr);
      ASSERT_NE(phone->friends, nullptr) << "the program's services start the friends system";
      ASSERT_NE(phone->profiles, nullptr);
      phone->device->Run([&] { EXPECT_TRUE(phone->auth->StartOrResume(nullptr)); });
    }
    // Starting the sign-in does not finish it. Both the friends system's status and the active
    // account are waited for, because the loop below dereferences the account.
    ASSERT_TRUE(Until([&] {
      return a.friends->Status() == Quillarc::Framework::Systems::SystemStatus::Available &&
             b.friends->Status() == Quillarc::Framework::Systems::SystemStatus::Available && a.auth->CurrentActiveAccount() &&
             b.auth->CurrentActiveAccount();
    }));
    for (Phone* phone : {&a, &b}) {
      phone->accountId = phone->auth->CurrentActiveAccount()->Id();
      phone->device->Run([&] {
        auto backend = Quillarc::QuillarcSdk::Instance()
                           ->ProviderRegistry()
                           .GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>();
        auto session = backend ? backend->NakamaSessionManager()->Session().Value() : nullptr;
        // A missing provider or session leaves the id empty, which the assertion after this block
        // catches.
        phone->backendId = session ? session->UserId() : std::string();
      });
      ASSERT_FALSE(phone->backendId.empty());
    }
    // With one shared account a request from A to B would be a request to oneself, and the tests
    // would prove nothing.
    ASSERT_NE(a.accountId, b.accountId);
  }

  // Compares account ids alone; an id that carries just a back-end user does not match.
  static bool Holds(const std::vector<FriendId>& ids, const std::string& accountId) {
    return std::any_of(ids.begin(), ids.end(), [&](const FriendId& id) { return id.Id() == accountId; });
  }
  // Asks one list and waits for its answer.
  std::vector<FriendId> Ask(Phone& phone, const std::string& what) {
    // Taken before the request goes out, so that an answer counts even if it arrives during the
    // call.
    const std::size_t before = phone.heard.lists.size();
    phone.device->Run([&] {
      int context = 0;
      // Stays false for a word that matches none of the four lists, so a mistyped name fails at
      // once.
      bool asked = false;
      if (what == "friends") asked = phone.friends->GetFriends(std::nullopt, nullptr, std::any(&context));
      if (what == "incoming") asked = phone.friends->GetIncomingRequests(nullptr, std::any(&context));
      if (what == "outgoing") asked = phone.friends->GetOutgoingRequests(nullptr, std::any(&context));
      if (what == "blocked") asked = phone.friends->GetBlocked(nullptr, std::any(&context));
      EXPECT_TRUE(asked) << what;
    });
    EXPECT_TRUE(Until([&] {
      return std::any_of(phone.heard.lists.begin() + static_cast<std::ptrdiff_t>(before), phone.heard.lists.end(),
                         [&](const Heard::List& list) { return list.what == what; });
    }));
    // Searched from the newest entry back, so a list asked for several times in one test gives its
    // latest state.
    for (auto list = phone.heard.lists.rbegin(); list != phone.heard.lists.rend(); ++list)
      if (list->what == what) {
        EXPECT_EQ(list->error, FriendsError::None) << what;
        return list->ids;
      }
    return {};
  }
  // Waits for the answer of the phone's request `what`.
  Heard::Done Answer(Phone& phone, const std::string& what, std::size_t before) {
    // `before` is the size of `done` from before the request. In the long test B sends twice or
    // more under the same tags, and an earlier entry must not end the wait.
    EXPECT_TRUE(Until([&] {
      return std::any_of(phone.heard.done.begin() + static_cast<std::ptrdiff_t>(before), phone.heard.done.end(),
                         [&](const Heard::Done& done) { return done.what == what; });
    })) << what;
    for (auto done = phone.heard.done.rbegin(); done != phone.heard.done.rend(); ++done)
      if (done->what == what) return *done;
    // Reached when no such answer came within the wait. Unknown differs from the None and NotFound
    // the tests expect, so the caller's own check fails too.
    return {what, FriendId(""), FriendsError::Unknown};
  }

  Phone a, b;
};

TEST_F(FriendsRoad, ARequestIsPushedAcceptedRemovedAndBlockedBetweenTwoDevices) {
  SignInBoth();

  // A asks; B hears it live, with A's account id.
  std::size_t before = a.heard.done.size();
  // The returned true means only that the request was taken on; its outcome comes later through
  // the listener.
  a.device->Run([&] { EXPECT_TRUE(a.friends->SendFriendRequest(FriendId(b.accountId), std::any(1))); });
  Heard::Done sent = Answer(a, "send", before);
  EXPECT_EQ(sent.error, FriendsError::None);
  EXPECT_EQ(sent.id.BackendId().value_or(""), b.backendId) << "the account id was resolved to B's back-end user";
  // A's answer and B's notice travel to different devices, so having the first does not mean the
  // second is there.
  ASSERT_TRUE(Until([&] { return !b.heard.received.empty(); })) << "the live notification -2";
  EXPECT_EQ(b.heard.received.front().Id(), a.accountId);
  EXPECT_EQ(b.heard.received.front().BackendId().value_or(""), a.backendId);
  EXPECT_TRUE(Holds(Ask(b, "incoming"), a.accountId));
  EXPECT_TRUE(Holds(Ask(a, "outgoing"), b.accountId));

  // B accepts; A hears it live, and both list each other.
  before = b.heard.done.size();
  // Accepts with the very id the notice delivered, which shows that a pushed id can be used for a
  // reply as it is.
  b.device->Run([&] { EXPECT_TRUE(b.friends->AcceptFriendRequest(b.heard.received.front(), std::any(1))); });
  EXPECT_EQ(Answer(b, "accept", before).error, FriendsError::None);
  ASSERT_TRUE(Until([&] { return !a.heard.accepted.empty(); })) << "the live notification -3";
  EXPECT_EQ(a.heard.accepted.front().Id(), b.accountId);
  EXPECT_TRUE(Holds(Ask(a, "friends"), b.accountId));
  EXPECT_TRUE(Holds(Ask(b, "friends"), a.accountId));
  // Read after the two Ask calls above, since it is A's fetch of its friends that fills the cache.
  a.device->Run([&] {
    auto cached = a.friends->GetCachedFriends(nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(Holds(cached->Ids, b.accountId)) << "a fetch fills the cache";
  });

  // A removes B; B hears it live, naming A's back-end user.
  before = a.heard.done.size();
  a.device->Run([&] { EXPECT_TRUE(a.friends->RemoveFriend(FriendId(b.accountId), std::any(1))); });
  EXPECT_EQ(Answer(a, "remove", before).error, FriendsError::None);
  ASSERT_TRUE(Until([&] { return !b.heard.removed.empty(); })) << "the live notification 1";
  // Checked by back-end user, the name this notice is sure to carry here.
  EXPECT_EQ(b.heard.removed.front().BackendId().value_or(""), a.backendId);
  EXPECT_TRUE(a.heard.removed.empty()) << "the remover hears no removal of its own";
  EXPECT_FALSE(Holds(Ask(b, "friends"), a.accountId));

  // A blocks B: B's request reaches nobody.
  before = a.heard.done.size();
  a.device->Run([&] { EXPECT_TRUE(a.friends->BlockUser(FriendId(b.accountId), std::any(1))); });
  EXPECT_EQ(Answer(a, "block", before).error, FriendsError::None);
  EXPECT_TRUE(Holds(Ask(a, "blocked"), b.accountId));
  const std::size_t receivedBefore = a.heard.received.size();
  before = b.heard.done.size();
  b.device->Run([&] {
    // Here A is addressed by back-end id alone, with the account id left empty, the other way to
    // name a friend.
    EXPECT_TRUE(b.friends->SendFriendRequest(FriendId(nullptr, std::string(), a.backendId), std::any(1)));
  });
  // Waits until the request has been answered but leaves the outcome open; what matters is that
  // nothing reaches A.
  Answer(b, "send", before);
  // Each frame sleeps 5 ms, so 30 frames give a stray notice at least 150 ms to arrive.
  Frames(30);
  EXPECT_EQ(a.heard.received.size(), receivedBefore) << "a blocked player's request is not pushed";
  EXPECT_TRUE(Ask(a, "incoming").empty());

  // A unblocks B: the block goes, and no friend request is sent for A.
  const std::size_t bReceived = b.heard.received.size();
  before = a.heard.done.size();
  a.device->Run([&] { EXPECT_TRUE(a.friends->UnblockUser(FriendId(b.accountId), std::any(1))); });
  EXPECT_EQ(Answer(a, "unblock", before).error, FriendsError::None);
  EXPECT_TRUE(Ask(a, "blocked").empty());
  EXPECT_TRUE(Ask(a, "outgoing").empty()) << "unblocking asks nobody to be a friend";
  Frames(30);
  EXPECT_EQ(b.heard.received.size(), bReceived);

  // Unblocking someone who is not blocked fails, naming the one it was about.
  before = a.heard.done.size();
  // The call is still taken on; that B is no longer blocked is learned from the answer's error.
  a.device->Run([&] { EXPECT_TRUE(a.friends->UnblockUser(FriendId(b.accountId), std::any(1))); });
  Heard::Done notBlocked = Answer(a, "unblock", before);
  EXPECT_EQ(notBlocked.error, FriendsError::NotFound);
  EXPECT_EQ(notBlocked.id.Id(), b.accountId) << "a failure carries the friend it was for";
}

TEST_F(FriendsRoad, AnInvitationLinkAsksThePlayerAndALinkToOneselfIsNoInvitation) {
  SignInBoth();
  a.device->Run([&] {
    // The friends system is also a listener for links, so the test hands it parsed links directly,
    // without opening one on the device.
    auto* links = dynamic_cast<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystemListener*>(a.friends.get());
    ASSERT_NE(links, nullptr);
    Quillarc::Framework::Systems::DeepLink::DeepLinkProcessedResult fromB, fromSelf, other;
    links->ProcessDeepLink("https", "sendfriendrequest", {{"friendId", b.accountId}}, fromB);
    // The second link form names the friend in utm_content. Here that is A itself: the link counts
    // as processed, yet must lead to no invitation.
    links->ProcessDeepLink("https", "", {{"utm_campaign", "inviteFriend"}, {"utm_content", a.accountId}}, fromSelf);
    links->ProcessDeepLink("https", "viewitem", {{"itemId", "x"}}, other);
    EXPECT_TRUE(fromB.IsProcessed);
    EXPECT_TRUE(fromSelf.IsProcessed);
    EXPECT_FALSE(other.IsProcessed) << "left for the other listeners";
  });
  ASSERT_TRUE(Until([&] { return !a.heard.invitations.empty(); }));
  // The wait above ends at the first invitation; these frames leave time for a wrong second one,
  // about A itself, to show up.
  Frames(30);
  EXPECT_EQ(a.heard.invitations, std::vector<std::string>{b.accountId}) << "the player is asked, about B only";
  EXPECT_TRUE(b.heard.received.empty()) << "nothing is sent before the player says yes";
  EXPECT_TRUE(a.heard.done.empty());
}

// The game's friend manager hears the opened link: it asks the player, and the yes sends B the
// friend request; a link to someone already asked asks nothing more.
TEST_F(FriendsRoad, AnOpenedInvitationLinkBecomesAFriendRequestOnThePlayersYes) {
  SignInBoth();
  std::vector<std::function<void()>> questions;
  std::unique_ptr<SKV::Managers::FriendManager> manager;
  auto openLink = [&] {
    a.device->Run([&] {
      auto* links = dynamic_cast<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystemListener*>(a.friends.get());
      ASSERT_NE(links, nullptr);
      Quillarc::Framework::Systems::DeepLink::DeepLinkProcessedResult result;
      links->ProcessDeepLink("https", "", {{"utm_campaign", "inviteFriend"}, {"utm_content", b.accountId}}, result);
      EXPECT_TRUE(result.IsProcessed);
    });
  };
  a.device->Run([&] {
    manager = std::make_unique<SKV::Managers::FriendManager>();
    // The yes is stored instead of run, so the test decides when the player answers and can look
    // at the time before it.
    manager->SetAsk([&](const std::string&, std::function<void()> yes) { questions.push_back(std::move(yes)); });
    manager->Initialise(SKV::GameManagerConfig{});
  });
  openLink();
  ASSERT_TRUE(Until([&] { return !questions.empty(); })) << "the player is asked";
  Frames(30);
  EXPECT_TRUE(b.heard.received.empty()) << "nothing goes out before the yes";

  // Run on A's device, as the player's tap would be, because the stored yes goes on to use that
  // device's services.
  a.device->Run([&] { questions.front()(); });
  ASSERT_TRUE(Until([&] { return !b.heard.received.empty(); })) << "the yes sends the request, pushed live to B";
  EXPECT_EQ(b.heard.received.front().Id(), a.accountId);
  // B's notice may come before A's manager has noted its own request. Without this wait the second
  // link could be opened too early and ask again.
  ASSERT_TRUE(Until([&] {
    bool asked = false;
    a.device->Run([&] { asked = manager->HasOutgoingFriendRequest(b.accountId); });
    return asked;
  }));
  openLink();
  Frames(30);
  EXPECT_EQ(questions.size(), 1u) << "B is asked already";
  // The manager is shut down and destroyed on its device while the friends system still exists;
  // the fixture lets go of that system only afterwards.
  a.device->Run([&] {
    manager->Shutdown();
    manager.reset();
  });
}

TEST_F(FriendsRoad, AGamerTagIsSetUniqueAndFoundFromTheOtherDevice) {
  SignInBoth();
  ASSERT_TRUE(Until([&] {
    return std::count(a.heard.publicProfiles.begin(), a.heard.publicProfiles.end(), a.accountId) > 0;
  })) << "the sign-in reads the player's own public profile";

  // The sign-in's own update of the installed games may still be on the wire: the system takes
  // one update at a time, so the tag's is asked again until it is taken.
  auto update = [&](Phone& phone, const std::string& tag) {
    std::size_t before = 0;
    bool taken = false;
    EXPECT_TRUE(Until([&] {
      // Until calls its condition once more after the loop ends. Without this check that extra
      // call would send a second update.
      if (taken) return true;
      phone.device->Run([&] {
        // Built anew on each try, because the call moves the arguments away even when the update
        // is not taken.
        ProfileRecords::UpdateUserProfileArgs args;
        args.SetGamerTagValue(tag);
        // Noted on each try, so the answer to the sign-in's own update, which may come between
        // tries, lies before this index and the tag's answer at it.
        before = phone.heard.updates.size();
        taken = phone.profiles->UpdateProfile(std::move(args), std::any(1));
      });
      return taken;
    })) << "the tag's update was never taken";
    EXPECT_TRUE(Until([&] { return phone.heard.updates.size() > before; }));
    return phone.heard.updates.at(before);
  };
  auto [error, tag] = update(a, "Comet_A#00000");
  ASSERT_EQ(error, ProfileRecords::UserProfileError::None);
  EXPECT_EQ(tag.rfind("Comet_A#", 0), 0u);
  // The name with its # is 8 characters and the digits add 5, so the tag is 13 long whatever
  // digits replace the 00000 that was sent.
  EXPECT_EQ(tag.size(), std::string("Comet_A#12345").size()) << "the server picks the five digits";

  EXPECT_EQ(update(b, tag).first, ProfileRecords::UserProfileError::Conflict) << "a tag is unique ignoring nothing";
  // The refusals below come back through the same listener as a success, each with an error of its
  // own for characters, length and reserved names.
  EXPECT_EQ(update(b, "x!#12345").first, ProfileRecords::UserProfileError::GamerTagInvalidChars);
  EXPECT_EQ(update(b, "ab").first, ProfileRecords::UserProfileError::GamerTagInvalidLength);
  EXPECT_EQ(update(b, "Admin").first, ProfileRecords::UserProfileError::GamerTagReserved);

  // The blanks around the tag are deliberate: the search has to find A in spite of them.
  b.device->Run([&] { EXPECT_TRUE(b.profiles->FindUserIdByGamerTag("  " + tag + " ", std::any(1))); });
  ASSERT_TRUE(Until([&] { return !b.heard.found.empty(); }));
  EXPECT_EQ(b.heard.found.front().first, ProfileRecords::UserProfileError::None);
  EXPECT_EQ(b.heard.found.front().second, a.backendId);
}

}  // namespace
