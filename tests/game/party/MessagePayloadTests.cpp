/*
 * Exercises the text forms a party message takes: the JSON content with one-letter keys, the
 * direct message that carries it under "details", and the string map of a push. Most tests build a
 * message, write it, parse the result and compare the fields, then feed damaged input that must be
 * refused. The session code check of the party manager is covered as well, since a join order
 * names such a code. Nothing here needs an engine or a connection.
 */
#include <gtest/gtest.h>

#include "game/party/MessagePayload.hpp"
#include "game/party/PartyManager.hpp"

namespace {

using namespace SKV::Managers;

TEST(MessagePayload, AFullPayloadReadsBackUnderItsOneLetterKeys) {
  MessageContent content;
  content.SenderUserID = "acc-1";
  content.SenderDisplayName = "Pilot";
  content.SenderAvatarID = "av";
  content.TargetUserID = "acc-2";
  content.Secret = "ABCD";
  content.Region = "eu";
  content.ExpirationDuration = 30.0f;
  content.Version = "2.0.4";
  content.Private = 1;
  content.LevelId = 4;
  const std::string json = WriteMessageContent(content);
  // The whole string is compared, so key order and number form count too: 30.0f has to come out as
  // 30, not 30.0.
  EXPECT_EQ(json, R"({"id":"acc-1","n":"Pilot","a":"av","q":"acc-2","s":"ABCD","r":"eu","d":30,"v":"2.0.4","p":1,"l":4})");
  auto back = ReadMessageContent(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Secret, content.Secret);
  EXPECT_EQ(back->TargetUserID, content.TargetUserID);
  EXPECT_EQ(back->ExpirationDuration, 30.0f);
  EXPECT_EQ(back->Private, 1);
  EXPECT_EQ(back->LevelId, 4);
}

TEST(MessagePayload, AbsentFieldsStayAbsentAndAParsedPayloadHasNoDefaults) {
  MessageContent content;
  EXPECT_EQ(WriteMessageContent(content).find("\"s\""), std::string::npos) << "no secret, no key";
  auto parsed = ReadMessageContent(R"({"id":"x"})");
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->Secret);
  EXPECT_EQ(parsed->ExpirationDuration, 0.0f) << "already expired";
  EXPECT_EQ(parsed->LevelId, 0);
  // Being valid JSON is not enough: null, [] and 12 all parse, yet only an object is accepted as
  // content.
  for (const char* bad : {"", "null", "[]", "{", "12"}) EXPECT_FALSE(ReadMessageContent(bad)) << bad;
}

TEST(MessagePayload, ADescriptionNeverShowsTheSecret) {
  Message message;
  message.Subject = MessageSubjects::PARTY_INVITE;
  message.Code = 3;
  message.Content.SenderUserID = "acc-1";
  message.Content.Secret = "party-id-123";
  const std::string text = Describe(message);
  EXPECT_NE(text.find("PARTY_INVITE"), std::string::npos);
  EXPECT_EQ(text.find("party-id-123"), std::string::npos);
}

TEST(PartyManager, AJoinOrderNamesOnlyAShortCodeOfLettersAndDigits) {
  struct Case {
    const char* code;
    bool valid;
  };
  // MENU is refused although it is four letters like zzzz, so length and alphabet alone do not
  // decide. The last code is refused for its 17 characters.
  for (const Case& c : std::vector<Case>{{"AB12", true},
                                         {"zzzz", true},
                                         {"", false},
                                         {"MENU", false},
                                         {"AB 12", false},
                                         {"AB12;DROP", false},
                                         {"ABCDEFGHIJKLMNOPQ", false}})
    EXPECT_EQ(PartyManager::IsSessionCode(c.code), c.valid) << c.code;
}

TEST(MessagePayload, DirectMessagesAndPushesParseByTheirSubjectNames) {
  Message sent;
  sent.Subject = MessageSubjects::PARTY_INVITE;
  sent.Code = NOTIFICATION_CODE_REQUEST;
  sent.Content.SenderUserID = "acc-1";
  sent.Content.Secret = "party";
  sent.Content.ExpirationDuration = 30.0f;
  const auto pairs = CreateDirectMessagePayload(sent);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, "details");
  // The parser looks the content up by name, so the pair is wrapped in an object first.
  const std::string content = nlohmann::json{{"details", pairs[0].second}}.dump();
  Message got;
  ASSERT_TRUE(TryParseDirectMessage("PARTY_INVITE", 3, content, got));
  EXPECT_EQ(got.Subject, MessageSubjects::PARTY_INVITE);
  EXPECT_EQ(got.Code, 3);
  EXPECT_EQ(got.Content.Secret, "party");
  EXPECT_FLOAT_EQ(got.ExpirationTime - got.TimeCreated, 30.0f) << "counted from receipt";
  EXPECT_FALSE(TryParseDirectMessage("NO_SUCH_SUBJECT", 3, content, got));
  // In turn: no JSON at all, no details, details whose text holds no object, and details that are
  // not text.
  for (const char* bad : {"not json", "{}", R"({"details":"null"})", R"({"details":5})"})
    EXPECT_FALSE(TryParseDirectMessage("PARTY_INVITE", 3, bad, got)) << bad;

  sent.Subject = MessageSubjects::ROOM_REQUEST;
  sent.Code = NOTIFICATION_CODE_ACCEPT;
  auto push = CreatePushMessagePayload(sent);
  EXPECT_EQ(push.at("code"), "2");
  EXPECT_EQ(push.at("subject"), "ROOM_REQUEST");
  ASSERT_TRUE(TryParsePushMessage(push, got));
  EXPECT_EQ(got.Subject, MessageSubjects::ROOM_REQUEST);
  EXPECT_EQ(got.Code, 2);
  // The code travels as text and must be a number from end to end: 2x has a tail, and 99999999999
  // is beyond the 32-bit limit of 2147483647. Each bad code goes into a copy, so push itself still
  // parses.
  for (const char* code : {"two", "2x", "", "99999999999"}) {
    auto bad = push;
    bad["code"] = code;
    EXPECT_FALSE(TryParsePushMessage(bad, got)) << code;
  }
  // The same map parsed above, so the missing content alone makes it fail.
  push.erase("content");
  EXPECT_FALSE(TryParsePushMessage(push, got));

  sent.Title = "T";
  sent.Body = "B";
  const auto templates = CreatePushMessageTemplate(sent);
  ASSERT_EQ(templates.size(), 1u);
  EXPECT_EQ(templates.at("en"), (nlohmann::json{{"title", "T"}, {"body", "B"}, {"data", {{"language", "en"}}}}));
}

}  // namespace
