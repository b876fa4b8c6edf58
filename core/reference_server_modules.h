// The server modules of the three reference databases (master lists, setup
// database, central options) in a table of server modules, under the names
// of their interfaces.  The program registers them at start-up beside the
// ranking database's modules, so that whoever asks the table by interface
// name finds them; the program state object still creates its own three
// modules directly, and each module keeps its queries on its own file.
//
//     RegisterReferenceDbServerModules(ServerModuleRegistry::Global());
#pragma once

class ServerModuleRegistry;

void RegisterReferenceDbServerModules(ServerModuleRegistry& registry);
