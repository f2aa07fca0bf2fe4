// OpenSSL drawn on from the thread pool's workers, which are joined at the very end of the
// process: what OpenSSL keeps for each of those threads must still be freed then. The check is
// LeakSanitizer's, at this test's exit.

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <future>

#include "platform/net/Jwt.hpp"
#include "platform/tasks/ThreadPool.hpp"

namespace {

TEST(OpenSslOnThePool, AWorkersRandomGeneratorIsFreedAtExit) {
  std::promise<bool> done;
  ASSERT_TRUE(Quillarc::Framework::ThreadPool::QueueUserWorkItem([&done] {
    unsigned char bytes[16];
    const bool drawn = RAND_bytes(bytes, sizeof bytes) == 1;
    const std::string token = Platform::Net::JwtSignHs256({{"sub", "worker"}}, "key");
    done.set_value(drawn && Platform::Net::JwtVerifyHs256(token, "key").has_value());
  }));
  EXPECT_TRUE(done.get_future().get());
}

}  // namespace
