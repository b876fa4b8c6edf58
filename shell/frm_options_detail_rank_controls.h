// The options dialog's "Rank Report Controls" page: the status bar, popup,
// benchmark and group listing choices and the rank reports' title and data
// source statement of the open database's report control options.  The
// portfolio edition shows only what applies to it.
#pragma once

#include <memory>

#include "shell/frm_options_report_control_page.h"

namespace Ui {
class TfrmOptionsDetailRankControls;
}

class TfrmOptionsDetailRankControls : public TfrmOptionsReportControlPage
{
    Q_OBJECT

public:
    TfrmOptionsDetailRankControls(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailRankControls() override;

    static QString Title();
    int HelpContext() const override;

    // The controls' values, and setting them as the user would (modified).
    RankControlValues Values() const;
    void SetValues(const RankControlValues& Values);
    void btnDefaultClick();
    // The ID and popup boxes and the benchmark choices show (the benchmark
    // edition).
    bool BenchmarkChoicesShown() const;

protected:
    void ReadRow(const TDataSet& Row) override;
    void WriteRow(TDataSet& Row) const override;
    const QStringList& RowFields() const override { return RankControlFields(); }

private:
    void showValues(const RankControlValues& Values);

    std::unique_ptr<Ui::TfrmOptionsDetailRankControls> ui;
};
