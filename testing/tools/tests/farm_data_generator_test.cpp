// The generated farm files: every code they use is one the reference files
// define, balance sheets balance and carry over from year to year, the
// whole-farm rows are the totals of the enterprise rows, the special-case
// files are what they claim, and a seed stands for the whole output.
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_text.h"
#include "testing/tools/tests/farm_test_support.h"

using namespace farmtest;

namespace {

// A generated file opened read-only with the reference files attached as
// "setup" and "lists".
struct AttachedFile
{
    // Opens the farm file as the main database, so its tables need no prefix, while the reference
    // tables are reached as setup.crops or lists.LandTenure in the same query. The attachments
    // belong to this connection and end with it, so each farm file needs an object of its own.
    explicit AttachedFile(const QString& path)
    {
        db.Open(path, TSqlConnection::omReadOnly);
        db.ExecSQL(QStringLiteral("attach database ? as setup"), QVariantList{programFile("LdSetup.MST")});
        db.ExecSQL(QStringLiteral("attach database ? as lists"), QVariantList{programFile("LdLists.MST")});
    }
    TSqlConnection db;
};

// Gives each test the one shared set of files and reports a failed generation in the test that
// asked for it. It uses EXPECT because the ASSERT macros return without a value and cannot stand
// in a function that returns one. A test therefore runs on after such a failure.
const GeneratedSet& generatedSet()
{
    const GeneratedSet& set = GeneratedSet::instance();
    EXPECT_TRUE(set.error().isEmpty()) << set.error().toStdString();
    return set;
}

} // namespace

