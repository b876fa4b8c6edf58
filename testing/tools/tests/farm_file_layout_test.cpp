// The farm data file's layout: its shared tables keep the ranking database's
// columns, its own tables carry what the farm-file readers use, and the
// statements of the status scan, the farm import, the table copy and the
// one-year extract run on a generated file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sql/sql_text.h"
#include "testing/farm_file_layout.h"
#include "testing/tools/tests/farm_test_support.h"

using namespace farmtest;

namespace {

// Builds the farm template inside dir and returns its path. A failed build is reported by EXPECT,
// so the path comes back even then and the caller goes on; ASSERT cannot be used here because the
// function returns a value. The caller must keep dir alive for as long as it uses the path, since
// the directory is deleted with the object.
QString buildTemplate(const QTemporaryDir& dir, const QString& ranking = programFile("VelmorDB.MST"))
{
    const QString path = dir.filePath(QStringLiteral("Empty.LDX"));
    QString error;
    EXPECT_TRUE(buildFarmFileTemplate(path, ranking, &error)) << error.toStdString();
    return path;
}

// Splits a column list at its blanks. Empty parts are skipped, so the blank that ends one piece of
// a wrapped literal never yields an empty name: "A B " joined to "C" gives A, B, C.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Compares the lists that columnsOf reads from both databases. QStringList equality covers names,
// letter case, order and length, so a column that is merely moved fails too.
TEST(FarmFileLayout, SharedTablesHaveTheRankingColumnsInTheirOrder)
{
    QTemporaryDir dir;
    // Declared after dir, so that the connection is destroyed before the directory that holds its
    // file.
    TSqlConnection farm;
    farm.Open(buildTemplate(dir), TSqlConnection::omReadOnly);
    TSqlConnection ranking;
    ranking.Open(programFile("VelmorDB.MST"), TSqlConnection::omReadOnly);
    for (const QString& table : farmFileRankingTables()) {
        SCOPED_TRACE(table.toStdString());
        const QStringList columns = columnsOf(farm, table);
        EXPECT_FALSE(columns.isEmpty());
        EXPECT_EQ(columns, columnsOf(ranking, table));
    }
}

// Checks each table against a written-out list instead of the ranking database. Column order is
// not checked here, and names are matched without regard to case, as SQLite itself resolves them.
TEST(FarmFileLayout, OwnTablesHaveTheColumnsTheReadersUse)
{
    // exact: the table has these columns and no others.
    const struct
    {
        const char* table;
        const char* columns;
        bool exact;
    } cases[] = {
        {"HdbMainData",
         "HdbMainDataId FileId TenantId OrganizationId LdSourceId C_N_I_YearId AnalystName ClientFirstLastName "
         "ClientAddrCityState FbmFarmId LdSourceDateModified AnalysisType Year State County LoadInVelmorQvn",
         true},
        {"CustomerInfo",
         "Customer_Guid CustomerID FirstName LastName BusinessName City State Version VersionData FileType", false},
        {"FM_CpTrendInfo",
         "FM_CpTrendInfo_Guid HdbMainDataId HistoricCode CropUnitCode CropType IsOrganic TotalAcres YieldPerAcre "
         "SalePricePerUnit",
         true},
        {"FM_LvTrendInfo",
         "FM_LvTrendInfo_Guid HdbMainDataId HistoricCode GenderType ContractCode BreedingEnterprise Shared "
         "AverageNumHead UnitsSoldPerHead PricePerUnitSold SaleUnitDesc UnitPriceDesc",
         true},
        {"AnMainData", "Sorvik_Guid ReadyToLoadInVelmorQvn BegBsGuid EndBsGuid", false},
        {"BalanceSheet", "BalanceSheet_Guid", false},
    };
    QTemporaryDir dir;
    TSqlConnection farm;
    farm.Open(buildTemplate(dir), TSqlConnection::omReadOnly);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QStringList have = columnsOf(farm, QLatin1String(c.table));
        const QStringList want = words(c.columns);
        for (const QString& column : want)
            EXPECT_TRUE(have.contains(column, Qt::CaseInsensitive)) << column.toStdString();
        // SQLite allows no duplicate column names, so once every wanted name is found, an equal
        // count leaves no room for extras: the 16 names listed for HdbMainData must be all 16 of
        // its columns. Tables that are not exact may carry more than the list.
        if (c.exact) {
            EXPECT_EQ(have.size(), want.size());
        }
    }
    // The ranking database's own columns stay out of the farm file's HdbMainData.
    EXPECT_FALSE(columnsOf(farm, QStringLiteral("HdbMainData")).contains(QStringLiteral("DeleteData")));
}

