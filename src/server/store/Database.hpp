#pragma once
// The back-end's SQLite store: one file under the data folder, WAL journal, every statement
// parameterised. One connection writes, used by one thread at a time; a transaction runs its
// function with the lock held, so a multi-row change is all or nothing. A read outside any
// transaction goes to a reading connection instead, beside the writer, and sees what was
// committed; a request that used the writer while its batch is open reads there until the
// batch commits, so it always reads its own writes. The journal is copied back into
// the file by a connection of its own (Checkpointer), not in a commit.
//
// Group commit: requests that write while others wait for the connection share one
// transaction, and one sync. A transaction of a request is a savepoint in the connection's
// open batch; the batch commits when nobody is queued for the connection any more, or when a
// sync begins, so under load many requests' writes reach the journal as one commit instead
// of a commit each. The journal is written without waiting for the disk, and a request is
// answered only once WhenDurable says every batch made before it is committed and synced:
// one caller syncs for all who wait, round after round while any wait. What was answered is
// on disk as with a full sync per commit; a batch that fails (its commit, or an error that
// undoes it) fails every request that ran while it was open. Checkpoints sync the journal
// before they copy it, as they do at a full sync.
//
// A thread that serves other connections must never wait for the writer, which may be held
// for a whole transaction of another request: under NoWaiting, whatever would take it throws
// StoreWouldWait instead, and the request is run again from its start where it may wait.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "server/store/Checkpointer.hpp"

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace Server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Row {
 public:
  explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}
  std::string Text(int column) const;
  std::optional<std::string> OptionalText(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* m_statement;
};

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Not a std::exception: no handler that answers failures takes it for one. Thrown before
// anything is written, so the request it ends can start over.
struct StoreWouldWait {};

class Database {
 public:
  // ":memory:" for a store that lives with the object.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Statements without parameters (schema).
  void Script(std::string_view sql);
  // Changed-row count.
  int Execute(std::string_view sql, const std::vector<SqlValue>& parameters = {});
  void Query(std::string_view sql, const std::vector<SqlValue>& parameters, const std::function<void(const Row&)>& row);
  // The first row's first column, or none.
  std::optional<std::string> QueryText(std::string_view sql, const std::vector<SqlValue>& parameters = {});
  std::optional<std::int64_t> QueryInt(std::string_view sql, const std::vector<SqlValue>& parameters = {});

  // Where a request starts in the store's history: taken before its work, handed to
  // WhenDurable after it, so that a batch lost in between fails the request.
  struct Ticket {
    std::uint64_t losses = 0;
    std::uint64_t uses = 0;  // of any store by this thread, when the request started
  };
  Ticket Start() const;
  // Whether this thread has used a store since `ticket`: a request that did not, wrote and
  // read nothing, and has no sync to wait for.
  static bool UsedSince(Ticket ticket);

  // While one lives, this thread does not wait for the writer: a write, or a read that would
  // go to the writer, throws StoreWouldWait. A read waits for a reading connection only when
  // the thread holds none, so two such threads never wait for each other's.
  class NoWaiting {
   public:
    NoWaiting() : m_outer(t_noWaiting) { t_noWaiting = true; }
    ~NoWaiting() { t_noWaiting = m_outer; }
    NoWaiting(const NoWaiting&) = delete;
    NoWaiting& operator=(const NoWaiting&) = delete;

   private:
    bool m_outer;
  };

  // Calls `done` once every batch made before the call is committed and on disk; with false
  // when the disk refused the sync or a batch was lost since `ticket`. At once when nothing
  // is left to sync, else on the thread whose sync covered it, so a waiting request holds no
  // thread. `done` must neither block nor throw.
  void WhenDurable(Ticket ticket, std::function<void(bool durable)> done);
  // What WhenDurable would answer at once; none while a sync is still to come. A request that
  // wrote nothing (or whose writes a sync already covered) is answered without handing off.
  std::optional<bool> DurableNow(Ticket ticket);
  // The same, blocking; throws DatabaseError for a failure.
  void WaitDurable(Ticket ticket);

  // Why the disk refused the store a write for lack of room (a full disk or quota), in
  // SQLite's words, once it did; none before. Nothing written before is lost: the refused
  // batch is undone, and the store works again once there is room.
  std::optional<std::string> FullStorage() const;