// Runs each check on each generated database: one query counts the rows that use a code, another
// fetches those whose code is unknown. The counts are added up over all files, because a check
// that finds no rows at all would pass without proving anything. A value of -1, or 0 in some
// columns, means that no code was given, and the conditions let it through.
TEST(FarmDataGenerator, EveryCodeIsOneTheReferenceFilesDefine)
{
    // Rows using a code, and the rows among them whose code the reference files lack.
    const struct
    {
        // Names the check in failure messages and is its key in the counts, so it must be unique
        // in the table.
        const char* what;
        // Goes straight after "from", so it may be a bare table name or a table with a where
        // clause of its own.
        const char* used;
        // A condition that is true for a wrong row. It is put in parentheses when the query is
        // built, so an "or" inside it cannot reach past the where clause of the table.
        const char* unknown;
    } checks[] = {
        {"crop", "CP_GENIN", "CropHistoricCode not in (select HistoricCode from setup.crops)"},
        {"previous crop", "CP_GENIN",
         "PreviousCrop <> -1 and PreviousCrop not in (select HistoricCode from setup.crops)"},
        {"crop unit", "CP_GENIN", "CropUnitCode not in (select UnitCode from setup.CropUnits)"},
        {"tenure", "CP_GENIN", "CropTenureCode not in (select HistoricCode from lists.LandTenure)"},
        {"practice", "CP_GENIN", "CropType not in (select HistoricCode from lists.CropType)"},
        {"tillage", "CP_GENIN",
         "TillageSystem <> -1 and TillageSystem not in (select HistoricCode from lists.TillageSystem)"},
        {"row width", "CP_GENIN", "RowWidth <> -1 and RowWidth not in (select HistoricCode from lists.RowWidth)"},
        {"manure", "CP_GENIN", "Manure <> -1 and Manure not in (select HistoricCode from lists.Manure)"},
        {"crop direct expense", "CP_DIREX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxCropDirect <> 0)"},
        {"crop overhead", "CP_OVHEX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxCropAllocOvhd <> 0)"},
        {"livestock", "LV_GENIN", "LivestockHistoricCode not in (select HistoricCode from setup.LvstEnterprise)"},
        {"livestock product", "LV_GENIN",
         "ProductCode1 not in (select HistoricCode from setup.LvstProducts) or (ProductCode2 <> 0 and ProductCode2 "
         "not in (select HistoricCode from setup.LvstProducts))"},
        {"gender", "LV_GENIN",
         "GenderType <> -1 and GenderType not in (select HistoricCode from lists.LivestockGender)"},
        {"contract", "LV_GENIN", "ContractCode not in (select HistoricCode from lists.ContractLivestock)"},
        {"feed", "LV_FDEXP", "FeedCode not in (select HistoricCode from setup.crops where FeedFlag <> 0)"},
        {"livestock direct expense", "LV_DIREX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxLvstDirect <> 0)"},
        {"livestock overhead", "LV_OVHEX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxLvstAllocOvhd <> 0)"},
        {"other input", "LV_OTH_I", "ItemHistoricCode not in (select HistoricCode from setup.LvstAnOthInput)"},
        {"other output", "LV_OTH_O",
         "ItemHistoricCode not in (select HistoricCode from setup.LvstAnOthOutput) or ProductCode not in (select "
         "HistoricCode from setup.LvstProducts)"},
        {"value added", "VA_GENIN",
         "VaddHistoricCode not in (select HistoricCode from lists.ValueAddedEnt where Active <> 0) or (CropEntHistoricCode "
         "<> 0 and CropEntHistoricCode not in (select HistoricCode from setup.crops)) or (LvstEntHistoricCode <> 0 and "
         "LvstEntHistoricCode not in (select HistoricCode from setup.LvstEnterprise))"},
        {"value-added expense", "VA_DIREX", "ExpenseHistoricCode not in (select HistoricCode from setup.Expense)"},
        {"market channel", "MC_GENIN",
         "MktChHistoricCode not in (select HistoricCode from lists.MktCh_Enterprise where Active <> 0)"},
        {"market-channel expense", "MC_DIREX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxMktChDirect <> 0)"},
        {"market-channel overhead", "MC_OVHEX",
         "ExpenseHistoricCode not in (select HistoricCode from setup.Expense where AnxMktChAllocOvhd <> 0)"},
        {"farm expense", "FM_FMEXP",
         "HistoricCode not in (select HistoricCode from setup.Expense) or TypeOfExpense not in (0, 1, 2)"},
        {"crop sale", "FM_FMINC where TypeOfSale = 1",
         "HistoricCode not in (select HistoricCode from setup.crops) or SaleUnitCode not in (select UnitCode from "
         "setup.CropUnits)"},
        {"livestock sale", "FM_FMINC where TypeOfSale = 5",
         "HistoricCode not in (select HistoricCode from setup.LvstProducts)"},
        {"livestock purchase", "FM_FMINC where TypeOfSale = 4",
         "HistoricCode not in (select HistoricCode from setup.LvstProducts) or Value >= 0"},
        {"other income", "FM_FMINC where TypeOfSale = 6",
         "HistoricCode not in (select HistoricCode from setup.Income)"},
        {"sale type", "FM_FMINC", "TypeOfSale not in (1, 4, 5, 6)"},
        {"family living", "FM_NF_IE where IncomeOrExpense = 2",
         "HistoricCode not in (select HistoricCode from lists.FamilyLivingDetail)"},
        {"nonfarm income", "FM_NF_IE where IncomeOrExpense = 1",
         "HistoricCode not in (select HistoricCode from setup.Income where FarmIncome = 0)"},
        {"nonfarm row kind", "FM_NF_IE", "IncomeOrExpense not in (1, 2)"},
        {"business type", "FM_GENIN", "TypeOfBusiness not in (select BusinessTypeCode from lists.BusinessType)"},
        {"crop trend", "FM_CpTrendInfo", "HistoricCode not in (select HistoricCode from setup.crops)"},
        {"livestock trend", "FM_LvTrendInfo", "HistoricCode not in (select HistoricCode from setup.LvstEnterprise)"},
        {"county", "HdbMainData",
         "not exists (select 1 from setup.CountyInfo c where cast(c.StateFIPSCode as integer) = State and "
         "cast(c.CountyFIPSCode as integer) = County)"},
        {"benchmark group", "HdbMainData where TenantId is not null",
         "not exists (select 1 from lists.Marbel_Groups g where g.Ldplus_TenantId = TenantId and "
         "g.Ldplus_OrganizationId = OrganizationId and g.Active <> 0)"},
        {"customer state", "CustomerInfo", "State not in (select Abbreviation from setup.StateInfo)"},
        {"file type", "CustomerInfo", "FileType not in (select ContentType from lists.LdFileContentTypes)"},
        {"industry", "C_N_I_Info", "cast(NAICSCode as text) not in (select Naics from lists.tIndus)"},
    };
    // Kept outside the file loop, so it is enough that one file of the whole set uses a kind of
    // code.
    QHash<QString, qint64> used;
    for (const GeneratedFarmFile& file : generatedSet().databases()) {
        SCOPED_TRACE(file.fileName.toStdString());
        AttachedFile farm(file.path);
        for (const auto& check : checks) {
            const QString from = QLatin1String(check.used);
            // Chooses the word that joins the condition to the query. "CP_GENIN" becomes "CP_GENIN
            // where (...)", while "FM_FMINC where TypeOfSale = 1" becomes "FM_FMINC where
            // TypeOfSale = 1 and (...)".
            const QString where =
                from.contains(QLatin1String(" where ")) ? QStringLiteral(" and (%1)") : QStringLiteral(" where (%1)");
            used[QLatin1String(check.what)] +=
                scalar(farm.db, QStringLiteral("select count(*) from ") + from).toLongLong();
            const QList<QVariantList> bad =
                rows(farm.db, QStringLiteral("select * from ") + from + where.arg(QLatin1String(check.unknown)));
            // The streamed part is evaluated only when the expectation fails, so first() is never
            // called on an empty list. It shows the third column of the first wrong row, or
            // nothing if there is no such column.
            EXPECT_TRUE(bad.isEmpty()) << check.what << ": " << bad.first().value(2).toString().toStdString();
        }
        // Special sorts: each code of a list is a sort of the table's category.
        for (const auto& [table, category] :
             {std::pair{"FM_GENIN", "FARM"}, std::pair{"CP_GENIN", "CROP"}, std::pair{"LV_GENIN", "LIVESTOCK"}}) {
            const QList<QVariantList> sorts =
                rows(farm.db, QStringLiteral("select HistoricCode from lists.AnSpecialSorts where Category = ?"),
                     {QLatin1String(category)});
            // Held as text, because the codes to compare with are cut out of a text list.
            QSet<QString> known;
            for (const QVariantList& sort : sorts)
                known << sort.first().toString();
            for (const QVariantList& list : rows(farm.db,
                                                 QStringLiteral("select SpecialSortList from %1 where "
                                                                "SpecialSortList <> ''")
                                                     .arg(QLatin1String(table)))) {
                // The capital category names share the counts with the checks. Keys are
                // case-sensitive, so "LIVESTOCK" here and the check "livestock" stay apart.
                ++used[QLatin1String(category)];
                const QString text = list.first().toString();
                // Each code is closed by a semicolon, the last one too. "12;34;" splits into "12",
                // "34" and an empty part, which is skipped.
                EXPECT_TRUE(text.endsWith(QLatin1Char(';'))) << text.toStdString();
                for (const QString& code : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    EXPECT_TRUE(known.contains(code)) << table << ": " << code.toStdString();
            }
        }
    }
    // No check passes for want of rows.
    for (const auto& check : checks)
        EXPECT_GT(used.value(QLatin1String(check.what)), 0) << check.what;
    // The sort lists are not in the table of checks, so their three counts need this loop of their
    // own.
    for (const char* category : {"FARM", "CROP", "LIVESTOCK"})
        EXPECT_GT(used.value(QLatin1String(category)), 0) << category;
}

// Walks every column of every table and turns its declared type into a condition that is true for
// a value breaking the rule. No row may meet it. SQLite itself enforces neither the declared type
// nor the length of a VARCHAR, so a wrong value would be stored without an error and only show up
// here.
TEST(FarmDataGenerator, ValuesFollowTheStorageRules)
{
    // By declared type, the rows whose value breaks the rule.
    const auto broken = [](const QString& column, const QString& type) -> QString {
        // Column names can be bare numbers, as the expense codes in CP_DIREX_Flat are. Without
        // quotes SQLite would read such a name as a number and test that instead of the column.
        const QString c = SqlQuoteName(column);
        // A GUID is 38 characters with its braces, in capital hex digits, since glob tells upper
        // from lower case. Counting from 1, the brace is character 1 and the first eight digits
        // are 2 to 9, which puts the hyphens at 10, 15, 20 and 25. Null is allowed.
        if (type == QLatin1String("GUID"))
            return QStringLiteral("%1 is not null and (length(%1) <> 38 or %1 glob '*[^-0-9A-F{}]*' or %1 not glob "
                                  "'{*}' or substr(%1, 10, 1) || substr(%1, 15, 1) || substr(%1, 20, 1) || "
                                  "substr(%1, 25, 1) <> '----')")
                .arg(c);
        // For a null the condition is itself null, which a where clause treats as not met, so a
        // null passes this rule.
        if (type == QLatin1String("BOOLEAN"))
            return QStringLiteral("%1 not in (0, 1)").arg(c);
        // The pattern fixes the width at 23 characters with milliseconds and leading zeros. Texts
        // of this form sort in time order, which the comparison of revision dates in a later test
        // depends on. Null is allowed.
        if (type == QLatin1String("DATETIME"))
            return QStringLiteral(
                       "%1 is not null and %1 not glob "
                       "'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]'")
                .arg(c);
        // Takes the limit out of the type: for "VARCHAR(50)", mid(8) leaves "50)" and chopped(1)
        // leaves "50". SQLite counts characters here, not bytes.
        if (type.startsWith(QLatin1String("VARCHAR(")))
            return QStringLiteral("length(%1) > %2").arg(c, type.mid(8).chopped(1));
        // Numbers must be present, unlike GUIDs and dates. Both storage classes are accepted for
        // both types, so a whole number in a DOUBLE column passes, while a number stored as text
        // does not.
        if (type == QLatin1String("INTEGER") || type == QLatin1String("DOUBLE"))
            return QStringLiteral("%1 is null or typeof(%1) not in ('integer', 'real')").arg(c);
        // An empty rule means that the type has none. The caller then skips the column without
        // counting it as checked.
        return QString();
    };
    int checked = 0;
    for (const GeneratedFarmFile& file : generatedSet().databases()) {
        SCOPED_TRACE(file.fileName.toStdString());
        TSqlConnection db;
        db.Open(file.path, TSqlConnection::omReadOnly);
        for (const QVariantList& table :
             rows(db, QStringLiteral("select name from sqlite_master where type = 'table' order by name")))
            for (const QVariantList& column :
                 rows(db, QStringLiteral("select name, upper(type) from pragma_table_info(?)"), {table.first()})) {
                // The type arrives in capitals from the query, so the comparisons with "GUID" or
                // "BOOLEAN" do not depend on how the table was declared.
                const QString rule = broken(column.at(0).toString(), column.at(1).toString());
                if (rule.isEmpty())
                    continue;
                ++checked;
                EXPECT_EQ(scalar(db,
                                 QStringLiteral("select count(*) from %1 where %2")
                                     .arg(SqlQuoteName(table.first().toString()), rule))
                              .toInt(),
                          0)
                    << table.first().toString().toStdString() << "." << column.at(0).toString().toStdString();
            }
    }
    // If no declared type were recognized, every column would be skipped and the test would pass
    // having looked at nothing.
    EXPECT_GT(checked, 0);
}

// Checks each file in three steps: the sums within each balance sheet, the link from one year's
// ending sheet to the next year's beginning one, and the change in retained earnings against the
// income statement. The sums are compared exactly in SQL, so even a rounding difference of a cent
// makes a row count as wrong.
TEST(FarmDataGenerator, BalanceSheetsBalanceAndEachYearBeginsWhereTheLastEnded)
{
    for (const GeneratedFarmFile& file : generatedSet().databases()) {
        SCOPED_TRACE(file.fileName.toStdString());
        TSqlConnection db;
        db.Open(file.path, TSqlConnection::omReadOnly);
        // Each total is the sum of its parts; assets are liabilities plus net worth.
        for (const char* table : {"FM_BEGBS", "FM_ENDBS"}) {
            // Current assets have a single value, used in both the cost and the market totals.
            // Deferred liabilities count only on the market side, so the gap between the two asset
            // totals must equal deferred liabilities plus valuation equity. With assets of 500 at
            // cost and 620 at market and deferred liabilities of 30, valuation equity has to be
            // 90.
            const QList<QVariantList> wrong = rows(
                db,
                QStringLiteral(
                    "select HdbMainDataId from %1 where "
                    "TotalCurrentAssets <> CashAndChecking + PrepaidExpenses + GrowingCrops + AccountsReceivable "
                    "+ HedgingAccounts + CropsAndFeed + MarketLivestock + OtherCurrentAssets "
                    "or CostTotalFarmAssets <> TotalCurrentAssets + CostTotalIntermediateAssets + CostTotalLongtermAssets "
                    "or MktTotalFarmAssets <> TotalCurrentAssets + MktTotalIntermediateAssets + MktTotalLongtermAssets "
                    "or CostTotalAssets <> CostTotalFarmAssets + CostNfTotalAssets "
                    "or MktTotalAssets <> MktTotalFarmAssets + MktNfTotalAssets "
                    "or FarmTotalLiab <> FarmTotalCurrentLiab + FarmTotalIntmLiab + FarmTotalLongtermLiab "
                    "or TotalLiabNoDef <> FarmTotalLiab + NonfarmTotalLiab "
                    "or TotalLiabilities <> TotalLiabNoDef + TotalDefLiab "
                    "or MktTotalAssets <> TotalLiabilities + NetWorthWithDef "
                    "or CostTotalAssets <> TotalLiabNoDef + CostNetWorth "
                    "or CostNetWorth <> ContributedCapital + RetainedEarnings "
                    "or NetWorthWithDef <> ContributedCapital + RetainedEarnings + ValuationEquity")
                    .arg(QLatin1String(table)));
            EXPECT_TRUE(wrong.isEmpty()) << table << " rows that do not balance: " << wrong.size();
        }
        // Analyses in year order: the beginning balance sheet is the previous
        // year's ending one, value for value, and the analysis names both.
        const QStringList columns = columnsOf(db, QStringLiteral("FM_BEGBS")).mid(2);
        // The first two columns are left out, and the first one kept is the sheet's GUID, compared
        // with the analysis below. The list is read from FM_BEGBS but used for FM_ENDBS as well,
        // so both tables need the same column names.
        const QString list = columns.join(QStringLiteral(", "));
        // Each row gives the farm-year's id, its year and the GUIDs of its beginning and ending
        // sheets. Within a year the analysis modified first comes first, which decides which one
        // the next year is held against.
        const QList<QVariantList> years = rows(
            db,
            QStringLiteral("select h.HdbMainDataId, h.Year, a.BegBsGuid, a.EndBsGuid from HdbMainData h join "
                           "AnMainData a on a.Sorvik_Guid = h.LdSourceId where h.AnalysisType = 0 order by h.Year, "
                           "h.LdSourceDateModified"));
        // Holds the ending sheet of the first analysis of the latest year seen. With analyses A
        // and B of 2010 and one of 2011, A is stored, B leaves it alone, and 2011 is compared with
        // A.
        QVariantList previousEnd;
        int previousYear = 0;
        for (const QVariantList& year : years) {
            const QVariantList begin =
                rows(db, QStringLiteral("select %1 from FM_BEGBS where HdbMainDataId = ?").arg(list), {year.at(0)})
                    .value(0);
            const QVariantList end =
                rows(db, QStringLiteral("select %1 from FM_ENDBS where HdbMainDataId = ?").arg(list), {year.at(0)})
                    .value(0);
            // A farm-year without a sheet yields an empty list from value(0). The size check stops
            // the test there, before first() would be called on that empty list.
            ASSERT_EQ(begin.size(), columns.size());
            ASSERT_EQ(end.size(), columns.size());
            EXPECT_EQ(begin.first().toString(), year.at(2).toString());
            EXPECT_EQ(end.first().toString(), year.at(3).toString());
            // Only directly following years are linked. The first analysis is never compared,
            // since the year starts at 0, and neither is 2012 after 2010 or a second analysis of
            // the same year.
            if (year.at(1).toInt() == previousYear + 1) {
                EXPECT_EQ(begin, previousEnd) << "year " << year.at(1).toInt();
            }
            if (year.at(1).toInt() != previousYear)
                previousEnd = end;
            previousYear = year.at(1).toInt();
        }
        // Holds in both directions: the commercial borrower's file must have no analysis of type
        // 0, and every other file must have at least one.
        EXPECT_EQ(years.size() > 0, file.fileCase != FarmFileCase::CommercialBorrower);
        // Retained earnings grow by what the year earned and the family took out.
        const QList<QVariantList> earnings =
            rows(db,
                 QStringLiteral(
                     "select e.RetainedEarnings - b.RetainedEarnings, p.NetFmIncFromOperations + "
                     "p.NetNonfarmIncome - p.OwnerWithdraws_AdjFamLiv - p.IncomeTax, s.TotalChangeInRetainedEarnings "
                     "from FM_BEGBS b join FM_ENDBS e using (HdbMainDataId) join FM_PRFLQ p using "
                     "(HdbMainDataId) join FM_STMTS s using (HdbMainDataId)"));
        for (const QVariantList& year : earnings) {
            EXPECT_DOUBLE_EQ(year.at(0).toDouble(), year.at(1).toDouble());
            EXPECT_DOUBLE_EQ(year.at(0).toDouble(), year.at(2).toDouble());
        }
    }
}

// Adds up the cost rows of the single crops and livestock enterprises per farm-year and compares
// them with the farm's own expense rows, then compares CP_DIREX with its flat form. Combined
// enterprises are left out of the first sums, because their members have rows of their own and the
// costs would count twice. Analyses of type 8 are left out entirely.
TEST(FarmDataGenerator, WholeFarmRowsAreTheTotalsOfTheEnterpriseRows)
{
    for (const GeneratedFarmFile& file : generatedSet().databases()) {
        SCOPED_TRACE(file.fileName.toStdString());
        TSqlConnection db;
        db.Open(file.path, TSqlConnection::omReadOnly);
        // Direct costs of the crops (combined enterprises left out) and of the
        // livestock (with bought feed) against the farm's expenses by type.
        const QList<QVariantList> years = rows(
            db,
            QStringLiteral(
                "select h.HdbMainDataId, "
                "(select coalesce(sum(d.ExpenseValue), 0) from CP_GENIN c join CP_DIREX d using (CP_GENIN_Guid) where "
                " c.HdbMainDataId = h.HdbMainDataId and c.CombinedWithCoverCrop = 0), "
                "(select coalesce(sum(Value), 0) from FM_FMEXP f where f.HdbMainDataId = h.HdbMainDataId and TypeOfExpense = 1), "
                "(select coalesce(sum(d.ExpenseValue), 0) from LV_GENIN l join LV_DIREX d using (LV_GENIN_Guid) where "
                " l.HdbMainDataId = h.HdbMainDataId and l.Combined = 0), "
                "(select coalesce(sum(Value), 0) from FM_FMEXP f where f.HdbMainDataId = h.HdbMainDataId and TypeOfExpense = 2 "
                " and HistoricCode <> 5240), "
                "(select coalesce(sum(c.TotalDirectExpenses * c.NormalAcres), 0) from CP_GENIN c "
                " where c.HdbMainDataId = h.HdbMainDataId), "
                "(select coalesce(sum(d.ExpenseValue), 0) from CP_GENIN c join CP_DIREX d using (CP_GENIN_Guid) where "
                " c.HdbMainDataId = h.HdbMainDataId), "
                "(select count(*) from CP_GENIN c where c.HdbMainDataId = h.HdbMainDataId), "
                "(select count(*) from CP_GENIN c join CP_DIREX_Flat f using (CP_GENIN_Guid) where c.HdbMainDataId = "
                " h.HdbMainDataId), "
                "(select coalesce(sum(c.NormalAcres), 0) from CP_GENIN c where c.HdbMainDataId = h.HdbMainDataId) "
                "from HdbMainData h where h.AnalysisType <> 8"));
        // Columns 1 to 8 are compared in pairs, and column 9, the total acres, only sets a
        // tolerance. A cost per acre rounded to the cent is off by at most 0.005, so a farm-year
        // with 800 acres may differ by 4 dollars. The small constant absorbs floating-point noise
        // when there are no acres.
        for (const QVariantList& year : years) {
            EXPECT_DOUBLE_EQ(year.at(1).toDouble(), year.at(2).toDouble()) << "crop direct costs";
            EXPECT_DOUBLE_EQ(year.at(3).toDouble(), year.at(4).toDouble()) << "livestock direct costs";
            // The enterprise row holds dollars per acre, to the cent.
            EXPECT_NEAR(year.at(5).toDouble(), year.at(6).toDouble(), 0.005 * year.at(9).toDouble() + 1e-6)
                << "crop totals";
            // The inner join makes both kinds of error visible: a crop without a flat row lowers
            // the second count, and a crop with two of them raises it.
            EXPECT_EQ(year.at(7), year.at(8)) << "one flat row per crop";
        }
        // A flat row holds the enterprise's rows by code.
        const QList<QVariantList> flats =
            rows(db, QStringLiteral("select d.CP_GENIN_Guid, d.ExpenseHistoricCode, d.ExpenseValue from CP_DIREX d"));
        for (const QVariantList& row : flats) {
            // The expense code is the name of the column in the flat table. A row with code 5100
            // and value 320 must be found as 320 in the column "5100" of the same crop. The quotes
            // are essential, as an unquoted 5100 would select the number 5100 itself.
            const QVariant flat = scalar(db,
                                         QStringLiteral("select %1 from CP_DIREX_Flat where CP_GENIN_Guid = ?")
                                             .arg(SqlQuoteName(row.at(1).toString())),
                                         {row.at(0)});
            EXPECT_DOUBLE_EQ(flat.toDouble(), row.at(2).toDouble());
        }
    }
}

// Checks the arithmetic of the income statement for the whole farm and then that of each crop per
// acre. The statement query returns columns in pairs, a recomputed value followed by the stored
// one. Livestock purchases are stored as negative values among the income rows, so they lower the
// income sum rather than raise the expenses.
TEST(FarmDataGenerator, IncomeStatementItemsAddUpToTheStatementTotals)
{
    // Counts statements over all files, so that the test cannot pass on a set that has none.
    int years = 0;
    for (const GeneratedFarmFile& file : generatedSet().databases()) {
        SCOPED_TRACE(file.fileName.toStdString());
        TSqlConnection db;
        db.Open(file.path, TSqlConnection::omReadOnly);
        // Each pair must be equal in every farm-year with a statement.
        const QList<QVariantList> statements = rows(
            db,
            QStringLiteral(
                "select (select coalesce(sum(Value), 0) from FM_FMINC i where i.HdbMainDataId = p.HdbMainDataId), "
                " p.GrossFarmIncomeCash, "
                "(select coalesce(sum(Value), 0) from FM_FMEXP e where e.HdbMainDataId = p.HdbMainDataId), "
                " p.OperatingExpenseCash, "
                "p.GrossFarmIncomeCash - p.OperatingExpenseCash, p.NetCashFarmIncome, "
                "p.InvChangePrepaidExp + p.InvChangeAccountsRec + p.InvChangeHedging + p.InvChangeOtherCurrent + "
                " p.InvChangeGrowingCrops + p.InvChangeCropsAndFeed + p.InvChangeMarketLvst + p.InvChangeBreedingLvst + "
                " p.InvChangeOtherCap + p.InvChangeAccountsPay + p.InvChangeAccruedInt, p.TotalInventoryChange, "
                "p.NetCashFarmIncome + p.TotalInventoryChange, p.NetOperatingProfit, "
                "p.NetOperatingProfit - p.Depreciation, p.NetFmIncFromOperations, "
                "(select coalesce(sum(Value), 0) from FM_NF_IE n where n.HdbMainDataId = p.HdbMainDataId "
                " and n.IncomeOrExpense = 1), p.NetNonfarmIncome, "
                "p.DeprMachAndEquip + p.DeprTitledVehicles + p.DeprBldgsAndImprov, p.Depreciation, "
                "p.GrossCropIncome + p.GrossLvstIncome + p.TotalMktChIncome + p.GrossOtherIncome + "
                " p.InvChangeAccountsRec + p.InvChangeHedging + p.InvChangeOtherCurrent + p.InvChangeOtherCap + "
                " p.InvChangeBreedingLvst, p.GrossFarmIncomeAccr "
                "from FM_PRFLQ p"));
        // Name number i belongs to columns 2i and 2i + 1 of the query, so the names must keep the
        // order of the pairs. The loop below runs over the names, which means that a pair added to
        // the query without a name would not be compared.
        const char* const what[] = {"income rows",      "expense rows",     "net cash farm income",
                                    "inventory change", "operating profit", "net farm income from operations",
                                    "nonfarm income rows",
                                    "depreciation",     "gross farm income"};
        for (const QVariantList& year : statements) {
            ++years;
            // For i = 3 this compares column 6, the sum of the inventory changes, with column 7,
            // their stored total. Half a dollar is allowed for rounding. The pairs build on each
            // other: 300000 income less 220000 expenses is 80000, with 10000 inventory change
            // 90000, and less 25000 depreciation 65000.
            for (int i = 0; i < int(std::size(what)); ++i)
                EXPECT_NEAR(year.at(2 * i).toDouble(), year.at(2 * i + 1).toDouble(), 0.5) << what[i];
        }
        // Crop rows hold their money per acre: the gross return is what the
        // products and the crop insurance bring per acre, the net return the
        // gross return less the costs, and each crop's dollars per acre stay
        // within what a field can earn.
        const QList<QVariantList> crops =
            rows(db,
                 QStringLiteral("select MainProductValue + OtherProductValue + HedgeAcctIncome + CropInsIncome + "
                                "LdpIncome + OtherIncome, GrossReturn, GrossReturn - TotalExpenses, NetReturn, "
                                "NetReturn + GovtSupportPerAcre, NetReturnWithGovt, "
                                "abs(MainProductValue - Yield * ValuePerUnit), TotalExpenses from CP_GENIN"));
        for (const QVariantList& crop : crops) {
            // Here too the columns come in pairs. The stored amounts are rounded one by one, so a
            // sum of several may miss the stored total by a cent or two.
            EXPECT_NEAR(crop.at(0).toDouble(), crop.at(1).toDouble(), 0.02) << "gross return";
            EXPECT_NEAR(crop.at(2).toDouble(), crop.at(3).toDouble(), 0.02) << "net return";
            EXPECT_NEAR(crop.at(4).toDouble(), crop.at(5).toDouble(), 0.02) << "net return with government";
            // The stored value is rounded and so may differ slightly from yield times price:
            // 180.25 units at 4.10 are 739.025, stored as 739.03. A dollar leaves room for that,
            // but not for a wrong price or yield.
            EXPECT_LT(crop.at(6).toDouble(), 1.0) << "value of the yield";
            // The bound catches an amount for the whole field stored as one per acre: 400 dollars
            // an acre on 160 acres would show up as 64000.
            EXPECT_LT(crop.at(7).toDouble(), 20000.0) << "costs per acre";
        }
    }
    EXPECT_GT(years, 0);
}

// Looks into each special-case file for the one property that makes it special. Revisions and
// duplicates are held against the regular file they were made from, found through basedOn. The
// regular files are then checked to have none of the main special properties, so that a special
// file differs from them in what its case says.
TEST(FarmDataGenerator, SpecialCaseFilesAreWhatTheyClaim)
{
    const GeneratedSet& set = generatedSet();
    // The caller owns the connection. In a call such as rows(*open(file), ...) the temporary
    // pointer lives until the whole expression is finished, so the query is done before the
    // connection closes.
    const auto open = [](const GeneratedFarmFile& file) {
        auto db = std::make_unique<TSqlConnection>();
        db->Open(file.path, TSqlConnection::omReadOnly);
        return db;
    };
    const QString last = QString::number(GeneratedSet::LastYear);
    // Takes the file version from the newest entry of the reference list rather than fixing a
    // number here, so the limit moves with the reference files. The old file must lie below it,
    // and regular files at or above it.
    const int oldest = [] {
        TSqlConnection lists;
        lists.Open(programFile("LdLists.MST"), TSqlConnection::omReadOnly);
        return scalar(lists, QStringLiteral("select VersionLdVelmor from LdMasterLists order by Version desc limit 1"))
            .toInt();
    }();

    // Revisions: the same file with its last analysis changed later or earlier.
    const GeneratedFarmFile& base = set.regular(set.file(FarmFileCase::NewerRevision).basedOn);
    // Ordering by year lets a revision be compared with its base row by row. The comparison of ids
    // in the loop fails if the rows do not line up.
    const auto dates = [&](const GeneratedFarmFile& file) {
        return rows(*open(file),
                    QStringLiteral("select HdbMainDataId, Year, LdSourceDateModified from HdbMainData order by Year"));
    };
    const QList<QVariantList> baseDates = dates(base);
    for (FarmFileCase revision : {FarmFileCase::NewerRevision, FarmFileCase::OlderRevision}) {
        const GeneratedFarmFile& file = set.file(revision);
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_EQ(file.fileName, base.fileName);
        EXPECT_EQ(file.fileId, base.fileId);
        // Both files have the same name, so they can exist side by side only in different folders.
        EXPECT_NE(QFileInfo(file.path).absolutePath(), QFileInfo(base.path).absolutePath());
        const QList<QVariantList> revised = dates(file);
        ASSERT_EQ(revised.size(), baseDates.size());
        for (int i = 0; i < revised.size(); ++i) {
            EXPECT_EQ(revised.at(i).at(0), baseDates.at(i).at(0));
            const bool lastYear = revised.at(i).at(1).toInt() == GeneratedSet::LastYear;
            // The dates are compared as text. That gives the right order because they all have the
            // fixed-width form checked in ValuesFollowTheStorageRules.
            const QString before = baseDates.at(i).at(2).toString();
            const QString after = revised.at(i).at(2).toString();
            if (!lastYear)
                EXPECT_EQ(after, before);
            else if (revision == FarmFileCase::NewerRevision)
                EXPECT_GT(after, before);
            else
                EXPECT_LT(after, before);
        }
        const bool newer = revision == FarmFileCase::NewerRevision;
        // The time stamp of the file on disk has to agree with the dates inside it. For the older
        // revision this only asks that the stamp is not later than that of the base.
        EXPECT_EQ(QFileInfo(file.path).lastModified() > QFileInfo(base.path).lastModified(), newer);
    }

    // Opens the file anew for each query and returns the first value as a number, so it also
    // serves to read a single field such as Version or FileType.
    const auto count = [&](FarmFileCase fileCase, const QString& sql) {
        return scalar(*open(set.file(fileCase)), sql).toInt();
    };
    // Turns null into an empty text first, so both ways of having no name are accepted.
    EXPECT_EQ(count(FarmFileCase::NoAnalystName,
                    QStringLiteral("select count(*) from HdbMainData where "
                                   "coalesce(AnalystName, '') <> ''")),
              0);
    // The release flag is stored twice, in HdbMainData and in AnMainData. Both have to be cleared,
    // hence the second query.
    EXPECT_EQ(count(FarmFileCase::NotReleased,
                    QStringLiteral("select count(*) from HdbMainData where LoadInVelmorQvn "
                                   "<> 0")),
              0);
    EXPECT_EQ(count(FarmFileCase::NotReleased,
                    QStringLiteral("select count(*) from AnMainData where "
                                   "ReadyToLoadInVelmorQvn <> 0")),
              0);
    EXPECT_LT(count(FarmFileCase::OldFileVersion, QStringLiteral("select Version from CustomerInfo")), oldest);
    EXPECT_EQ(count(FarmFileCase::NoTenant,
                    QStringLiteral("select count(*) from HdbMainData where TenantId is not null "
                                   "or OrganizationId is not null")),
              0);
    // Counts distinct sources instead of rows, so two rows from the same analysis would give 1 and
    // fail. Both analyses must also be released.
    EXPECT_EQ(count(FarmFileCase::TwoAnalysesOneYear,
                    QStringLiteral("select count(distinct LdSourceId) from HdbMainData where LoadInVelmorQvn <> 0 and "
                                   "AnalysisType = 0 and Year = ") +
                        last),
              2);
    EXPECT_EQ(count(FarmFileCase::CommercialBorrower, QStringLiteral("select FileType from CustomerInfo")), 2);
    // Only a farm-year of type 8 that is linked to its C_N_I_Info row by both keys and whose
    // totals balance is counted. A year that fails any of this drops out, and the count no longer
    // reaches the number of years.
    EXPECT_EQ(
        count(FarmFileCase::CommercialBorrower,
              QStringLiteral("select count(*) from HdbMainData h join C_N_I_Info c on c.C_N_I_Info_Guid = "
                             "h.C_N_I_YearId and c.HdbMainDataId = h.HdbMainDataId where h.AnalysisType = 8 and "
                             "c.TotalAssets = c.TotalLiabPlusNetWorth and c.TotalAssets = c.TotalLiab + c.NetWorth")),
        GeneratedSet::Years);

    // A regular file meets every other case: current version, analyst, tenant,
    // and the last year released (except on the showcase dairy).
    for (const GeneratedFarmFile& file : set.files())
        if (file.fileCase == FarmFileCase::Regular) {
            SCOPED_TRACE(file.fileName.toStdString());
            const auto db = open(file);
            EXPECT_GE(scalar(*db, QStringLiteral("select Version from CustomerInfo")).toInt(), oldest);
            EXPECT_EQ(scalar(*db, QStringLiteral("select FileType from CustomerInfo")).toInt(), 1);
            EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from HdbMainData where TenantId is null")).toInt(),
                      0);
            // The file's id is stored once in CustomerInfo and repeated in each row of
            // HdbMainData. Both must match the id the generator reports, or the duplicate cases
            // below would compare the wrong thing.
            EXPECT_EQ(scalar(*db, QStringLiteral("select Customer_Guid from CustomerInfo")).toString(), file.fileId);
            EXPECT_EQ(scalar(*db, QStringLiteral("select count(*) from HdbMainData where FileId <> ?"), {file.fileId})
                          .toInt(),
                      0);
        }

    // Duplicates: another file's farm under its own GUID, another file's GUID under its own farm.
    const auto identity = [&](const GeneratedFarmFile& file) {
        // Reads the farm-year of the latest year. Positions 0 to 3 identify the farm, and position
        // 4 is the GUID of the file.
        return rows(*open(file),
                    QStringLiteral("select TenantId, FbmFarmId, State, County, FileId from HdbMainData "
                                   "order by Year desc limit 1"))
            .value(0);
    };
    const GeneratedFarmFile& sameFarm = set.file(FarmFileCase::DuplicateFarmId);
    const QVariantList farm = identity(sameFarm);
    const QVariantList farmBase = identity(set.regular(sameFarm.basedOn));
    // The first four values are the farm's identity and must all agree, while the file GUID after
    // them must not. The second pair below is the reverse: the same GUID, but another farm id.
    EXPECT_EQ(farm.mid(0, 4), farmBase.mid(0, 4));
    EXPECT_NE(farm.at(4), farmBase.at(4));
    const GeneratedFarmFile& sameGuid = set.file(FarmFileCase::DuplicateFileGuid);
    const QVariantList guid = identity(sameGuid);
    const QVariantList guidBase = identity(set.regular(sameGuid.basedOn));
    EXPECT_EQ(guid.at(4), guidBase.at(4));
    EXPECT_NE(guid.at(1), guidBase.at(1));

    // SQLite does not read a file's contents on opening it but at the first query, so a damaged
    // file may open without complaint. The query therefore stands in the same block, and an error
    // from either step counts.
    TSqlConnection unreadable;
    EXPECT_THROW(
        {
            unreadable.Open(set.file(FarmFileCase::Unreadable).path, TSqlConnection::omReadOnly);
            scalar(unreadable, QStringLiteral("select count(*) from CustomerInfo"));
        },
        ESqlError);
}

