/*
 * Runs the edit cycle of a page backed by one row. BeforeShow has to come first, since it fills
 * the controls and takes the snapshot that CancelChanges restores; FModified then decides whether
 * the later calls touch the row at all.
 */
#include "shell/frm_options_report_control_page.h"

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"

TdmVelmorDbClient* TfrmOptionsReportControlPage::Client() const
{
    return FVelmorDatabase ? FVelmorDatabase->VelmorFileTables() : nullptr;
}

TDataSet* TfrmOptionsReportControlPage::Row() const
{
    TdmVelmorDbClient* client = Client();
    return client ? client->SavedOptions().cdsRepControlOpts() : nullptr;
}

void TfrmOptionsReportControlPage::SetReadOnlyControls()
{
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void TfrmOptionsReportControlPage::BeforeShow()
{
    if (TDataSet* row = Row()) {
        ReadRow(*row);
        m_snapshot.Take(*row, RowFields());
    }
    FModified = false;
    TfrmOptionsVMDetail::BeforeShow();
}

bool TfrmOptionsReportControlPage::ValidateChanges()
{
    // FModified stays set, because posting into the row does not save it yet.
    if (FModified && Row())
        WriteRow(*Row());
    return true;
}

bool TfrmOptionsReportControlPage::ApplyChanges()
{
    if (!FModified || !Row())
        return true;
    WriteRow(*Row());
    // After a failed save FModified and the old snapshot remain, so the user can try again or
    // cancel.
    if (!Client()->SavedOptions().SaveRepControlOpts())
        return false;
    FModified = false;
    m_snapshot.Take(*Row(), RowFields());
    return true;
}

void TfrmOptionsReportControlPage::CancelChanges()
{
    if (FModified && Row())
        m_snapshot.Restore(*Row());
    FModified = false;
}
