// Typed answers about report variables from a small in-memory catalogue: a
// code listed under two report types answers from the current row, a filter
// hides other report types, the summary type's rules, an out-of-date
// catalogue, and the risk-rating lists' current-row and abbreviation rules.
#include <gtest/gtest.h>

#include "core/hdb_report_vars_helper_class.h"
#include "core/risk_report_vars_helper_class.h"
#include "platform/dataset/client_data_set.h"
#include "testing/recording_message_sink.h"

namespace {

// One catalogue row. fillCatalogue copies the members into the columns, with decimals going to
// DecimalPlaces; IsDollars has no member here because it is worked out from reportType.
struct VarRow
{
    int reportType;
    int historicCode;
    const char* dbFieldName;
    int datasetCode;
    int decimals;
    int dataType;
    int summaryType;
};

// In catalogue order: report type, then display order.
const VarRow catalogueRows[] = {
    {1, 500, "BegCash", 21, 0, 0, 2},
    {1, 700, "EndCash", 22, 0, 0, 1},
    {2, 500, "NetFarmIncome", 1, 2, 1, 3},
    {2, 600, "GrossRevenue", 1, 0, 0, 0},
};

// Builds the table in memory and leaves it open on its first row. With withSummaryType false the
// SummaryType column does not exist at all, which is a different case from a column holding
// nothing.
void fillCatalogue(TClientDataSet& cds, bool withSummaryType)
{
    cds.FieldDefs().Add("HDBReportVars_GUID", ftGuid, 38);
    cds.FieldDefs().Add("ReportType", ftInteger);
    cds.FieldDefs().Add("HistoricCode", ftInteger);
    cds.FieldDefs().Add("DBFieldName", ftWideString, 50);
    cds.FieldDefs().Add("DatasetCode", ftInteger);
    cds.FieldDefs().Add("DecimalPlaces", ftInteger);
    cds.FieldDefs().Add("DataType", ftInteger);
    if (withSummaryType)
        cds.FieldDefs().Add("SummaryType", ftInteger);
    cds.FieldDefs().Add("IsDollars", ftBoolean);
    cds.CreateDataSet();
    for (const VarRow& row : catalogueRows) {
        cds.Append();
        cds.FieldByName("ReportType")->SetAsInteger(row.reportType);
        cds.FieldByName("HistoricCode")->SetAsInteger(row.historicCode);
        cds.FieldByName("DBFieldName")->SetAsString(row.dbFieldName);
        cds.FieldByName("DatasetCode")->SetAsInteger(row.datasetCode);
        cds.FieldByName("DecimalPlaces")->SetAsInteger(row.decimals);
        cds.FieldByName("DataType")->SetAsInteger(row.dataType);
        if (withSummaryType)
            cds.FieldByName("SummaryType")->SetAsInteger(row.summaryType);
        // Follows the report type, so the two rows of code 500 differ here too: true for BegCash,
        // false for NetFarmIncome.
        cds.FieldByName("IsDollars")->SetAsBoolean(row.reportType == 1);
        cds.Post();
    }
    // Appending leaves the cursor on the last row. The helper looks at the current row first, so a
    // test has to start from a known one.
    cds.First();
}

} // namespace

TEST(HDBReportVarsHelper, TheCurrentRowAnswersBeforeTheFirstMatch)
{
    TClientDataSet cds;
    fillCatalogue(cds, true);
    THDBReportVarsHelperClass info;
    info.SetDataSet(&cds);

    // On the report-type-2 row of code 500 it answers from there.
    ASSERT_TRUE(cds.Locate("DBFieldName", "NetFarmIncome"));
    // The cursor is on the third row, which has code 500 itself, so the earlier BegCash row with
    // the same code is not consulted.
    EXPECT_EQ(info.GetDBFieldName(500), "NetFarmIncome");
    EXPECT_EQ(info.GetDecimalPlaces(500), 2);
    // From elsewhere the first row with the code answers.
    EXPECT_EQ(info.GetDBFieldName(600), "GrossRevenue");
    // The lookup of 600 moved the cursor to the fourth row. That row does not match 500, so the
    // search starts from the top and stops at BegCash.
    EXPECT_EQ(info.GetDBFieldName(500), "BegCash");
    // The table name is derived from the row's dataset code, here 21.
    EXPECT_EQ(info.GetDBTableName(500), "Fm_BegBs");
    EXPECT_EQ(info.GetDBTableCode(500), 21);
    EXPECT_TRUE(info.GetIsDollars(500));

    // A filter hides the other report types until it is taken off.
    info.SetReportTypeFilter(2);
    // The BegCash row has report type 1 and is hidden, so the only visible row with code 500 is
    // the one of type 2.
    EXPECT_EQ(info.GetDBFieldName(500), "NetFarmIncome");
    info.SetReportTypeFilter(3);
    // No row has report type 3. Each getter then has its own answer for not found: empty text, 0
    // for the table code, -1 for the decimals and false for dollars.
    EXPECT_EQ(info.GetDBFieldName(700), "");
    EXPECT_EQ(info.GetDBTableCode(700), 0);
    EXPECT_EQ(info.GetDBTableName(700), "");
    EXPECT_EQ(info.GetDecimalPlaces(700), -1);
    EXPECT_FALSE(info.GetIsDollars(700));
    // -1 stands for no filter. It switches filtering off on the dataset itself, so all four rows
    // are back for other users of it as well.
    info.SetReportTypeFilter(-1);
    EXPECT_FALSE(cds.Filtered());
    EXPECT_EQ(info.GetDBFieldName(700), "EndCash");
    EXPECT_EQ(cds.RecordCount(), 4);

    // Without a dataset nothing is found.
    THDBReportVarsHelperClass none;
    EXPECT_EQ(none.GetDBFieldName(500), "");
    EXPECT_EQ(none.GetSummaryType(500), -1);
}

