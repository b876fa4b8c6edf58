// The program's ranking database object for the main window: the open
// database file object of the ranking-database modules, read through the
// program state, with the builder of the run-time report-option datasets
// installed.  A new database gets its structure version written.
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
