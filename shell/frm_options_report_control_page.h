// The base of the options dialog's two report control pages: they show and
// edit the open database's report control options row.  Leaving a changed
// page posts its values into the row (which the reports read); OK saves the
// row; Cancel puts the page's fields back as the page found them, so an
// abandoned edit never reaches a report or a later save.
#pragma once

#include <QStringList>

#include "shell/frm_options_vm_detail.h"
#include "shell/options_mapping.h"

class TDataSet;
class TdmVelmorDbClient;

class TfrmOptionsReportControlPage : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    using TfrmOptionsVMDetail::TfrmOptionsVMDetail;

    void SetReadOnlyControls() override;
    void BeforeShow() override;
    bool ValidateChanges() override;
    bool ApplyChanges() override;
    void CancelChanges() override;

protected:
    // The controls take the row's values.
    virtual void ReadRow(const TDataSet& Row) = 0;
    // The row takes the controls' values (edited and posted).
    virtual void WriteRow(TDataSet& Row) const = 0;
    // The row's columns the page edits.
    virtual const QStringList& RowFields() const = 0;

    TdmVelmorDbClient* Client() const;
    // The options row; nullptr without a database.
    TDataSet* Row() const;

private:
    ControlRowSnapshot m_snapshot;
};
