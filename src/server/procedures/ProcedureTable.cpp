/*
 * Keeps procedures under lowercased ids and lowercases the id again on lookup, so "Rpc_X" finds
 * what "RPC_X" registered.
 */
#include "server/procedures/ProcedureTable.hpp"

#include <cctype>
#include <stdexcept>

namespace Server {

namespace {

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for the negative values a signed char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ProcedureTable::Add(const std::string& id, Procedure procedure, bool developerOnly) {
  if (!m_procedures.emplace(Lower(id), Entry{std::move(procedure), developerOnly}).second)
    throw std::logic_error("procedure registered twice: " + id);
}

const Procedure* ProcedureTable::Find(const std::string& id, bool developerProcedures) const {
  auto it = m_procedures.find(Lower(id));
  if (it == m_procedures.end() || (it->second.developerOnly && !developerProcedures)) return nullptr;
  // Later Add calls leave this pointer valid, since a rehash of unordered_map does not move its
  // elements.
  return &it->second.procedure;
}

}  // namespace Server
