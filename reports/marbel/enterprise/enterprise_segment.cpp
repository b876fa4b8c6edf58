/*
 * Wraps a page's calculation so that each run starts from cleared flags and ends with its notes
 * written and its views dropped, even when the calculation throws a standard exception. The
 * constructor raises the engine's Marbel flag and the destructor lowers it, so the flag follows
 * the segment's lifetime.
 */
#include "reports/marbel/enterprise/enterprise_segment.h"

#include <exception>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/enterprise/enterprise_texts.h"

namespace {

constexpr int kEnterpriseHelpContext = 7950;

} // namespace

TVmMbEnterpriseSegment::TVmMbEnterpriseSegment(TVmCustomReporter* ReportParent)
    : TVmCustomReportSegment(ReportParent), FHelpContext(kEnterpriseHelpContext)
{
    Reporter()->Engine().ThisIsAVelmorMarbelReport = true;
    if (TVmLocalDatabaseFile* db = Reporter()->VmDbConn())
        Reporter()->Engine().HtmlServer = db->Mb_HtmlServer;
}

TVmMbEnterpriseSegment::~TVmMbEnterpriseSegment()
{
    if (Reporter())
        Reporter()->Engine().ThisIsAVelmorMarbelReport = false;
}

void TVmMbEnterpriseSegment::addNote(const QString& note)
{
    FNotes << note;
    Reporter()->Engine().ReportContents() << note;
}

void TVmMbEnterpriseSegment::RunCalculation(const QString& pageTitle, const QString& rowKind,
                                            const std::function<void()>& calculate)
{
    bMarbelHasData = bNoDataExists = abort = false;
    stillOK = true;
    iUnreadRows = 0;
    cdsSortByItems.reset();
    cdsUsedNetList.reset();
    try {
        calculate();
    } catch (const std::exception& e) {
        addNote(pageTitle + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        stillOK = false;
        // A "no data" finding made before the exception is withdrawn, since it would keep abort
        // from being set below.
        bNoDataExists = false;
    }
    if (!stillOK && !bNoDataExists)
        abort = true;
    // Each arg call fills the lowest numbered placeholder left, so the order must stay title,
    // count, kind.
    if (iUnreadRows > 0)
        addNote(QString::fromLatin1(kUnreadRowsNote).arg(pageTitle).arg(iUnreadRows).arg(rowKind));
    DropRunViews();
    // Set after a failure too, so it says that the run has finished; abort and bNoDataExists tell
    // how it went.
    bMarbelHasData = true;
}
