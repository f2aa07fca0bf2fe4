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
  for (const Case& c : std::vector<Case>{{"AB12", true},
                                         {"zzzz", true},
                                         {"", false},
                                         {"MENU", false},
                                         {"AB 12", false},
                                         {"AB12;DROP", false},
                                         {"ABCDEFGHIJKLMNOPQ", false}})
    EXPECT_EQ(PartyManager::IsSessionCode(c.code), c.valid) << c.code;
}

}  // namespace
