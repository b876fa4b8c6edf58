// The options dialog's "Rank Report Controls" page: the status bar, popup,
// benchmark and group listing choices and the rank reports' title and data
// source statement of the open database's report control options.  The
// portfolio edition shows only what applies to it.  Leaving the page posts
// the changes into the options row; OK saves them; Cancel puts the row back
// as the page found it.
#pragma once

#include <memory>

#include "shell/frm_options_vm_detail.h"
#include "shell/options_mapping.h"

namespace Ui {
class TfrmOptionsDetailRankControls;
}

class TDataSet;

class TfrmOptionsDetailRankControls : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    TfrmOptionsDetailRankControls(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailRankControls() override;

    static QString Title();
    void SetReadOnlyControls() override;
    void BeforeShow() override;
    bool ValidateChanges() override;
    bool ApplyChanges() override;
    void CancelChanges() override;
    int HelpContext() const override;

    // The controls' values, and setting them as the user would (modified).
    RankControlValues Values() const;
    void SetValues(const RankControlValues& Values);
    void btnDefaultClick();
    // The ID and popup boxes and the benchmark choices show (the benchmark
    // edition).
    bool BenchmarkChoicesShown() const;

private:
    void showValues(const RankControlValues& Values);
    TDataSet* row() const;

    std::unique_ptr<Ui::TfrmOptionsDetailRankControls> ui;
    ControlRowSnapshot m_snapshot;
};
