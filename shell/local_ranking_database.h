// The program's ranking database object for the main window: the open
// database file object of the ranking-database modules, read through the
// program state.  A new database gets its structure version written;
// the report control options and the run-time option datasets are built by
// the ranking client as far as it provides them.
//
//     RegisterRankingDbServerModules(ServerModuleRegistry::Global());  // once
//     auto database = CreateLocalRankingDatabase(vars, messages);
#pragma once

#include <memory>

#include "shell/ranking_database.h"

class MessageSink;
class TVM_Vars;

// A new database object without an open file, bound to the state's
// reference databases.
std::unique_ptr<RankingDatabase> CreateLocalRankingDatabase(TVM_Vars& vars, MessageSink& messages);
