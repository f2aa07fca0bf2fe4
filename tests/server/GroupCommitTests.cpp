// The store's group commit, watched from below: a file system layer under SQLite counts the
// journal's syncs and notes how far the journal was written when each began, so a test sees
// whether concurrent commits shared syncs and whether an answered commit had been synced.

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "SqliteFileLayer.hpp"
#include "TestBackend.hpp"

namespace Server::Testing {

namespace {

// Notes the journal's writes and syncs, and can make syncs fail as a full or broken disk would.
class JournalWatch : public SqliteFileLayer<JournalWatch> {
 public:
  static JournalWatch& Installed() {
    static JournalWatch* watch = new JournalWatch;
    watch->syncs = 0;
    watch->written = 0;
    watch->synced = 0;
    watch->failSyncs = false;
    watch->failWrites = false;
    return *watch;
  }

  std::atomic<int> syncs{0};
  std::atomic<std::int64_t> written{0};  // the furthest byte of the journal written
  std::atomic<std::int64_t> synced{0};   // the furthest byte written when a sync began
  std::atomic<bool> failSyncs{false};
  std::atomic<bool> failWrites{false};  // of the journal, as a full disk would

  static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    JournalWatch& watch = Layer();
    if (IsJournal(f) && watch.failWrites) return SQLITE_FULL;
    int rc = Real(f)->pMethods->xWrite(Real(f), in, n, at);
    if (IsJournal(f)) {
      std::int64_t end = at + n, seen = watch.written.load();
      while (end > seen && !watch.written.compare_exchange_weak(seen, end)) {
      }
    }
    return rc;
  }
  static int Sync(sqlite3_file* f, int flags) {
    JournalWatch& watch = Layer();
    if (IsJournal(f)) {
      if (watch.failSyncs) return SQLITE_IOERR_FSYNC;
      ++watch.syncs;
      std::int64_t reached = watch.written.load(), seen = watch.synced.load();
      while (reached > seen && !watch.synced.compare_exchange_weak(seen, reached)) {
      }
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
  }

 private:
  JournalWatch() : SqliteFileLayer("journal-watch") {}
};

// A new store file in a folder of its own.
std::filesystem::path NewStoreFile() {
  auto dir = FreshDataDir();
  std::filesystem::create_directories(dir);
  return dir / "store.sqlite";
}

// A table of laps, its creation synced, so the test's first batch is its own.
void MakeLaps(Database& db) {
  db.Script("CREATE TABLE laps (lap INTEGER)");
  db.WaitDurable(db.Start());
}

}  // namespace

// The rows of `table` in a copy of the store whose journal holds only its first `bytes`, as
// a machine that lost power after that much of the journal was synced would find it.
std::set<std::pair<std::int64_t, std::int64_t>> RowsAfterPowerLoss(const std::filesystem::path& store,
                                                                   std::int64_t bytes) {
  auto copy = FreshDataDir();
  std::filesystem::create_directories(copy);
  std::filesystem::copy_file(store, copy / "store.sqlite");
  std::filesystem::copy_file(store.string() + "-wal", copy / "store.sqlite-wal");
  std::filesystem::resize_file(copy / "store.sqlite-wal", static_cast<std::uintmax_t>(bytes));
  std::set<std::pair<std::int64_t, std::int64_t>> rows;
  {
    Database db(copy / "store.sqlite");
    db.Query("SELECT writer, lap FROM laps", {}, [&](const Row& row) { rows.emplace(row.Int(0), row.Int(1)); });
  }
  std::filesystem::remove_all(copy);
  return rows;
}

TEST(GroupCommit, ConcurrentCommitsShareSyncsAndEachIsSyncedBeforeItReturns) {
  JournalWatch& watch = JournalWatch::Installed();
  const auto store = NewStoreFile();
  Database db(store);
  db.Script("CREATE TABLE laps (writer INTEGER, lap INTEGER)");
  db.WaitDurable(db.Start());
  int before = watch.syncs;

  // Each writer notes how much of the journal was synced when its commit returned: its row
  // must be in that much.
  constexpr int kWriters = 32, kEach = 20;
  std::mutex mutex;
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> returnedWithin;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int lap = 0; lap < kEach; ++lap) {
        auto ticket = db.Start();
        db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (?, ?)", {std::int64_t{w}, std::int64_t{lap}}); });
        db.WaitDurable(ticket);
        std::int64_t synced = watch.synced;
        std::lock_guard lock(mutex);
        returnedWithin[synced].emplace_back(w, lap);
      }
    });
  for (auto& writer : writers) writer.join();

  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM laps"), kWriters * kEach);
  int unsynced = 0;
  for (const auto& [bytes, rows] : returnedWithin) {
    auto kept = RowsAfterPowerLoss(store, bytes);
    for (const auto& row : rows) unsynced += kept.count(row) ? 0 : 1;
  }
  EXPECT_EQ(unsynced, 0) << "a commit returned before the journal holding it was synced";
  int syncs = watch.syncs - before;
  EXPECT_GE(syncs, 1);
  EXPECT_LT(syncs, kWriters * kEach / 2) << "commits did not share their syncs";
}

