/*
 * Declares the friend messages as pairs: an abstract interface for reading and a final class that
 * stores the values, adds setters and names its wire fields. Code that fills a message works with
 * the concrete class, while code that only reads can hold the interface. Nested records and lists
 * are stored as concrete values under a Decoded name, and a second getter presents the same
 * storage through interfaces. User comes before Friend, and Friend before FriendList, because each
 * is held by value in the next.
 */
#pragma once
// The older friend procedures' messages, with the back-end user record that the older login
// answer carries too. No feature sends them: friendships go through the back-end client's
// own friend calls.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

// A relation to another user; on the wire a plain number.
AERORIG_ENUM(State, std::int32_t, (Friend, 0), (InviteSent, 1), (InviteReceived, 2), (Blocked, 3));

// Holds the name lookup apart from the enumeration, since a C++ enum cannot have methods. The
// messages below return their state as a plain int32, so a caller casts that number to State
// before asking for its name.
class StateExtensions {
 public:
  // The proto name; "???" for a value outside the enumeration.
  static std::string ToProtoString(State value);
};

// Read-only view of a user record. Text fields are optional, so a reader can tell a missing value
// (nullopt) from a text that is present but empty, and must test before dereferencing. The getters
// return references into the record, which must therefore outlive them.
class IUser : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Id() const = 0;
  virtual const std::optional<std::string>& Username() const = 0;
  virtual const std::optional<std::string>& DisplayName() const = 0;
  virtual const std::optional<std::string>& AvatarUrl() const = 0;
  virtual const std::optional<std::string>& LangTag() const = 0;
  virtual const std::optional<std::string>& Location() const = 0;
  virtual const std::optional<std::string>& Timezone() const = 0;
  virtual const std::optional<std::string>& Metadata() const = 0;
  virtual const std::optional<std::string>& FacebookId() const = 0;
  virtual const std::optional<std::string>& GoogleId() const = 0;
  virtual const std::optional<std::string>& GamecenterId() const = 0;
  virtual const std::optional<std::string>& SteamId() const = 0;
  // Online and EdgeCount have no missing form: a record in which they were never set reads as
  // false and 0.
  virtual bool Online() const = 0;
  virtual std::int32_t EdgeCount() const = 0;
  virtual const std::optional<std::string>& CreateTime() const = 0;
  virtual const std::optional<std::string>& UpdateTime() const = 0;
  virtual const std::optional<std::string>& FacebookInstantGameId() const = 0;
  virtual const std::optional<std::string>& AppleId() const = 0;
};

