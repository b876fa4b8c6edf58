// Which server data module serves which server interface: a table from the
// interface name ("IdmVelmorDbServer") to a factory that creates the module
// with no owner.  The program fills the process-wide table once at start-up,
// before any database is opened, by explicit calls (no static initialisers,
// so the order is known and a test can build a table of its own):
//
//     ServerModuleRegistry::Global().Register("IdmVelmorDbServer",
//         [] { return std::make_shared<TdmVelmorDbServer>(); });
//
// TLdServerDMList asks the table for the module of a client module's
// interface name.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TdmLdCustomServer;

class ServerModuleRegistry
{
public:
    using Factory = std::function<std::shared_ptr<TdmLdCustomServer>()>;

    // Registers (or replaces) the factory of an interface name.
    void Register(const QString& interfaceName, Factory factory);
    // The factory of that name (any letter case), or an empty one.
    Factory Find(const QString& interfaceName) const;

    // The program's table.
    static ServerModuleRegistry& Global();

private:
    std::vector<std::pair<QString, Factory>> m_entries;
};
