#include <gtest/gtest.h>

#include "quillarc/protocol/RpcId.hpp"
#include "quillarc/protocol/messages/AccountMessages.hpp"
#include "quillarc/protocol/messages/FriendMessages.hpp"
#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/messages/PresenceMessages.hpp"

namespace Quillarc {
namespace {

TEST(ProtoNames, ProceduresByNumber) {
  struct Case {
    int number;
    const char* name;
  };
  const Case cases[] = {
      {0, "RPC_ID_UNSPECIFIED"},
      {1, "RPC_ID_ADD_FRIENDS"},
      {31, "RPC_ID_REMOVE_DEVICE_TO_ACCOUNT"},
      {44, "RPC_GET_CARD_SYSTEM_CONFIG"},
      {66, "RPC_V2_EARN_XP_FROM_GAME_EVENT"},
      {-1, "???"},
      {23, "???"},
      {67, "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(RpcIdExtensions::ToProtoString(static_cast<RpcId>(c.number)), c.name);
  // 59 procedures and Unspecified.
  EXPECT_EQ(Platform::EnumCount<RpcId>(), 60u);
}

TEST(ProtoNames, ProtocolEnumerations) {
  EXPECT_EQ(LinkIDTypeExtensions::ToProtoString(LinkIDType::GameCenterId), "GAME_CENTER_ID");
  EXPECT_EQ(NakamaLinkIDTypeExtensions::ToProtoString(NakamaLinkIDType::DeviceId), "DEVICE_ID");
  EXPECT_EQ(StateExtensions::ToProtoString(State::InviteReceived), "INVITE_RECEIVED");
  EXPECT_EQ(UserStatusExtensions::ToProtoString(UserStatus::Invisible), "USER_STATUS_INVISIBLE");
  EXPECT_EQ(PrivacyStateExtensions::ToProtoString(PrivacyState::VeryHigh), "VeryHigh");
  EXPECT_EQ(Protocol::PlatformExtensions::ToProtoString(Protocol::Platform::Andorid), "Andorid");
  EXPECT_EQ(StateExtensions::ToProtoString(static_cast<State>(4)), "???");
  EXPECT_EQ(UserStatusExtensions::ToProtoString(static_cast<UserStatus>(-1)), "???");
}

}  // namespace
}  // namespace Quillarc
