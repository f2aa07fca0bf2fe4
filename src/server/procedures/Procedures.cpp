// Every feature's remote procedures: one line each.

#include "server/procedures/ProcedureTable.hpp"

namespace Server {

// These declarations stand in for headers, so a name or parameter type that differs from a
// feature's definition compiles here and fails only at link time.
void RegisterDeviceProcedures(ProcedureTable& table);
void RegisterAccountLinkProcedures(ProcedureTable& table);
void RegisterProfileProcedures(ProcedureTable& table);
void RegisterPresenceProcedures(ProcedureTable& table);
void RegisterShortLinkProcedures(ProcedureTable& table);
void RegisterNotificationProcedures(ProcedureTable& table);
void RegisterPushProcedures(ProcedureTable& table);
void RegisterInboxPosts(ProcedureTable& table);
namespace MetaGame {
// Declared inside the nested namespace because a declaration outside it would name a different
// function.
void RegisterInventoryProcedures(ProcedureTable& table);
void RegisterEconomyProcedures(ProcedureTable& table);
void RegisterChallengeProcedures(ProcedureTable& table);
void RegisterCardProcedures(ProcedureTable& table);
void RegisterTierProcedures(ProcedureTable& table);
void RegisterSeasonPassProcedures(ProcedureTable& table);
}  // namespace MetaGame

// The call order is the order in which the table's schema, cleanup and start lists grow, as each
// registration appends to them. Ids must differ across features: a repeat, even in another letter
// case, throws std::logic_error out of this function.
void RegisterAllProcedures(ProcedureTable& table) {
  RegisterDeviceProcedures(table);
  RegisterAccountLinkProcedures(table);
  RegisterProfileProcedures(table);
  RegisterPresenceProcedures(table);
  RegisterShortLinkProcedures(table);
  RegisterNotificationProcedures(table);
  RegisterPushProcedures(table);
  RegisterInboxPosts(table);
  MetaGame::RegisterInventoryProcedures(table);
  MetaGame::RegisterEconomyProcedures(table);
  MetaGame::RegisterChallengeProcedures(table);
  MetaGame::RegisterCardProcedures(table);
  MetaGame::RegisterTierProcedures(table);
  MetaGame::RegisterSeasonPassProcedures(table);
}

}  // namespace Server
