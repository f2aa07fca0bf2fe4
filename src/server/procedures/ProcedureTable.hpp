#pragma once
// The open table of remote procedures. Each feature adds its own in a file of its own with a
// Register...Procedures(ProcedureTable&) function, listed once in Procedures.cpp. Ids match
// without regard to case, as the vendor's server lowercases them.
//
// A procedure gets the caller's session (the acting user, never one named in the payload)
// and the payload text, and answers JSON text; it fails with ApiError.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/accounts/SessionTokens.hpp"

namespace Server {

class ServerContext;

struct ProcedureCall {
  const SessionClaims& session;
  ServerContext& server;
  // The socket session the call came over; empty over REST.
  std::string socketSessionId;
};

using Procedure = std::function<std::string(ProcedureCall& call, const std::string& payload)>;

class ProcedureTable {
 public:
  // developerOnly: answers "not found" unless the server runs with developer procedures on.
  void Add(const std::string& id, Procedure procedure, bool developerOnly = false);
  // Tables and indexes the feature keeps, made at start if absent.
  void AddSchema(std::string sql) { m_schema.push_back(std::move(sql)); }
  // The catalogue <name>.json a deployment starts with when its config folder has none (JSON
  // text); written into the data folder's config so it can be edited.
  void AddDefaultCatalogue(std::string name, std::string json) {
    m_defaultCatalogues.emplace_back(std::move(name), std::move(json));
  }

  // Checks the catalogue <name> (an empty object when there is none) when the server loads
  // it; throws CatalogueError naming the field that is out of bounds, and the start fails.
  void AddCatalogueCheck(std::string name, std::function<void(const nlohmann::json& catalogue)> check) {
    m_catalogueChecks.emplace_back(std::move(name), std::move(check));
  }

  // Run inside the deletion's transaction when an account goes, to drop what the feature
  // keeps for it.
  void OnAccountDeleted(std::function<void(Database& db, const std::string& userId)> cleanup) {
    m_cleanups.push_back(std::move(cleanup));
  }

  // Run once the server stands (its store, sessions and socket hub), for a feature that keeps
  // state beside its tables or follows the sockets. The feature's state lives as long as the
  // table does.
  void OnStart(std::function<void(ServerContext& server)> start) { m_starts.push_back(std::move(start)); }

  const Procedure* Find(const std::string& id, bool developerProcedures) const;
  const std::vector<std::function<void(Database&, const std::string&)>>& Cleanups() const noexcept { return m_cleanups; }
  const std::vector<std::string>& Schema() const noexcept { return m_schema; }
  const std::vector<std::pair<std::string, std::string>>& DefaultCatalogues() const noexcept {
    return m_defaultCatalogues;
  }
  const std::vector<std::function<void(ServerContext&)>>& Starts() const noexcept { return m_starts; }
  const std::vector<std::pair<std::string, std::function<void(const nlohmann::json&)>>>& CatalogueChecks() const noexcept {
    return m_catalogueChecks;
  }
  std::size_t Size() const noexcept { return m_procedures.size(); }

 private:
  struct Entry {
    Procedure procedure;
    bool developerOnly;
  };
  std::unordered_map<std::string, Entry> m_procedures;
  std::vector<std::string> m_schema;
  std::vector<std::pair<std::string, std::string>> m_defaultCatalogues;
  std::vector<std::function<void(Database&, const std::string&)>> m_cleanups;
  std::vector<std::function<void(ServerContext&)>> m_starts;
  std::vector<std::pair<std::string, std::function<void(const nlohmann::json&)>>> m_catalogueChecks;
};

// Every feature's procedures.
void RegisterAllProcedures(ProcedureTable& table);

}  // namespace Server
