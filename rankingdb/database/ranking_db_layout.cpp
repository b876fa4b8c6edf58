/*
 * Builds one fixed list of tables with each parent ahead of its children, and answers every query
 * from it: lookup by name, the subset that has a parent, and the difference against what the
 * database file reports. The list is built on first use and not changed afterwards, so references
 * and pointers into it stay valid until the program ends. Only table names are compared with the
 * file; keys and parent columns are taken as given.
 */
#include "rankingdb/database/ranking_db_layout.h"

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

namespace {

// The flat expense tables spell their keys in their own letter case.
QString flatKeyOr(const QString& table)
{
    // An ordinary table's key is its own name plus _Guid, so CP_DIREX gives CP_DIREX_Guid. The
    // suffix test is case sensitive.
    if (!table.endsWith(QLatin1String("_Flat")))
        return table + QStringLiteral("_Guid");
    // CP_OVHEX_Flat becomes Cp_Ovhex_Flat_Guid, and MC_DIREX_Flat becomes MC_Direx_Flat_Guid. Any
    // prefix other than CP falls to MC, so a flat table of another enterprise needs its own case
    // here.
    const QString head = table.left(2) == QLatin1String("CP") ? QStringLiteral("Cp") : QStringLiteral("MC");
    const QString kind = table.contains(QLatin1String("DIREX")) ? QStringLiteral("Direx") : QStringLiteral("Ovhex");
    return head + QLatin1Char('_') + kind + QStringLiteral("_Flat_Guid");
}

std::vector<RankingTable> buildTables()
{
    const QString farmYear = QStringLiteral("HdbMainData");
    const QString farmYearKey = QStringLiteral("HdbMainDataId");
    std::vector<RankingTable> tables = {
        {QStringLiteral("Version"), QString(), QString(), QString()},
        {QStringLiteral("FileInfo"), QStringLiteral("FileInfo_Guid"), QString(), QString()},
        {farmYear, farmYearKey, QString(), QString()},
    };
    // Whole-farm tables and the enterprises of a farm-year.
    for (const char* name :
         {"FM_GENIN", "FM_BEGBS", "FM_ENDBS", "FM_FMINC", "FM_FMEXP", "FM_NF_IE", "FM_HHOLD", "FM_CAPAD", "FM_PRFLQ",
          "FM_STMTS", "FM_GUIDE", "C_N_I_Info", "CP_GENIN", "LV_GENIN", "VA_GENIN", "MC_GENIN"}) {
        const QString table = QString::fromLatin1(name);
        tables.push_back({table, table + QStringLiteral("_Guid"), farmYear, farmYearKey});
    }
    // Expenses, feeds and other items of each enterprise.
    const struct
    {
        const char* enterprise;
        std::vector<const char*> details;
    } enterprises[] = {
        {"CP_GENIN", {"CP_DIREX", "CP_OVHEX", "CP_DIREX_Flat", "CP_OVHEX_Flat"}},
        {"LV_GENIN", {"LV_DIREX", "LV_FDEXP", "LV_OVHEX", "LV_OTH_I", "LV_OTH_O"}},
        {"VA_GENIN", {"VA_DIREX", "VA_OVHEX"}},
        {"MC_GENIN", {"MC_DIREX", "MC_OVHEX", "MC_DIREX_Flat", "MC_OVHEX_Flat"}},
    };
    for (const auto& enterprise : enterprises) {
        const QString parent = QString::fromLatin1(enterprise.enterprise);
        for (const char* name : enterprise.details) {
            const QString table = QString::fromLatin1(name);
            // The child's link column carries the name of the parent's key: LV_FDEXP has the key
            // LV_FDEXP_Guid and points to LV_GENIN through LV_GENIN_Guid.
            tables.push_back({table, flatKeyOr(table), parent, parent + QStringLiteral("_Guid")});
        }
    }
    for (const char* name : {"Cp_Price", "ReportControlOptions", "RankOpts", "SummOpts", "ErrorCheckOpts"}) {
        const QString table = QString::fromLatin1(name);
        // The empty parent keeps these tables out of RankingFarmTables.
        tables.push_back({table, table + QStringLiteral("_Guid"), QString(), QString()});
    }
    return tables;
}

} // namespace

const std::vector<RankingTable>& RankingDbTables()
{
    static const std::vector<RankingTable> tables = buildTables();
    return tables;
}

const RankingTable* FindRankingTable(const QString& name)
{
    for (const RankingTable& table : RankingDbTables()) {
        // The pointer goes into the shared static list, so the caller must not free it.
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

std::vector<RankingTable> RankingFarmTables()
{
    std::vector<RankingTable> result;
    for (const RankingTable& table : RankingDbTables()) {
        if (!table.parentTable.isEmpty())
            result.push_back(table);
    }
    return result;
}

QStringList MissingRankingTables(TSqlConnection& connection)
{
    QStringList present;
    // Views are filtered out, so a view bearing a layout name does not count as its table.
    SqlStatement catalogue(connection, QStringLiteral("select name from sqlite_master where type = 'table'"));
    while (catalogue.step())
        present << catalogue.columnText(0);
    QStringList missing;
    for (const RankingTable& table : RankingDbTables()) {
        // SQLite ignores letter case in table names, so a file that spells FM_GENIN as Fm_Genin
        // still has it.
        if (!present.contains(table.name, Qt::CaseInsensitive))
            missing << table.name;
    }
    return missing;
}
