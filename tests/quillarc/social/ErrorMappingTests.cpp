// How the friends and profile adapters read the back-end's failures and times.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/social/friends/FriendIdLookup.hpp"
#include "quillarc/social/friends/HeroicLabsFriendsErrorMapper.hpp"
#include "quillarc/social/profile/NakamaUserProfileConverters.hpp"
#include "quillarc/social/profile/NakamaUserProfileErrorMapper.hpp"

namespace {

using Quillarc::Framework::Services::Friends::FriendsError;
using Quillarc::Framework::Services::UserProfile::UserProfileError;
using Quillarc::Providers::HeroicLabs::Services::Friends::FriendIdLookup;
using Quillarc::Providers::HeroicLabs::Services::Friends::HeroicLabsFriendsErrorMapper;
using Quillarc::Providers::HeroicLabs::Services::UserProfile::NakamaUserProfileErrorMapper;

// The rows pair a status with a gRPC code that would often point elsewhere. Where the status has a
// verdict of its own it wins: 404 with 14 is NotFound, although 14 is gRPC's "unavailable".
// Statuses 402, 405 and 600 give no verdict, so the code decides: 16 becomes Unauthenticated and 7
// PermissionDenied. Changing either number of a row can therefore change which rule the row tests.
TEST(HeroicLabsFriendsErrorMapper, TheHttpStatusDecidesBeforeTheGrpcCode) {
  struct Case {
    int status, grpc;
    FriendsError expected;
  };
  for (const Case& c : {Case{404, 14, FriendsError::NotFound}, Case{503, 0, FriendsError::Server},
                        Case{402, 14, FriendsError::Network}, Case{405, 16, FriendsError::Unauthenticated},
                        Case{600, 7, FriendsError::PermissionDenied}, Case{409, 13, FriendsError::Conflict},
                        Case{418, 2, FriendsError::Unknown}, Case{429, 0, FriendsError::RateLimited}}) {
    // Map takes an exception_ptr, so the failure can be built in place without a throw and a
    // catch.
    auto mapped = HeroicLabsFriendsErrorMapper::Map(
        std::make_exception_ptr(Platform::Backend::ApiResponseException(c.status, c.grpc, "said no")));
    // The result may be empty, so the test stops here before it reads through it.
    ASSERT_TRUE(mapped) << c.status;
    EXPECT_EQ(mapped->first, c.expected) << c.status << "/" << c.grpc;
    EXPECT_EQ(mapped->second, "said no");
  }
  // Exceptions without an HTTP status are told apart by type, and a cancellation gets a fixed
  // message of its own.
  auto cancelled = HeroicLabsFriendsErrorMapper::Map(std::make_exception_ptr(Quillarc::Framework::OperationCanceledException()));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->first, FriendsError::Cancelled);
  EXPECT_EQ(cancelled->second, "Operation cancelled.");
  auto network = HeroicLabsFriendsErrorMapper::Map(std::make_exception_ptr(Platform::Net::HttpRequestException("refused")));
  ASSERT_TRUE(network);
  EXPECT_EQ(network->first, FriendsError::Network);
  // An unrelated exception gives an empty result, which differs from a mapped Unknown such as the
  // 418 row gives.
  EXPECT_FALSE(HeroicLabsFriendsErrorMapper::Map(std::make_exception_ptr(std::runtime_error("other"))))
      << "anything else is the operation's own Unknown";
}

TEST(FriendIdLookup, TimeTextsReadAsDateTimesSecondsOrMilliseconds) {
  using namespace std::chrono;
  // Builds the expected instant from whole seconds since the epoch, so that the differently
  // written texts are compared with one and the same value.
  const auto at = [](std::int64_t seconds) { return FriendIdLookup::DateTimeOffset(std::chrono::seconds(seconds)); };
  // Absent and empty text both read as the earliest possible time, while text that is present but
  // unreadable throws further down.
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime(std::nullopt), FriendIdLookup::DateTimeOffset::min());
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime(""), FriendIdLookup::DateTimeOffset::min());
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("2026-12-29T22:00:00Z"), at(1798581600));
  // The offset is taken off: 23:00 at +01:00 is 22:00 UTC, the same instant as the line before.
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("2026-12-29T23:00:00+01:00"), at(1798581600));
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("2026-12-29 22:00:00"), at(1798581600)) << "no offset: UTC";
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("1798581600"), at(1798581600));
  // Thirteen digits read as milliseconds and the half millisecond is dropped. Read as seconds, the
  // same number would lie tens of thousands of years ahead.
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("1798581600123.5"),
            FriendIdLookup::DateTimeOffset(milliseconds(1798581600123)));
  EXPECT_THROW(FriendIdLookup::ParseUpdateTime("yesterday"), Quillarc::Framework::Exception);
  // A date off the calendar is no date: it is never rolled over into the next month.
  for (const char* offCalendar : {"2026-02-31T10:00:00Z", "2026-13-01T10:00:00Z", "2026-12-29T24:00:00Z"})
    EXPECT_THROW(FriendIdLookup::ParseUpdateTime(offCalendar), Quillarc::Framework::Exception) << offCalendar;
  // The fraction counts as part of a second, so .25 is 250 milliseconds and not 25.
  EXPECT_EQ(FriendIdLookup::ParseUpdateTime("2026-12-29T22:00:00.25Z"), at(1798581600) + milliseconds(250));
}

