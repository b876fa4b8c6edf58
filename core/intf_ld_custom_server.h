// What every server data module answers besides serving its providers: the
// local connection that client datasets are bound to.  Server modules with
// calls of their own (the setup-database lock, dropping a stored query)
// declare an interface derived from this one, virtually, so a client can ask
// its server module for it:
//
//     class IdmLdSetFileServer : public virtual IdmLdCustomServer { ... };
//     if (auto* setup = dynamic_cast<IdmLdSetFileServer*>(client.GetLdSOAPServer().get()))
//         setup->UnlockSetupDB();
#pragma once

class TLocalConnection;

class IdmLdCustomServer
{
public:
    virtual ~IdmLdCustomServer() = default;
    // The local connection the module's providers are reached through;
    // nullptr when the module has none.
    virtual TLocalConnection* GetLocalRemoteServer() = 0;
};
