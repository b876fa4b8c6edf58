// The plausibility rules of the error-check report: which farm-years, crop
// enterprises and livestock enterprises a check lists, given the figures its
// query read.  The rules are plain functions over plain rows so that every
// threshold can be tested at its boundary without a database; the error-check
// runner (error_check_runner.h) reads the rows and applies them.
//
//     FarmCheckRow farm;  farm.GrossFarmIncomeAccr = 0;
//     double shown = 0;
//     FarmChecks()[10].flagged(farm, shown);      // check 11: no positive accrual income
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "core/vm_decl.h"

// ---- crop code lists and the crop cells
bool IsNonProgramCrop(int code);
bool IsMachCost450Crop(int code);
bool IsMachCost600Crop(int code);
bool IsNotCoverCrop(int code);
// "Owned", "Cash Rented", "Share Rented", "Rented Out"; empty for another code.
QString CropTenureText(int tenureCode);
// The twelve-character crop type text; 0 reads as "Normal      ".  False in
// *known (and an empty text) for a type outside 0 to 15.
QString CropTypeText(int cropType, bool* known = nullptr);

// ---- special-sort lists ("100;130;")
// Whether the list holds exactly that code; a longer code that merely ends
// or starts with its digits does not count.
bool SpecialSortListHas(const QString& list, int code);

// ---- farm checks
struct FarmCheckRow
{
    double Depreciation = 0, CashFlowDiscrepancy = 0, EquityDiscrepancy = 0, GrossFarmIncomeAccr = 0;
    double SorvikEndLiabDiscrepancy = 0, TotalFarmLaborHours = 0, TotalHiredLaborHours = 0;
    double HiredLaborAverageHourlyWage = 0, InterestPaidAccr = 0, OwnWagePlusValOfOpLabMgmt = 0;
    int SorvikBsValuationMethod = 0;
    double GrossFarmIncomeCash = 0, OperatingExpenseCash = 0, OperatingExpenseAccr = 0;
    double TotalOwnedAcres = 0, TotalAcreageOwned = 0;
    int TypeOfBusiness = 0;
    double BegDefLiab = 0, EndDefLiab = 0;
};

struct FarmCheckSpec
{
    int number;
    QString title;
    // The check lays out a Value column and shows the figure set in *value.
    bool showValue;
    // Whether the check is turned on by FarmDeferredLiab rather than FarmGeneral.
    bool deferredLiabilities;
    std::function<bool(const FarmCheckRow&, double& value)> flagged;
};

// Checks 1 to 13 and 15, in their order.  Check 14 reads its own query
// (farms with an organic special sort) and flags a missing certification
// expense; the property-insurance check flags every row of its query.
const std::vector<FarmCheckSpec>& FarmChecks();
inline const QString kOrganicCertificationCheckTitle =
    QStringLiteral("Farms with an Organic special sort, that do not have an Organic Certification expense.");
inline const QString kPropertyInsuranceCheckTitle =
    QStringLiteral("Farms that have property insurance income > 20,000.");
// The farm special sorts that mark organic farms.
bool HasOrganicFarmSpecialSort(const QString& specialSortList);

// ---- crop checks
struct CropCheckRow
{
    int code = 0;
    bool organic = false;
    int tenure = 0;
    int cropType = 0;
    double acres = 0, yield = 0, valuePerUnit = 0, laborHoursPerAcre = 0, lbrMgtChargePerAcre = 0;
    double govtSupportPerAcre = 0, machineryCostPerAcre = 0;
    int organicTransition = 0, coverCrop = 0, grownAfterCoverCrop = 0;
    QString combinedGroupGuid, coverCropFieldId;
    // Expense columns by code ("5870") and the overhead aliases
    // ("ovh_Rent", ...); a column the query did not return reads as 0.
    QHash<QString, double> columns;
    // The expense columns scanned for negative values.
    std::vector<double> scanned;

    double column(const QString& name) const { return columns.value(name, 0.0); }
    double column(int expenseCode) const { return column(QString::number(expenseCode)); }
};

struct CropCheckSpec
{
    int number;
    bool TErrorCheckOpts::*option;
    QString title;
    std::function<bool(const CropCheckRow&)> flagged;
};

// The checks over the direct-expense query (0 to 14) and over the overhead
// query (1 and 2), in their order.
const std::vector<CropCheckSpec>& CropDirectChecks();
const std::vector<CropCheckSpec>& CropOverheadChecks();
// Any expense of the scan below -0.01 per acre; with no acres, below -0.01
// as it stands, so that an enterprise without acres is still checked.
bool NegativeCropExpense(const std::vector<double>& values, double acres);

// ---- livestock checks
// The item of check 1: which of labor hours and management charge is missing.
QString LivestockLaborItem(double hours, double charge);
// Checks 7 and 8 need head to divide by: an enterprise without a divisor
// is not flagged, nor (check 8) one that reported no fat or protein at all.
bool DairySccFlagged(double somaticCellCount, double divisor);
bool DairyFatProteinFlagged(double fat, double protein, double divisor);
// Checks 11 and 12: the expense per head below -1.01 (a divisor of 0 gives 0).
bool NegativeLivestockExpense(double value, double divisor);
// Check 9's item by other-output code: "Calves", "Str Calves", "Hfr Calves".
QString BeefCalfItem(int itemCode);
