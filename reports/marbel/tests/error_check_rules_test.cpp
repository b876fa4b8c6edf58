// The plausibility rules of the error check at their boundaries: each farm,
// crop and livestock rule with a row just inside and just outside it, the
// skip sets, and the special-sort lists matched code by code.
#include <gtest/gtest.h>

#include "reports/marbel/error_check_codes.h"
#include "reports/marbel/error_check_rules.h"

using namespace ErrorCheckCode;

namespace {

// The flat expense tables name their columns by the expense code.
QString col(int expenseCode)
{
    return QString::number(expenseCode);
}

// Looks a check up by its number, not by its place in the list. The result refers into the list
// FarmChecks gives, so that list has to outlive the call.
const FarmCheckSpec& farmCheck(int number)
{
    for (const FarmCheckSpec& c : FarmChecks())
        if (c.number == number)
            return c;
    // A number that no check has stops the test with an error instead of testing some other rule.
    throw std::logic_error("no such farm check");
}

// The two lists are numbered separately: check 1 is the missing yield among the direct checks and
// the missing real estate tax among the overhead checks. The flag is therefore part of the key.
const CropCheckSpec& cropCheck(bool overhead, int number)
{
    for (const CropCheckSpec& c : overhead ? CropOverheadChecks() : CropDirectChecks())
        if (c.number == number)
            return c;
    throw std::logic_error("no such crop check");
}

// A farm-year that breaks no farm rule.
FarmCheckRow soundFarm()
{
    FarmCheckRow r;
    // One percent of this gross is 10000, above the fixed limit of 5000. Cases that are to meet
    // the one-percent limit set the gross to 10000 or -10000, where it is 100.
    r.GrossFarmIncomeAccr = 1000000;
    r.TotalFarmLaborHours = 2000;
    r.OwnWagePlusValOfOpLabMgmt = 30000;
    r.SorvikBsValuationMethod = CostAndMarketValues;
    r.GrossFarmIncomeCash = 900000;
    r.OperatingExpenseCash = 700000;
    r.OperatingExpenseAccr = 720000;
    // The two acreages have to agree; check 13 lists the farm once the second is 101 against 100.
    r.TotalAcreageOwned = 100;
    r.TotalOwnedAcres = 100;
    // Check 15 looks at the deferred liabilities of this type of business. With type 2 the same
    // missing liability is not listed.
    r.TypeOfBusiness = SoleProprietor;
    r.BegDefLiab = 1000;
    r.EndDefLiab = 1000;
    return r;
}

// A crop enterprise that breaks no crop rule.
CropCheckRow soundCrop()
{
    CropCheckRow c;
    // A crop whose machinery cost is held to a limit of 450; the cost of 100 below lies well
    // inside it.
    c.code = 125;
    // Rented land makes the rent check apply, so the rent column below needs a value. Cases on
    // real estate taxes change the tenure to owned.
    c.tenure = TenureCashRented;
    c.cropType = CropNormal;
    c.acres = 100;
    c.yield = 150;
    c.valuePerUnit = 4;
    c.laborHoursPerAcre = 2;
    c.lbrMgtChargePerAcre = 20;
    c.machineryCostPerAcre = 100;
    // Irrigation is left out on purpose of no particular value: without that column check 6 does
    // not list the crop. Organic certification is 0, so setting the organic flag alone is enough
    // to break check 7.
    c.columns = {{col(ExpLandRent), 120},
                 {col(ExpSeed), 80},
                 {col(ExpChemicals), 40},
                 {col(ExpRealEstateTaxes), 20},
                 {col(ExpOrganicCertification), 0}};
    // The amounts check 9 searches for a negative one. They are totals, which it divides by the
    // acres.
    c.scanned = {80, 40, 120};
    return c;
}

} // namespace