// Gives the builder a ranking database that lacks one shared table, then one that does not exist.
// Both calls must return false and name the cause, the table or the file, in the error text.
TEST(FarmFileLayout, ARankingTemplateWithoutASharedTableIsRefused)
{
    QTemporaryDir dir;
    const QString ranking = dir.filePath(QStringLiteral("Ranking.MDB"));
    // The table is dropped from a copy because the other tests read the program's own template.
    ASSERT_TRUE(QFile::copy(programFile("VelmorDB.MST"), ranking));
    // QFile::copy carries the source's permissions over, so a copy of a read-only template could
    // not be altered without this.
    QFile::setPermissions(ranking, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The inner block ends the connection's life before the builder reads the same file.
        TSqlConnection db;
        db.Open(ranking);
        db.ExecSQL(QStringLiteral("drop table FM_GUIDE"));
    }
    const QString target = dir.filePath(QStringLiteral("Empty.LDX"));
    QString error;
    EXPECT_FALSE(buildFarmFileTemplate(target, ranking, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("FM_GUIDE"))) << error.toStdString();
    // A refused build must leave no file at the target path, not even a partial one.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(buildFarmFileTemplate(target, dir.filePath(QStringLiteral("None.MDB")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("None.MDB"))) << error.toStdString();
}

// Runs the readers' statements as literal text, so a renamed or missing table or column in the
// generated file shows up as a failure here.
TEST(FarmFileReaders, ScanAndImportStatementsReadAGeneratedFile)
{
    const GeneratedSet& set = GeneratedSet::instance();
    // Must come before files().first(): the set empties its file list when generation fails, and
    // first() needs a non-empty list.
    ASSERT_TRUE(set.error().isEmpty()) << set.error().toStdString();
    TSqlConnection db;
    db.Open(set.files().first().path, TSqlConnection::omReadOnly);
    const QString year = QString::number(GeneratedSet::LastYear);
    // Statement and whether the generated file must answer it with rows.
    const std::pair<QString, bool> statements[] = {
        {QStringLiteral("select Customer_Guid, FirstName, LastName, BusinessName, Version, VersionData, FileType "
                        "from CustomerInfo"),
         true},
        {QStringLiteral("select FileId, FbmFarmId, Year, State, County, TypeOfBusiness, NumberOfOperators, "
                        "YearBornOperator1, YearStartedFarmingOper1, AnalystName, TenantId, OrganizationId from "
                        "HdbMainData, FM_GENIN Where HdbMainData.HdbMainDataId = Fm_Genin.HdbMainDataId AND Year = ") +
             year + QStringLiteral(" AND LoadInVelmorQvn <> 0 AND AnalysisType = 0 ORDER BY Year DESC"),
         true},
        {QStringLiteral("select CustomerID, FirstName, LastName, City, State from CustomerInfo"), true},
        {QStringLiteral("select * from HdbMainData Where Year >= 2010 AND Year <= ") + year, true},
        {QStringLiteral("select * from HdbMainData Where Year <= ") + year, true},
        {QStringLiteral("select HdbMainDataId, LdSourceDateModified, AnalysisType, LoadInVelmorQvn, TenantId, "
                        "OrganizationId, Year, FbmFarmId, State, County, AnalystName, ClientFirstLastName, "
                        "ClientAddrCityState, LdSourceId, FileId from HdbMainData order by Year desc"),
         true},
        {QStringLiteral("Select * from HdbMainData Where Year = ") + year + QStringLiteral(" and AnalysisType = 0"),
         true},
    };
    for (const auto& [sql, answers] : statements) {
        SCOPED_TRACE(sql.toStdString());
        // Compares the presence of rows with the flag, not their number or content.
        EXPECT_EQ(!rows(db, sql).isEmpty(), answers);
    }
    // The farm-file server's detail queries, one level and two levels down.
    const QString id =
        scalar(db, QStringLiteral("select HdbMainDataId from HdbMainData order by Year desc")).toString();
    // These pass with no rows at all; only a throw fails them. The id is that of a newest farm
    // year, bound by position to the single named parameter.
    for (const char* table : {"FM_GENIN", "FM_BEGBS", "FM_ENDBS", "FM_FMINC", "FM_FMEXP", "FM_NF_IE", "FM_HHOLD",
                              "FM_CAPAD", "FM_PRFLQ", "FM_STMTS", "FM_GUIDE", "CP_GENIN", "LV_GENIN", "VA_GENIN",
                              "FM_CpTrendInfo", "FM_LvTrendInfo", "C_N_I_Info", "MC_GENIN"})
        EXPECT_NO_THROW(
            rows(db, QStringLiteral("select * from %1 where HdbMainDataId = :HdbMainDataId").arg(QLatin1String(table)),
                 {id}))
            << table;
    // Each detail table is paired with the column that points to its enterprise row.
    const std::pair<const char*, const char*> details[] = {
        {"CP_DIREX", "Cp_Genin_Guid"},      {"CP_OVHEX", "Cp_Genin_Guid"},      {"CP_DIREX_Flat", "Cp_Genin_Guid"},
        {"CP_OVHEX_Flat", "Cp_Genin_Guid"}, {"LV_DIREX", "Lv_Genin_Guid"},      {"LV_FDEXP", "Lv_Genin_Guid"},
        {"LV_OVHEX", "Lv_Genin_Guid"},      {"LV_OTH_I", "Lv_Genin_Guid"},      {"LV_OTH_O", "Lv_Genin_Guid"},
        {"VA_DIREX", "Va_Genin_Guid"},      {"VA_OVHEX", "Va_Genin_Guid"},      {"MC_DIREX", "MC_Genin_Guid"},
        {"MC_OVHEX", "MC_Genin_Guid"},      {"MC_DIREX_Flat", "MC_Genin_Guid"}, {"MC_OVHEX_Flat", "MC_Genin_Guid"}};
    // For CP_DIREX the text becomes "select * from CP_DIREX where Cp_Genin_Guid = :Cp_Genin_Guid".
    // The bound id is still a HdbMainDataId, not an enterprise key, so this proves that the table
    // and column exist, not that rows are found.
    for (const auto& [table, parent] : details)
        EXPECT_NO_THROW(
            rows(db, QStringLiteral("select * from %1 where %2 = :%2").arg(QLatin1String(table), QLatin1String(parent)),
                 {id}))
            << table;
}

