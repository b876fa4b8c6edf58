// The grid option pages of the grid report's option window: "Display
// Details" (how the matrix is sorted, which farm or enterprise is
// highlighted, the top-and-bottom split, dropping all-zero measures) and
// "Data Elements" (the measures, as columns).  Both read the current rank
// options when shown and write them back when left; the rules are in
// grid_rep_options.h and grid_report_items.h; the controls are laid out in
// frm_grid_rep_opts_display.ui and frm_grid_rep_opts_data.ui.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <vector>

#include "dataentry/vm_data_entry_child.h"
#include "reports/grid/grid_highlight_items.h"

namespace Ui {
class TfrmGridRepOptsFm_Display;
class TfrmGridRepOptsFm_Data;
} // namespace Ui

class TRankRepOpts;
class TVmLocalDatabaseFile;

class TfrmGridRepOptsFm_Display : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmGridRepOptsFm_Display(QWidget* AOwner = nullptr);
    ~TfrmGridRepOptsFm_Display() override;
    void BeforeShow() override;
    void BeforeClose() override;
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override;
    QSet<int> GetMenuDisabled() const override { return {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62}; }

    // Refills the farm list for the report's year and type.
    void FillFarmList();

    // The controls the option window's tests drive (the form's own).
    QRadioButton* rbtnAllColumns = nullptr;
    QRadioButton* rbtnOneColumn = nullptr;
    QRadioButton* rbtnUnsorted = nullptr;
    QComboBox* cbxSelectOneItem = nullptr;
    QCheckBox* chkbxHighLightOne = nullptr;
    QComboBox* cbxSelectOneFarm = nullptr;
    QCheckBox* chkbxTopBottomPct = nullptr;
    QSpinBox* spnedtShowPct = nullptr;
    QCheckBox* chkbxDropZeroCols = nullptr;

private:
    TVmLocalDatabaseFile* Database();
    TRankRepOpts* Rank();
    void highlightClicked();

    std::unique_ptr<Ui::TfrmGridRepOptsFm_Display> ui;
    std::vector<GridHighlightItem> m_farms;
};

class TfrmGridRepOptsFm_Data : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmGridRepOptsFm_Data(QWidget* AOwner = nullptr);
    ~TfrmGridRepOptsFm_Data() override;
    void BeforeShow() override;
    // Refuses to leave the page (or preview, print, close) with no measure
    // ticked.
    bool BeforeCloseQuery() override;
    void BeforeClose() override;
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return ovcChkLstReportItems; }
    QSet<int> GetMenuDisabled() const override { return {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62}; }

    void SelectAll();
    void UnselectAll();
    void SelectDefaults();

    // The controls the option window's tests drive (the form's own).
    QListWidget* ovcChkLstReportItems = nullptr;
    QLabel* lblItemsSelectCount = nullptr;

private:
    TRankRepOpts* Rank();
    int ReportType();
    void LoadReportItems();
    void tick(const std::function<bool(const TReportVarRec&)>& which);
    void countTicked();
    int tickedCount() const;

    std::unique_ptr<Ui::TfrmGridRepOptsFm_Data> ui;
};
