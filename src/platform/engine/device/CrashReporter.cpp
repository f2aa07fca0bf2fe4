/*
 * Keeps the breadcrumbs, reports, user id and uncaught flag in one CrashLog per engine, reached
 * through s_log. The writers check Engine::Current() and do nothing without one; the readers use
 * Find() and turn a null result into an empty or false answer. A report holds its own copy of the
 * breadcrumbs, so trimming the log later does not change it.
 */
#include "platform/engine/device/CrashReporter.hpp"

#include <deque>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

struct CrashLog {
  std::deque<std::string> breadcrumbs;
  std::vector<NonFatalReport> reports;
  std::string userId;
  bool uncaughtAsFatal = false;
};

const EngineLocal<CrashLog> s_log;

// An exception_ptr can only be inspected by rethrowing it. Null is answered first because
// rethrow_exception requires a non-null pointer.
std::string ExceptionText(const std::exception_ptr& error) {
  if (!error) return "(no exception)";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void CrashReporter::LeaveBreadcrumb(std::string_view message) {
  if (!Engine::Current()) return;
  CrashLog& log = s_log.Get();
  // Added before the trim: with 100 kept, the 101st goes in at the back and the oldest leaves at
  // the front.
  log.breadcrumbs.emplace_back(message);
  while (log.breadcrumbs.size() > kMaxBreadcrumbs) log.breadcrumbs.pop_front();
}

void CrashReporter::ReportNonFatal(std::exception_ptr error) {
  if (!Engine::Current()) return;
  CrashLog& log = s_log.Get();
  NonFatalReport report;
  report.message = ExceptionText(error);
  // Copied, not moved, so the next report carries these breadcrumbs too.
  report.breadcrumbs.assign(log.breadcrumbs.begin(), log.breadcrumbs.end());
  Console::LogWarning("[CrashReporter] non-fatal: " + report.message);
  log.reports.push_back(std::move(report));
}

std::vector<std::string> CrashReporter::breadcrumbs() {
  const CrashLog* log = s_log.Find();
  return log ? std::vector<std::string>(log->breadcrumbs.begin(), log->breadcrumbs.end())
             : std::vector<std::string>{};
}

std::vector<NonFatalReport> CrashReporter::nonFatalReports() {
  const CrashLog* log = s_log.Find();
  return log ? log->reports : std::vector<NonFatalReport>{};
}

void CrashReporter::SetUserId(std::string_view id) {
  if (Engine::Current()) s_log.Get().userId = std::string(id);
}

std::string CrashReporter::userId() {
  const CrashLog* log = s_log.Find();
  return log ? log->userId : std::string();
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  if (Engine::Current()) s_log.Get().uncaughtAsFatal = fatal;
}

bool CrashReporter::reportUncaughtExceptionsAsFatal() {
  const CrashLog* log = s_log.Find();
  return log && log->uncaughtAsFatal;
}

void CrashReporter::Clear() {
  // Replaces the whole log, so the user id and the flag go back to their defaults as well.
  if (CrashLog* log = s_log.Find()) *log = CrashLog{};
}

}  // namespace Platform
