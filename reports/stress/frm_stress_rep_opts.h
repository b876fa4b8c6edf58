// The stress options window's own pages: the shock selection (a grid over
// the ranking client's shock list: column, display, percent change,
// combine) and the review of the selections (read-only text).  The data
// source and client criteria pages are the report framework's.
#pragma once

#include <memory>

#include "dataentry/quantum_dresser.h"
#include "dataentry/vm_data_entry_child.h"

class DataSetGrid;
class QTextEdit;
class TDataSource;
class TdmVelmorDbClient;

// The dresser of the shock list.
class TStressShockDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override;

private:
    void changed(QObject* Sender);
};

class TfrmStressRepOptsFm_Cols : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmStressRepOptsFm_Cols(QWidget* AOwner = nullptr);

    QWidget* GetMainControl() override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    // The average column always shows.
    void BeforeClose() override;
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override;

    DataSetGrid* cxdbgColumns = nullptr;
    TDataSource* dsrcColumnTypes = nullptr;
    TStressShockDresser* TDresser = nullptr;

private:
    TdmVelmorDbClient* client();
};

class TfrmStressRepOptsFm_Main : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmStressRepOptsFm_Main(QWidget* AOwner = nullptr);

    QWidget* GetMainControl() override;
    void BeforeShow() override;
    bool BeforeCloseQuery() override { return true; }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    void SetOneTableSize(QObject*, int) override { }
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override;

    QTextEdit* RichEdit1 = nullptr;
};
