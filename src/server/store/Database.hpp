#pragma once
// The back-end's SQLite store: one file under the data folder, WAL journal, every statement
// parameterised. One connection, used by one thread at a time; a transaction runs its function
// with the lock held, so a multi-row change is all or nothing.
//
// Group commit: a commit writes the journal without waiting for the disk, and a request is
// answered only after WaitDurable, which syncs the journal once for every commit made so far.
// Requests that commit together share that one sync, so throughput follows the disk's sync
// rate rather than one sync per request; what was answered is on disk as with a full sync per
// commit. Checkpoints sync the journal before they copy it, as they do at a full sync.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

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

  // Returns once every commit made before the call is on disk; throws DatabaseError when the
  // disk refuses the sync. Concurrent callers share one sync.
  void WaitDurable();

  // Runs `work` in one transaction: committed when it returns, rolled back when it throws
  // (the exception goes on). Nested calls join the outer transaction.
  template <typename F>
  auto Transaction(F&& work) -> decltype(work()) {
    std::unique_lock lock(m_mutex);
    if (m_depth > 0) {
      ++m_depth;
      struct Depth {
        int& depth;
        ~Depth() { --depth; }
      } depth{m_depth};
      return work();
    }
    Begin();
    m_depth = 1;
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        m_depth = 0;
        Commit();
      } else {
        auto result = work();
        m_depth = 0;
        Commit();
        return result;
      }
    } catch (...) {
      m_depth = 0;
      Rollback();
      throw;
    }
  }

 private:
  void Begin();
  void Commit();
  void Rollback();
  sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& parameters);

  void Release(sqlite3_stmt* statement);
  int SyncJournal();

  sqlite3* m_db = nullptr;
  std::recursive_mutex m_mutex;
  // Prepared once per text; statements are reset after each use.
  std::unordered_map<std::string, sqlite3_stmt*> m_statements;
  int m_depth = 0;

  std::atomic<std::uint64_t> m_commits{0};  // counted by the commit hook
  std::mutex m_syncMutex;
  std::condition_variable m_syncDone;
  std::uint64_t m_durable = 0;  // commits known to be on disk
  bool m_syncing = false;
  bool m_journaled = false;                 // a WAL whose syncs are ours to make
  std::atomic<sqlite3_file*> m_journal{nullptr};  // found by the first sync
};

}  // namespace Server