// Runs one counting query per feature on each regular file and adds up the results. The cover-crop
// query is the strictest: it wants a combined row whose group has exactly two uncombined members
// that are a cover crop or grown after one. In the query for an apostrophe in a name, the doubled
// quote is SQL's way of writing a single one.
TEST(FarmDataGenerator, RegularFilesHoldTheRarerFeatures)
{
    // Each query counts rows across the regular files; each must find some.
    const std::pair<const char*, const char*> features[] = {
        {"dairy combined with its heifers",
         "select count(*) from LV_GENIN where LivestockHistoricCode = 2420 and Combined = 4"},
        {"dairy herd combined", "select count(*) from LV_GENIN where LivestockHistoricCode = 2420 and Combined = 5"},
        {"other combined livestock",
         "select count(*) from LV_GENIN where LivestockHistoricCode <> 2420 and Combined = 4"},
        {"livestock under contract", "select count(*) from LV_GENIN where ContractCode = 1"},
        {"cover-crop combination",
         "select count(*) from CP_GENIN c where c.CombinedWithCoverCrop = 1 and c.GrownAfterCoverCrop = 1 and "
         "(select count(*) from CP_GENIN m where m.CombinedGroupGuid = c.CombinedGroupGuid and "
         "m.CombinedWithCoverCrop = 0 and (m.CoverCrop = 1 or m.GrownAfterCoverCrop = 1)) = 2"},
        {"cover crop on its own", "select count(*) from CP_GENIN where CoverCrop = 1 and CombinedGroupGuid is null"},
        {"one crop twice in a year",
         "select count(*) from CP_GENIN where DuplicateCount > 0 and CombinedWithCoverCrop = 0"},
        {"organic crop", "select count(*) from CP_GENIN where IsOrganic <> 0"},
        {"two market channels of one code",
         "select count(*) from (select HdbMainDataId, MktChHistoricCode from MC_GENIN group by 1, 2 having count(*) > 1)"},
        {"value-added venture", "select count(*) from VA_GENIN"},
        {"livestock bought", "select count(*) from FM_FMINC where TypeOfSale = 4"},
        {"balance sheets valued both ways", "select count(*) from FM_GENIN where SorvikBsValuationMethod = 3"},
        {"empty special sort list", "select count(*) from CP_GENIN where SpecialSortList = ''"},
        {"farm-year not released", "select count(*) from HdbMainData where LoadInVelmorQvn = 0"},
        {"projection of type 3", "select count(*) from HdbMainData where AnalysisType = 3"},
        {"projection of type 5", "select count(*) from HdbMainData where AnalysisType = 5"},
        {"balance sheet only", "select count(*) from HdbMainData where AnalysisType = 7"},
        {"analyst name with an apostrophe", "select count(*) from HdbMainData where AnalystName like '%''%'"},
        {"analyst name with a comma", "select count(*) from HdbMainData where AnalystName like '%,%'"},
        {"module documents",
         "select (select count(*) from DbMain) + (select count(*) from LRBMain) + (select count(*) "
         "from FLOMain) + (select count(*) from APMain) + (select count(*) from FSALoansMain) + "
         "(select count(*) from RiskReportMain) + (select count(*) from DocMain) + (select count(*) "
         "from TaxDBMain) + (select count(*) from ENWAMain) + (select count(*) from RatioMain)"},
    };
    QHash<QString, qint64> found;
    // Special-case files are passed over, so a feature that occurs only in one of them does not
    // count as found.
    for (const GeneratedFarmFile& file : generatedSet().files())
        if (file.fileCase == FarmFileCase::Regular) {
            TSqlConnection db;
            db.Open(file.path, TSqlConnection::omReadOnly);
            for (const auto& [feature, sql] : features)
                found[QLatin1String(feature)] += scalar(db, QLatin1String(sql)).toLongLong();
        }
    // Checked after all files are read, since no single file has to hold every feature. Each
    // feature not found is reported by name, not just the first.
    for (const auto& [feature, sql] : features)
        EXPECT_GT(found.value(QLatin1String(feature)), 0) << feature;
}

