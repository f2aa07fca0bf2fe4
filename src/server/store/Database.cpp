#include "server/store/Database.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Server {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

std::string Row::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(m_statement, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

std::optional<std::string> Row::OptionalText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

std::int64_t Row::Int(int column) const { return sqlite3_column_int64(m_statement, column); }
double Row::Real(int column) const { return sqlite3_column_double(m_statement, column); }
bool Row::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DatabaseError("cannot open the store: " + message);
  }
  sqlite3_busy_timeout(m_db, 5000);
  // A returned write survives a crash: commits go to the WAL unsynced (checkpoints still sync
  // it first) and WaitDurable syncs it before a request is answered. Without a WAL (a store
  // in memory) every commit syncs as it goes. The first statement is where a store that cannot
  // be written (a read-only folder, a damaged file) shows; the destructor does not run for a
  // constructor that throws.
  try {
    auto mode = QueryText("PRAGMA journal_mode=WAL");
    m_journaled = mode == "wal";
    Script(m_journaled ? "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                       : "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (const DatabaseError& e) {
    sqlite3_close(m_db);
    m_db = nullptr;
    // SQLite says only that it cannot open the file when its folder is read-only.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string cause = ::access(folder.c_str(), W_OK) != 0
                                  ? "its folder cannot be written (" + std::string(std::strerror(errno)) + ")"
                                  : std::string(e.what());
    throw DatabaseError("cannot use the store " + file.string() + ": " + cause);
  }
  sqlite3_commit_hook(
      m_db,
      [](void* self) {
        ++static_cast<Database*>(self)->m_commits;
        return 0;
      },
      this);
}

Database::~Database() {
  for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
  sqlite3_close(m_db);
}

void Database::Script(std::string_view sql) {
  std::lock_guard lock(m_mutex);
  char* error = nullptr;
  if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw DatabaseError("script failed: " + message);
  }
}

sqlite3_stmt* Database::Prepare(std::string_view sql, const std::vector<SqlValue>& parameters) {
  std::string key(sql);
  sqlite3_stmt* statement = nullptr;
  if (auto it = m_statements.find(key); it != m_statements.end()) {
    statement = it->second;
  } else {
    if (sqlite3_prepare_v2(m_db, key.c_str(), static_cast<int>(key.size()), &statement, nullptr) != SQLITE_OK)
      Fail(m_db, "prepare");
    m_statements.emplace(std::move(key), statement);
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    int index = static_cast<int>(i + 1);
    int rc = std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) return sqlite3_bind_null(statement, index);
          else if constexpr (std::is_same_v<T, std::int64_t>) return sqlite3_bind_int64(statement, index, value);
          else if constexpr (std::is_same_v<T, double>) return sqlite3_bind_double(statement, index, value);
          else return sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        },
        parameters[i]);
    if (rc != SQLITE_OK) {
      Release(statement);
      Fail(m_db, "bind");
    }
  }
  return statement;
}

void Database::Release(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int Database::Execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
  std::lock_guard lock(m_mutex);
  sqlite3_stmt* statement = Prepare(sql, parameters);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  Release(statement);
  if (rc != SQLITE_DONE) {
    if (rc == SQLITE_CONSTRAINT) throw DatabaseError(std::string("constraint: ") + sqlite3_errmsg(m_db));
    Fail(m_db, "execute");
  }
  return sqlite3_changes(m_db);
}

void Database::Query(std::string_view sql, const std::vector<SqlValue>& parameters,
                     const std::function<void(const Row&)>& row) {
  std::lock_guard lock(m_mutex);
  sqlite3_stmt* statement = Prepare(sql, parameters);
  int rc;
  try {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(Row(statement));
  } catch (...) {
    Release(statement);
    throw;
  }
  Release(statement);
  if (rc != SQLITE_DONE) Fail(m_db, "query");
}

std::optional<std::string> Database::QueryText(std::string_view sql, const std::vector<SqlValue>& parameters) {
  std::optional<std::string> out;
  Query(sql, parameters, [&](const Row& row) {
    if (!out) out = row.Text(0);
  });
  return out;
}

std::optional<std::int64_t> Database::QueryInt(std::string_view sql, const std::vector<SqlValue>& parameters) {
  std::optional<std::int64_t> out;
  Query(sql, parameters, [&](const Row& row) {
    if (!out) out = row.Int(0);
  });
  return out;
}

void Database::WaitDurable() {
  if (!m_journaled) return;
  std::uint64_t wanted = m_commits.load();
  std::unique_lock lock(m_syncMutex);
  while (m_durable < wanted) {
    // One caller syncs for all who wait; the others wait for it, then see whether it covered
    // them (it covers every commit finished before it began).
    if (m_syncing) {
      m_syncDone.wait(lock);
      continue;
    }
    m_syncing = true;
    lock.unlock();
    std::uint64_t covered = 0;
    int rc = SQLITE_OK;
    {
      // Under the connection's lock no commit is half-written. The first sync also finds the
      // journal (and syncs the folder of a new journal file) and so keeps the lock; later ones
      // sync while the next batch commits.
      std::unique_lock connection(m_mutex);
      covered = m_commits.load();
      if (m_journal) connection.unlock();
      rc = SyncJournal();
    }
    lock.lock();
    m_syncing = false;
    if (rc == SQLITE_OK) m_durable = std::max(m_durable, covered);
    m_syncDone.notify_all();
    if (rc != SQLITE_OK) throw DatabaseError("sync: the disk refused it (" + std::to_string(rc) + ")");
  }
}

int Database::SyncJournal() {
  sqlite3_file* journal = m_journal;
  if (!journal) {
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK) return SQLITE_ERROR;
    // No journal open yet: nothing was written that a sync would keep.
    if (!journal || !journal->pMethods) return SQLITE_OK;
  }
  int rc = journal->pMethods->xSync(journal, SQLITE_SYNC_FULL);
  // The WAL file stays open as long as the connection does.
  if (rc == SQLITE_OK) m_journal = journal;
  return rc;
}

void Database::Begin() { Script("BEGIN IMMEDIATE"); }
void Database::Commit() { Script("COMMIT"); }
void Database::Rollback() {
  char* error = nullptr;
  sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, &error);
  sqlite3_free(error);
}

}  // namespace Server
