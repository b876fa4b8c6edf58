// The report-variable catalogue against the files that give it meaning: each
// variable's column exists in the farm table of its dataset code in the
// ranking template, formulas name catalogued variables, the codes the program
// treats specially are there, and the stored report definitions and scores
// name catalogued variables.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "data/tests/generated_files.h"
#include "data/tests/test_sqlite.h"

namespace {

// Farm-data tables by section number, the dataset codes of report variables.
const QMap<int, QString>& tableBySection()
{
    static const QMap<int, QString> tables = {
        {1, "Fm_Genin"},  {2, "Fm_CapAd"},     {8, "Fm_PrfLq"},  {10, "Fm_FmInc"}, {11, "Fm_FmExp"}, {12, "Fm_Nf_IE"},
        {16, "Fm_Stmts"}, {17, "Fm_Guide"},    {19, "Fm_HHold"}, {21, "Fm_BegBs"}, {22, "Fm_EndBs"}, {25, "C_N_I_Info"},
        {30, "Cp_Genin"}, {31, "Cp_DirEx"},    {32, "Cp_OvhEx"}, {40, "Lv_Genin"}, {41, "Lv_FdExp"}, {42, "Lv_DirEx"},
        {43, "Lv_OvhEx"}, {44, "Lv_Oth_O"},    {45, "Lv_FdExp"}, {46, "Lv_Oth_I"}, {50, "Va_Genin"}, {51, "Va_DirEx"},
        {52, "Va_OvhEx"}, {60, "HdbMainData"}, {70, "MC_Genin"}, {71, "MC_DirEx"}, {72, "MC_OvhEx"}};
    return tables;
}

QSet<QString> lowerColumns(const TestSqlite& db, const QString& table)
{
    QSet<QString> names;
    for (const QString& column : db.columns(table))
        names.insert(column.toLower());
    return names;
}

QSet<int> catalogueCodes(const TestSqlite& lists)
{
    QSet<int> codes;
    for (const auto& row : lists.rows(QStringLiteral("select HistoricCode from HDBReportVars")))
        codes.insert(row[0].toInt());
    return codes;
}

} // namespace

TEST(ReportVariables, NameColumnsOfTheTableTheirDatasetCodeNames)
{
    TestSqlite lists(masterListsFile());
    TestSqlite ranking(rankingTemplateFile());
    const auto vars = lists.rows(
        QStringLiteral("select ReportType, HistoricCode, DatasetCode, DBFieldName, FormulaText from HDBReportVars"));
    ASSERT_GT(vars.size(), 100u);
    int tableVariables = 0;
    for (const auto& var : vars) {
        const int datasetCode = var[2].toInt();
        const QString field = var[3].toString();
        SCOPED_TRACE(QStringLiteral("type %1 code %2 field %3")
                         .arg(var[0].toInt())
                         .arg(var[1].toInt())
                         .arg(field)
                         .toStdString());
        if (datasetCode == 0)
            continue; // computed by code or formula
        ASSERT_TRUE(tableBySection().contains(datasetCode)) << datasetCode;
        EXPECT_TRUE(var[4].toString().isEmpty());
        EXPECT_TRUE(lowerColumns(ranking, tableBySection()[datasetCode]).contains(field.toLower()))
            << "no column " << field.toStdString() << " in " << tableBySection()[datasetCode].toStdString();
        ++tableVariables;
    }
    EXPECT_GT(tableVariables, 100);
}

