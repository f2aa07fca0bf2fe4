#include "server/store/Database.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Server {

namespace {

// A write refused for lack of room: SQLite says "disk is full" for a full disk or quota.
bool OutOfRoom(int rc) { return (rc & 0xff) == SQLITE_FULL; }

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
    if (m_journaled) {
      // In place of SQLite's own copy after a commit, which would run under the lock.
      m_checkpointer = std::make_unique<Checkpointer>(file);
      sqlite3_wal_hook(m_db, &Database::AfterCommit, this);
      OpenReaders(file);
    }
  } catch (const DatabaseError& e) {
    m_readers.clear();
    m_checkpointer.reset();
    sqlite3_close(m_db);
    m_db = nullptr;
    // SQLite says only that it cannot open the file when its folder is read-only.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string cause = ::access(folder.c_str(), W_OK) != 0
                                  ? "its folder cannot be written (" + std::string(std::strerror(errno)) + ")"
                                  : std::string(e.what());
    throw DatabaseError("cannot use the store " + file.string() + ": " + cause);
  }
}

Database::~Database() {
  if (m_open) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
  for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
  // First, so that the writer, the last connection, copies the journal back as it closes.
  m_readers.clear();
  m_checkpointer.reset();
  sqlite3_close(m_db);
}

Database::Reader::~Reader() {
  for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
  sqlite3_close(db);
}

void Database::OpenReaders(const std::filesystem::path& file) {
  for (int i = 0; i < kReaders; ++i) {
    auto reader = std::make_unique<Reader>();
    if (sqlite3_open_v2(file.string().c_str(), &reader->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
      Fail(reader->db, "cannot open a reading connection");
    sqlite3_busy_timeout(reader->db, 5000);
    if (sqlite3_exec(reader->db, "PRAGMA query_only=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(reader->db, "cannot open a reading connection");
    m_readers.push_back(std::move(reader));
  }
}

int Database::AfterCommit(void* database, sqlite3* db, const char* name, int pages) {
  Checkpointer& checkpointer = *static_cast<Database*>(database)->m_checkpointer;
  if (checkpointer.AfterCommit(pages)) {
    int journal = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &journal, &copied) == SQLITE_OK)
      checkpointer.Copied(copied);
  }
  return SQLITE_OK;
}

std::unique_lock<std::recursive_mutex> Database::Hold() {
  if (t_noWaiting) throw StoreWouldWait{};
  ++t_uses;
  ++m_queued;
  std::unique_lock lock(m_mutex);
  --m_queued;
  return lock;
}

Database::Held::Held(Database& database) : db(database), lock(database.Hold()) {
  if (db.m_held++ == 0) db.m_owner = std::this_thread::get_id();
}

Database::Held::~Held() {
  if (--db.m_held > 0) return;
  // An error SQLite answered by undoing the whole transaction took the batch with it.
  if (db.m_open && sqlite3_get_autocommit(db.m_db)) db.LoseBatch();
  // Without a journal of ours every commit syncs, so none is left waiting.
  if (db.m_open && (db.m_queued.load() == 0 || !db.m_journaled)) db.CommitBatch();
  // A reader would not show it what it wrote, or saw, in the batch still open.
  if (db.m_open) db.NoteBatchUser();
  db.m_owner = std::thread::id();
}

void Database::NoteBatchUser() {
  const auto self = std::this_thread::get_id();
  std::lock_guard lock(m_batchUsersMutex);
  if (std::find(m_batchUsers.begin(), m_batchUsers.end(), self) == m_batchUsers.end()) m_batchUsers.push_back(self);
}

Database::Ticket Database::Start() const {
  // What requests before this one on this thread wrote is answered only once committed, so
  // this one may read beside the writer until it uses the open batch itself.
  {
    std::lock_guard lock(m_batchUsersMutex);
    std::erase(m_batchUsers, std::this_thread::get_id());
  }
  return {m_losses.load(), t_uses};
}

void Database::NoteFull(sqlite3* db, int rc) {
  if (!OutOfRoom(rc)) return;
  std::lock_guard lock(m_fullMutex);
  if (m_full.load()) return;
  m_fullCause = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  m_full = true;
}

std::optional<std::string> Database::FullStorage() const {
  if (!m_full.load()) return std::nullopt;
  std::lock_guard lock(m_fullMutex);
  return m_fullCause;
}

bool Database::UsedSince(Ticket ticket) { return t_uses != ticket.uses; }

void Database::EndBatch() {
  m_open = false;
  std::lock_guard lock(m_batchUsersMutex);
  m_batchUsers.clear();
}

// Prepared once like every other statement: the batch's and the savepoint's beginnings and
// ends run several times a request, all under the connection's lock.
int Database::Run(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  try {
    statement = Prepare(sql, {});
  } catch (const DatabaseError&) {
    return SQLITE_ERROR;  // a commit at the end of a call reports, it does not throw
  }
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return SQLITE_OK;
  NoteFull(m_db, rc);
  return rc;
}

void Database::Exec(const char* sql) {
  if (Run(sql) != SQLITE_OK) throw DatabaseError(std::string(sql) + " failed: " + sqlite3_errmsg(m_db));
}

void Database::OpenBatch() {
  Exec("BEGIN IMMEDIATE");
  m_open = true;
  ++m_batches;
}

void Database::CommitBatch() {
  const int rc = Run("COMMIT");
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(m_db)) Run("ROLLBACK");
    ++m_losses;
  }
  EndBatch();
}

