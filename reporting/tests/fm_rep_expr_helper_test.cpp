// The formula object over report records: identifiers as fields of the
// current record, Divide, and the CCC adjustments per treatment over a small
// catalogue.
#include <gtest/gtest.h>

#include "core/hdb_report_vars_helper_class.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "reporting/fm_rep_expr_helper.h"

namespace {

const struct
{
    int code;
    const char* column;
    double value;
} cccItems[] = {
    {CccBegReplacement, "CccBegRepl", 900},   {CccBegMarketValue, "CccBegMkt", 1000},
    {CccBegTaggedValue, "CccBegTag", 600},    {CccBegLoan, "CccBegLoan", 800},
    {CccBegTaggedLoan, "CccBegTagLoan", 500}, {CccEndReplacement, "CccEndRepl", 1900},
    {CccEndMarketValue, "CccEndMkt", 2000},   {CccEndTaggedValue, "CccEndTag", 1500},
    {CccEndLoan, "CccEndLoan", 1200},         {CccEndTaggedLoan, "CccEndTagLoan", 700},
};

struct Fixture
{
    TClientDataSet catalogue;
    TClientDataSet record;
    THDBReportVarsHelperClass info;
    TReportControlData control;

    Fixture()
    {
        catalogue.FieldDefs().Add("HistoricCode", ftInteger);
        catalogue.FieldDefs().Add("DBFieldName", ftWideString, 50);
        catalogue.CreateDataSet();
        for (const auto& item : cccItems) {
            catalogue.Append();
            catalogue.FieldByName("HistoricCode")->SetAsInteger(item.code);
            catalogue.FieldByName("DBFieldName")->SetAsString(item.column);
            catalogue.Post();
        }
        info.SetDataSet(&catalogue);

        for (const auto& item : cccItems)
            record.FieldDefs().Add(item.column, ftFloat);
        record.FieldDefs().Add("NetIncome", ftFloat);
        record.FieldDefs().Add("TotalAssets", ftFloat);
        record.CreateDataSet();
        addRecord(50000, 400000);
        addRecord(-1000, 0);
        record.First();
    }

    void addRecord(double netIncome, double totalAssets)
    {
        record.Append();
        for (const auto& item : cccItems)
            record.FieldByName(item.column)->SetAsFloat(item.value);
        record.FieldByName("NetIncome")->SetAsFloat(netIncome);
        record.FieldByName("TotalAssets")->SetAsFloat(totalAssets);
        record.Post();
    }
};

} // namespace

TEST(FmRepExprHelperTest, EvaluatesFormulasOverTheCurrentRecord)
{
    Fixture f;
    VmStressFmRepExprHelper helper(&f.info, f.control);
    helper.SetDataForCalc(&f.record);
    EXPECT_EQ(helper.Evaluate("netincome / TOTALASSETS * 100"), 12.5);
    EXPECT_EQ(helper.Evaluate("Divide(NetIncome, TotalAssets)"), 0.125);
    // A name that is no field of the record is 0, not an error.
    EXPECT_EQ(helper.Evaluate("NetIncome + NotAField * 3"), 50000);

    f.record.Next();
    EXPECT_EQ(helper.Evaluate("Divide(NetIncome, TotalAssets)"), 0);
    EXPECT_EQ(helper.Expr().lastError(), ExpressionError::None);
    // A plain division by zero and malformed text give no value: the caller
    // keeps the field's previous one.
    EXPECT_EQ(helper.Evaluate("NetIncome / TotalAssets"), std::nullopt);
    EXPECT_EQ(helper.Expr().lastError(), ExpressionError::NotFinite);
    EXPECT_EQ(helper.Evaluate("NetIncome +* 2"), std::nullopt);
    EXPECT_EQ(helper.Expr().lastError(), ExpressionError::Syntax);

    // No record to read: every identifier is 0.
    helper.SetDataForCalc(nullptr);
    EXPECT_EQ(helper.Evaluate("NetIncome + 1"), 1);
}

TEST(FmRepExprHelperTest, AdjustsForCropsUnderCccLoansByTreatment)
{
    const struct
    {
        int treatment;
        double assetBeg, assetEnd, liabBeg, liabEnd;
    } cases[] = {
        {1, 1000 - 600, 2000 - 1500, 800 - 500, 1200 - 700},
        // Treatment 2: the replacement items less the tagged values; the
        // liabilities are the tagged principal and interest themselves.
        {2, 900 - 600, 1900 - 1500, 500, 700},
        {0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0},
    };
    Fixture f;
    VmStressFmRepExprHelper helper(&f.info, f.control);
    helper.SetDataForCalc(&f.record);
    for (const auto& c : cases) {
        f.control.iBScccTreatment = c.treatment;
        EXPECT_EQ(helper.Func_CccAdjustAssetBeg(), c.assetBeg) << c.treatment;
        EXPECT_EQ(helper.Func_CccAdjustAssetEnd(), c.assetEnd) << c.treatment;
        EXPECT_EQ(helper.Func_CccAdjustLiabBeg(), c.liabBeg) << c.treatment;
        EXPECT_EQ(helper.Func_CccAdjustLiabEnd(), c.liabEnd) << c.treatment;
        // The same through formulas, with and without brackets.
        EXPECT_EQ(helper.Evaluate("func_cccadjustassetbeg + Func_CccAdjustLiabEnd()"), c.assetBeg + c.liabEnd)
            << c.treatment;
    }
}

TEST(FmRepExprHelperTest, AnAdjustmentThatCannotReadItsItemsIsZero)
{
    Fixture f;
    f.control.iBScccTreatment = 1;
    // The tagged beginning value missing from the catalogue.
    ASSERT_TRUE(f.catalogue.Locate("HistoricCode", int(CccBegTaggedValue)));
    f.catalogue.Delete();
    VmStressFmRepExprHelper helper(&f.info, f.control);
    helper.SetDataForCalc(&f.record);
    EXPECT_EQ(helper.Func_CccAdjustAssetBeg(), 0);
    EXPECT_EQ(helper.Func_CccAdjustAssetEnd(), 500);

    // A column the record lacks.
    TClientDataSet narrow;
    narrow.FieldDefs().Add("CccEndMkt", ftFloat);
    narrow.CreateDataSet();
    narrow.Append();
    narrow.FieldByName("CccEndMkt")->SetAsFloat(2000);
    narrow.Post();
    helper.SetDataForCalc(&narrow);
    EXPECT_EQ(helper.Func_CccAdjustAssetEnd(), 0);
    EXPECT_EQ(helper.Evaluate("Func_CccAdjustAssetEnd + CccEndMkt"), 2000);

    // No catalogue at all.
    VmStressFmRepExprHelper noCatalogue(nullptr, f.control);
    noCatalogue.SetDataForCalc(&f.record);
    EXPECT_EQ(noCatalogue.Func_CccAdjustLiabEnd(), 0);
}