TEST(ReportVariables, FormulasReadCataloguedVariablesByTheirFieldNames)
{
    TestSqlite lists(masterListsFile());
    const auto formulas = lists.rows(QStringLiteral(
        "select HistoricCode, FormulaVars, FormulaText from HDBReportVars where coalesce(FormulaText, '') <> ''"));
    ASSERT_FALSE(formulas.empty());
    const QRegularExpression identifier(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    for (const auto& formula : formulas) {
        SCOPED_TRACE(formula[0].toInt());
        QSet<QString> fields;
        const QString vars = formula[1].toString();
        ASSERT_TRUE(vars.endsWith(QLatin1Char(','))); // each code is followed by a comma
        for (const QString& code : vars.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QVariant field = lists.value(
                QStringLiteral("select DBFieldName from HDBReportVars where HistoricCode = ?1"), {code.toInt()});
            ASSERT_TRUE(field.isValid()) << "code " << code.toStdString() << " is not catalogued";
            fields.insert(field.toString().toLower());
        }
        for (auto it = identifier.globalMatch(formula[2].toString()); it.hasNext();) {
            const QString name = it.next().captured();
            if (name != QLatin1String("Divide")) {
                EXPECT_TRUE(fields.contains(name.toLower())) << name.toStdString();
            }
        }
    }
}

TEST(ReportVariables, CarryTheCodesTheProgramTreatsSpecially)
{
    TestSqlite lists(masterListsFile());
    // Item placeholders the report lists expand, per report kind; each must
    // be offered for the grid.
    const QList<QPair<int, int>> placeholders = {{20010, 2},   {20030, 2}, {42010, 3}, {43010, 3},
                                                 {52010, 4},   {52030, 4}, {53010, 4}, {72010, 101},
                                                 {73010, 101}, {82010, 5}, {83010, 5}};
    for (const auto& [code, type] : placeholders) {
        SCOPED_TRACE(code);
        EXPECT_EQ(lists
                      .value(QStringLiteral("select count(*) from HDBReportVars where HistoricCode = ?1 and "
                                            "ReportType = ?2 and UseInVelmorGrid <> 0"),
                             {code, type})
                      .toInt(),
                  1);
    }
    // Values the program computes by historic code, and the analysis source.
    const QSet<int> codes = catalogueCodes(lists);
    for (int code :
         {180,   809,   810,   817,   818,   901,   904,   907,   910,   913,   916,   919,   920,   922,   923,
          925,   928,   9001,  9003,  1805,  30240, 30250, 30260, 30270, 30280, 30290, 30300, 30310, 30320, 30330,
          30340, 30350, 30360, 30370, 30380, 30390, 30400, 30410, 30420, 30430, 30670, 30990, 31000})
        EXPECT_TRUE(codes.contains(code)) << code;
    // Livestock grid variables stay below the codes of other outputs, which the
    // program strips from the end of a livestock list.
    EXPECT_EQ(lists
                  .value(QStringLiteral("select count(*) from HDBReportVars where ReportType = 4 and "
                                        "HistoricCode >= 55010"))
                  .toInt(),
              0);
}

TEST(ReportVariables, AreWhatReportDefinitionsAndScoresName)
{
    TestSqlite lists(masterListsFile());
    TestSqlite setup(setupFile());
    const QSet<int> codes = catalogueCodes(lists);
    for (const char* sql : {"select HistoricCode from HDBReportRows where HistoricCode <> 0",
                            "select HistoricCode from ScorecardRanges", "select HistoricCode from OutputTitles"})
        for (const auto& row : setup.rows(QLatin1String(sql)))
            EXPECT_TRUE(codes.contains(row[0].toInt())) << sql << ": " << row[0].toInt();
    for (const auto& row :
         lists.rows(QStringLiteral("select HistoricCode from RiskRatingVars where BSAccountCode = 0")))
        EXPECT_TRUE(codes.contains(row[0].toInt())) << row[0].toInt();

    // Balance-sheet variables without a title take it from the analysis
    // balance sheet's account.
    for (const auto& row :
         lists.rows(QStringLiteral("select HistoricCode, BSAccountCode from HDBReportVars where ReportType = 1 and "
                                   "coalesce(InputListTitle, '') = ''"))) {
        SCOPED_TRACE(row[0].toInt());
        EXPECT_EQ(setup
                      .value(QStringLiteral("select count(*) from BSAccounts where BSType = 3 and BSAccountCode = ?1"),
                             {row[1].toInt()})
                      .toInt(),
                  1);
    }

    // Every report definition has rows (benchmark definitions, types 21 to
    // 29, take their measures from the master lists), and LdGeneral names
    // existing ones.
    EXPECT_EQ(
        setup
            .value(QStringLiteral("select count(*) from HDBReportMain m where m.ReportType not between 21 and 29 "
                                  "and not exists "
                                  "(select 1 from HDBReportRows r where r.HDBReportMain_GUID = m.HDBReportMain_GUID)"))
            .toInt(),
        0);
    EXPECT_EQ(
        setup
            .value(QStringLiteral("select count(*) from HDBReportRows r where not exists "
                                  "(select 1 from HDBReportMain m where m.HDBReportMain_GUID = r.HDBReportMain_GUID)"))
            .toInt(),
        0);
    for (const char* column : {"LdP_AgBSTrendRpt", "LdP_CommBSTrendRpt"})
        EXPECT_EQ(setup
                      .value(QStringLiteral("select count(*) from HDBReportMain where HDBReportMain_GUID = "
                                            "(select %1 from LdGeneral)")
                                 .arg(QLatin1String(column)))
                      .toInt(),
                  1)
            << column;
}
