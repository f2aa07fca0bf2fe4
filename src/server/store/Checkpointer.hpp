#pragma once
// Copies the store's journal back into its file on a connection and thread of its own. The
// copy and its two syncs used to run inside a commit, under the connection's one lock, and
// every request stood still for them (about 8 ms each thousand pages). Here the writer only
// finishes what the copy left: the few pages committed while it ran, so that the journal can
// start again from its beginning instead of growing for as long as commits keep coming.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace Server {

class Checkpointer {
 public:
  // Opens a second connection to `file`, whose journal is already a WAL.
  explicit Checkpointer(const std::filesystem::path& file);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // After each commit of the writer, under its lock, with the pages the journal holds. True
  // when the writer should copy the rest itself, now: the copy in the background covered
  // all but a few pages. Otherwise starts that copy when the journal is long enough.
  bool AfterCommit(int pages);
  // What the writer's own copy reached.
  void Copied(int pages);

  // Journal pages that make a copy worth starting, and the rest the writer copies itself.
  static constexpr int kPages = 1000;
  static constexpr int kRestForTheWriter = kPages / 4;

 private:
  void Run();

  sqlite3* m_db = nullptr;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_wanted = false;
  bool m_copying = false;
  bool m_stopping = false;
  int m_copied = 0;  // pages of the journal, from its start, the last copy put in the file
  std::thread m_thread;
};

}  // namespace Server
