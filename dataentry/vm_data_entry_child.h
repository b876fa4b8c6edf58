// The base of every report-option page and of the application's detail
// windows.  A page finds the report module through its host and, while it
// is shown, lets the database client stamp every change of its grids'
// datasets and lets its dressers keep the focus on valid records.
//
//     class TfrmFarmCriteria : public TfrmVmDataEntryChild { ... };
//     TVmCustomModuleBase* module = page->GetVM_Module();
#pragma once

#include <QStringList>

#include "dataentry/dtl_data_entry_child.h"
#include "dataentry/vm_custom_module_handle.h"

class TdmLdCustomClient;
class TdmVelmorDbClient;
class TVmLocalDatabaseFile;
class TRankRepOpts;

class TfrmVmDataEntryChild : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmVmDataEntryChild(QWidget* AOwner = nullptr);

    // The host's report module, looked up once; nullptr when the host does
    // not hand one out.  Raises when the page has no host.
    virtual TVmCustomModuleBase* GetVM_Module();
    TVmCustomModuleBase* VM_Module() { return GetVM_Module(); }
    // The module's open database, its ranking client and the client's
    // current report options: what every option page reads; nullptr where
    // one of them is missing.  Raise as GetVM_Module does.
    TVmLocalDatabaseFile* ModuleDatabase();
    TdmVelmorDbClient* ModuleClient();
    TRankRepOpts* ModuleRankOptions();
    virtual void EnableDataSetHandlers() { }
    virtual void DisableDataSetHandlers() { }
    void BeforeShow() override;
    void BeforeClose() override;

protected:
    // The client that stamps changes, nullptr without an open database.
    TdmLdCustomClient* trackingClient();

    TVmCustomModuleBase* m_module = nullptr;
    bool m_moduleLooked = false;
};

class TfrmVmDtlDataEntryChild : public TfrmDtlDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmVmDtlDataEntryChild(QWidget* AOwner = nullptr);
    ~TfrmVmDtlDataEntryChild() override;

    // Opens the window on its detail dataset: the caption, the dataset's
    // controls on while it shows (off again when it closes if they were
    // off), the grids, the main window's tool bars dimmed.
    virtual void InitializeDetailForm(TDataSet* cdsDetailData, bool bReadOnly, const QString& sCaption);
    virtual void DetailFormShow(QObject* Sender);
    virtual void EnableDataSetHandlers() { }
    virtual void DisableDataSetHandlers() { }
    void SetFieldHeadings(const QStringList& titles) { FTitles = titles; }
    const QStringList& FieldHeadings() const { return FTitles; }
    TDataSet* cdsDetail() const { return FcdsDetailData; }
    bool ReadOnlyDetail() const { return FReadOnly; }
    virtual void acPrintExecute();
    void SetAllReadOnly() override;
    bool ExitForm() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }
    QList<QAction*> GetToolbarActionList() override;
    bool IsDetailModified() override { return false; }

protected:
    void showEvent(QShowEvent* event) override;

    TDataSet* FcdsDetailData = nullptr;
    QStringList FTitles;
    bool FReadOnly = false;
    bool FControlsWereDisabled = false;
    bool FInitialized = false;
    QAction* acPrint = nullptr;
};
