// The program's stand-in profile system answers as the back-end would: a profile for a caller
// with a session, a refusal for one still signing in. A game that got its profile while its
// sign-in was under way started before the splash had signed anyone in.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InProcessServices.hpp"
#include "platform/engine/core/Engine.hpp"

namespace {

using namespace Quillarc::Framework;
using Services::UserProfile::PublicProfilesResult;
using Systems::UserProfile::ProfileDataSource;
using Systems::UserProfile::ProfileReadPreference;
using Systems::UserProfile::UserProfileError;

struct Answer {
  UserProfileError error = UserProfileError::Unknown;
  std::vector<std::string> ids;
};

class Recorder final : public Systems::UserProfile::IUserProfileSystemListener {
 public:
  void OnGetPublicCompleted(std::shared_ptr<const PublicProfilesResult> result, UserProfileError error,
                            std::optional<std::string>, std::any, ProfileDataSource, std::int64_t) override {
    Answer answer{error, {}};
    if (result && result->Profiles)
      for (const auto& profile : *result->Profiles) answer.ids.push_back(profile.UserId());
    answers.push_back(answer);
  }
  std::vector<Answer> answers;
};

TEST(LocalUserProfileSystem, AnswersOnTheNextFrameAndOnlyACallerWithASession) {
  Platform::Engine engine;
  Platform::EngineScope scope(engine);
  bool signedIn = false;
  Aerorig::LocalUserProfileSystem profiles({}, [&] { return signedIn; });
  Recorder recorder;
  profiles.AddListener(&recorder);

  ASSERT_TRUE(profiles.GetPublic({"account-1"}, ProfileReadPreference::Auto, {}));
  EXPECT_TRUE(recorder.answers.empty()) << "answered a frame later, as the network would";
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(recorder.answers.size(), 1u);
  EXPECT_EQ(recorder.answers[0].error, UserProfileError::Unauthorised);
  EXPECT_TRUE(recorder.answers[0].ids.empty());

  signedIn = true;
  ASSERT_TRUE(profiles.GetPublic({"account-1"}, ProfileReadPreference::Auto, {}));
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(recorder.answers.size(), 2u);
  EXPECT_EQ(recorder.answers[1].error, UserProfileError::None);
  EXPECT_EQ(recorder.answers[1].ids, std::vector<std::string>{"account-1"});
  profiles.RemoveListener(&recorder);
}

}  // namespace
