/*
 * Keeps a list of borrowed provider pointers and looks them up by name, walking the list in
 * registration order; adding ignores null and a provider already listed, and removing one that is
 * not listed does nothing.
 */
#include "platform/dataset/local_connection.h"

#include <algorithm>

#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/database_error.h"

void TLocalConnection::AddProvider(TDataSetProvider* provider)
{
    if (provider && std::find(m_providers.begin(), m_providers.end(), provider) == m_providers.end())
        m_providers.push_back(provider);
}

void TLocalConnection::RemoveProvider(TDataSetProvider* provider)
{
    m_providers.erase(std::remove(m_providers.begin(), m_providers.end(), provider), m_providers.end());
}

TDataSetProvider* TLocalConnection::FindProvider(const QString& name) const
{
    // Of two names that differ only in letter case, the one registered first is found. Each name
    // is read from its provider during the search, so every listed provider must still be alive.
    for (TDataSetProvider* provider : m_providers) {
        if (provider->Name().compare(name, Qt::CaseInsensitive) == 0)
            return provider;
    }
    return nullptr;
}

TDataSetProvider* TLocalConnection::ProviderByName(const QString& name) const
{
    TDataSetProvider* provider = FindProvider(name);
    if (!provider)
        throw EDatabaseError(QStringLiteral("Provider not exported: %1").arg(name));
    return provider;
}