  // Runs `work` in one transaction: kept when it returns, undone when it throws (the
  // exception goes on). Nested calls join the outer transaction.
  template <typename F>
  auto Transaction(F&& work) -> decltype(work()) {
    Held held(*this);
    if (m_depth > 0) {
      ++m_depth;
      struct Depth {
        int& depth;
        ~Depth() { --depth; }
      } depth{m_depth};
      return work();
    }
    BeginWork();
    m_depth = 1;
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        m_depth = 0;
        KeepWork();
      } else {
        auto result = work();
        m_depth = 0;
        KeepWork();
        return result;
      }
    } catch (...) {
      m_depth = 0;
      UndoWork();
      throw;
    }
  }

 private:
  // The connection's lock, counted while waited for: a batch is left open for those queued.
  std::unique_lock<std::recursive_mutex> Hold();
  // The lock for one call. When the outermost call ends, the batch commits unless somebody
  // waits for the connection (they, or the next sync, commit it then).
  struct Held {
    explicit Held(Database& db);
    ~Held();
    Database& db;
    std::unique_lock<std::recursive_mutex> lock;
  };
  void OpenBatch();
  void NoteBatchUser();
  void EndBatch();
  void CommitBatch();
  void LoseBatch();
  void BeginWork();
  void KeepWork();
  void UndoWork();
  void Exec(const char* sql);
  int Run(const char* sql);  // an SQLite result code, SQLITE_OK when done
  using Statements = std::unordered_map<std::string, sqlite3_stmt*>;
  sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& parameters);
  static sqlite3_stmt* Prepare(sqlite3* db, Statements& statements, std::string_view sql,
                               const std::vector<SqlValue>& parameters);
  // A reading connection, locked, when this thread may read beside the writer and one is free.
  struct Reader;
  struct ReaderHold;
  std::optional<ReaderHold> ReaderFor();
  void OpenReaders(const std::filesystem::path& file);
  void Step(sqlite3* db, sqlite3_stmt* statement, const std::function<void(const Row&)>& row);

  static inline thread_local bool t_noWaiting = false;
  static inline thread_local std::uint64_t t_uses = 0;
  static inline thread_local int t_readersHeld = 0;

  static int AfterCommit(void* database, sqlite3* db, const char* name, int pages);
  static void Release(sqlite3_stmt* statement);
  static constexpr int kReaders = 4;
  void SyncWhileWaited();
  int SyncJournal();

  sqlite3* m_db = nullptr;
  std::recursive_mutex m_mutex;
  std::atomic<int> m_queued{0};  // threads waiting for m_mutex
  int m_held = 0;                // calls in progress on the holding thread
  // Prepared once per text; statements are reset after each use.
  Statements m_statements;
  int m_depth = 0;
  bool m_open = false;                       // a batch transaction is open
  std::atomic<std::thread::id> m_owner{};    // the thread holding the writer
  // Threads whose request used the open batch: they read there till it ends.
  mutable std::mutex m_batchUsersMutex;
  mutable std::vector<std::thread::id> m_batchUsers;
  std::vector<std::unique_ptr<Reader>> m_readers;  // with a WAL
  std::atomic<unsigned> m_nextReader{0};
  std::atomic<std::uint64_t> m_batches{0};   // batches (and scripts) begun
  std::atomic<std::uint64_t> m_losses{0};    // batches undone or refused by the disk
  // The first refusal for lack of room, said in SQLite's words.
  void NoteFull(sqlite3* db, int rc);
  std::atomic<bool> m_full{false};
  mutable std::mutex m_fullMutex;
  std::string m_fullCause;

  struct Waiter {
    std::uint64_t batches;  // begun when it began waiting
    Ticket ticket;
    std::function<void(bool)> done;
  };
  std::mutex m_syncMutex;
  std::vector<Waiter> m_waiters;
  std::uint64_t m_durable = 0;  // batches known to be on disk
  bool m_syncing = false;
  bool m_journaled = false;                 // a WAL whose syncs are ours to make
  std::atomic<sqlite3_file*> m_journal{nullptr};  // found by the first sync
  std::unique_ptr<Checkpointer> m_checkpointer;   // with a WAL
};

struct Database::Reader {
  sqlite3* db = nullptr;
  std::mutex mutex;
  Statements statements;
  ~Reader();
};

struct Database::ReaderHold {
  ReaderHold(Reader* held, std::unique_lock<std::mutex> taken) : reader(held), lock(std::move(taken)) {
    ++t_readersHeld;
    ++t_uses;
  }
  ReaderHold(ReaderHold&& other) noexcept : reader(other.reader), lock(std::move(other.lock)) { other.reader = nullptr; }
  ReaderHold& operator=(ReaderHold&&) = delete;
  ~ReaderHold() {
    if (reader) --t_readersHeld;
  }
  Reader* reader;
  std::unique_lock<std::mutex> lock;
};

}  // namespace Server
