// Reads every #include "..." under src/ and fails on an edge between folders that the table
// beside this file (Layers.txt) does not allow. A folder may include its own files, the
// folders its row names and, through them, everything below those: the table lists each
// folder's direct neighbours underneath, so it reads as the layer diagram. The table's
// "to-go:" lines name the upward includes still waiting for their interface; one that no
// include uses any more is reported too, so that list only shrinks.
//
//   IncludeLayers <source dir> <table>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Table {
  std::map<std::string, std::set<std::string>> below;  // folder -> folders it names
  // "folder -> header" includes allowed for now, and whether an include still uses each.
  std::map<std::pair<std::string, std::string>, bool> toGo;
  std::vector<std::string> problems;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "folder: other other ..." per line; "#" starts a comment.
Table ReadTable(const fs::path& path) {
  Table table;
  std::ifstream in(path);
  if (!in) {
    table.problems.push_back("cannot read " + path.string());
    return table;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = path.filename().string() + ":" + std::to_string(number) + ": ";
    if (line.rfind("to-go:", 0) == 0) {
      const std::string edge = line.substr(6);
      const auto arrow = edge.find("->");
      if (arrow == std::string::npos) {
        table.problems.push_back(where + "no '->' in \"" + line + "\"");
        continue;
      }
      table.toGo[{Trim(edge.substr(0, arrow)), Trim(edge.substr(arrow + 2))}] = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      table.problems.push_back(where + "no ':' in \"" + line + "\"");
      continue;
    }
    const std::string folder = Trim(line.substr(0, colon));
    if (table.below.count(folder))
      table.problems.push_back(where + folder + " listed twice");
    auto& names = table.below[folder];
    std::istringstream rest(line.substr(colon + 1));
    for (std::string name; rest >> name;) names.insert(name);
  }
  for (const auto& [folder, names] : table.below)
    for (const auto& name : names)
      if (!table.below.count(name)) table.problems.push_back(folder + " names " + name + ", which has no row");
  return table;
}

// Everything `folder` may include, itself included; a cycle in the table is reported.
std::set<std::string> Reach(const Table& table, const std::string& folder, std::vector<std::string>& problems) {
  std::set<std::string> seen{folder};
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    const auto row = table.below.find(next);
    if (row == table.below.end()) continue;
    for (const auto& name : row->second) {
      if (name == folder) problems.push_back("the table has a cycle through " + folder);
      if (seen.insert(name).second) todo.push_back(name);
    }
  }
  return seen;
}

// The folder of the table that holds `path` (relative to src/): the longest row that prefixes it.
std::string FolderOf(const Table& table, const std::string& path) {
  std::string best;
  for (const auto& [folder, names] : table.below)
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
        folder.size() > best.size())
      best = folder;
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: IncludeLayers <source dir> <table>\n";
    return 2;
  }
  const fs::path src = fs::path(argv[1]) / "src";
  Table table = ReadTable(argv[2]);
  std::vector<std::string> problems = table.problems;

  std::map<std::string, std::set<std::string>> reach;
  for (const auto& [folder, names] : table.below) reach[folder] = Reach(table, folder, problems);

  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::size_t includes = 0;
  std::set<std::string> unlisted;
  for (const auto& file : files) {
    const std::string path = fs::relative(file, src).generic_string();
    const std::string from = FolderOf(table, path);
    if (from.empty()) {
      const std::string folder = fs::path(path).parent_path().generic_string();
      if (unlisted.insert(folder).second)
        problems.push_back("src/" + folder + ": no row of the table holds this folder (add one to Layers.txt)");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      ++includes;
      const std::string target = match[1];
      if (target.find('/') == std::string::npos) {
        problems.push_back("src/" + path + ":" + std::to_string(number) + ": \"" + target +
                           "\" is not rooted at src/");
        continue;
      }
      const std::string to = FolderOf(table, target);
      if (to.empty()) {
        problems.push_back("src/" + path + ":" + std::to_string(number) + ": \"" + target + "\" is in no folder of the table");
        continue;
      }
      if (reach[from].count(to)) continue;
      if (const auto waiting = table.toGo.find({from, target}); waiting != table.toGo.end()) {
        waiting->second = true;
        continue;
      }
      problems.push_back("src/" + path + ":" + std::to_string(number) + ": " + from + " -> " + to + " (\"" + target +
                           "\") is not an allowed edge");
    }
  }

  for (const auto& [edge, used] : table.toGo)
    if (!used) problems.push_back("to-go: " + edge.first + " -> " + edge.second + " is used by no include: remove the line");

  for (const auto& problem : problems) std::cout << problem << "\n";
  std::cout << files.size() << " files, " << includes << " includes, " << problems.size() << " problem(s)\n";
  return problems.empty() ? 0 : 1;
}