// Generates twice with seed 5 and once with seed 6, each into a folder of its own. The first two
// runs must agree in paths, contents and time stamps, file by file.
TEST(FarmDataGenerator, TheSameSeedGivesTheSameFilesAndAnotherSeedOthers)
{
    const auto generate = [](quint64 seed, const QTemporaryDir& dir) {
        FarmDataOptions options;
        options.fileCount = 2;
        options.yearCount = 2;
        options.seed = seed;
        options.outputFolder = dir.path();
        QList<GeneratedFarmFile> files;
        QString error;
        // An EXPECT is used because the lambda returns a value. After a failure the list may be
        // empty, which the size checks below catch for the two equal runs.
        EXPECT_TRUE(FarmDataGenerator(options).generate(&files, &error)) << error.toStdString();
        return files;
    };
    // The folders are deleted with these objects, so they must live to the end of the test, while
    // the returned paths are still being read.
    QTemporaryDir first, second, other;
    const QList<GeneratedFarmFile> a = generate(5, first);
    const QList<GeneratedFarmFile> b = generate(5, second);
    const QList<GeneratedFarmFile> c = generate(6, other);
    // Both checks stop the test on failure, because the loop uses the index of one list for the
    // other, and first() needs an entry.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.isEmpty());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a.at(i).fileName.toStdString());
        // The two runs write to different temporary folders, so only the part of the path below
        // them can be equal.
        EXPECT_EQ(QDir(first.path()).relativeFilePath(a.at(i).path),
                  QDir(second.path()).relativeFilePath(b.at(i).path));
        QFile fileA(a.at(i).path), fileB(b.at(i).path);
        ASSERT_TRUE(fileA.open(QIODevice::ReadOnly) && fileB.open(QIODevice::ReadOnly));
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message, which
        // EXPECT_EQ would print.
        EXPECT_TRUE(fileA.readAll() == fileB.readAll());
        // The modification time belongs to the reproducible output as well, so a file that simply
        // kept the time of writing would fail here.
        EXPECT_EQ(QFileInfo(a.at(i).path).lastModified(), QFileInfo(b.at(i).path).lastModified());
    }
    EXPECT_NE(a.first().fileId, c.first().fileId);
}

