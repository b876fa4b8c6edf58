/*
 * Sums household records over farms and prints the averages of sole proprietors as a page of
 * living and other nonfarm spending. For each farm ReadFarm fills m_farm and AddFarm passes it to
 * THouseholdSums; Derive then changes the totals in place, so PageRows has to come after it. The
 * item number ties the parts together: it gives the place in the column list, the row of the sums
 * and the row named in the print table. Partnership figures go to rows of their own and stay off
 * the page.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"

#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

// The position is the item number less one, and ReadFarm, the enum below and the print table rely
// on it. Moving a name would shift amounts into other rows without an error.
const std::array<const char*, 36> kHouseholdItemColumns = {
    "FoodAndMealsExpense",
    "Medical",
    "HealthInsurance",
    "CashDonations",
    "HouseholdSupplies",
    "Clothing",
    "PersonalCare",
    "ChildAndDependentCare",
    "AlimonyAndChildSupport",
    "Gifts",
    "Education",
    "Recreation",
    "UtilitiesHouseholdShare",
    "NonfarmVehiclOperatingExpense",
    "HouseholdRealEstateTax",
    "DwellingRent",
    "HouseholdRepairs",
    "NonfarmInterest",
    "DisbilityLongtermHealthCareIns",
    "LifeInsurancePayments",
    "NonfarmPropertyInsurance",
    "Miscellaneous",
    "PartneshipWithdrawals",
    "CorporateDividends",
    "FamilyLivingFromFarm",
    "TotalFamilyLiving",
    "FurnitureAndAppliancePurchases",
    "NonfarmVehiclePurchases",
    "NonfarmRealEstatePurchases",
    "OtherNonfarmPurchases",
    "NonfarmSavingsAndInvestments",
    "IncomeAndSocialSecurityTaxes",
    "TotalNonfarmExpenditures",
    "TotalCashFamilyExpense",
    "CalculatedCashUsedByFamily",
    "Discrepancy",
};

namespace {

// Items by number (1-based) as the Part numbers them.
enum HouseholdItem : int {
    // Numbers up to 36 are both items of a farm and rows of the sums. From 37 on they are rows
    // only, filled by Derive and by the partnership branch of AddFarm.
    kFoodAndMeals = 1,
    kLastCategory = 22,
    kPartnershipWithdrawals = 23,
    kCorporateDividends = 24,
    kTotalFamilyLiving = 26,
    kFirstOtherPurchase = 27,
    kIncomeTaxes = 32,
    kTotalNonfarmExpenditures = 33,
    kTotalCashFamilyExpense = 34,
    kDiscrepancy = 36,
    kOtherNonfarmTotalRow = 37,
    kPartnerOperatorsRow = 39,
    kPartnerSpendingRow = 40,
};

double Item(const TMbWfHouseholdFarm& farm, int item)
{
    // Items count from 1 but the_data from 0, so item 26 is read at index 25.
    return farm.the_data[size_t(item - 1)];
}

TMbWfHouseholdFigures Figures(const TMbWfHouseholdFarm& farm)
{
    TMbWfHouseholdFigures figures;
    figures.expenseDetailExists = farm.iDetailExists;
    figures.familyMembers = farm.iNumFamMembers;
    figures.foodAndMeals = Item(farm, kFoodAndMeals);
    figures.totalCashFamilyExpense = Item(farm, kTotalCashFamilyExpense);
    figures.discrepancy = Item(farm, kDiscrepancy);
    for (int item = 1; item <= kLastCategory; ++item)
        figures.categories[size_t(item - 1)] = Item(farm, item);
    return figures;
}

} // namespace

void THouseholdSums::Clear()
{
    *this = THouseholdSums();
}

bool THouseholdSums::AddFarm(const TMbWfHouseholdFarm& farm, int column)
{
    if (farm.business == 1) {
        // A sole proprietor that fails the test is left out of the count as well as the sums, so
        // it does not pull the averages down.
        if (!SoleProprietorHouseholdUsable(Figures(farm)))
            return false;
        ForColumnAndAll(column, [&](size_t cell) {
            families[cell] += farm.iNumFamMembers;
            // The sums are indexed by the item number itself, not by one less as in the_data.
            for (int item = 1; item <= 36; ++item)
                alldata[size_t(item)][cell] += Item(farm, item);
            numsolep[cell] += 1;
        });
        return true;
    }
    if ((farm.business == 2 || farm.business == 4) &&
        PartnershipHouseholdUsable(farm.iDetailExists, Item(farm, kTotalCashFamilyExpense), Item(farm, kDiscrepancy))) {
        // Spending here is the 22 categories plus the withdrawals, item 23. Categories of 30000
        // and withdrawals of 5000 give 35000.
        double spending = 0;
        for (int item = 1; item <= kPartnershipWithdrawals; ++item)
            spending += Item(farm, item);
        ForColumnAndAll(column, [&](size_t cell) {
            numparts[cell] += 1;
            alldata[kPartnerOperatorsRow][cell] += farm.num_oprs;
            alldata[kPartnerSpendingRow][cell] += spending;
        });
    }
    // Reached by partnerships too, even when their figures were just added, because they do not
    // count on the page.
    return false;
}

void THouseholdSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        double otherNonfarm = 0;
        for (int row = kFirstOtherPurchase; row <= kIncomeTaxes; ++row)
            otherNonfarm += alldata[size_t(row)][cell];
        alldata[kOtherNonfarmTotalRow][cell] = otherNonfarm;
        // Withdrawals of 5000 and dividends of 1000 turn a total of 40000 into 34000. The totals
        // are overwritten, so a second call would take the 6000 off again.
        const double drawn = alldata[kPartnershipWithdrawals][cell] + alldata[kCorporateDividends][cell];
        for (int row : {kTotalFamilyLiving, kTotalCashFamilyExpense, kTotalNonfarmExpenditures})
            alldata[size_t(row)][cell] -= drawn;
    }
}

// ---- the segment

namespace {

// A value row of the page: the row of the sums it prints (0: family size).
struct HouseholdRow
{
    const char* label;
    int row;
    bool indent;
};

// Rows in print order between the headings; -1 marks a heading or text
// line, whose label is printed plain across the columns.
constexpr HouseholdRow kHouseholdRows[] = {
    {"Average family size", 0, false},
    {"Family Living Expenses", -1, false},
    {"Food and meals expense", 1, true},
    {"Medical care", 2, true},
    {"Health insurance", 3, true},
    {"Cash donations", 4, true},
    {"Household supplies", 5, true},
    {"Clothing", 6, true},
    {"Personal care", 7, true},
    {"Child / Dependent care", 8, true},
    {"Alimony and child support", 9, true},
    {"Gifts", 10, true},
    {"Education", 11, true},
    {"Recreation", 12, true},
    {"Utilities (household share)", 13, true},
    {"Personal vehicle operating exp", 14, true},
    {"Household real estate taxes", 15, true},
    {"Dwelling rent", 16, true},
    {"Household repairs", 17, true},
    {"Personal interest", 18, true},
    {"Disability / Long term care ins", 19, true},
    {"Life insurance payments", 20, true},
    {"Personal property insurance", 21, true},
    {"Miscellaneous", 22, true},
    {"Total cash family living expense", 34, false},
    {"  Family living from the farm", 25, false},
    {"Total family living", 26, false},
    {"Other Nonfarm Expenditures", -1, false},
    {"  Income taxes", 32, true},
    {"  Furnishing & appliance purchases", 27, true},
    {"  Nonfarm vehicle purchases", 28, true},
    {"  Nonfarm real estate purchases", 29, true},
    {"  Other nonfarm capital purchases", 30, true},
    {"  Nonfarm savings & investments", 31, true},
    {"Total other nonfarm expenditures", 37, false},
    {"Total cash family living", -1, false},
    {"investment & nonfarm capital purch", 33, false},
};
// The two longest labels have exactly 34 characters, so padding brings all value rows to one
// width. A longer label would not be cut and would push its row out of line.
constexpr int kHouseholdLabelWidth = 34;

} // namespace

QStringList TVmMb_Wf_Household_RepSeg::Tables() const
{
    // ReadFarm takes these tables by position, 0 and 1, so the order must stay the same in both.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Hhold")};
}

QString TVmMb_Wf_Household_RepSeg::PageTitle() const
{
    return wholefarm_texts::kHouseholdTitle;
}

bool TVmMb_Wf_Household_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // Starting from a blank farm keeps values of the previous one from staying behind.
    m_farm = TMbWfHouseholdFarm();
    const TDataSet& genin = rows.Table(0);
    const TDataSet& hhold = rows.Table(1);
    // These two are whole numbers in the farm but are read as doubles like the rest, and converted
    // once all columns have been read.
    double business = 0, detail = 0;
    const std::pair<const TDataSet*, std::pair<const char*, double*>> fields[] = {
        {&genin, {"TypeOfBusiness", &business}},
        {&genin, {"NumberOfOperators", &m_farm.num_oprs}},
        {&hhold, {"NumberOfFamilyMembers", &m_farm.iNumFamMembers}},
        {&hhold, {"ExpenseDetailExists", &detail}},
    };
    for (const auto& [row, field] : fields) {
        // The first column that cannot be read ends the farm and is reported by name. m_farm is
        // then only partly filled and must not be added.
        if (!MbReadNumber(*row, field.first, *field.second)) {
            *failedColumn = QLatin1String(field.first);
            return false;
        }
    }
    for (size_t item = 0; item < kHouseholdItemColumns.size(); ++item) {
        if (!MbReadNumber(hhold, kHouseholdItemColumns[item], m_farm.the_data[item])) {
            *failedColumn = QLatin1String(kHouseholdItemColumns[item]);
            return false;
        }
    }
    m_farm.business = int(business);
    m_farm.iDetailExists = int(detail);
    return true;
}

std::vector<TMbPageRow> TVmMb_Wf_Household_RepSeg::PageRows() const
{
    const i_reportarray& counts = m_sums.numsolep;
    std::vector<TMbPageRow> rows;
    for (const HouseholdRow& r : kHouseholdRows) {
        const QString label = QLatin1String(r.label);
        if (r.row < 0) {
            rows.push_back(MbPlainSection(label));
            continue;
        }
        // Row 0 of the sums stays empty, so 0 is free to mean family size: 14 members in 4
        // families average 3.5.
        const r_reportarray& values = r.row == 0 ? m_sums.families : m_sums.Row(r.row);
        rows.push_back(MbItem(label.leftJustified(kHouseholdLabelWidth), values, counts, counts, r.row == 0 ? 1 : 0,
                              true, false, r.indent));
    }
    return rows;
}
