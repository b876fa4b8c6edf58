/*
 * Writes the farm data status of the open database into the pane and supplies the handler that its
 * link runs.
 */
#include "shell/frm_mt_detail_load_farms.h"

#include <QTextBrowser>

#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/add_farms_logic.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_site.h"
#include "shell/mta_load_farms.h"

TfrmMTDetailLoadFarms::TfrmMTDetailLoadFarms(TfrmMainTabs& Owner) : TfrmMTDetailRichEdit(Owner)
{
    SetLinkText(LdTranslate(kStatusPaneLinkText));
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailLoadFarms::CreateActionHandler()
{
    return std::make_unique<TMTALoadFarms>(MainTabs().Site(), VmDatabase(), QStringLiteral("Database"));
}

void TfrmMTDetailLoadFarms::InitControls()
{
    TfrmMTDetailRichEdit::InitControls();
    RichEdit1()->clear();
    // Without an open database the pane stays blank, as the text was cleared just before. The
    // lines are computed from the folders and the database on each call, so nothing kept here can
    // go stale.
    if (TVmLocalDatabaseFile* database = VmDatabase()) {
        const QStringList lines = LoadFarmsStatusLines(MainTabs().Site().FarmDataFolders(false), *database);
        RichEdit1()->setPlainText(lines.join(QLatin1Char('\n')));
    }
}
