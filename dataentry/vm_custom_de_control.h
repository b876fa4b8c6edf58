// The base of every report-option host (benchmark, stress, grid, summary
// and Marbel options, the report-header design screen): it holds the open
// ranking database and the report module, creates the module when it
// loads, saves through it, offers Preview, and turns each page's Edit menu
// codes into the state of its Edit actions.
//
//     class TBenchOptionsHost : public TfrmVmCustomDEControl {
//         void CreateMainModule() override { m_module = std::make_unique<TBenchModule>(...); SetMainModule(m_module.get()); }
//         ...
//     };
//
// The module belongs to the report kind's host, which frees it with itself.
#pragma once

#include "dataentry/data_entry_control.h"
#include "dataentry/vm_custom_module_handle.h"

class TClientDataSet;

// The loan calculator's access to a page (no page of the program offers it).
class ILdLoanCalcPage
{
public:
    virtual ~ILdLoanCalcPage() = default;
    virtual void GetActiveLoanCalcDetail(QString& LoanTitle, TClientDataSet*& cdsPayments, int DefaultYear) = 0;
    virtual void SetLoanCalcParameters(const QVariantMap& Parameters) = 0;
    virtual void PasteLoanCalcDetail(TClientDataSet* cdsPayments) = 0;
};

class TfrmVmCustomDEControl : public TfrmDataEntryControl, public IVmCustomModuleHandle
{
    Q_OBJECT

public:
    TfrmVmCustomDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TfrmVmCustomDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override;
    bool GetReadOnly() const override { return false; }
    QList<QAction*> GetActionList() override;
    void SetModified(QObject* Sender) override;
    void SetChildMenuState(HostPage* AForm) override;
    // Every report kind's host creates its module here.
    virtual void CreateMainModule() = 0;

    TVmCustomModuleBase* GetMainModule() const override;
    void SetMainModule(TVmCustomModuleBase* NewModule) override;

    void GetActiveLoanCalcDetail(QString& LoanTitle, TClientDataSet*& cdsPayments, int DefaultYear);
    void SetLoanCalcParameters(const QVariantMap& Parameters);
    void PasteLoanCalcDetail(TClientDataSet* cdsPayments);

    TVmLocalDatabaseFile* DEControl_VmDbConn = nullptr;
    int FCacheFileNumber = 0;
    int CurrentRepType() const { return FCurrentRepType; }
    void SetCurrentRepType(int value) { FCurrentRepType = value; }
    const QString& CurrentRepDesc() const { return FCurrentRepDesc; }
    void SetCurrentRepDesc(const QString& value) { FCurrentRepDesc = value; }

protected:
    // Each kind's host window: its object name, menu state, guide and
    // caption; a host that offers no year to step through and nothing to
    // return to hides those buttons.
    void SetUpHostWindow(const QString& Name, int MenuState, int GuideType, const QString& Caption,
                         bool HideYearButtons);

    int FCurrentRepType = -1;
    QString FCurrentRepDesc;
    TVmCustomModuleBase* FMainModule = nullptr;
    QAction* acViewLoanCalc = nullptr;
};