// Passes itself and its interface to Wire::Message, and the override getters below rely on that
// base deriving from IUser. The setters take their argument by value and move it in, so a caller
// can pass a copy or give up its own string. Passing nullopt clears a text field again.
class User final : public Wire::Message<User, IUser> {
 public:
  const std::optional<std::string>& Id() const override { return m_id; }
  void SetId(std::optional<std::string> value) { m_id = std::move(value); }
  const std::optional<std::string>& Username() const override { return m_username; }
  void SetUsername(std::optional<std::string> value) { m_username = std::move(value); }
  const std::optional<std::string>& DisplayName() const override { return m_displayName; }
  void SetDisplayName(std::optional<std::string> value) { m_displayName = std::move(value); }
  const std::optional<std::string>& AvatarUrl() const override { return m_avatarUrl; }
  void SetAvatarUrl(std::optional<std::string> value) { m_avatarUrl = std::move(value); }
  const std::optional<std::string>& LangTag() const override { return m_langTag; }
  void SetLangTag(std::optional<std::string> value) { m_langTag = std::move(value); }
  const std::optional<std::string>& Location() const override { return m_location; }
  void SetLocation(std::optional<std::string> value) { m_location = std::move(value); }
  const std::optional<std::string>& Timezone() const override { return m_timezone; }
  void SetTimezone(std::optional<std::string> value) { m_timezone = std::move(value); }
  const std::optional<std::string>& Metadata() const override { return m_metadata; }
  void SetMetadata(std::optional<std::string> value) { m_metadata = std::move(value); }
  const std::optional<std::string>& FacebookId() const override { return m_facebookId; }
  void SetFacebookId(std::optional<std::string> value) { m_facebookId = std::move(value); }
  const std::optional<std::string>& GoogleId() const override { return m_googleId; }
  void SetGoogleId(std::optional<std::string> value) { m_googleId = std::move(value); }
  const std::optional<std::string>& GamecenterId() const override { return m_gamecenterId; }
  void SetGamecenterId(std::optional<std::string> value) { m_gamecenterId = std::move(value); }
  const std::optional<std::string>& SteamId() const override { return m_steamId; }
  void SetSteamId(std::optional<std::string> value) { m_steamId = std::move(value); }
  bool Online() const override { return m_online; }
  void SetOnline(bool value) { m_online = value; }
  std::int32_t EdgeCount() const override { return m_edgeCount; }
  void SetEdgeCount(std::int32_t value) { m_edgeCount = value; }
  const std::optional<std::string>& CreateTime() const override { return m_createTime; }
  void SetCreateTime(std::optional<std::string> value) { m_createTime = std::move(value); }
  const std::optional<std::string>& UpdateTime() const override { return m_updateTime; }
  void SetUpdateTime(std::optional<std::string> value) { m_updateTime = std::move(value); }
  const std::optional<std::string>& FacebookInstantGameId() const override { return m_facebookInstantGameId; }
  void SetFacebookInstantGameId(std::optional<std::string> value) {
    m_facebookInstantGameId = std::move(value);
  }
  const std::optional<std::string>& AppleId() const override { return m_appleId; }
  void SetAppleId(std::optional<std::string> value) { m_appleId = std::move(value); }

  // Public although its rows point at private members, so code outside the class can go through
  // the fields without being a friend of it. The one definition is in the source file, as a static
  // member that is not inline requires.
  static const Wire::Fields<User> WireFields;

 private:
  std::optional<std::string> m_id;
  std::optional<std::string> m_username;
  std::optional<std::string> m_displayName;
  std::optional<std::string> m_avatarUrl;
  std::optional<std::string> m_langTag;
  std::optional<std::string> m_location;
  std::optional<std::string> m_timezone;
  std::optional<std::string> m_metadata;
  std::optional<std::string> m_facebookId;
  std::optional<std::string> m_googleId;
  std::optional<std::string> m_gamecenterId;
  std::optional<std::string> m_steamId;
  // The braces zero the flag and the counter below. Without them a default-initialized User would
  // hold indeterminate values, whereas the optionals start out empty by themselves.
  bool m_online{};
  std::int32_t m_edgeCount{};
  std::optional<std::string> m_createTime;
  std::optional<std::string> m_updateTime;
  std::optional<std::string> m_facebookInstantGameId;
  std::optional<std::string> m_appleId;
};

// One entry of a friend list: the other user's record with the relation to that user.
class IFriend : public IWireMessage {
 public:
  virtual const IUser* User() const = 0;
  // Returned as a number and not as the enumeration, so a value outside the four named relations
  // still reaches the reader unchanged.
  virtual std::int32_t State() const = 0;
  virtual const std::optional<std::string>& UpdateTime() const = 0;
  virtual bool Quillarc() const = 0;
};

