// The in-process link between client datasets and a server module's
// providers: a client dataset names a provider, the local connection finds
// it (letter case ignored) and the call is direct.
#pragma once

#include <QString>
#include <vector>

class TDataSetProvider;

class TLocalConnection
{
public:
    // The provider is not owned; it must outlive its registration.
    void AddProvider(TDataSetProvider* provider);
    void RemoveProvider(TDataSetProvider* provider);
    TDataSetProvider* FindProvider(const QString& name) const;
    // Raises EDatabaseError "Provider not exported: <name>".
    TDataSetProvider* ProviderByName(const QString& name) const;
    const std::vector<TDataSetProvider*>& Providers() const { return m_providers; }

private:
    std::vector<TDataSetProvider*> m_providers;
};
