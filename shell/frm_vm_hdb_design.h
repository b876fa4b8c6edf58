// The page of the report-header design screen: a grid over the rows of the
// definition being edited, one row per report line with the variable it
// shows (picked from the master lists' report variables of the
// definition's report type), its description and its font styles (a bit
// set: Bold 1, Italic 2, Underline 4, Strikethrough 8).  A blank row always
// waits at the end for the next line; blank rows left at the end are
// dropped when the page closes.
#pragma once

#include <functional>
#include <memory>

#include "dataentry/quantum_dresser.h"
#include "dataentry/vm_data_entry_child.h"

class DataSetGrid;
class TClientDataSet;
class TDataSource;
class TdmVMHDBReportsSetupClient;

class THDBDesignDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override;
    // A row with a variable.
    bool ValidRecord() override;
    // Drops the blank rows at the end only: a blank row between two lines
    // is a blank line of the report.
    void PackRecords() override;
    // A pick in the Variable column goes to OnVariablePicked, with the
    // dataset on the row.
    bool GridSetValue(int record, int item, const QVariant& value) override;

    std::function<bool(const QVariant& picked)> OnVariablePicked;
};

class TfrmVMHDBDesign : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmVMHDBDesign(QWidget* AOwner = nullptr);
    ~TfrmVMHDBDesign() override;

    QWidget* GetMainControl() override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    void EnableDataSetHandlers() override;
    void DisableDataSetHandlers() override;

    // The variable picked in the current row: no pick leaves the row as it
    // was; a known variable brings its description; a blank row follows a
    // last row that now has a variable.
    bool VarListValidate(const QVariant& picked);

    DataSetGrid* GridHDBDesign = nullptr;
    TDataSource* srcHDBReportRows = nullptr;
    TDataSource* srcHDBVariables = nullptr;
    std::unique_ptr<TClientDataSet> cdsHDBVariables;
    THDBDesignDresser* HDBDesignDresser = nullptr;

private:
    TdmVMHDBReportsSetupClient* reports() const;
};
