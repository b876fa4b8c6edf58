/*
 * Adds up one grouped query into a record per year and prints the records as table rows.
 * DoInternalCalculations has to run before Print, which reads the stored records and error text
 * and does not query again. Both are cleared at the start of a calculation, so running it twice
 * does not double the counts. A refused query leaves the records empty, and its error text is
 * printed in place of the table.
 */
#include "reports/marbel/vm_mb_oth_data_source_rep_seg.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

void TVmMb_Oth_DataSource_RepSeg::DoInternalCalculations()
{
    TVmMbOthReportSegment::DoInternalCalculations();
    aFinalData.clear();
    m_queryError.clear();
    TdmVelmorDbClient& client = Client();
    const SqlDialect dialect = SqlDialect::ForProgram(client.ProgramState());
    sSelect = QStringLiteral("select [year], AnalysisType, count(AnalysisType) as AT_Count from HdbMainData "
                             "WHERE HdbMainData.DeleteData = 0");
    // Added before the group by text, since it extends the where clause.
    if (dialect.IsServer())
        sSelect += QStringLiteral(" and") + dialect.TenantClause();
    sSelect += QStringLiteral(" group by [year], AnalysisType order by [year] DESC , AnalysisType");
    TClientDataSet& rows = *client.cdsGeneric;
    if (!OpenGenericCds(client.ProgramState(), &rows, sSelect, &m_queryError) || !rows.Active())
        return;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Fields are read by position: year, type, count, as the select lists them. Types 0 and 1
        // of the same year arrive as separate rows and are summed, so counts of 12 and 3 give a
        // Sorvik of 15.
        const int type = rows.Fields()[1]->AsInteger();
        const int count = rows.Fields()[2]->AsInteger();
        rDataRec* entry = nullptr;
        // The record is looked up only when a counted type asks for it, so a year holding nothing
        // but other types, such as 2, gets no row.
        const auto current = [&]() -> rDataRec& {
            if (!entry)
                entry = &FindOrAddYear(rows.Fields()[0]->AsInteger());
            return *entry;
        };
        switch (type) {
        case 0:
        case 1:
            current().Sorvik += count;
            break;
        case 3:
        case 5:
            current().Trenvo += count;
            break;
        case 8:
            current().CandI += count;
            break;
        default:
            break;
        }
    }
}

// New years go at the end, which keeps the query's newest-first order. The returned reference
// holds until the next year is added.
TVmMb_Oth_DataSource_RepSeg::rDataRec& TVmMb_Oth_DataSource_RepSeg::FindOrAddYear(int year)
{
    for (rDataRec& entry : aFinalData)
        if (entry.Year == year)
            return entry;
    aFinalData.push_back({year, 0, 0, 0});
    return aFinalData.back();
}

void TVmMb_Oth_DataSource_RepSeg::Print()
{
    StartPage(kDataSourceReport);
    RunGuarded([this] { WriteDataSourcePage(); }, kDataSourceFailed);
    EndDbInfoReport();
}

void TVmMb_Oth_DataSource_RepSeg::WriteDataSourcePage()
{
    iWhichEnterprise = 1;
    SetColumns({{QString(), kYear, 1.25, 4, jLeft, kHeadLeftFirst, 1.25, 1.60},
                {QStringLiteral("Ag. Analysis"), QStringLiteral("(Sorvik/Schedule F)"), 3.25, 19, jRight, kHeadRight,
                 2.00, 3.25},
                {QStringLiteral("Ag. Projections"), QStringLiteral("(Trenvo/Annual Plan)"), 5.0, 20, jRight, kHeadRight,
                 3.60, 5.00},
                {QStringLiteral("C & I"), QStringLiteral("Analysis"), 6.0, 8, jRight, kHeadRight, 5.40, 6.00}},
               250);
    WriteCell(4, QString(), QString(), QString(), true);
    if (aFinalData.empty()) {
        // A query the database refused is said as such, not as an empty database.
        WriteCell(4, m_queryError.isEmpty() ? kNoDataAvailable : kPartNotRun.arg(m_queryError), QString(), QString(),
                  true);
        return;
    }
    // Started after the empty check, so the message above stands outside this table.
    StartTable();
    WriteCell(4, QString(), QString(), QString(), true);
    for (const rDataRec& entry : aFinalData) {
        WriteCell(1, QString::number(entry.Year), kRowLeftFirst, kCellEnd, false);
        WriteCell(2, QString::number(entry.Sorvik), kRowRight, kCellEnd, false);
        WriteCell(3, QString::number(entry.Trenvo), kRowRight, kCellEnd, false);
        WriteCell(4, QString::number(entry.CandI), kRowRight, kCellRowEnd, true);
    }
}