// Runs each copy statement for every farm year of the chosen files and compares its result width
// with the ranking table of the same name. Row counts are added up over the whole set, because a
// single farm need not have rows in every table.
TEST(FarmFileReaders, TableCopyStatementsGiveTheRankingTablesColumnCounts)
{
    const GeneratedSet& set = GeneratedSet::instance();
    ASSERT_TRUE(set.error().isEmpty()) << set.error().toStdString();
    TSqlConnection ranking;
    ranking.Open(programFile("VelmorDB.MST"), TSqlConnection::omReadOnly);
    // Starts with AND because it is appended to a finished where clause, and it names Lv_Genin, so
    // it only fits statements that join that table. A row with Combined 0 passes whatever its
    // code; one with Combined 4 or 5 passes only with code 2420; other values of Combined are
    // dropped.
    const QString livestockFilter = QStringLiteral(
        " AND ((Lv_Genin.Combined = 0) OR ((Lv_Genin.Combined = 4) AND (Lv_Genin.LivestockHistoricCode = 2420)) OR "
        "((Lv_Genin.Combined = 5) AND (Lv_Genin.LivestockHistoricCode = 2420)))");
    // Table, its enterprise table (none for a first-level table), whether the livestock filter applies.
    const struct
    {
        const char* table;
        const char* parent;
        bool livestock;
    } copies[] = {{"C_N_I_Info", nullptr, false},       {"Fm_BegBs", nullptr, false},
                  {"Fm_CapAd", nullptr, false},         {"Fm_EndBs", nullptr, false},
                  {"Fm_FmInc", nullptr, false},         {"Fm_FmExp", nullptr, false},
                  {"Fm_Genin", nullptr, false},         {"Fm_Guide", nullptr, false},
                  {"Fm_HHold", nullptr, false},         {"Fm_Nf_IE", nullptr, false},
                  {"Fm_PrfLq", nullptr, false},         {"Fm_Stmts", nullptr, false},
                  {"Cp_Genin", nullptr, false},         {"Cp_DirEx", "Cp_Genin", false},
                  {"Cp_DirEx_Flat", "Cp_Genin", false}, {"Cp_OvhEx", "Cp_Genin", false},
                  {"Cp_OvhEx_Flat", "Cp_Genin", false}, {"Lv_Genin", nullptr, true},
                  {"Lv_FdExp", "Lv_Genin", true},       {"Lv_DirEx", "Lv_Genin", true},
                  {"Lv_OvhEx", "Lv_Genin", true},       {"Lv_Oth_I", "Lv_Genin", true},
                  {"Lv_Oth_O", "Lv_Genin", true},       {"MC_Genin", nullptr, false},
                  {"MC_DirEx", "MC_Genin", false},      {"MC_DirEx_Flat", "MC_Genin", false},
                  {"MC_OvhEx", "MC_Genin", false},      {"MC_OvhEx_Flat", "MC_Genin", false},
                  {"Va_Genin", nullptr, false},         {"Va_DirEx", "Va_Genin", false},
                  {"Va_OvhEx", "Va_Genin", false}};
    // Rows seen per table, keyed by the spelling in copies. A table that never yields a row has no
    // entry, reads as 0 and fails the final check.
    QHash<QString, qint64> copied;
    for (const GeneratedFarmFile& file : set.databases()) {
        if (file.fileCase != FarmFileCase::Regular && file.fileCase != FarmFileCase::CommercialBorrower)
            continue;
        TSqlConnection db;
        db.Open(file.path, TSqlConnection::omReadOnly);
        for (const QVariantList& farmYear : rows(db, QStringLiteral("select HdbMainDataId from HdbMainData"))) {
            const QString id = SqlQuote(farmYear.first().toString());
            for (const auto& copy : copies) {
                const QString table = QLatin1String(copy.table);
                QString sql;
                // A first-level table joins HdbMainData directly. A detail table has to go through
                // its enterprise table: Cp_DirEx joins on Cp_Genin.Cp_Genin_Guid =
                // Cp_DirEx.Cp_Genin_Guid, and Cp_Genin then supplies the HdbMainDataId.
                if (!copy.parent)
                    sql = QStringLiteral("SELECT %1.* FROM HdbMainData INNER JOIN %1 ON HdbMainData.HdbMainDataId = "
                                         "%1.HdbMainDataId where HdbMainData.HdbMainDataId = %2")
                              .arg(table, id);
                else
                    sql = QStringLiteral("SELECT %1.* FROM HdbMainData INNER JOIN (%2 INNER JOIN %1 ON "
                                         "%2.%2_Guid = %1.%2_Guid) ON HdbMainData.HdbMainDataId = "
                                         "%2.HdbMainDataId where HdbMainData.HdbMainDataId = %3")
                              .arg(table, QLatin1String(copy.parent), id);
                if (copy.livestock)
                    sql += livestockFilter;
                SqlStatement query(db, sql);
                // "where 0" selects nothing, yet the prepared statement still knows its column
                // count, so no ranking data is needed.
                SqlStatement target(ranking, QStringLiteral("select * from %1 where 0").arg(table));
                ASSERT_EQ(query.columnCount(), target.columnCount()) << copy.table;
                while (query.step())
                    ++copied[table];
            }
        }
    }
    // Every table has rows to copy somewhere in the set.
    for (const auto& copy : copies)
        EXPECT_GT(copied.value(QLatin1String(copy.table)), 0) << copy.table;
}

