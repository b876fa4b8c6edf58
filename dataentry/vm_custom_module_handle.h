// The report module as the option screens see it, and the interface through
// which windows hand the current module to each other.  The report
// framework's TVmCustomModule derives from TVmCustomModuleBase, so the data-entry framework needs nothing more of it:
//
//     if (auto* handle = dynamic_cast<IVmCustomModuleHandle*>(activeWindow))
//         TVmCustomModuleBase* module = handle->GetMainModule();
#pragma once

class TVmLocalDatabaseFile;

class TVmCustomModuleBase
{
public:
    virtual ~TVmCustomModuleBase() = default;
    // Writes the options of the report to the database; the option screen
    // takes the answer as the answer of its own save.
    virtual bool SaveToDatabase() = 0;
    // The options were changed: the time is now plus SecondsOffset.
    virtual void UpdateLastModifiedDateTime(int SecondsOffset) = 0;
    // The open ranking database; nullptr without one.
    virtual TVmLocalDatabaseFile* VmDbConn() const = 0;
};

class IVmCustomModuleHandle
{
public:
    virtual ~IVmCustomModuleHandle() = default;
    virtual TVmCustomModuleBase* GetMainModule() const = 0;
    virtual void SetMainModule(TVmCustomModuleBase* NewModule) = 0;
};
