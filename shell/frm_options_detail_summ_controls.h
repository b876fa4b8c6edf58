// The options dialog's "Summary Report Controls" page: sort items, column
// and farm counts, valuation methods, balance sheet and repair choices,
// titles, footer and copyright footer of the open database's report
// control options.  The copyright footer is editable only after the user
// agreed to credit the maker ("Edit Copyright").  The portfolio edition
// shows only what applies to it.
#pragma once

#include <QList>
#include <memory>

#include "shell/frm_options_report_control_page.h"

namespace Ui {
class TfrmOptionsDetailSummControls;
}

class QRadioButton;

class TfrmOptionsDetailSummControls : public TfrmOptionsReportControlPage
{
    Q_OBJECT

public:
    TfrmOptionsDetailSummControls(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailSummControls() override;

    static QString Title();
    int HelpContext() const override;

    SummControlValues Values() const;
    void SetValues(const SummControlValues& Values);
    void btnDefaultClick();
    void btnEditCopyrightClick();

protected:
    void ReadRow(const TDataSet& Row) override;
    void WriteRow(TDataSet& Row) const override;
    const QStringList& RowFields() const override { return SummControlFields(); }

private:
    void showValues(const SummControlValues& Values);
    QString defaultCopyright() const;

    std::unique_ptr<Ui::TfrmOptionsDetailSummControls> ui;
    QList<QRadioButton*> m_profit;
    QList<QRadioButton*> m_solvency;
    QList<QRadioButton*> m_corp;
    QList<QRadioButton*> m_repairs;
    bool m_showing = false;
};