void Database::LoseBatch() {
  ++m_losses;
  EndBatch();
}

void Database::BeginWork() {
  if (!m_open) OpenBatch();
  Exec("SAVEPOINT work");
}

void Database::KeepWork() { Exec("RELEASE work"); }

void Database::UndoWork() {
  Run("ROLLBACK TO work");
  Run("RELEASE work");
}

void Database::Script(std::string_view sql) {
  Held held(*this);
  // Schema runs on its own, outside a batch.
  if (m_open && m_depth == 0) CommitBatch();
  char* error = nullptr;
  int rc = sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &error);
  ++m_batches;
  if (rc != SQLITE_OK) {
    NoteFull(m_db, rc);
    std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw DatabaseError("script failed: " + message);
  }
}

sqlite3_stmt* Database::Prepare(std::string_view sql, const std::vector<SqlValue>& parameters) {
  return Prepare(m_db, m_statements, sql, parameters);
}

sqlite3_stmt* Database::Prepare(sqlite3* db, Statements& statements, std::string_view sql,
                                const std::vector<SqlValue>& parameters) {
  std::string key(sql);
  sqlite3_stmt* statement = nullptr;
  if (auto it = statements.find(key); it != statements.end()) {
    statement = it->second;
  } else {
    if (sqlite3_prepare_v2(db, key.c_str(), static_cast<int>(key.size()), &statement, nullptr) != SQLITE_OK)
      Fail(db, "prepare");
    statements.emplace(std::move(key), statement);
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
      Fail(db, "bind");
    }
  }
  return statement;
}

void Database::Release(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int Database::Execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
  Held held(*this);
  if (!m_open) OpenBatch();
  sqlite3_stmt* statement = Prepare(sql, parameters);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  Release(statement);
  if (rc != SQLITE_DONE) {
    NoteFull(m_db, rc);
    // Some errors undo the whole transaction: the batch is gone, and what follows opens another.
    if (m_open && sqlite3_get_autocommit(m_db)) LoseBatch();
    if (rc == SQLITE_CONSTRAINT) throw DatabaseError(std::string("constraint: ") + sqlite3_errmsg(m_db));
    Fail(m_db, "execute");
  }
  return sqlite3_changes(m_db);
}

std::optional<Database::ReaderHold> Database::ReaderFor() {
  if (m_readers.empty() || m_owner.load() == std::this_thread::get_id()) return std::nullopt;
  {
    std::lock_guard lock(m_batchUsersMutex);
    if (std::find(m_batchUsers.begin(), m_batchUsers.end(), std::this_thread::get_id()) != m_batchUsers.end())
      return std::nullopt;
  }
  // Never waits for a reader while holding one: one busy with this very thread's outer query
  // would never come.
  const unsigned first = m_nextReader++;
  for (std::size_t i = 0; i < m_readers.size(); ++i) {
    Reader& reader = *m_readers[(first + i) % m_readers.size()];
    std::unique_lock lock(reader.mutex, std::try_to_lock);
    if (lock) return ReaderHold{&reader, std::move(lock)};
  }
  // All busy: a thread that may not wait for the writer waits for a reader instead, whose
  // queries never wait for the writer.
  if (t_noWaiting && t_readersHeld == 0) {
    Reader& reader = *m_readers[first % m_readers.size()];
    return ReaderHold{&reader, std::unique_lock(reader.mutex)};
  }
  return std::nullopt;
}

