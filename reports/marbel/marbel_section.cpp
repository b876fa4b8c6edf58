/*
 * Fills a section's list with one row for each Marbel report set and says when a set cannot be
 * opened. The table kRows ties both directions together: FillRows puts its captions and unique ids
 * into the list, and ReportTypeOfItem turns such an id back into a report type. OpenRefusal goes
 * by the connection's current report type and answers a message when the database lacks the data
 * that type needs. RegisterMarbelReportSection enters the pane and the option window in the
 * registry.
 */
#include "reports/marbel/marbel_section.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_rep_de_control.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

namespace {

struct MarbelSetRow
{
    // A reference to the untranslated text in marbel_texts; FillRows translates it when it adds
    // the row.
    const QString& caption;
    QString uniqueId;
    int reportType;
};

// The order here is the order of the rows in the list. Each id must differ from the others, since
// ReportTypeOfItem stops at the first match.
const MarbelSetRow kRows[] = {
    {kWholeFarmRow, QStringLiteral("{4CE00264-0E73-446B-977A-FEA02EB6C9AC}"), mrtWholeFarm},
    {kCropEnterpriseRow, QStringLiteral("{F4C9BE3B-B36C-4321-A5F8-20E86B5558C7}"), mrtCropEnterprise},
    {kLivestockEnterpriseRow, QStringLiteral("{9221D150-8018-42E8-B553-047AEFC1383C}"), mrtLivestockEnterprise},
};

// A list that is null or not open counts as having no rows, so IsEmpty is asked of an open data
// set alone.
bool hasRows(TDataSet* list)
{
    return list && list->Active() && !list->IsEmpty();
}

} // namespace

TMTAMarbelReports::TMTAMarbelReports(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                     MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : ReportSectionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel, {HostClassName})
{ }

int TMTAMarbelReports::ReportTypeOfItem(const QString& UniqueId)
{
    for (const MarbelSetRow& row : kRows) {
        if (row.uniqueId == UniqueId)
            return row.reportType;
    }
    return 0;
}

void TMTAMarbelReports::FillRows()
{
    for (const MarbelSetRow& row : kRows)
        AddListItem(MainTabsImage::Report, -1, {LdTranslate(row.caption), row.uniqueId, QString()});
}

QString TMTAMarbelReports::OpenRefusal()
{
    TdmVelmorDbClient* client = FVmDbConn ? FVmDbConn->VelmorFileTables() : nullptr;
    // Without a client this is false, and the || in the enterprise cases below then stops before
    // client is used.
    const bool analyses = client && client->DbHasAnalysis;
    QString refusal;
    switch (FVmDbConn->CurrentRepType()) {
    case mrtWholeFarm:
        if (!analyses)
            refusal = kNeedAgData;
        break;
    case mrtCropEnterprise:
        if (!analyses || !hasRows(client->ItemLists().RTcdsCrops()))
            refusal = kNeedEnterpriseData;
        break;
    case mrtLivestockEnterprise:
        if (!analyses || !hasRows(client->ItemLists().RTcdsLvstEnt()))
            refusal = kNeedEnterpriseData;
        break;
    // Other report types are not refused here.
    default:
        break;
    }
    // An empty text means no refusal and goes back without a translation lookup.
    return refusal.isEmpty() ? refusal : LdTranslate(refusal);
}

QString TfrmMTDetailMarbelReports::Title(TVmLocalDatabaseFile*)
{
    return kSectionTitle;
}

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailMarbelReports::CreateActionHandler()
{
    return MakeHandler<TMTAMarbelReports>(kSectionDescription);
}

void RegisterMarbelReportSection(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::MarbelSummaryReports, PaneClassOf<TfrmMTDetailMarbelReports>());
    // The name is the one the handler's constructor passes to its base class, so both must come
    // from HostClassName.
    Registry.RegisterReportHost(TMTAMarbelReports::HostClassName, ReportHostOf<TMarbelRepDEControl>());
}