class Friend final : public Wire::Message<Friend, IFriend> {
 public:
  // The full name ::Quillarc::User is needed because the method User() hides the class of that
  // name within Friend. A bare User here would find the method and fail to compile.
  const std::optional<::Quillarc::User>& UserDecoded() const { return m_userDecoded; }
  void SetUserDecoded(std::optional<::Quillarc::User> value) { m_userDecoded = std::move(value); }
  std::int32_t State() const override { return m_state; }
  void SetState(std::int32_t value) { m_state = value; }
  const std::optional<std::string>& UpdateTime() const override { return m_updateTime; }
  void SetUpdateTime(std::optional<std::string> value) { m_updateTime = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  // Gives the stored record as an interface pointer without handing over ownership. The pointer
  // must not be kept beyond this Friend or across a call to SetUserDecoded, which can replace or
  // destroy the record it refers to.
  const IUser* User() const override { return Wire::NestedOf<IUser>(m_userDecoded); }

  static const Wire::Fields<Friend> WireFields;

 private:
  // std::optional stores the record inside the Friend, so copying a Friend copies the whole user,
  // and User must be a complete type at this point.
  std::optional<::Quillarc::User> m_userDecoded;
  // Starts at 0, which is also the number of State::Friend. A state that was never set therefore
  // cannot be told from a confirmed friendship.
  std::int32_t m_state{};
  std::optional<std::string> m_updateTime;
  bool m_quillarc{};
};

class IFriendList : public IWireMessage {
 public:
  virtual Wire::ListView<IFriend> Friends() const = 0;
};

// Keeps the list in two forms over one store: FriendsDecoded() gives the concrete vector and shows
// whether a list was set at all, and Friends() gives the same entries as IFriend.
class FriendList final : public Wire::Message<FriendList, IFriendList> {
 public:
  const std::optional<std::vector<::Quillarc::Friend>>& FriendsDecoded() const { return m_friendsDecoded; }
  void SetFriendsDecoded(std::optional<std::vector<::Quillarc::Friend>> value) {
    m_friendsDecoded = std::move(value);
  }

  // Builds the view anew on each call from the stored vector. Take a new one after
  // SetFriendsDecoded, since replacing the vector can free the entries that an older view refers
  // to.
  Wire::ListView<IFriend> Friends() const override { return Wire::ListOf<IFriend>(m_friendsDecoded); }

  static const Wire::Fields<FriendList> WireFields;

 private:
  std::optional<std::vector<::Quillarc::Friend>> m_friendsDecoded;
};

class IAddFriendsRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  // A span carries only a pointer and a length, so this getter has no way to tell a missing list
  // from an empty one. IdsDecoded() on the concrete class keeps that difference.
  virtual std::span<const std::string> Ids() const = 0;
  virtual bool Quillarc() const = 0;
};

class AddFriendsRequest final : public Wire::Message<AddFriendsRequest, IAddFriendsRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::vector<std::string>>& IdsDecoded() const { return m_idsDecoded; }
  void SetIdsDecoded(std::optional<std::vector<std::string>> value) { m_idsDecoded = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  // The span borrows the strings of m_idsDecoded and is valid only while that vector stays in
  // place.
  std::span<const std::string> Ids() const override { return Wire::ViewOf(m_idsDecoded); }

  static const Wire::Fields<AddFriendsRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::vector<std::string>> m_idsDecoded;
  bool m_quillarc{};
};

class IDeleteFriendsRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual std::span<const std::string> Ids() const = 0;
  virtual bool Quillarc() const = 0;
};

// Has the same fields as AddFriendsRequest but its own type and table, so the compiler rejects one
// passed where the other is expected. A change to the fields of one does not reach the other.
class DeleteFriendsRequest final : public Wire::Message<DeleteFriendsRequest, IDeleteFriendsRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::vector<std::string>>& IdsDecoded() const { return m_idsDecoded; }
  void SetIdsDecoded(std::optional<std::vector<std::string>> value) { m_idsDecoded = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }

  std::span<const std::string> Ids() const override { return Wire::ViewOf(m_idsDecoded); }

  static const Wire::Fields<DeleteFriendsRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::vector<std::string>> m_idsDecoded;
  bool m_quillarc{};
};

class IListFriendsRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual bool Quillarc() const = 0;
  virtual std::int32_t State() const = 0;
};

// Carries a single relation number next to the user id. Since m_state starts at 0, a request
// without a chosen state looks the same as one that asks for State::Friend.
class ListFriendsRequest final : public Wire::Message<ListFriendsRequest, IListFriendsRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }
  std::int32_t State() const override { return m_state; }
  void SetState(std::int32_t value) { m_state = value; }

  static const Wire::Fields<ListFriendsRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  bool m_quillarc{};
  std::int32_t m_state{};
};

}  // namespace Quillarc