TEST(NakamaUserProfileErrorMapper, GamerTagVerdictsComeFromInsideTheMessage) {
  // The message is itself JSON held in a string. Its inner 204 wins over the outer 3, so the text
  // has to be parsed a second time.
  EXPECT_EQ(NakamaUserProfileErrorMapper::ExtractAppCode(R"({"code":3,"message":"{\"code\":204,\"message\":\"no\"}"})"), 204);
  // Here the message is plain text, so the code comes from the error object, whose key is also
  // accepted with a capital letter. It too goes before the outer 3.
  EXPECT_EQ(NakamaUserProfileErrorMapper::ExtractAppCode(R"({"code":3,"error":{"Code":202},"message":"plain"})"), 202);
  // With nothing nested to read, the outermost code is the answer.
  EXPECT_EQ(NakamaUserProfileErrorMapper::ExtractAppCode(R"({"code":205,"message":"plain"})"), 205);
  // Text that does not parse gives the lowest 32-bit value as "no code", and does not throw.
  EXPECT_EQ(NakamaUserProfileErrorMapper::ExtractAppCode("not json"), std::numeric_limits<std::int32_t>::min());
  struct Case {
    int status;
    const char* message;
    UserProfileError expected;
  };
  // A gamer tag code in the body outranks the status: 500 with 299 is GamerTagInvalid, while 500
  // with plain text is Unknown. The gRPC code stays at 3 throughout, so the differences come from
  // the status and the message.
  for (const Case& c : {Case{400, R"({"code":204,"message":"no"})", UserProfileError::GamerTagProfanity},
                        Case{500, R"({"code":299,"message":"no"})", UserProfileError::GamerTagInvalid},
                        Case{409, "taken", UserProfileError::Conflict}, Case{500, "boom", UserProfileError::Unknown},
                        Case{503, "down", UserProfileError::Unavailable}, Case{401, "who", UserProfileError::Unauthorised}}) {
    EXPECT_EQ(NakamaUserProfileErrorMapper::Map(
                  std::make_exception_ptr(Platform::Backend::ApiResponseException(c.status, 3, c.message))),
              c.expected)
        << c.status << " " << c.message;
  }
  // A timeout or a failed connection has neither status nor body, so the exception's type alone
  // decides.
  EXPECT_EQ(NakamaUserProfileErrorMapper::Map(std::make_exception_ptr(Quillarc::Framework::TimeoutException())),
            UserProfileError::Timeout);
  EXPECT_EQ(NakamaUserProfileErrorMapper::Map(std::make_exception_ptr(Platform::Net::HttpRequestException("x"))),
            UserProfileError::Network);
}

// Both all-lower and all-upper spellings match. An empty or unlisted name gives Unknown instead of
// throwing, so a tier this build does not know still leaves a readable profile.
TEST(NakamaUserProfileConverters, TiersReadWithoutRegardToCase) {
  using Quillarc::Framework::Services::Tiers::TierType;
  using Quillarc::Providers::HeroicLabs::Services::UserProfile::NakamaUserProfileConverters;
  EXPECT_EQ(NakamaUserProfileConverters::Tier("silver"), TierType::Silver);
  EXPECT_EQ(NakamaUserProfileConverters::Tier("GOLD"), TierType::Gold);
  EXPECT_EQ(NakamaUserProfileConverters::Tier(""), TierType::Unknown);
  EXPECT_EQ(NakamaUserProfileConverters::Tier("Platinum"), TierType::Unknown);
}

}  // namespace