TEST(HDBReportVarsHelper, SummaryTypeOnlyForDataTypeZero)
{
    RecordingMessageSink sink;
    TClientDataSet cds;
    fillCatalogue(cds, true);
    THDBReportVarsHelperClass info;
    info.SetDataSet(&cds);
    info.SetMessageSink(&sink);

    // The first row has data type 0, so its stored summary type 2 is passed on.
    EXPECT_EQ(info.GetSummaryType(500), 2);
    info.SetReportTypeFilter(2);
    // The visible row stores summary type 3, but a data type other than 0 makes the answer -1.
    EXPECT_EQ(info.GetSummaryType(500), -1); // data type 1
    // 0 is a real summary type and must stay distinct from -1, which means there is none.
    EXPECT_EQ(info.GetSummaryType(600), 0);
    EXPECT_EQ(info.GetSummaryType(999), -1);
    // Neither an unsuitable data type nor an unknown code is worth a message; only the missing
    // column is.
    EXPECT_TRUE(sink.shown().isEmpty());

    // A catalogue older than the column: a warning each time, and -1.
    TClientDataSet old;
    fillCatalogue(old, false);
    info.SetDataSet(&old);
    EXPECT_EQ(info.GetSummaryType(600), -1);
    EXPECT_EQ(info.GetSummaryType(500), -1);
    EXPECT_EQ(sink.texts(), QStringList(2, "ERROR: LdLists.MST appears to be out of date."));
    EXPECT_EQ(sink.shown().first().kind, MessageKind::Error);
}

TEST(RiskReportVarsHelper, CurrentRowAndAbbreviations)
{
    TClientDataSet cds;
    cds.FieldDefs().Add("HistoricCode", ftInteger);
    cds.FieldDefs().Add("Abbreviation", ftWideString, 50);
    cds.FieldDefs().Add("DisplayDescription", ftWideString, 50);
    cds.FieldDefs().Add("BSAccountCode", ftInteger);
    cds.FieldDefs().Add("AssetValueMethod", ftInteger);
    cds.FieldDefs().Add("VarName", ftWideString, 40);
    cds.FieldDefs().Add("AvgType", ftInteger);
    cds.FieldDefs().Add("DecimalPlaces", ftInteger);
    cds.CreateDataSet();
    for (const auto& [code, abbreviation, description] :
         {std::tuple{1702, "CR", "Current Ratio"}, std::tuple{22560, "D/A", "Farm Debt to Asset Ratio"}}) {
        cds.Append();
        cds.FieldByName("HistoricCode")->SetAsInteger(code);
        cds.FieldByName("Abbreviation")->SetAsString(abbreviation);
        cds.FieldByName("DisplayDescription")->SetAsString(description);
        // Integer division gives each row its own value: 1702 becomes 17 and 22560 becomes 225.
        cds.FieldByName("BSAccountCode")->SetAsInteger(code / 100);
        cds.FieldByName("AssetValueMethod")->SetAsInteger(1);
        cds.FieldByName("VarName")->SetAsString(QStringLiteral("Var%1").arg(code));
        cds.FieldByName("AvgType")->SetAsInteger(2);
        cds.FieldByName("DecimalPlaces")->SetAsInteger(2);
        cds.Post();
    }
    TRiskReportVarsHelperClass info;
    info.SetDataSet(&cds);

    // Code -1 asks for the current row, so the cursor is put on the second row to tell it from the
    // first.
    cds.Last();
    EXPECT_EQ(info.GetDescription(-1), "Farm Debt to Asset Ratio");
    // Asking with -1 leaves the cursor where it was, whereas the lookup by code below moves it to
    // the row found.
    EXPECT_EQ(cds.RecNo(), 2);
    EXPECT_EQ(info.GetDescription(1702), "Current Ratio");
    EXPECT_EQ(cds.RecNo(), 1);
    // 1 is not a listed code; only -1 has the special meaning.
    EXPECT_EQ(info.GetDecimalPlaces(1), -1);
    EXPECT_EQ(info.GetAbbreviation(1), "");

    // Starting from 0 and empty text shows that the call fills all four, since none of the
    // expected values is 0 or empty.
    int bsAC = 0, avm = 0, avgType = 0;
    QString name;
    info.GetRRVarInfo(22560, bsAC, avm, name, avgType);
    EXPECT_EQ(QStringList({QString::number(bsAC), QString::number(avm), name, QString::number(avgType)}),
              QStringList({"225", "1", "Var22560", "2"}));

    // The stored text is CR, so upper and lower case are treated alike.
    EXPECT_TRUE(info.FindRecordByAbbreviation("cr"));
    EXPECT_EQ(cds.FieldByName("HistoricCode")->AsInteger(), 1702);
    EXPECT_TRUE(info.FindRecordByAbbreviation("d/a"));
    EXPECT_EQ(cds.FieldByName("HistoricCode")->AsInteger(), 22560);
    EXPECT_FALSE(info.FindRecordByAbbreviation("WC"));
    // A failed search leaves the cursor on the row found before, here D/A.
    EXPECT_EQ(cds.FieldByName("HistoricCode")->AsInteger(), 22560);
}
