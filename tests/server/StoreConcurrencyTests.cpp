// The store under concurrent requests: reads beside the writer, transactions that fail in a
// shared batch, the journal copied back while commits go on, and a process killed while it
// writes. The killed writer is this program run again with AERORIG_STORE_CRASH_WRITER set.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "TestBackend.hpp"

extern char** environ;

namespace Server::Testing {

namespace {

// Rows of about 1.5 KB, so that a few thousand fill the journal past the size where it is
// copied back into the file.
constexpr const char* kLapsTable = "CREATE TABLE IF NOT EXISTS laps (writer INTEGER, lap INTEGER, trace BLOB)";
constexpr const char* kInsertLap = "INSERT INTO laps VALUES (?, ?, randomblob(1500))";

Database& OpenLaps(std::unique_ptr<Database>& db, const std::filesystem::path& file) {
  db = std::make_unique<Database>(file);
  db->Script(kLapsTable);
  return *db;
}

// Writes laps from several threads until killed, printing each one once it is durable.
[[noreturn]] void RunCrashWriter(const char* file) {
  std::unique_ptr<Database> store;
  Database& db = OpenLaps(store, file);
  // Writers of an earlier run are not taken for this one's.
  const std::int64_t first = db.QueryInt("SELECT COALESCE(MAX(writer) + 1, 0) FROM laps").value_or(0);
  std::vector<std::thread> writers;
  for (std::int64_t w = first; w < first + 8; ++w)
    writers.emplace_back([&db, w] {
      for (std::int64_t lap = 0;; ++lap) {
        auto ticket = db.Start();
        db.Transaction([&] { db.Execute(kInsertLap, {w, lap}); });
        db.WaitDurable(ticket);
        // One short write() per line: lines from different threads never mix.
        char line[48];
        int length = std::snprintf(line, sizeof line, "%lld %lld\n", static_cast<long long>(w),
                                   static_cast<long long>(lap));
        if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) std::_Exit(2);
      }
    });
  for (auto& writer : writers) writer.join();
  std::_Exit(0);
}

const bool kIsCrashWriter = [] {
  if (const char* file = std::getenv("AERORIG_STORE_CRASH_WRITER")) RunCrashWriter(file);
  return false;
}();

std::set<std::pair<std::int64_t, std::int64_t>> Laps(Database& db) {
  std::set<std::pair<std::int64_t, std::int64_t>> laps;
  db.Query("SELECT writer, lap FROM laps", {}, [&](const Row& row) { laps.emplace(row.Int(0), row.Int(1)); });
  return laps;
}

}  // namespace

TEST(StoreConcurrency, EachRequestReadsItsOwnWritesWhileOthersShareItsBatch) {
  auto dir = FreshDataDir();
  std::filesystem::create_directories(dir);
  std::unique_ptr<Database> store;
  Database& db = OpenLaps(store, dir / "store.sqlite");

  // Writes outside a transaction, each read back at once: with the others queued behind it,
  // a thread's batch is often still open when it reads, and a reading connection would not
  // show the row yet.
  constexpr int kWriters = 16, kEach = 100;
  std::atomic<int> unseen{0};
  std::vector<std::thread> writers;
  for (std::int64_t w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (std::int64_t lap = 0; lap < kEach; ++lap) {
        auto ticket = db.Start();
        db.Execute(kInsertLap, {w, lap});
        if (!db.QueryInt("SELECT 1 FROM laps WHERE writer = ? AND lap = ?", {w, lap})) ++unseen;
        db.WaitDurable(ticket);
      }
    });
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(unseen, 0) << "a request did not read a row it had just written";

  // A thread that never wrote sees every row once the writes were answered.
  std::size_t seen = 0;
  std::thread([&] { seen = Laps(db).size(); }).join();
  EXPECT_EQ(seen, static_cast<std::size_t>(kWriters * kEach));
}

