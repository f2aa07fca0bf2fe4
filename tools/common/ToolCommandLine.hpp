#pragma once
// The tools' command lines, read with CLI11 as aerorig's is: `--help` prints the options and
// ends the run with 0; a misuse (an unknown option, a value the option refuses, a required
// one missing, an option or flag given twice, a flag given a value) prints its reason and the
// tool's usage and ends it with 2, before anything runs.

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ToolCommandLine {

inline bool IsFlag(const CLI::Option& option) { return option.get_expected_max() == 0 && !option.get_lnames().empty(); }

// "usage: trackgen --out DIR [--check]", from the same definitions as the parsing.
inline std::string UsageLine(const CLI::App& app) {
  std::string line = "usage: " + app.get_name();
  for (const CLI::Option* option : app.get_options()) {
    if (!option->get_lnames().empty() && option->get_lnames().front() == "help") continue;
    const std::string named = option->get_type_name();
    const std::string type = named.substr(0, named.find(':'));  // without the checks' descriptions
    std::string text = option->get_positional() ? type : "--" + option->get_lnames().front();
    if (!option->get_positional() && !IsFlag(*option) && !type.empty()) text += " " + type;
    line += " " + (option->get_required() ? text : "[" + text + "]");
  }
  return line;
}

namespace Detail {

inline std::string Repeated(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options())
    if (option->count() > 1 && !option->get_lnames().empty())
      return "--" + option->get_lnames().front() + " is given more than once";
  return {};
}

// The library would read "--check=0" as the flag switched off.
inline std::string FlagGivenAValue(const CLI::App& app, const std::vector<std::string>& args) {
  for (const CLI::Option* option : app.get_options()) {
    if (!IsFlag(*option)) continue;
    const std::string given = "--" + option->get_lnames().front() + "=";
    for (const std::string& arg : args)
      if (arg.starts_with(given))
        return given.substr(0, given.size() - 1) + " is a flag and takes no value, not \"" + arg + "\"";
  }
  return {};
}

}  // namespace Detail

// Parses `args` (without the program's name) into the app's options. None when the tool is
// to run; else the code to exit with, once the help went to `out` or the misuse to `err`.
inline std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err) {
  const auto misuse = [&](const std::string& reason) {
    err << app.get_name() << ": " << reason << "\n" << UsageLine(app) << "\n"
        << "(" << app.get_name() << " --help tells what each option does)\n";
    return 2;
  };
  app.allow_extras();
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // the library takes them last first
  std::string failure;
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    failure = e.what();
  }
  if (const std::vector<std::string> extras = app.remaining(true); !extras.empty())
    return misuse(extras.front().starts_with('-') ? "unknown option " + extras.front()
                                                  : "unexpected argument " + extras.front());
  if (const std::string valued = Detail::FlagGivenAValue(app, args); !valued.empty()) return misuse(valued);
  if (const std::string repeated = Detail::Repeated(app); !repeated.empty()) return misuse(repeated);
  if (!failure.empty()) return misuse(failure);
  return std::nullopt;
}

}  // namespace ToolCommandLine