// Changes one option at a time in an otherwise small, plain request. Each time generate must
// return false with a message that names the problem, and nothing may be written.
TEST(FarmDataGenerator, RefusesWhatItCannotDo)
{
    QTemporaryDir dir;
    // Sets all options first and applies the change last, so the change can also undo a setting,
    // as clearing the output folder does. The error is matched by a part of its text only, which
    // leaves the rest of the wording free.
    const auto fails = [&](const std::function<void(FarmDataOptions&)>& change, const char* expected) {
        FarmDataOptions options;
        options.outputFolder = dir.path();
        options.fileCount = 1;
        options.yearCount = 1;
        change(options);
        QList<GeneratedFarmFile> files;
        QString error;
        EXPECT_FALSE(FarmDataGenerator(options).generate(&files, &error));
        EXPECT_TRUE(error.contains(QLatin1String(expected))) << error.toStdString();
    };
    fails([](FarmDataOptions& o) { o.fileCount = 0; }, "number of files");
    fails([](FarmDataOptions& o) { o.yearCount = 41; }, "number of years");
    fails([](FarmDataOptions& o) { o.outputFolder.clear(); }, "output folder");
    // The folder does not exist, so the reference files cannot be found. The message has to name
    // the file that was looked for, not just report a failure.
    fails([&](FarmDataOptions& o) { o.programFolder = dir.filePath(QStringLiteral("none")); }, "LdSetup.MST");
    // The refused calls share this folder, except the one whose output folder is cleared, so a
    // single look at the end shows whether a refusal still left a file in it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
