#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"

#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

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
        if (!SoleProprietorHouseholdUsable(Figures(farm)))
            return false;
        ForColumnAndAll(column, [&](size_t cell) {
            families[cell] += farm.iNumFamMembers;
            for (int item = 1; item <= 36; ++item)
                alldata[size_t(item)][cell] += Item(farm, item);
            numsolep[cell] += 1;
        });
        return true;
    }
    if ((farm.business == 2 || farm.business == 4) &&
        PartnershipHouseholdUsable(farm.iDetailExists, Item(farm, kTotalCashFamilyExpense), Item(farm, kDiscrepancy))) {
        double spending = 0;
        for (int item = 1; item <= kPartnershipWithdrawals; ++item)
            spending += Item(farm, item);
        ForColumnAndAll(column, [&](size_t cell) {
            numparts[cell] += 1;
            alldata[kPartnerOperatorsRow][cell] += farm.num_oprs;
            alldata[kPartnerSpendingRow][cell] += spending;
        });
    }
    return false;
}

void THouseholdSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        double otherNonfarm = 0;
        for (int row = kFirstOtherPurchase; row <= kIncomeTaxes; ++row)
            otherNonfarm += alldata[size_t(row)][cell];
        alldata[kOtherNonfarmTotalRow][cell] = otherNonfarm;
        const double drawn = alldata[kPartnershipWithdrawals][cell] + alldata[kCorporateDividends][cell];
        for (int row : {kTotalFamilyLiving, kTotalCashFamilyExpense, kTotalNonfarmExpenditures})
            alldata[size_t(row)][cell] -= drawn;
    }
}
