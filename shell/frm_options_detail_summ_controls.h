// The options dialog's "Summary Report Controls" page: sort items, column
// and farm counts, valuation methods, balance sheet and repair choices,
// titles, footer and copyright footer of the open database's report
// control options.  The copyright footer is editable only after the user
// agreed to credit the maker ("Edit Copyright").  The portfolio edition
// shows only what applies to it.  As on the rank page: leaving posts, OK
// saves, Cancel puts the row back.
#pragma once

#include <QList>
#include <memory>

#include "shell/frm_options_vm_detail.h"
#include "shell/options_mapping.h"

namespace Ui {
class TfrmOptionsDetailSummControls;
}

class QRadioButton;
class TDataSet;

class TfrmOptionsDetailSummControls : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    TfrmOptionsDetailSummControls(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailSummControls() override;

    static QString Title();
    void SetReadOnlyControls() override;
    void BeforeShow() override;
    bool ValidateChanges() override;
    bool ApplyChanges() override;
    void CancelChanges() override;
    int HelpContext() const override;

    SummControlValues Values() const;
    void SetValues(const SummControlValues& Values);
    void btnDefaultClick();
    void btnEditCopyrightClick();

private:
    void showValues(const SummControlValues& Values);
    QString defaultCopyright() const;
    TDataSet* row() const;

    std::unique_ptr<Ui::TfrmOptionsDetailSummControls> ui;
    QList<QRadioButton*> m_profit;
    QList<QRadioButton*> m_solvency;
    QList<QRadioButton*> m_corp;
    QList<QRadioButton*> m_repairs;
    ControlRowSnapshot m_snapshot;
    bool m_showing = false;
};