void Database::Query(std::string_view sql, const std::vector<SqlValue>& parameters,
                     const std::function<void(const Row&)>& row) {
  if (auto reading = ReaderFor()) {
    Reader& reader = *reading->reader;
    sqlite3_stmt* statement = Prepare(reader.db, reader.statements, sql, parameters);
    if (sqlite3_stmt_readonly(statement)) return Step(reader.db, statement, row);
    Release(statement);
  }
  Held held(*this);
  Step(m_db, Prepare(sql, parameters), row);
}

void Database::Step(sqlite3* db, sqlite3_stmt* statement, const std::function<void(const Row&)>& row) {
  int rc;
  try {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(Row(statement));
  } catch (...) {
    Release(statement);
    throw;
  }
  Release(statement);
  if (rc != SQLITE_DONE) {
    NoteFull(db, rc);
    if (db == m_db && m_open && sqlite3_get_autocommit(m_db)) LoseBatch();
    Fail(db, "query");
  }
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

void Database::WhenDurable(Ticket ticket, std::function<void(bool durable)> done) {
  if (!m_journaled) return done(ticket.losses == m_losses.load());
  const std::uint64_t wanted = m_batches.load();
  {
    std::unique_lock lock(m_syncMutex);
    if (m_durable >= wanted) {
      lock.unlock();
      return done(ticket.losses == m_losses.load());
    }
    m_waiters.push_back({wanted, ticket, std::move(done)});
    // The sync under way, or the round after it, answers this one.
    if (m_syncing) return;
    m_syncing = true;
  }
  SyncWhileWaited();
}

std::optional<bool> Database::DurableNow(Ticket ticket) {
  if (m_journaled) {
    const std::uint64_t wanted = m_batches.load();
    std::lock_guard lock(m_syncMutex);
    if (m_durable < wanted) return std::nullopt;
  }
  return ticket.losses == m_losses.load();
}

void Database::WaitDurable(Ticket ticket) {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<bool> durable;
  WhenDurable(ticket, [&](bool synced) {
    std::lock_guard lock(mutex);
    durable = synced;
    answered.notify_one();
  });
  std::unique_lock lock(mutex);
  answered.wait(lock, [&] { return durable.has_value(); });
  if (!*durable) throw DatabaseError("the store could not make the write durable");
}

void Database::SyncWhileWaited() {
  std::unique_lock lock(m_syncMutex);
  while (!m_waiters.empty()) {
    lock.unlock();
    std::uint64_t covered = 0;
    int rc = SQLITE_OK;
    {
      // The batch commits first; under the connection's lock no commit is half-written. The
      // first sync also finds the journal (and syncs the folder of a new journal file) and so
      // keeps the lock; later ones sync while the next batch gathers.
      auto connection = Hold();
      if (m_open && m_depth == 0) CommitBatch();
      // A batch still open (a transaction of this very thread) is not covered.
      covered = m_batches.load() - (m_open ? 1 : 0);
      if (m_journal) connection.unlock();
      rc = SyncJournal();
    }
    // Those this round covered are answered; the others wait for the next.
    std::vector<Waiter> answered, waiting;
    lock.lock();
    if (rc == SQLITE_OK) m_durable = std::max(m_durable, covered);
    for (auto& waiter : m_waiters) (waiter.batches <= covered ? answered : waiting).push_back(std::move(waiter));
    m_waiters = std::move(waiting);
    const std::uint64_t losses = m_losses.load();
    lock.unlock();
    for (auto& waiter : answered) waiter.done(rc == SQLITE_OK && waiter.ticket.losses == losses);
    lock.lock();
  }
  m_syncing = false;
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

}  // namespace Server