// Cuts a file down to one analysis of the last year. The source key and both balance sheet keys
// are read first, since the deletes depend on them.
TEST(FarmFileReaders, OneYearExtractStatementsLeaveOneAnalysis)
{
    const GeneratedSet& set = GeneratedSet::instance();
    ASSERT_TRUE(set.error().isEmpty()) << set.error().toStdString();
    QTemporaryDir dir;
    // The generated set is shared by the whole test program, so the deletes run on a copy.
    const QString copy = dir.filePath(QStringLiteral("Extract.DBC"));
    ASSERT_TRUE(QFile::copy(set.files().first().path, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TSqlConnection db;
    db.Open(copy);
    const QList<QVariantList> analyses =
        rows(db,
             QStringLiteral("Select LdSourceId, LoadInVelmorQvn from HdbMainData Where Year = %1 and AnalysisType = 0")
                 .arg(GeneratedSet::LastYear));
    // Exactly one match is required, because its LdSourceId alone decides what is kept.
    ASSERT_EQ(analyses.size(), 1);
    const QString key = analyses.first().first().toString();
    const QList<QVariantList> analysis = rows(
        db,
        QStringLiteral("Select ReadyToLoadInVelmorQvn, BegBsGuid, EndBsGuid from AnMainData Where Sorvik_Guid = ") +
            SqlQuote(key));
    ASSERT_EQ(analysis.size(), 1);
    const QString begin = analysis.first().at(1).toString();
    const QString end = analysis.first().at(2).toString();
    db.ExecSQL(QStringLiteral("Delete from AnMainData where Sorvik_Guid <> ") + SqlQuote(key));
    // AND spares a row that matches either key. With OR every row would go, since a row equal to
    // the beginning key still differs from the ending one.
    db.ExecSQL(QStringLiteral("Delete from BalanceSheet where BalanceSheet_Guid <> %1 AND BalanceSheet_Guid <> %2")
                   .arg(SqlQuote(begin), SqlQuote(end)));
    db.ExecSQL(QStringLiteral("Delete from HdbMainData where LdSourceId <> ") + SqlQuote(key));
    for (const char* table : {"DbMain", "LRBMain", "FLOMain", "APMain", "FSALoansMain", "RiskReportMain", "DocMain",
                              "TaxDBMain", "ENWAMain", "RatioMain"})
        db.ExecSQL(QStringLiteral("Delete from %1").arg(QLatin1String(table)));
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from AnMainData")).toInt(), 1);
    // Two remaining rows show that the beginning and ending keys are different and that both
    // sheets exist. A row with a null key would also be counted, because <> is not true for null
    // and the delete passes over it.
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from BalanceSheet")).toInt(), 2);
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from HdbMainData")).toInt(), 1);
}
