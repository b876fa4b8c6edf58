/*
 * Fills the pane with the farm count of the open database and supplies the handler behind its
 * link.
 */
#include "shell/frm_mt_detail_delete_farms.h"

#include <QTextBrowser>

#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/frm_main_tabs.h"
#include "shell/mta_delete_farms.h"

TfrmMTDetailDeleteFarms::TfrmMTDetailDeleteFarms(TfrmMainTabs& Owner) : TfrmMTDetailRichEdit(Owner)
{
    SetLinkText(LdTranslate(kClientReviewLinkText));
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailDeleteFarms::CreateActionHandler()
{
    return std::make_unique<TMTADeleteFarms>(MainTabs().Site(), VmDatabase(), QStringLiteral("Database"));
}

void TfrmMTDetailDeleteFarms::InitControls()
{
    // The base finds no resource name for this pane and loads nothing. Clearing then removes the
    // previous count, so the pane stays blank when no database is open.
    TfrmMTDetailRichEdit::InitControls();
    RichEdit1()->clear();
    if (TVmLocalDatabaseFile* database = VmDatabase())
        RichEdit1()->setPlainText(QStringLiteral("\n") +
                                  Format(LdTranslate(kFilesLoadedInDatabase), {database->GetFarmCount()}));
}
