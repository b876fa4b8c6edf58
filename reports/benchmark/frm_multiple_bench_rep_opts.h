// The multiple-benchmark batch's option window (TMultipleBenchRepDEControl)
// and its one page, "Multiple Benchmark Options" (TfrmMultipleBenchRepOpts):
// which reports each farm file holds, the report year, the folder of the
// files, the farms of the year (by the analysts checked beside them) and
// "Create Reports", which runs the batch (multi_bench_batch.h) with its
// progress in the results window.  The window saves nothing; its module
// only keeps the main window's Print and Preview away from the page.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "core/vm_decl.h"
#include "dataentry/custom_toolbar.h"
#include "dataentry/vm_custom_de_control.h"
#include "dataentry/vm_data_entry_child.h"

class MergeResultsSink;
class TVmBenchRepModule;
namespace Ui {
class TfrmMultipleBenchRepOpts;
}

class TMultipleBenchRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TMultipleBenchRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TMultipleBenchRepDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override { return true; }
    void CreateMainModule() override;
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;

    TVmBenchRepModule* BenchModule() const { return m_benchModule.get(); }

private:
    std::unique_ptr<TVmBenchRepModule> m_benchModule;
};

class TfrmMultipleBenchRepOpts : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmMultipleBenchRepOpts(QWidget* AOwner = nullptr);
    ~TfrmMultipleBenchRepOpts() override;

    void BeforeShow() override;
    void BeforeClose() override;
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return edtReportYear; }
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override { return {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62}; }

    void FillFarmList();
    void SelectAll();
    void UnselectAll();
    // A mark of the analyst list changed (row 0 is "All").
    void AnalystMarked(int Row, bool Checked);
    // "Create Reports".
    void btnCreateReportsClick();

    // The results window of a run; the page's own when not set (tests).
    std::function<std::unique_ptr<MergeResultsSink>()> MakeResults;
    // Where the cover-page template is read.
    QString ProgramDir;
    const std::vector<TFarmToLightRec>& Farms() const { return m_farms; }
    const QStringList& LastRunFiles() const { return m_lastFiles; }

    QPlainTextEdit* mmoExplain = nullptr;
    QCheckBox* chkbxStandards = nullptr;
    QCheckBox* chkbxSummary = nullptr;
    QCheckBox* chkbxDetail = nullptr;
    QCheckBox* chkbxCrops = nullptr;
    QCheckBox* chkbxLivestock = nullptr;
    QLineEdit* edtReportYear = nullptr;
    QLabel* lblFolder = nullptr;
    QLineEdit* edtFolder = nullptr;
    QPushButton* btnFolder = nullptr;
    QPushButton* btnCreateReports = nullptr;
    QListWidget* lstFarms = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnUnselectAll = nullptr;
    QLabel* lblAvailable = nullptr;
    QLabel* lblSelected = nullptr;
    QListWidget* lstAnalysts = nullptr;
    QCheckBox* chkbxAllCrops = nullptr;
    QCheckBox* chkbxAllLivestock = nullptr;

private:
    TVmLocalDatabaseFile* Database();
    void wireControls();
    void showAnalysts();
    void countSelected();
    void chooseFolder();

    std::unique_ptr<Ui::TfrmMultipleBenchRepOpts> ui;
    int m_defaultYear = 0;
    QString m_pageAnalysts;
    std::vector<TFarmToLightRec> m_farms;
    QStringList m_lastFiles;
};
