// Every feature's remote procedures: one line each.

#include "server/ProcedureTable.hpp"

namespace Server {

void RegisterDeviceProcedures(ProcedureTable& table);
void RegisterAccountLinkProcedures(ProcedureTable& table);

void RegisterAllProcedures(ProcedureTable& table) {
  RegisterDeviceProcedures(table);
  RegisterAccountLinkProcedures(table);
}

}  // namespace Server