TEST(StoreConcurrency, ReadersSeeEachAnsweredWriteAndNeverOneThatWasUndone) {
  auto dir = FreshDataDir();
  std::filesystem::create_directories(dir);
  std::unique_ptr<Database> store;
  Database& db = OpenLaps(store, dir / "store.sqlite");

  // Every third transaction fails after its insert; the others in its batch are kept and
  // answered. A reader that never writes checks, while they run, that each answered lap is
  // there and that no undone one ever shows.
  constexpr int kWriters = 12, kEach = 60;
  std::atomic<bool> writing{true};
  std::atomic<int> failedAnswers{0}, missing{0}, undoneSeen{0};
  std::mutex answeredLock;
  std::vector<std::pair<std::int64_t, std::int64_t>> answered;
  std::vector<std::thread> writers;
  for (std::int64_t w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (std::int64_t lap = 0; lap < kEach; ++lap) {
        auto ticket = db.Start();
        const bool fails = (w + lap) % 3 == 0;
        try {
          db.Transaction([&] {
            db.Execute(kInsertLap, {w, fails ? -lap - 1 : lap});
            if (fails) throw std::runtime_error("the request gives up");
          });
        } catch (const std::runtime_error&) {
        }
        try {
          db.WaitDurable(ticket);
        } catch (const DatabaseError&) {
          ++failedAnswers;
          continue;
        }
        if (!fails) {
          std::lock_guard lock(answeredLock);
          answered.emplace_back(w, lap);
        }
      }
    });
  std::thread reader([&] {
    while (writing) {
      std::vector<std::pair<std::int64_t, std::int64_t>> before;
      {
        std::lock_guard lock(answeredLock);
        before = answered;
      }
      auto laps = Laps(db);
      for (const auto& lap : before) missing += laps.count(lap) ? 0 : 1;
      for (const auto& [writer, lap] : laps) undoneSeen += lap < 0 ? 1 : 0;
    }
  });
  for (auto& writer : writers) writer.join();
  writing = false;
  reader.join();

  EXPECT_EQ(failedAnswers, 0) << "a failing transaction took the others of its batch down";
  EXPECT_EQ(missing, 0) << "a reader missed an answered write";
  EXPECT_EQ(undoneSeen, 0) << "a reader saw a write that was undone";
  auto laps = Laps(db);
  EXPECT_EQ(laps.size(), answered.size());
  for (const auto& lap : answered) EXPECT_TRUE(laps.count(lap)) << lap.first << " " << lap.second;
}

TEST(StoreConcurrency, TheJournalStartsOverWhileCommitsGoOn) {
  auto dir = FreshDataDir();
  std::filesystem::create_directories(dir);
  const auto file = dir / "store.sqlite";
  std::unique_ptr<Database> store;
  Database& db = OpenLaps(store, file);

  // About 20,000 pages written with no pause between commits; the journal is copied back
  // beside them and starts again from its beginning instead of growing with every commit.
  constexpr int kWriters = 8, kEach = 1000;
  std::vector<std::thread> writers;
  for (std::int64_t w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (std::int64_t lap = 0; lap < kEach; ++lap) {
        auto ticket = db.Start();
        db.Transaction([&] {
          db.Execute(kInsertLap, {w, lap});
          db.Execute(kInsertLap, {w, -lap - 1});
        });
        db.WaitDurable(ticket);
      }
    });
  for (auto& writer : writers) writer.join();
  const auto written = std::filesystem::file_size(file);
  const auto journal = std::filesystem::file_size(file.string() + "-wal");
  EXPECT_GT(written, 20u << 20) << "the rows reached the file";
  EXPECT_LT(journal, written / 3) << "the journal grew with the commits";
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM laps"), 2 * kWriters * kEach);
}

TEST(StoreConcurrency, AProcessKilledWhileItWritesKeepsEveryWriteItAnswered) {
  auto dir = FreshDataDir();
  std::filesystem::create_directories(dir);
  const auto file = dir / "store.sqlite";
  for (int round = 0; round < 3; ++round) {
    // Each round kills the writer at another moment: after more laps, so a copy of the
    // journal back into the file is under way more often than not.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> environment{"AERORIG_STORE_CRASH_WRITER=" + file.string()};
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    char* argv[] = {self.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    const std::size_t killAfter = 1500 + 1000 * static_cast<std::size_t>(round);
    std::string text;
    std::set<std::pair<std::int64_t, std::int64_t>> answered;
    char buffer[4096];
    while (answered.size() < killAfter) {
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      std::size_t end;
      while ((end = text.find('\n')) != std::string::npos) {
        std::istringstream line(text.substr(0, end));
        std::int64_t writer = 0, lap = 0;
        line >> writer >> lap;
        answered.emplace(writer, lap);
        text.erase(0, end + 1);
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    ASSERT_GE(answered.size(), killAfter);

    Database reopened(file);
    auto kept = Laps(reopened);
    int lost = 0;
    for (const auto& lap : answered) lost += kept.count(lap) ? 0 : 1;
    EXPECT_EQ(lost, 0) << "round " << round << ": answered laps lost after a kill";
    EXPECT_EQ(reopened.QueryText("PRAGMA integrity_check"), "ok");
  }
}

}  // namespace Server::Testing
