#include "server/store/Checkpointer.hpp"

#include <sqlite3.h>

#include "platform/engine/core/Console.hpp"
#include "server/store/Database.hpp"

namespace Server {

Checkpointer::Checkpointer(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.string().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    throw DatabaseError("cannot open the store's checkpoint connection: " + message);
  }
  // NORMAL in a WAL: the journal is synced before its pages are copied, the file after.
  sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  m_thread = std::thread([this] { Run(); });
}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
  sqlite3_close(m_db);
}

bool Checkpointer::AfterCommit(int pages) {
  std::lock_guard lock(m_mutex);
  // The journal started again from its beginning: nothing of it is copied yet.
  if (pages < m_copied) m_copied = 0;
  if (pages < kPages || m_copying) return false;
  if (pages - m_copied <= kRestForTheWriter) return true;
  m_wanted = true;
  m_wake.notify_one();
  return false;
}

void Checkpointer::Copied(int pages) {
  std::lock_guard lock(m_mutex);
  m_copied = pages;
}

void Checkpointer::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
    if (m_stopping) return;
    m_wanted = false;
    m_copying = true;
    lock.unlock();
    // Passive: it copies what no reader still needs and never waits for the writer.
    int journal = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &journal, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      Platform::Console::LogWarning(std::string("[Server] The store's journal could not be copied back: ") +
                                    sqlite3_errmsg(m_db));
    lock.lock();
    m_copying = false;
    if (rc == SQLITE_OK) m_copied = copied;
  }
}

}  // namespace Server
