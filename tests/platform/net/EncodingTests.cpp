/*
 * Pins the text forms that the Base64, token and URL helpers produce, and the inputs they refuse.
 * Decoders and parsers report bad input through an empty optional, so callers test the result and
 * need not catch anything.
 */
#include <gtest/gtest.h>

#include "platform/net/Base64.hpp"
#include "platform/net/Jwt.hpp"
#include "platform/net/Url.hpp"

namespace Platform::Net {

TEST(Base64, RoundTripsEveryLengthInBothAlphabets) {
  std::string bytes;
  // Lengths 0 to 39 pass through each remainder of division by three, and so through each form of
  // padding.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes);
    bytes += static_cast<char>(i * 37 + 250);
  }
  EXPECT_EQ(Base64Encode("party"), "cGFydHk=");
  EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
}

TEST(Base64, RefusesMalformedText) {
  // The fifth text differs from the valid "cGFydHk=" only in bits that no decoded byte uses. Those
  // have to be zero, so that one value has just one encoding.
  for (const char* text : {"cGFydHk", "cGFydH=k", "cGF*dHk=", "a===", "cGFydHl=", "Zg==="})
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
  for (const char* text : {"a", "ab+c", "Zh"})
    EXPECT_FALSE(Base64UrlDecode(text).has_value()) << text;
}

TEST(Jwt, SignedTokensVerifyOnlyWithTheirKey) {
  nlohmann::json claims{{"uid", "u1"}, {"exp", 42}};
  std::string token = JwtSignHs256(claims, "secret");
  EXPECT_EQ(JwtVerifyHs256(token, "secret"), claims);
  EXPECT_FALSE(JwtVerifyHs256(token, "other").has_value());
  EXPECT_EQ(JwtClaims(token), claims);

  std::string tampered = token;
  // Flips the lowest bit of the payload's second character and leaves the signature as it was.
  tampered[token.find('.') + 2] ^= 1;
  EXPECT_FALSE(JwtVerifyHs256(tampered, "secret").has_value());
  // An unsigned token never passes the check, whatever it claims.
  EXPECT_FALSE(JwtVerifyHs256(JwtUnsigned(claims), "secret").has_value());
  EXPECT_EQ(JwtClaims(JwtUnsigned(claims)), claims);
}

TEST(Jwt, ClaimsOfMalformedTokensAreNone) {
  // A token needs exactly three parts, so two and four are both refused.
  for (const char* token : {"", "a.b", "a.b.c.d", "e30.bm90IGpzb24.x", "e30.WzFd.x", "!!.e30.x"})
    EXPECT_FALSE(JwtClaims(token).has_value()) << token;
}

TEST(Url, ParsesWhatTheClientsBuild) {
  auto url = Url::Parse("http://127.0.0.1:7350/v2/rpc/X?unwrap");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->host, "127.0.0.1");
  EXPECT_EQ(url->port, 7350);
  EXPECT_EQ(url->target, "/v2/rpc/X?unwrap");
  // Without a port in the URL the scheme decides it. An IPv6 host loses its brackets on parsing.
  EXPECT_EQ(Url::Parse("wss://example.org")->port, 443);
  EXPECT_EQ(Url::Parse("ws://[::1]:9/ws")->host, "::1");
  // Port 0 and ports above 65535 are refused, and so are user names and spaces.
  for (const char* bad : {"127.0.0.1:80/x", "ftp://a/", "http://:80/", "http://a:0/", "http://a:99999/",
                          "http://a:x/", "http://u@a/", "http://a/b c"})
    EXPECT_FALSE(Url::Parse(bad).has_value()) << bad;
}

TEST(Url, LoopbackHostsAreOnlyTheLoopbackRange) {
  for (const char* host : {"127.0.0.1", "127.255.0.9", "localhost", "::1"}) EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "example.org", "10.0.0.1"})
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(Url, QueriesRoundTripAndBadEscapesAreKept) {
  std::string query = BuildQuery({{"token", "a.b+c/="}, {"names", "x y"}});
  EXPECT_EQ(query, "token=a.b%2Bc%2F%3D&names=x%20y");
  // ParseQuery takes a whole target and reads what follows the question mark, keeping the order. A
  // name without "=" gets an empty value, and a broken escape stays as written.
  auto parsed = ParseQuery("/ws?" + query + "&flag&bad=%zz");
  ASSERT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed[0].second, "a.b+c/=");
  EXPECT_EQ(parsed[1].second, "x y");
  EXPECT_EQ(parsed[2], (std::pair<std::string, std::string>{"flag", ""}));
  EXPECT_EQ(parsed[3].second, "%zz");
  EXPECT_EQ(TargetPath("/v2/rpc/A%20B?x"), "/v2/rpc/A B");
  // A path is stricter than a query: one broken escape refuses all of it.
  EXPECT_FALSE(TargetPath("/v2/%4").has_value());
}

}  // namespace Platform::Net
