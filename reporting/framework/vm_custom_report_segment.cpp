/*
 * Holds the base of a report segment: the way to the ranking database through the reporter, and
 * the record of the views a run makes. CreateRunView notes a view's name and then creates it;
 * DropRunViews, which the destructor also calls, works that list off until it is empty.
 * ReportViewSuffix stands apart and supplies the checked text that callers put into their view
 * names.
 */
#include "reporting/framework/vm_custom_report_segment.h"

#include <QRegularExpression>

#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/vm_custom_reporter.h"

TVmCustomReportSegment::TVmCustomReportSegment(TVmCustomReporter* ReportParent) : FReporter(ReportParent)
{ }

TVmCustomReportSegment::~TVmCustomReportSegment()
{
    // A destructor must not raise: a view the web edition's service could
    // not drop stays there until the next run's drop of the same name.
    try {
        DropRunViews();
    } catch (const std::exception&) { }
}

TdmVelmorDbClient& TVmCustomReportSegment::VelmorClient() const
{
    TVmLocalDatabaseFile* database = FReporter ? FReporter->VmDbConn() : nullptr;
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    if (!client)
        throw Exception(LdTranslate(kNoRankingDatabase));
    return *client;
}

bool TVmCustomReportSegment::CreateRunView(const QString& ViewName, const QString& Sql, QString* errorMessage)
{
    if (!IsPlainSqlName(ViewName)) {
        if (errorMessage)
            *errorMessage = Format(LdTranslate(kBadViewNameText), {ViewName});
        return false;
    }
    TdmVelmorDbClient& client = VelmorClient();
    // The name is noted before the view is made, so a creation that breaks off halfway is still
    // followed by a drop.
    FRunViews.append(ViewName);
    return client.Views().CreateView(ViewName, Sql, errorMessage);
}

void TVmCustomReportSegment::DropRunViews()
{
    // Leaves before VelmorClient, which raises without a database: a segment that made no view
    // needs none here.
    if (FRunViews.isEmpty())
        return;
    TdmVelmorDbClient& client = VelmorClient();
    // Newest first, since a later view may select from an earlier one.
    while (!FRunViews.isEmpty())
        client.Views().DropView(FRunViews.takeLast());
}

QString ReportViewSuffix(const TReportControlData& ReportControls)
{
    // The suffix becomes part of SQL names: record number 57 passes as "57", while -1 would fail
    // on its minus sign.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    const QString suffix = ReportControls.MB_StartedFromLdplus ? ReportControls.MB_CloudSqlDbViewAdd
                                                               : QString::number(ReportControls.reportoptrecnum);
    if (!plain.match(suffix).hasMatch())
        throw Exception(Format(LdTranslate(kBadViewNameText), {suffix}));
    return suffix;
}