// Each case changes one sound farm and names the check that should notice, with the value the
// report would show.
TEST(ErrorCheckRules, FarmChecksAtTheirBoundaries)
{
    struct Case
    {
        int check;
        std::function<void(FarmCheckRow&)> change;
        bool flagged;
        // What the check writes into its second argument; compared for checks with showValue, and
        // simply 0 in cases of the others.
        double shown;
    };
    // Check 2 lists a discrepancy of 5000 or more, or one above 1% of gross income. At a gross of
    // 10000 the limit is 100, so 100.01 is listed and 100 is not; a gross of -10000 gives the same
    // limit. The discrepancy checks show the amount without its sign, -5000 as 5000, while check 7
    // shows interest of -1 as it is. For hired labor, 75 an hour passes and 75.01 does not.
    const Case cases[] = {
        {1, [](FarmCheckRow& r) { r.Depreciation = 0.01; }, true, 0.01},
        {1, [](FarmCheckRow& r) { r.Depreciation = 0; }, false, 0},
        // 5000 is listed even far below 1% of gross; 4999.99 is not
        {2, [](FarmCheckRow& r) { r.CashFlowDiscrepancy = -5000; }, true, 5000},
        {2, [](FarmCheckRow& r) { r.CashFlowDiscrepancy = 4999.99; }, false, 4999.99},
        {2, [](FarmCheckRow& r) { r.GrossFarmIncomeAccr = -10000, r.CashFlowDiscrepancy = 100.01; }, true, 100.01},
        {2, [](FarmCheckRow& r) { r.GrossFarmIncomeAccr = 10000, r.CashFlowDiscrepancy = 100; }, false, 100},
        {3, [](FarmCheckRow& r) { r.EquityDiscrepancy = 6000; }, true, 6000},
        {3, [](FarmCheckRow& r) { r.GrossFarmIncomeAccr = 10000, r.EquityDiscrepancy = -50; }, false, 50},
        {4, [](FarmCheckRow& r) { r.SorvikEndLiabDiscrepancy = -300.5; }, true, 300.5},
        {4, [](FarmCheckRow& r) { r.SorvikEndLiabDiscrepancy = 300; }, false, 300},
        {5, [](FarmCheckRow& r) { r.TotalFarmLaborHours = 0; }, true, 0},
        {6, [](FarmCheckRow& r) { r.TotalHiredLaborHours = 10, r.HiredLaborAverageHourlyWage = 4.99; }, true, 4.99},
        {6, [](FarmCheckRow& r) { r.TotalHiredLaborHours = 10, r.HiredLaborAverageHourlyWage = 75.01; }, true, 75.01},
        {6, [](FarmCheckRow& r) { r.TotalHiredLaborHours = 10, r.HiredLaborAverageHourlyWage = 75; }, false, 75},
        // no hired hours: never listed, whatever the wage
        {6, [](FarmCheckRow& r) { r.HiredLaborAverageHourlyWage = 100; }, false, 100},
        {7, [](FarmCheckRow& r) { r.InterestPaidAccr = -1; }, true, -1},
        {8, [](FarmCheckRow& r) { r.OwnWagePlusValOfOpLabMgmt = 0; }, true, 0},
        {9, [](FarmCheckRow& r) { r.SorvikBsValuationMethod = 2; }, true, 0},
        {10, [](FarmCheckRow& r) { r.OperatingExpenseCash = 0; }, true, 0},
        {11, [](FarmCheckRow& r) { r.GrossFarmIncomeAccr = 0; }, true, 0},
        {12, [](FarmCheckRow& r) { r.OperatingExpenseAccr = -1; }, true, 0},
        {13, [](FarmCheckRow& r) { r.TotalOwnedAcres = 101; }, true, 0},
        {15, [](FarmCheckRow& r) { r.BegDefLiab = 0; }, true, 0},
        {15, [](FarmCheckRow& r) { r.TypeOfBusiness = 2, r.BegDefLiab = 0; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        // The unchanged farm goes through every farm check, not just the one of the case. A
        // listing further down can then come only from the change.
        for (const FarmCheckSpec& spec : FarmChecks()) {
            FarmCheckRow sound = soundFarm();
            double unused = 0;
            EXPECT_FALSE(spec.flagged(sound, unused)) << "sound farm listed by check " << spec.number;
        }
        // Built anew for each case, so no change carries over into the next.
        FarmCheckRow row = soundFarm();
        c.change(row);
        double shown = 0;
        EXPECT_EQ(farmCheck(c.check).flagged(row, shown), c.flagged);
        // This also runs for cases that are not listed, such as 4999.99 in check 2. A rule with
        // showValue must therefore fill in the value whichever way it answers.
        if (farmCheck(c.check).showValue) {
            EXPECT_DOUBLE_EQ(shown, c.shown);
        }
    }
}

// Besides the limits, these cases pin down which tenures, crop types and crop codes each check
// passes over.
TEST(ErrorCheckRules, CropChecksSkipSetsAndThresholds)
{
    struct Case
    {
        // Names the case in a failure message, since several cases share one check number.
        const char* name;
        bool overhead;
        int check;
        std::function<void(CropCheckRow&)> change;
        bool flagged;
    };
    // Payments on crop 6 are listed at 0.11 an acre but not at 0.10 of either sign. Machinery cost
    // on a 450 crop is listed at 451 and at 29.99; 500 passes on crop 127 but not on 387, where
    // the lower limit counts. For negative expenses the total is divided by 100 acres: -2 gives
    // -0.02 and is listed, -1 gives -0.01 and is not. With 0 acres nothing is divided, and -50 is
    // listed as it stands.
    const Case cases[] = {
        {"no labor hours", false, 0, [](CropCheckRow& c) { c.laborHoursPerAcre = 0; }, true},
        {"labor: rented out skipped", false, 0,
         [](CropCheckRow& c) { c.laborHoursPerAcre = 0, c.tenure = TenureRentedOut; }, false},
        {"labor: double crop skipped", false, 0,
         [](CropCheckRow& c) { c.lbrMgtChargePerAcre = 0, c.cropType = CropDoubleCrop; }, false},
        {"no yield", false, 1, [](CropCheckRow& c) { c.yield = 0; }, true},
        {"yield: code 499 skipped", false, 1, [](CropCheckRow& c) { c.yield = 0, c.code = NoLandCostCrop; }, false},
        {"no value, type 9 not skipped", false, 1,
         [](CropCheckRow& c) { c.valuePerUnit = 0, c.cropType = CropNormal | CropEstablishment; }, true},
        {"CRP at $2", false, 2, [](CropCheckRow& c) { c.code = 136, c.valuePerUnit = 2; }, true},
        {"CRP at $1", false, 2, [](CropCheckRow& c) { c.code = 136, c.valuePerUnit = 1; }, false},
        {"payment on nonprogram crop", false, 3, [](CropCheckRow& c) { c.code = 6, c.govtSupportPerAcre = 0.11; },
         true},
        {"payment of 10 cents", false, 3, [](CropCheckRow& c) { c.code = 6, c.govtSupportPerAcre = -0.1; }, false},
        {"payment on program crop", false, 3, [](CropCheckRow& c) { c.code = 7, c.govtSupportPerAcre = 5; }, false},
        {"rent under a cent", false, 4, [](CropCheckRow& c) { c.columns[col(ExpLandRent)] = 0.009; }, true},
        {"rent of a cent", false, 4, [](CropCheckRow& c) { c.columns[col(ExpLandRent)] = 0.01; }, false},
        {"rent: owned land", false, 4, [](CropCheckRow& c) { c.columns[col(ExpLandRent)] = 0, c.tenure = TenureOwned; },
         false},
        {"rent: type 7 skipped", false, 4,
         [](CropCheckRow& c) {
             // Crop types are flags joined with |, and this combination is the one called type 7.
             // The rent check skips it although the tax check does not, so the two skip sets must
             // not be merged.
             c.columns[col(ExpLandRent)] = 0, c.cropType = CropIrrigated | CropDoubleCrop | CropEstablishment;
         },
         false},
        {"machinery 451 on a 450 crop", false, 5, [](CropCheckRow& c) { c.machineryCostPerAcre = 451; }, true},
        {"machinery 29 on a 450 crop", false, 5, [](CropCheckRow& c) { c.machineryCostPerAcre = 29.99; }, true},
        {"machinery 500 on 387 (both lists)", false, 5,
         [](CropCheckRow& c) { c.code = 387, c.machineryCostPerAcre = 500; }, true},
        {"machinery 500 on a 600 crop", false, 5, [](CropCheckRow& c) { c.code = 127, c.machineryCostPerAcre = 500; },
         false},
        {"machinery on an unlisted crop", false, 5, [](CropCheckRow& c) { c.code = 7, c.machineryCostPerAcre = 5000; },
         false},
        {"irrigation on normal crop", false, 6, [](CropCheckRow& c) { c.columns[col(ExpIrrigation)] = 0.02; }, true},
        {"irrigation on irrigated crop", false, 6,
         [](CropCheckRow& c) { c.columns[col(ExpIrrigation)] = 50, c.cropType = CropNormal | CropIrrigated; }, false},
        {"organic without certification", false, 7, [](CropCheckRow& c) { c.organic = true; }, true},
        {"no seed", false, 8, [](CropCheckRow& c) { c.columns[col(ExpSeed)] = 0; }, true},
        {"no chemical, organic in transition", false, 8,
         [](CropCheckRow& c) { c.columns[col(ExpChemicals)] = 0, c.organicTransition = Tagged; }, false},
        {"no chemical, conventional", false, 8, [](CropCheckRow& c) { c.columns[col(ExpChemicals)] = 0; }, true},
        {"negative expense", false, 9, [](CropCheckRow& c) { c.scanned = {-2}; }, true},
        {"small negative per acre", false, 9, [](CropCheckRow& c) { c.scanned = {-1}; }, false},
        // without acres the expense is checked as it stands
        {"negative expense, no acres", false, 9, [](CropCheckRow& c) { c.scanned = {-50}, c.acres = 0; }, true},
        {"cover crop not a cover crop", false, 10, [](CropCheckRow& c) { c.coverCrop = Tagged, c.code = 2; }, true},
        {"cover crop with payments", false, 11, [](CropCheckRow& c) { c.coverCrop = Tagged, c.govtSupportPerAcre = 1; },
         true},
        {"cover crop with rent", false, 12, [](CropCheckRow& c) { c.coverCrop = Tagged; }, true},
        {"combined without field id", false, 13,
         [](CropCheckRow& c) { c.grownAfterCoverCrop = Tagged, c.combinedGroupGuid = "{G}"; }, true},
        {"combined with field id", false, 13,
         [](CropCheckRow& c) {
             // Differs from the case before by the field id alone, which is what clears the crop.
             c.grownAfterCoverCrop = Tagged, c.combinedGroupGuid = "{G}", c.coverCropFieldId = "F1";
         },
         false},
        {"grown after with cover crop expense", false, 14,
         [](CropCheckRow& c) { c.grownAfterCoverCrop = Tagged, c.columns["ovh_CoverCropExp"] = 3; }, true},
        {"owned without taxes", true, 1,
         [](CropCheckRow& c) { c.tenure = TenureOwned, c.columns[col(ExpRealEstateTaxes)] = 0; }, true},
        {"taxes: type 7 not skipped", true, 1,
         [](CropCheckRow& c) {
             // The same type 7 that the rent check skips. Here it stays subject to the check, so
             // owned land without taxes is listed.
             c.tenure = TenureOwned, c.columns[col(ExpRealEstateTaxes)] = 0,
             c.cropType = CropIrrigated | CropDoubleCrop | CropEstablishment;
         },
         true},
        {"taxes: type 6 skipped", true, 1,
         [](CropCheckRow& c) {
             // Type 6, which is type 7 without the establishment flag, is skipped. One flag more
             // or less changes the answer, so a skip set names whole combinations.
             c.tenure = TenureOwned, c.columns[col(ExpRealEstateTaxes)] = 0,
             c.cropType = CropIrrigated | CropDoubleCrop;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropCheckRow row = soundCrop();
        // The sound crop is tried against the check of this case alone, unlike the sound farm
        // above, which goes through the full list.
        EXPECT_FALSE(cropCheck(c.overhead, c.check).flagged(row)) << "sound crop listed";
        c.change(row);
        EXPECT_EQ(cropCheck(c.overhead, c.check).flagged(row), c.flagged);
    }
}

// Covers the livestock rules at their limits and with nothing to divide by. The first argument is
// the amount and the last the number of head.
TEST(ErrorCheckRules, LivestockThresholds)
{
    // Hours come first and the management charge second. With both missing the text names both.
    EXPECT_EQ(LivestockLaborItem(0, 0), "No labor hrs/No Mgmt");
    EXPECT_EQ(LivestockLaborItem(0, 5), "No labor hours");
    EXPECT_EQ(LivestockLaborItem(5, 0), "No management charge");
    // 150 thousand cells over 200 head is 750 a head
    EXPECT_TRUE(DairySccFlagged(150000, 200));
    // 300000 over 200 head is 1500 a head, which is high enough to pass.
    EXPECT_FALSE(DairySccFlagged(300000, 200));
    // A count of zero means none was entered and is not listed, although it lies below the limit.
    EXPECT_FALSE(DairySccFlagged(0, 200));
    // no head to divide by: not listed (it would read as 0 a head)
    EXPECT_FALSE(DairySccFlagged(150000, 0));
    // Each figure is 40000 / 200 = 200 a head and is listed; 60000 / 200 = 300 a head is not. Two
    // zeros, or no head at all, are not listed either.
    EXPECT_TRUE(DairyFatProteinFlagged(40000, 40000, 200));
    EXPECT_FALSE(DairyFatProteinFlagged(60000, 60000, 200));
    EXPECT_FALSE(DairyFatProteinFlagged(0, 0, 200));
    EXPECT_FALSE(DairyFatProteinFlagged(100, 100, 0));
    // -50 over 100 head is -0.5 a head; over one head it is listed
    EXPECT_FALSE(NegativeLivestockExpense(-50, 100));
    // The same -50 that passes over 100 head is -50 a head here.
    EXPECT_TRUE(NegativeLivestockExpense(-50, 1));
    // -101 over 100 head is -1.01 and still passes, while -102 gives -1.02 and is listed. The crop
    // check is far stricter, with its limit at -0.01 an acre.
    EXPECT_FALSE(NegativeLivestockExpense(-101, 100));
    EXPECT_TRUE(NegativeLivestockExpense(-102, 100));
    EXPECT_EQ(BeefCalfItem(OutputSteerCalves), "Str Calves");
}

// Codes are compared as whole entries between semicolons, because a plain text search would also
// find a code inside a longer one.
TEST(ErrorCheckRules, SpecialSortListsMatchWholeCodes)
{
    EXPECT_TRUE(SpecialSortListHas("670;", 670));
    EXPECT_TRUE(SpecialSortListHas("100;670;", 670));
    // "1670;" ends in the text "670;", so looking for the code with its semicolon is not enough;
    // the start of the entry counts too.
    EXPECT_FALSE(SpecialSortListHas("1670;", 670));
    // Here the longer code begins with 670, which tests the other end of the entry.
    EXPECT_FALSE(SpecialSortListHas("6701;", 670));
    EXPECT_FALSE(SpecialSortListHas("9801;", 980));
    // The entry before the semicolon is empty, and an empty entry must not be read as code 0.
    EXPECT_FALSE(SpecialSortListHas(";", 0));
    EXPECT_TRUE(HasOrganicFarmSpecialSort("5;110;"));
    // 1100 contains the text 110 but is a different code.
    EXPECT_FALSE(HasOrganicFarmSpecialSort("1100;"));
    // The text is padded with trailing blanks, and the comparison includes them.
    EXPECT_EQ(CropTypeText(0), "Normal      ");
    // Starts as true, so the expectation below holds only if the call itself sets it to false. The
    // argument may be left out, as in the call above.
    bool known = true;
    // 16 lies beyond the known type flags. The text is then empty, and the flag tells the caller
    // why.
    EXPECT_EQ(CropTypeText(16, &known), "");
    EXPECT_FALSE(known);
    // An unknown tenure also gives an empty text, here without a flag to report it.
    EXPECT_EQ(CropTenureText(5), "");
}
