// Report numbers the web edition has the remote file service compute: the
// summary report (its rows come back as a data packet, the average row
// last) and the stress test (its rows come back as a dataset).  The caller's
// datasets travel as data packets; the answer goes back into them.
#include <QBuffer>
#include <memory>

#include "core/ldplus_control_ticket_info.h"
#include "core/orsel_cds_util.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/database/ranking_sql_access.h"

namespace {

bool fail(QString* errorMessage, const QString& message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// The dataset as a data packet in a stream of its own; no dataset (or not
// sending it) gives an empty stream.
std::unique_ptr<QBuffer> packetStream(TClientDataSet* dataSet, bool send = true)
{
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    if (send && dataSet) {
        dataSet->First();
        dataSet->SaveToStream(*stream);
    }
    stream->seek(0);
    return stream;
}

void rewind(std::initializer_list<QBuffer*> streams)
{
    for (QBuffer* stream : streams)
        stream->seek(0);
}

} // namespace

bool VelmorDbRemoteReports::GetQvnFarmSummaryReportData(int iColumnCodeUsed, bool bUseNetList,
                                                        TClientDataSet* cdsSortByItems, TClientDataSet* cdsUsedNetList,
                                                        TClientDataSet* cdsReportTables, TClientDataSet* cdsReportDef,
                                                        TClientDataSet* cdsReportData,
                                                        TClientDataSet* cdsAvgReportResults, QString* errorMessage)
{
    const auto sortByItems = packetStream(cdsSortByItems);
    const auto usedNetList = packetStream(cdsUsedNetList, bUseNetList);
    const auto reportTables = packetStream(cdsReportTables);
    const auto reportDef = packetStream(cdsReportDef);
    const auto reportData = packetStream(cdsReportData);
    const QString secret = m_client.ProgramState().LdplusControlTicket().MarbelKeySecret();

    TdmQvnp_FileServerClient client;
    QString lastError = LdTranslate(kNoRemoteReportText);
    QByteArray answer;
    bool answered = false;
    for (int attempt = 1; attempt <= kRemoteReadAttempts && !answered; ++attempt) {
        rewind({sortByItems.get(), usedNetList.get(), reportTables.get(), reportDef.get(), reportData.get()});
        try {
            QIODevice* result = client.dmQvnp_FileServerMethods()->CalculateQvnFarmSummaryReport(
                secret, iColumnCodeUsed, bUseNetList, *sortByItems, *usedNetList, *reportTables, *reportDef,
                *reportData);
            answered = true;
            if (result)
                answer = result->readAll();
        } catch (const Exception& e) {
            lastError = e.Message();
        }
    }
    if (!answered)
        return fail(errorMessage, lastError);
    if (answer.isEmpty())
        return fail(errorMessage, LdTranslate(kNoRemoteReportText));
    try {
        // Read apart first: an answer that is no data packet leaves the
        // caller's data as they were.
        TClientDataSet rows;
        rows.SetData(answer);
    } catch (const Exception& e) {
        return fail(errorMessage, e.Message());
    }
    cdsReportData->SetData(answer);
    cdsReportData->Last();
    if (cdsReportData->IsEmpty())
        return true;

    // The report's own column code decides how the average row is marked.
    const bool averageRow = m_client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed == kColumnsByBranchCode
        ? cdsReportData->FieldByName(QStringLiteral("ColumnGuid"))
                ->AsString()
                .compare(kAllFGuidText, Qt::CaseInsensitive) == 0
        : cdsReportData->FieldByName(QStringLiteral("ColumnCode"))->AsInteger() == kAverageRowColumnCode;
    if (averageRow) {
        DeleteAllRecords(cdsAvgReportResults);
        CopyCurrentRecord(cdsReportData, cdsAvgReportResults, QString(), 0);
        cdsReportData->Delete();
    }
    return true;
}

bool VelmorDbRemoteReports::GetQvnStressReportData(bool bUseNetList, bool bThisIsACNIReport, int iCnI_MarketOrCost,
                                                   TClientDataSet* cdsUsedNetList, TClientDataSet* cdsReportTables,
                                                   TClientDataSet* cdsFarmerDef, TClientDataSet* cdsFarmerData,
                                                   QString* errorMessage)
{
    const auto usedNetList = packetStream(cdsUsedNetList, bUseNetList);
    const auto reportTables = packetStream(cdsReportTables);
    const auto farmerDef = packetStream(cdsFarmerDef);
    const auto farmerData = packetStream(cdsFarmerData);

    TdmQvnp_FileServerClient client;
    TClientDataSet* rows = nullptr;
    try {
        rows = client.dmQvnp_FileServerMethods()->CalculateQvnStressReportData(
            m_client.ProgramState().LdplusControlTicket().MarbelKeySecret(), bUseNetList, bThisIsACNIReport,
            iCnI_MarketOrCost, *usedNetList, *reportTables, *farmerDef, *farmerData);
    } catch (const Exception& e) {
        return fail(errorMessage, e.Message());
    }
    if (!rows || !rows->Active() || rows->IsEmpty())
        return fail(errorMessage, LdTranslate(kNoRemoteReportText));

    // The caller's own rows survive a row of the answer that cannot be read.
    const QByteArray callersRows = cdsFarmerData->Data();
    bool rowFailed = false;
    for (rows->First(); !rows->Eof() && !rowFailed; rows->Next()) {
        cdsFarmerData->Append();
        rowFailed = !CopyFieldValues(rows, cdsFarmerData, 0);
        if (rowFailed)
            cdsFarmerData->Cancel();
        else
            cdsFarmerData->Post();
    }
    if (rowFailed) {
        cdsFarmerData->SetData(callersRows);
        cdsFarmerData->First();
        return fail(errorMessage, LdTranslate(kRemoteStressRowNotCopiedText));
    }
    cdsFarmerData->First();
    return true;
}
