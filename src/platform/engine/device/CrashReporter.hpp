#pragma once
// CrashReporter: the crash reporter's client as the game calls it: a breadcrumb log of what
// happened lately, sent along with the next report, and non-fatal reports of exceptions the
// game caught and carried on from. Headless nothing is sent: the current engine keeps the
// last kMaxBreadcrumbs breadcrumbs and every report, for tests and the program to read, and
// each report is also written to the console as a warning. Without an engine calls are
// dropped.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct NonFatalReport {
  std::string message;                   // the exception's text
  std::vector<std::string> breadcrumbs;  // the log as it stood when reported
};

class CrashReporter {
 public:
  static constexpr std::size_t kMaxBreadcrumbs = 100;

  static void LeaveBreadcrumb(std::string_view message);
  static void ReportNonFatal(std::exception_ptr error);
  // The user the next reports are filed under; empty at first.
  static void SetUserId(std::string_view id);
  static std::string userId();
  // Whether an exception nobody caught is reported as a crash rather than as non-fatal.
  static void SetReportUncaughtExceptionsAsFatal(bool fatal);
  static bool reportUncaughtExceptionsAsFatal();

  // Oldest first.
  static std::vector<std::string> breadcrumbs();
  static std::vector<NonFatalReport> nonFatalReports();
  static void Clear();
};

}  // namespace Platform
