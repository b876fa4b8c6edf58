/*
 * Ties two queries together, the balance sheets of one farm and the summary rows of each sheet,
 * and publishes the outer one on LocalConn.
 */
#include "rankingdb/database/dm_bs_sum_edit_server.h"

#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"

TdmBsSumEditServer::TdmBsSumEditServer()
{
    TSqlQuery* sdsBalanceSheet = CreateQuery(
        QStringLiteral("sdsBalanceSheet"),
        QStringLiteral(
            "select * from BalanceSheet where Farm_Guid = :Farm_Guid order by BalanceSheetDate, BSDescription"));
    sdsBalanceSheet->SetKeyFields(QStringLiteral("BalanceSheet_Guid"));
    TSqlQuery* sdsBSSummary =
        CreateQuery(QStringLiteral("sdsBSSummary"),
                    QStringLiteral("select * from BSSummary where BalanceSheet_Guid = :BalanceSheet_Guid"));
    // The summary query's :BalanceSheet_Guid parameter bears the name of a column of its master,
    // whose current sheet supplies the value.
    sdsBSSummary->SetMasterSource(sdsBalanceSheet);
    LocalConn.AddProvider(CreateProvider(
        QStringLiteral("dspBSSummaryEdit"), sdsBalanceSheet,
        poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAllowCommandText, upWhereKeyOnly));
}
