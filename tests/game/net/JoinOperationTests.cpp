// What the engine's answer to a lobby join makes of the operation's result.

#include <gtest/gtest.h>

#include "game/net/JoinLobbyAsync.hpp"

using Platform::Realtime::ShutdownReason;
using Platform::Realtime::StartGameResult;
using SKV::JoinLobbyAsync;
using SKV::JoinLobbyError;

TEST(JoinLobbyAsync, EveryRefusalIsAFailureWithItsReason) {
  struct Case {
    const char* what;
    StartGameResult answer;
    bool cancelRequested;
    bool success;
    JoinLobbyError error;
    const char* message;
  };
  // A cancel request outweighs the engine's answer, so even a successful join becomes Cancelled. A
  // refusal without a message gets one built from its reason: ShutdownReason::Error gives "Lobby
  // join failed: Error".
  const Case cases[] = {
      {"joined", StartGameResult::Success(), false, true, JoinLobbyError::Error, ""},
      {"refused with a message", StartGameResult::Failure(ShutdownReason::InvalidRegion, "no region"), false, false,
       JoinLobbyError::Error, "no region"},
      {"refused without a message", StartGameResult::Failure(ShutdownReason::Error, ""), false, false,
       JoinLobbyError::Error, "Lobby join failed: Error"},
      {"joined after the player cancelled", StartGameResult::Success(), true, false, JoinLobbyError::Cancelled,
       "Task was cancelled"},
  };
  for (const Case& c : cases) {
    auto result = JoinLobbyAsync::ResultFor(c.answer, c.cancelRequested);
    // Stops here on null, because the checks below dereference the result.
    ASSERT_NE(result, nullptr) << c.what;
    EXPECT_EQ(result->IsSuccess(), c.success) << c.what;
    // A success has no error to compare, so the error and message in the "joined" row are only
    // fillers.
    if (c.success) continue;
    EXPECT_EQ(result->Error(), c.error) << c.what;
    // A missing message counts as an empty one, which would still fail here, since each failing
    // row expects some text.
    EXPECT_EQ(result->ErrorMessage().value_or(""), c.message) << c.what;
  }
}
