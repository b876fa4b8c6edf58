/*
 * Keeps pairs of name and factory in a vector searched from the front. Register replaces a match
 * instead of adding a second one, so Find's first match is the only one.
 */
#include "core/server_module_registry.h"

void ServerModuleRegistry::Register(const QString& interfaceName, Factory factory)
{
    for (auto& entry : m_entries) {
        if (entry.first.compare(interfaceName, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(factory);
            return;
        }
    }
    m_entries.emplace_back(interfaceName, std::move(factory));
}

ServerModuleRegistry::Factory ServerModuleRegistry::Find(const QString& interfaceName) const
{
    for (const auto& entry : m_entries) {
        if (entry.first.compare(interfaceName, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    // Callers must test the result: calling an empty std::function throws.
    return {};
}

ServerModuleRegistry& ServerModuleRegistry::Global()
{
    static ServerModuleRegistry registry;
    return registry;
}
