// "Display Details", the benchmark option window's own page: which farm (or
// crop or livestock enterprise) the report highlights, whether crop and
// livestock reports show all expense items, and the hidden all-zero switch
// that carries bDropZeroCols through unchanged.  It reads the current rank
// options when shown and writes them back when left; the rules are in
// bench_option_rules.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <vector>

#include "dataentry/vm_data_entry_child.h"
#include "reports/benchmark/bench_option_rules.h"

class TRankRepOpts;
class TVmLocalDatabaseFile;

class TfrmBenchRepOptsFm_Display : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmBenchRepOptsFm_Display(QWidget* AOwner = nullptr);
    void BeforeShow() override;
    void BeforeClose() override;
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return grpHighlightFarm; }
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override { return {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62}; }

    // The highlight box's click: fills the list when checked.
    void chkbxHighLightOneClick();
    const std::vector<BenchHighlightItem>& Farms() const { return m_farms; }

    QGroupBox* grpHighlightFarm = nullptr;
    QCheckBox* chkbxHighLightOne = nullptr;
    QComboBox* cbxSelectOneFarm = nullptr;
    QCheckBox* chkbxShowAllExpenses = nullptr;
    QCheckBox* chkbxDropZeroCols = nullptr;

private:
    TVmLocalDatabaseFile* Database();
    TRankRepOpts* Rank();
    void FillFarmList();

    std::vector<BenchHighlightItem> m_farms;
};
