/*
 * Fills the section's list from a fixed table of four reports and opens the selected one. The
 * row's unique id is the link: FillListView stores it in the row, OpenDatabaseInfoReport reads it
 * back, and ReportTypeOfItem turns it into a report type. That type is put on the shared database
 * connection, where OkToOpen looks for it, so it must be set before the check. Only then is the
 * report window opened and given the same type.
 */
#include "shell/mta_database_info.h"

#include "dataentry/vm_custom_de_control.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_site.h"
#include "shell/main_tabs_texts.h"
#include "shell/shell_texts.h"

namespace {

// One fixed row. The caption is kept untranslated and goes through LdTranslate when the list is
// filled; the id must differ from the other rows' ids, as the lookup stops at the first match.
struct InfoReport
{
    const QString& caption;
    QString uniqueId;
    int reportType;
};

const InfoReport dataSources{kInfoDataSources, QStringLiteral("{3C95BA5D-F338-431F-B69C-3A11794D5DAD}"),
                             ReportTypeCode::MarbelDataSources};
const InfoReport enterpriseInstances{kInfoEnterpriseInstances, QStringLiteral("{0934B216-71A9-47C9-A0FE-D3AB8C0374BE}"),
                                     ReportTypeCode::MarbelEnterpriseInstances};
const InfoReport specialSortInstances{kInfoSpecialSortInstances,
                                      QStringLiteral("{D273002D-1EDE-49E0-94E4-2FED6A2CE589}"),
                                      ReportTypeCode::MarbelSpecialSortInstances};
const InfoReport errorCheck{kInfoErrorCheckReport, QStringLiteral("{10353063-6241-497C-98BF-AAD13DCB6A24}"),
                            ReportTypeCode::MarbelErrorCheck};

} // namespace

TMTADatabaseInfo::TMTADatabaseInfo(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                   MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    // The host is looked up once, here; OpenDatabaseInfoReport asks HasDEControlClass before it
    // relies on it.
    SetDEControlClass(Site.Sections().ReportHost(MarbelHostClassName));
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(true);
    open->OnExecute = [this] { OpenDatabaseInfoReport(); };
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

int TMTADatabaseInfo::ReportTypeOfItem(const QString& UniqueId)
{
    // An unknown id falls through to None, which OkToOpen answers with the message that the report
    // can't be run.
    for (const InfoReport* report : {&dataSources, &enterpriseInstances, &specialSortInstances, &errorCheck}) {
        if (report->uniqueId == UniqueId)
            return report->reportType;
    }
    return ReportTypeCode::None;
}

void TMTADatabaseInfo::FillListView()
{
    if (!FListView)
        return;
    FListView->Clear();
    QList<const InfoReport*> rows;
    if (Site().RunMode().ThisIsVelmor)
        rows = {&enterpriseInstances, &specialSortInstances};
    else
        rows = {&dataSources};
    // The error check closes the list in both editions, giving three rows for ThisIsVelmor and two
    // otherwise.
    rows << &errorCheck;
    for (const InfoReport* report : rows)
        AddListItem(MainTabsImage::Report, -1, {LdTranslate(report->caption), report->uniqueId, QString()});
}

bool TMTADatabaseInfo::OkToOpen(const QString& ItemId)
{
    if (!TVmCustomMainTabsActionHandler::OkToOpen(ItemId))
        return false;
    MessageSink& messages = Site().Messages();
    // The decision rests on the connection's current report type, not on ItemId, so a caller must
    // set that type first.
    switch (FVmDbConn->CurrentRepType()) {
    case ReportTypeCode::MarbelDataSources:
        if (FVmDbConn->GetFarmCount() > 0)
            return true;
        messages.information(LdTranslate(kNoLinderoFilesLoaded));
        return false;
    case ReportTypeCode::MarbelErrorCheck:
    case ReportTypeCode::MarbelEnterpriseInstances:
    case ReportTypeCode::MarbelSpecialSortInstances:
        // The tables may be absent, so the pointer is tested before the analysis flag is read;
        // absent tables get the same message as missing analysis data.
        if (FVmDbConn->VelmorFileTables() && FVmDbConn->VelmorFileTables()->DbHasAnalysis)
            return true;
        messages.information(LdTranslate(kNeedAgriculturalData));
        return false;
    default:
        messages.information(LdTranslate(kUnableToRunReport));
        return false;
    }
}

void TMTADatabaseInfo::OpenDatabaseInfoReport()
{
    if (!FListView || FListView->SelectedCount() != 1 || !FVmDbConn)
        return;
    const QString id = FListView->SubItem(FListView->FocusedRow(), 0);
    const QString caption = FListView->Caption(FListView->ItemIndex()).trimmed();
    if (id.isEmpty())
        return;
    // Must come before OkToOpen, which reads this type back from the connection.
    FVmDbConn->SetCurrentRepType(ReportTypeOfItem(id));
    if (!OkToOpen(id))
        return;
    if (!HasDEControlClass()) {
        // The Marbel reports are not part of this program yet.
        Site().Messages().information(
            Format(LdTranslate(kNotAvailableYet), {LdTranslate(kFeatureDatabaseInfoReports)}));
        return;
    }
    const int reportType = FVmDbConn->CurrentRepType();
    // The type is captured by value, so the host gets the one checked above whatever the
    // connection holds by then.
    OpenReportHost(id, caption, [reportType](TfrmVmCustomDEControl& host) { host.SetCurrentRepType(reportType); });
}
