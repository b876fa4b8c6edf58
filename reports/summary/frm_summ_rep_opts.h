// The summary option window's own pages, which the Marbel option window
// shows too: "Report Columns" (one column kind, and whether an average
// column prints), "Location" (states and counties, farm-ID bounds) and
// "Review Selections" (read-only text of every choice).  The data source
// and criteria pages are the report framework's.
#pragma once

#include "dataentry/quantum_dresser.h"
#include "dataentry/vm_data_entry_child.h"

class DataSetGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class TDataSource;
class TdmVelmorDbClient;
class TVmLocalDatabaseFile;

// Report column kinds: one is marked at a time.
class TSummColumnsDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override;
    void CheckedChanged(QObject* Sender);
};

// States and counties: "All" or some.
class TSummLocationsDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override;
    void CheckedChanged(QObject* Sender);
};

// What every page of the window shares: its database, client and report
// type, and the Edit commands it never offers.
class TSummRepOptsPage : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    using TfrmVmDataEntryChild::TfrmVmDataEntryChild;
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override;

protected:
    TVmLocalDatabaseFile* database();
    TdmVelmorDbClient* client();
    int reportType();
    bool thisIsVelmor();
};

class TfrmSummRepOptsFm_Cols : public TSummRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmSummRepOptsFm_Cols(QWidget* AOwner = nullptr);

    QWidget* GetMainControl() override { return cxdbgColumns; }
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    void BeforeClose() override;
    bool BeforeCloseQuery() override;

    QCheckBox* chkbxAverage = nullptr;
    DataSetGrid* cxdbgColumns = nullptr;
    TDataSource* dsrcColumns = nullptr;
    TSummColumnsDresser* FDresser = nullptr;
    bool justcreated = true;

private:
    TDataSet* columnList();
};

class TfrmSummRepOptsFm_Locs : public TSummRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmSummRepOptsFm_Locs(QWidget* AOwner = nullptr);

    QWidget* GetMainControl() override { return cxdbgStCnty; }
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    void BeforeClose() override;
    bool BeforeCloseQuery() override;

    QLabel* lblStCnty = nullptr;
    DataSetGrid* cxdbgStCnty = nullptr;
    TDataSource* dsrcStCnty = nullptr;
    QLabel* lblMin = nullptr;
    QLineEdit* edtMin = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* edtMax = nullptr;
    TSummLocationsDresser* FDresser = nullptr;
    bool justcreated = true;
};

class TfrmSummRepOptsFm_Main : public TSummRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmSummRepOptsFm_Main(QWidget* AOwner = nullptr);

    QWidget* GetMainControl() override;
    void BeforeShow() override;
    bool BeforeCloseQuery() override { return true; }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    void SetOneTableSize(QObject*, int) override { }

    QTextEdit* RichEdit1 = nullptr;
    bool justcreated = true;
};

// The farm-ID bound an edit holds; 0 when it is no number.
int SummFarmIdBound(const QString& Text);
