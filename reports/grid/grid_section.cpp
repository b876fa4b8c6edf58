/*
 * Lists the grid report kinds as rows of a main-window section and says, for a picked row, which
 * report type it is and whether it can run. The pane creates the handler; the handler fills the
 * list with the unique ID of each kind and later turns that ID back into a type. Registration ties
 * the pane to its slot, and the option window to the host class name that the handler passes to
 * its base.
 */
#include "reports/grid/grid_section.h"

#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/grid/grid_rep_de_control.h"
#include "reports/grid/grid_rep_options.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_preview_control.h"
#include "shell/main_tabs_site.h"

// The kind's one option set is found by its description, not by an id.
TMTAGridView::TMTAGridView(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                           MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : ReportSectionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel,
                           {.HostClassName = HostClassName, .OpenEnabled = true, .OptionSetById = false})
{ }

void TMTAGridView::FillRows()
{
    for (const GridKind& kind : ListedGridKinds(Site().RunMode().ThisIsVelmor))
        AddListItem(MainTabsImage::GroupListing, -1,
                    {LdTranslate(kind.caption), kind.uniqueId, LdTranslate(kind.listText)});
}

int TMTAGridView::ItemReportType(const QString& ItemId)
{
    return GridReportTypeOfUniqueId(ItemId);
}

QString TMTAGridView::OpenRefusal()
{
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    // Without a connection the client is null too, so the placeholder type 0 is not judged: the
    // general refusal is used.
    const int type = FVmDbConn ? FVmDbConn->CurrentRepType() : 0;
    const QString refusal = client ? GridOpenRefusal(type, *client) : GridTexts::UnableToRun;
    // An empty text means there is no refusal, so it goes back without a translation lookup.
    return refusal.isEmpty() ? refusal : LdTranslate(refusal);
}

QString TfrmMTDetailGridView::Title(TVmLocalDatabaseFile*)
{
    return GridTexts::SectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailGridView::CreateActionHandler()
{
    return MakeHandler<TMTAGridView>(LdTranslate(GridTexts::GroupListing));
}

void RegisterGridReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::GroupListing, PaneClassOf<TfrmMTDetailGridView>());
    Registry.RegisterReportHost(TMTAGridView::HostClassName, ReportHostOf<TGridRepDEControl>());
    RegisterGridPreviewHost(Registry);
}
