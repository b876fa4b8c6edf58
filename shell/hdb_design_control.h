// TfrmHDBVMDesignControl, the report-header design screen: a data-entry
// host with one page that edits the rows of one stored-data report
// definition of the setup database (which variable each row shows, its
// description and its font styles).  It works on the setup client's
// report-definitions client: loads the definition of the host's id, saves
// it and has the setup client read its list of definitions again, and lets
// the definitions client go when it closes.  No command of the program
// opens it; it is registered by class name for whatever opens report hosts.
//
//     RegisterHDBDesignHost(sections);          // at start-up
//     auto* host = new TfrmHDBVMDesignControl(mainWindow, height, width, &database);
//     host->Execute(definitionGuid, nullptr, 0);
#pragma once

#include <memory>

#include "dataentry/vm_custom_de_control.h"

class SectionRegistry;
class TdmLdSetFileClient;
class TdmVMHDBReportsSetupClient;

class TfrmHDBVMDesignControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    static inline const QString HostClassName = QStringLiteral("TfrmHDBVMDesignControl");

    TfrmHDBVMDesignControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TfrmHDBVMDesignControl() override;

    void CreateGuideClass() override;
    // The screen edits setup data; it has no report module.
    void CreateMainModule() override { }
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }
    bool LoadData() override;
    bool InternalSaveData() override;
    void AssignModifiedEvent() override;

    // nullptr without a database or setup client.
    TdmLdSetFileClient* SetupClient() const;
    TdmVMHDBReportsSetupClient* HDBReports() const;
};

// Registers the host by its class name.
void RegisterHDBDesignHost(SectionRegistry& Registry);
