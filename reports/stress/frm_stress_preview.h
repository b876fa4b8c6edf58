// The stress preview page and the detail window behind its figures.  The
// preview shows the report's columns (average, each shock, combined) side
// by side with one row per report row; a figure's detail lists every farm
// (or borrower) with its stored and shocked value, the change and the
// scorecard ratings, and prints or exports that list.
#pragma once

#include <QHash>
#include <functional>
#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/quantum_dresser.h"
#include "dataentry/vertical_dresser.h"
#include "dataentry/vm_data_entry_child.h"
#include "reports/stress/stress_detail_logic.h"

class DataSetGrid;
class QToolBar;
class QToolButton;
class QTextDocument;
class TDataSource;
class TVmStressRepModule;

// The preview's rows over the report's column records.
class TStressDresser : public TVerticalDresser
{
    Q_OBJECT

public:
    TStressDresser(QWidget* FormOwner, TClientDataSet* RepDef);
    void BuildIndividualFields() override;
    bool GetDetailExists(const QString&) const override { return true; }
    // A figure reads as in the printed report ("13.0 %"), not as the bare
    // number.
    QString GridDisplayText(int record, int item, const QVariant& value) override;

    QString FFirstFieldName;
    TClientDataSet* FcdsRepDef;
    TPrepareOneDetailFormEvent PrepDetailForm;

private:
    // The number rows by field name.
    QHash<QString, StressPreviewRow> FFigures;
};

class TfrmStressPreview : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmStressPreview(QWidget* AOwner = nullptr);

    // The module whose finished run the page shows (not owned).
    void SetReportModule(TVmStressRepModule* Module);
    // Shown in the live preview host: takes the host's module when none
    // was set.
    void BeforeShow() override;
    QWidget* GetMainControl() override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    // Recomputes the farms for the detail's column and hands it its list.
    void PrepareDetail(QWidget* frmDetail, const QString& RecordID, const QString& FieldName);
    void AfterDetailWasShown();

    DataSetGrid* vgStressData = nullptr;
    TDataSource* dsrcDataSource = nullptr;
    TStressDresser* FDresser = nullptr;
    TVmStressRepModule* ReportModule = nullptr;
};

// The detail list's columns.
class TQDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    using TQuantumDresser::TQuantumDresser;
    void BuildIndividualFields() override;
    void DisplayText(const QString& RecordID, const QString& FieldName, QString& AText) override;

    StressDetail Detail;
};

// The detail window's tool bar: print and help.
class TfrmToolBarDtlStress : public TfrmCustomToolbar
{
    Q_OBJECT

public:
    explicit TfrmToolBarDtlStress(QObject* mainWindow = nullptr);
    ~TfrmToolBarDtlStress() override;
    void BuildToolbarList() override;
    void AttachButtonActions(const QList<QAction*>& ActionList) override;
    // The web edition exports through the print action only.
    void HidePrintButton();

    QToolBar* ToolBar1 = nullptr;
    QToolButton* tbPrint = nullptr;
    QToolButton* tbHelp = nullptr;
};

class TfrmStressDetail : public TfrmVmDtlDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmStressDetail(QWidget* AOwner = nullptr);

    void InitializeStressDetail(TDataSet* Data, const StressDetail& Detail);
    QWidget* GetMainControl() override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    // The desktop opens a print preview of the list; the web edition asks
    // for a file name and writes the list as a PDF into DownloadFolder.
    void acPrintExecute() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    // The list as a printable document.
    std::unique_ptr<QTextDocument> ListDocument() const;
    // Writes the list as a PDF; False when the file could not be written.
    bool ExportPdf(const QString& FileName) const;

    DataSetGrid* cxGridDetail = nullptr;
    TDataSource* srcDetail = nullptr;
    TQDresser* FDresser = nullptr;
    QString FCaption;
    bool WebEdition = false;
    QString DownloadFolder;
    // Asks for the download name; empty: cancelled.
    std::function<QString()> AskFileName;
    // The file the last export wrote.
    QString LastExport;
};
