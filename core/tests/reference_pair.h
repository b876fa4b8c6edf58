// A reference-database server module opened on one file, with its client
// over it: what the program state builds for each reference database.
#pragma once

#include <QString>
#include <memory>

#include "platform/system/database_provider.h"

template <class Server, class Client>
struct ReferencePair
{
    explicit ReferencePair(const QString& fileName) : server(std::make_shared<Server>())
    {
        server->OpenConnection(fileName, JetOleDbProvider, true);
        client = std::make_unique<Client>(server->GetLocalRemoteServer(), server);
    }

    std::shared_ptr<Server> server;
    std::unique_ptr<Client> client;
};