TEST(GroupCommit, ARequestWhoseWriteCannotBeSyncedIsNotAnsweredAsDone) {
  JournalWatch& watch = JournalWatch::Installed();
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  Platform::Net::HttpHeaders bearer{{"Authorization", "Bearer " + session->AuthToken()}};
  std::string write = R"({"objects":[{"collection":"saves","key":"slot","value":"{\"lap\":1}"}]})";
  EXPECT_EQ(backend.Raw("PUT", "/v2/storage", write, bearer).status, 200);
  watch.failSyncs = true;
  EXPECT_EQ(backend.Raw("PUT", "/v2/storage", write, bearer).status, 500);
  watch.failSyncs = false;
  EXPECT_EQ(backend.Raw("PUT", "/v2/storage", write, bearer).status, 200);
  EXPECT_EQ(backend.Raw("POST", "/v2/storage", R"({"object_ids":[{"collection":"saves","key":"slot"}]})", bearer).status, 200);
}

TEST(GroupCommit, ABatchWhoseCommitFailsFailsEveryRequestInItAndTheNextOneWorks) {
  JournalWatch& watch = JournalWatch::Installed();
  Database db(NewStoreFile());
  MakeLaps(db);

  auto lost = db.Start();
  watch.failWrites = true;
  // Its commit cannot reach the journal: the work seemed to go through, the batch did not.
  EXPECT_NO_THROW(db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (1)"); }));
  watch.failWrites = false;
  EXPECT_THROW(db.WaitDurable(lost), DatabaseError);

  auto kept = db.Start();
  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (2)"); });
  EXPECT_NO_THROW(db.WaitDurable(kept));
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM laps WHERE lap = 1"), 0);
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM laps WHERE lap = 2"), 1);
}

// A write the disk refuses for lack of room is told apart from other failures, in SQLite's
// words, so the program can name the cause; the store goes on once there is room again.
TEST(GroupCommit, AWriteRefusedForLackOfRoomIsToldAsSuch) {
  JournalWatch& watch = JournalWatch::Installed();
  Database db(NewStoreFile());
  MakeLaps(db);
  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (1)"); });
  EXPECT_EQ(db.FullStorage(), std::nullopt);
  EXPECT_THROW(db.Script("CREATE TABLE broken ("), DatabaseError);
  EXPECT_EQ(db.FullStorage(), std::nullopt) << "a failure of another kind is not a full disk";

  watch.failWrites = true;
  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (2)"); });
  db.Script("SELECT 1");  // ends the batch: its commit meets the full journal
  watch.failWrites = false;
  ASSERT_TRUE(db.FullStorage().has_value());
  EXPECT_NE(db.FullStorage()->find("disk is full"), std::string::npos) << *db.FullStorage();

  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (3)"); });
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM laps WHERE lap IN (1, 3)"), 2);
}

// The answer without a hand-off: only once every batch made before is synced, and false for a
// request whose batch was lost, as WhenDurable would answer.
TEST(GroupCommit, DurableNowAnswersOnlyWhatASyncAlreadyCovered) {
  JournalWatch& watch = JournalWatch::Installed();
  Database db(NewStoreFile());
  MakeLaps(db);
  EXPECT_EQ(db.DurableNow(db.Start()), std::optional<bool>(true)) << "a read waited for nothing";

  auto written = db.Start();
  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (1)"); });
  EXPECT_EQ(db.DurableNow(written), std::nullopt) << "a write was answered before its sync";
  auto readBeside = db.Start();
  EXPECT_EQ(db.DurableNow(readBeside), std::nullopt) << "a read was answered before the write it may have seen";
  db.WaitDurable(written);
  EXPECT_EQ(db.DurableNow(written), std::optional<bool>(true));
  EXPECT_EQ(db.DurableNow(readBeside), std::optional<bool>(true));

  auto lost = db.Start();
  watch.failWrites = true;
  db.Transaction([&] { db.Execute("INSERT INTO laps VALUES (2)"); });
  watch.failWrites = false;
  EXPECT_THROW(db.WaitDurable(lost), DatabaseError);
  EXPECT_EQ(db.DurableNow(lost), std::optional<bool>(false));
  EXPECT_EQ(db.DurableNow(db.Start()), std::optional<bool>(true));
}

}  // namespace Server::Testing
