/*
 * Checks the proof-key pair used at sign-in: a challenge is derived from a verifier, and a
 * verifier matches only when it is well formed and hashes to that challenge.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vendors/chatvoice/Pkce.hpp"

using namespace Platform::ChatVoice;

TEST(Pkce, ChallengeOfTheStandardsExampleVerifier) {
  // The worked example of the proof-key standard (its appendix B).
  EXPECT_EQ(CodeChallengeS256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  EXPECT_TRUE(VerifierMatches("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(Pkce, OnlyAWellFormedVerifierOfTheChallengeMatches) {
  const std::string verifier = NewCodeVerifier();
  const std::string challenge = CodeChallengeS256(verifier);
  EXPECT_EQ(verifier.size(), 43u);
  EXPECT_TRUE(VerifierMatches(verifier, challenge));
  EXPECT_NE(NewCodeVerifier(), verifier);

  struct Case {
    std::string verifier;
    const char* why;
  };
  // Lengths from 43 to 128 are allowed, so 42 and 129 sit just outside. The "+" case is 43
  // characters long and fails on its character alone, and the challenge has a valid shape but a
  // different hash.
  const Case refused[] = {
      {NewCodeVerifier(), "another verifier"},
      {std::string(42, 'a'), "too short"},
      {std::string(129, 'a'), "too long"},
      {std::string(42, 'a') + "+", "not unreserved"},
      {challenge, "the challenge itself"},
  };
  for (const Case& c : refused) EXPECT_FALSE(VerifierMatches(c.verifier, challenge)) << c.why;
  EXPECT_TRUE(IsValidCodeVerifier(std::string(128, '~')));
  EXPECT_FALSE(IsValidCodeVerifier(std::string(42, 'a') + "+"));
}
