/*
 * Checks what the logger lets through, how it words a line and how it hands that line to its
 * sinks, then how the pool reuses string buffers. Logger and pool both keep static state, so tests
 * begin with a reset, often through a capture object that also resets at the end. A call passes
 * the threshold first, is formatted only then, and goes to the sinks in the order they were added.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/LoggerStringBuilderPool.hpp"

using namespace Quillarc::Framework;
using QuillarcTests::LogCapture;
using QuillarcTests::RecordingLogHandler;

namespace {

namespace Inner {
class SystemRegistryLike {
 public:
  // Makes the class polymorphic, which lets the logger find the derived class behind a base
  // pointer.
  virtual ~SystemRegistryLike() = default;
};
template <typename T>
class Templated {};
}  // namespace Inner

class DerivedContext : public Inner::SystemRegistryLike {};

// Counts how often it was turned into text: a filtered call must not format it.
struct CostlyArgument {
  // Shared by the whole process, so a test sets it to zero before counting.
  static inline std::atomic<int> formatted{0};
  friend std::ostream& operator<<(std::ostream& os, const CostlyArgument&) {
    ++formatted;
    return os << "costly";
  }
};

// Its class name matters too: the report on stderr is searched for it.
class ThrowingHandler final : public ILogHandler {
 public:
  void Handle(LogLevel, std::string_view) override { throw std::runtime_error("sink down"); }
};

}  // namespace

TEST(Log, ThresholdWarningDropsDebugAndInfo) {
  LogCapture capture(LogLevel::Warning);
  Log::Debug("Ctx", "debug");
  Log::Info("Ctx", "info");
  Log::Warn("Ctx", "warn");
  Log::Error("Ctx", "error");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[0].text, "[QLA][Ctx]: warn");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
  EXPECT_EQ(capture.Lines()[1].text, "[QLA][Ctx]: error");
}

// As a threshold, None lies above Error, so even errors are dropped, both plain and formatted.
TEST(Log, ThresholdNonePassesNothing) {
  LogCapture capture(LogLevel::None);
  Log::Error("Ctx", "error");
  Log::Error("Ctx", "formatted {0}", 1);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, StartsAtWarning) {
  // Uses a bare reset, because a capture object would set a threshold of its own.
  Log::ResetForTests();
  EXPECT_EQ(Log::Threshold(), LogLevel::Warning);
}

TEST(Log, ContextForms) {
  LogCapture capture;
  Inner::SystemRegistryLike registry;
  DerivedContext derived;
  // Declared as the base but pointing at a derived object; the line must name DerivedContext.
  const Inner::SystemRegistryLike* asBase = &derived;
  Inner::Templated<Inner::SystemRegistryLike> templated;
  // A typed null must give empty brackets just like nullptr, without being dereferenced for its
  // class.
  const Inner::SystemRegistryLike* nullObject = nullptr;

  Log::Info(nullptr, "null");
  Log::Info(nullObject, "null object");
  Log::Info("Some.Text [ctx]", "text");
  Log::Info(std::string("std string"), "text");
  Log::Info(&registry, "pointer");
  Log::Info(registry, "reference");
  Log::Info(asBase, "dynamic class");
  Log::Info(templated, "template");
  Log::Info(std::make_shared<DerivedContext>(), "shared");

  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "[QLA][]: null",
                                 "[QLA][]: null object",
                                 "[QLA][Some.Text [ctx]]: text",
                                 "[QLA][std string]: text",
                                 "[QLA][SystemRegistryLike]: pointer",
                                 "[QLA][SystemRegistryLike]: reference",
                                 "[QLA][DerivedContext]: dynamic class",
                                 "[QLA][Templated]: template",
                                 "[QLA][DerivedContext]: shared",
                             }));
}

// A null pointer and an empty optional drop the line even at Error. An empty string is a real
// message and leaves just the prefix.
TEST(Log, NullMessagesAreDroppedAtEveryLevel) {
  LogCapture capture;
  const char* nullText = nullptr;
  Log::Error("Ctx", nullText);
  Log::Warn("Ctx", std::optional<std::string>());
  Log::Info("Ctx", std::optional<std::string>("kept"));
  Log::Debug("Ctx", std::string());
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][Ctx]: kept", "[QLA][Ctx]: "}));
}

TEST(Log, FormattedFormsUpToFiveArguments) {
  LogCapture capture;
  Log::Debug("C", "{0}", 1);
  Log::Info("C", "{0}{1}", 1, 2);
  Log::Warn("C", "{0}{1}{2}", 1, 2, 3);
  Log::Error("C", "{0}{1}{2}{3}", 1, 2, 3, 4);
  // Arguments may be used out of order and more than once. Here true prints as True, then come
  // 4321, 1 with two decimals as 1.00, and 2 padded to width 3, which together with the literal
  // space makes three spaces.
  Log::Error("C", "{4}{3}{2}{1}{0} {0:F2} {1,3}|", 1, 2, 3, 4, true);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][C]: 1", "[QLA][C]: 12", "[QLA][C]: 123",
                                                       "[QLA][C]: 1234", "[QLA][C]: True4321 1.00   2|"}));
}

// The argument object is still built in a filtered call; what is saved is turning it into text.
// The Warn call formats it exactly once.
TEST(Log, FilteredFormattedCallFormatsNothing) {
  LogCapture capture(LogLevel::Warning);
  CostlyArgument::formatted = 0;
  Log::Debug("C", "{0}", CostlyArgument{});
  Log::Info("C", "{0}", CostlyArgument{});
  EXPECT_EQ(CostlyArgument::formatted, 0);
  Log::Warn("C", "{0}", CostlyArgument{});
  EXPECT_EQ(CostlyArgument::formatted, 1);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][C]: costly"}));
}

// Sinks are not checked for duplicates, so adding one twice delivers twice, while a null sink is
// ignored.
TEST(Log, SinksInOrderAndTheSameSinkTwiceGetsEveryLineTwice) {
  LogCapture capture;
  auto second = std::make_shared<RecordingLogHandler>();
  Log::AddHandler(second);
  Log::AddHandler(second);
  Log::AddHandler(nullptr);
  Log::Warn("C", "once");
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(second->Texts(), (std::vector<std::string>{"[QLA][C]: once", "[QLA][C]: once"}));
}

TEST(Log, ThrowingSinkDoesNotStopTheOthersNorReachTheCaller) {
  LogCapture capture;
  auto after = std::make_shared<RecordingLogHandler>();
  Log::AddHandler(std::make_shared<ThrowingHandler>());
  // Added behind the throwing sink, so its line proves that delivery went on past the failure.
  Log::AddHandler(after);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Log::Error("C", "still delivered"));
  std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][C]: still delivered"}));
  EXPECT_EQ(after->Texts(), (std::vector<std::string>{"[QLA][C]: still delivered"}));
  EXPECT_NE(reported.find("ThrowingHandler"), std::string::npos) << reported;
  EXPECT_NE(reported.find("sink down"), std::string::npos) << reported;
}

// Shutdown may be repeated and does not detach the sinks; plain and formatted calls both still
// work.
TEST(Log, LoggingAfterShutdownStillReachesTheSinks) {
  LogCapture capture;
  Log::Shutdown();
  Log::Shutdown();
  Log::Error("C", "after {0}", "shutdown");
  Log::Error("C", "plain");
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[QLA][C]: after shutdown", "[QLA][C]: plain"}));
}

TEST(Log, LinesFromManyThreadsArriveWholeAndInTheSameOrderForEverySink) {
  LogCapture capture;
  auto second = std::make_shared<RecordingLogHandler>();
  Log::AddHandler(second);
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Warn("T", "thread {0} line {1}", t, i);
    });
  for (auto& th : threads) th.join();
  // How the threads interleave is not fixed, so only the total of 800 is checked here. Comparing
  // the two sinks then shows that both received the lines in one common order.
  auto lines = capture.Texts();
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  EXPECT_EQ(lines, second->Texts());
}

TEST(LoggerStringBuilderPool, KeepsBuildersUpToTheCapacityLimit) {
  LoggerStringBuilderPool::ResetForTests();
  std::string fresh = LoggerStringBuilderPool::Get();
  EXPECT_TRUE(fresh.empty());
  EXPECT_GE(fresh.capacity(), LoggerStringBuilderPool::INITIAL_CAPACITY);

  std::string atLimit;
  atLimit.reserve(1024);
  // The standard allows reserve to round up, so the exact capacity is confirmed before the limit
  // is tested with it.
  ASSERT_EQ(atLimit.capacity(), 1024u);
  atLimit = "leftover";
  // The short text fits the reserved buffer and moving a heap string hands that buffer over, so an
  // equal address later proves reuse. The pool must also have cleared the old text.
  const char* kept = atLimit.data();
  LoggerStringBuilderPool::Return(std::move(atLimit));
  std::string again = LoggerStringBuilderPool::Get();
  EXPECT_EQ(again.data(), kept);
  EXPECT_TRUE(again.empty());

  // One past the limit: 1024 was kept, 1025 must be let go.
  std::string tooBig;
  tooBig.reserve(1025);
  ASSERT_EQ(tooBig.capacity(), 1025u);
  LoggerStringBuilderPool::Return(std::move(tooBig));
  std::string next = LoggerStringBuilderPool::Get();
  EXPECT_NE(next.capacity(), 1025u);
  EXPECT_LE(next.capacity(), LoggerStringBuilderPool::MAX_CAPACITY);
}

TEST(LoggerStringBuilderPool, AfterDisposeNothingIsKept) {
  LoggerStringBuilderPool::ResetForTests();
  LoggerStringBuilderPool::Dispose();
  std::string builder;
  // Well within the limit, so capacity is no reason to refuse this one.
  builder.reserve(512);
  const char* returned = builder.data();
  LoggerStringBuilderPool::Return(std::move(builder));
  std::string next = LoggerStringBuilderPool::Get();
  EXPECT_NE(next.data(), returned);
  EXPECT_GE(next.capacity(), LoggerStringBuilderPool::INITIAL_CAPACITY);
  // The disposed state is static and would otherwise carry over into later tests.
  LoggerStringBuilderPool::ResetForTests();
}
