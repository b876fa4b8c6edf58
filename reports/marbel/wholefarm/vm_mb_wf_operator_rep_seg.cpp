/*
 * Sums one farm at a time into report cells, divides the sums into per-operator and per-hour
 * figures, and lays the results out as page rows. ReadFarm() merges four table rows into m_farm,
 * AddFarm() adds that farm to the sums, Derive() turns sums into ratios in place, and PageRows()
 * only formats. Derive() therefore has to run once, after the last farm and before the rows are
 * built. Different figures rest on different groups of farms, so several separate counts of farms
 * and operators are kept beside the sums.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

// Every sum is an array with one cell per report column, and the lambda repeats the whole addition
// for each cell that ForColumnAndAll() hands it. Business types 2 and 4 share the partnership sums
// and type 3 goes to the corporation sums; other types count only in the general figures.
void TOperatorSums::AddFarm(const TMbWfOperatorFarm& farm, int column)
{
    ForColumnAndAll(column, [&](size_t cell) {
        AddOperator(farm, cell);
        if (farm.business == 2 || farm.business == 4)
            AddPartnership(farm, cell);
        else if (farm.business == 3) {
            ncorpopr[cell] += farm.num_oprs;
            numcorps[cell] += 1;
        }
    });
}

// Adds the farm's balance sheet on the basis chosen for the page. A farm whose sheet lacks that
// basis adds nothing here, not even its operators, yet it still counts in the income, acreage and
// labor figures.
void TOperatorSums::AddBalanceSheet(const TMbWfOperatorFarm& f, size_t cell)
{
    const bool fits =
        m_atMarket ? wholefarm_codes::HasMarketValues(f.BS_vmeth) : wholefarm_codes::HasCostValues(f.BS_vmeth);
    if (!fits)
        return;
    dbcura[cell] += f.cassets;
    dbcurl[cell] += f.cliabs;
    // At market the liabilities include the deferred ones, which are also summed apart so that
    // Derive() can add them back. At cost the total without deferred liabilities is used and
    // dbdeferd stays 0.
    if (m_atMarket) {
        dbtota[cell] += f.tassetsm;
        dbtotl[cell] += f.tliabs;
        dbdeferd[cell] += f.def_liabs;
    } else {
        dbtota[cell] += f.tassetsc;
        dbtotl[cell] += f.tliabsnodef;
    }
    // The same adjustment goes to the current and the total figures, so working capital and net
    // worth move together. With 50 of assets and 30 of liabilities, both rise by 20 before the
    // division by operators.
    const TMbWfCccAdjustment ccc = CccAdjustment(m_cccTreatment, f.ccc);
    dbcura[cell] += ccc.assets;
    dbtota[cell] += ccc.assets;
    dbcurl[cell] += ccc.liabilities;
    dbtotl[cell] += ccc.liabilities;
    // Counts only operators whose farm passed the basis test above. Dividing by numopers instead
    // would understate the balance-sheet figures whenever a farm was left out.
    numoprbs[cell] += f.num_oprs;
}

// Adds what every farm contributes whatever its business type, including the balance sheet when
// its basis fits.
void TOperatorSums::AddOperator(const TMbWfOperatorFarm& f, size_t cell)
{
    numopers[cell] += f.num_oprs;
    for (size_t op = 0; op < f.yr_born.size(); ++op) {
        // A year of 0 or less counts as not given. Age and years farming have their own divisors
        // because an operator may have one year and not the other. In report year 2000, births in
        // 1950 and 1960 add 50 + 40 to opage and 2 to agediv, an average of 45.
        if (f.yr_born[op] > 0) {
            opage[cell] += f.year - f.yr_born[op];
            agediv[cell] += 1;
        }
        if (f.yr_farm[op] > 0) {
            opyears[cell] += f.year - f.yr_farm[op];
            yeardiv[cell] += 1;
        }
    }
    // The farm's acres start at index 0 while the sums use rows 1 to 6, hence the shift by one.
    for (size_t row = 0; row < f.acres.size(); ++row)
        acredata[row + 1][cell] += f.acres[row];
    const double hired = f.ftimelab + f.otherlab;
    const double hours = f.nopaylab + hired;
    db_lbr[kUnpaidHours][cell] += f.nopaylab;
    db_lbr[kHiredHours][cell] += hired;
    db_lbr[kAllHours][cell] += hours;
    db_lbr[kUnpaidPerOperator][cell] += f.nopaylab;
    // The labor ratios cover only farms with some labor hours. Their production, income and
    // operators are summed in rows of their own, so that farms without hours do not swell the
    // numerators or the operator count.
    if (hours > 0) {
        numf_lbr[cell] += 1;
        db_lbr[kProductionOfLaborFarms][cell] += f.the_vfpm;
        db_lbr[kIncomeOfLaborFarms][cell] += f.NfiFromOperations + f.the_owag;
        db_lbr[kOperatorsOfLaborFarms][cell] += f.num_oprs;
        // A farm that hires but gives no wage stays out of both sums; its hours alone would pull
        // the average wage down. The wage is weighted by hours: 100 hours at 10 and 300 at 14 give
        // 5200 / 400 = 13, not 12.
        if (hired > 0 && f.awagehlabor != 0) {
            db_lbr[kHiredWages][cell] += hired * f.awagehlabor;
            db_lbr[kWagedHours][cell] += hired;
        }
    }
    AddBalanceSheet(f, cell);
    db_gross[cell] += f.thegross;
    // Owners' wages are taken out of expense and put back into income, so the two lines stay
    // consistent. With expense 300, income 100 and wages 40, the page works with 260 and 140.
    db_texp[cell] += f.the_texp - f.the_owag;
    dbnetinc[cell] += f.NfiFromOperations + f.the_owag;
    // Nonfarm income and family living must both come from this one shift, since it decides how
    // the owners' wages touch each of them.
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(f.the_nnfm, f.the_owag);
    dbnnonfm[cell] += shift.nonfarmIncome;
    dbflivtx[cell] += f.the_fltx + shift.familyLivingAdded;
    numfarms[cell] += 1;
}

// Counts every partnership and its operators, but adds withdrawals only when the household record
// is usable. Those farms and their operators have separate counts, so a partnership without usable
// records does not lower the withdrawal averages.
void TOperatorSums::AddPartnership(const TMbWfOperatorFarm& f, size_t cell)
{
    npartopr[cell] += f.num_oprs;
    numparts[cell] += 1;
    if (PartnershipHouseholdUsable(f.detail, f.totalCashFamilyExpense, f.discrepancy)) {
        numpwdwl[cell] += 1;
        noprwdwl[cell] += f.num_oprs;
        partwdwl[cell] += f.familySpendingAndWithdrawals;
    }
}

// Replaces many sums by their quotients in the same arrays, so a second call would divide again
// and farms added afterwards would mix sums with averages.
void TOperatorSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        // Balance-sheet figures divide by the operators of farms whose sheet fitted the basis;
        // income and acreage below divide by all operators.
        const double operators = numoprbs[cell];
        // Working capital and both net worth figures need the undivided totals, so they come
        // before dbtota and dbtotl are overwritten below.
        dbwkcap[cell] = SafeDivide(dbcura[cell] - dbcurl[cell], operators);
        dbnwwith[cell] = SafeDivide(dbtota[cell] - dbtotl[cell], operators);
        // Deferred liabilities are already inside dbtotl at market, so adding them back removes
        // them. Assets 1000, liabilities 400, deferred 100 and 2 operators give 350 here against
        // 300 in dbnwwith.
        if (m_atMarket)
            dbnwwout[cell] = SafeDivide(dbtota[cell] - dbtotl[cell] + dbdeferd[cell], operators);
        dbtota[cell] = SafeDivide(dbtota[cell], operators);
        dbtotl[cell] = SafeDivide(dbtotl[cell], operators);
        for (r_reportarray* perOperator : {&db_gross, &db_texp, &dbnetinc, &dbnnonfm, &dbflivtx})
            (*perOperator)[cell] = SafeDivide((*perOperator)[cell], numopers[cell]);
        for (size_t row = 1; row < acredata.size(); ++row)
            acredata[row][cell] = SafeDivide(acredata[row][cell], numopers[cell]);
        // Hours per operator use the operators of farms with labor hours, not numopers. The hour
        // totals in rows 1 to 3 stay sums, because the divisions below and the page's per-farm
        // averages still need them.
        db_lbr[kUnpaidPerOperator][cell] =
            SafeDivide(db_lbr[kUnpaidPerOperator][cell], db_lbr[kOperatorsOfLaborFarms][cell]);
        db_lbr[kProductionPerHour][cell] = SafeDivide(db_lbr[kProductionOfLaborFarms][cell], db_lbr[kAllHours][cell]);
        db_lbr[kIncomePerUnpaidHour][cell] = SafeDivide(db_lbr[kIncomeOfLaborFarms][cell], db_lbr[kUnpaidHours][cell]);
        // Row 12 holds hours times wage until this line and the average hourly wage after it.
        db_lbr[kHiredWages][cell] = SafeDivide(db_lbr[kHiredWages][cell], db_lbr[kWagedHours][cell]);
        // partwdwl itself stays a sum, since the page also shows it per farm.
        pwperopr[cell] = SafeDivide(partwdwl[cell], noprwdwl[cell]);
    }
}

// ---- the segment

namespace {

using O = TMbWfOperatorFarm;
// These maps serve twice for the profit and balance-sheet tables: to read the columns and, in
// ReadFarm(), to choose which members to merge.
constexpr TMbFieldMap<O> kGeninFields[] = {
    {"NumberOfOperators", &O::num_oprs},
    {"UnpaidOperatorLaborHours", &O::nopaylab},
    {"FullTimeHiredLaborHours", &O::ftimelab},
    {"OtherHiredLaborHours", &O::otherlab},
    {"HiredLaborAverageHourlyWage", &O::awagehlabor},
};
constexpr TMbFieldMap<O> kEndbsFields[] = {
    {"TotalCurrentAssets", &O::cassets}, {"FarmTotalCurrentLiab", &O::cliabs}, {"MktTotalAssets", &O::tassetsm},
    {"CostTotalAssets", &O::tassetsc},   {"TotalLiabNoDef", &O::tliabsnodef},  {"TotalDefLiab", &O::def_liabs},
    {"TotalLiabilities", &O::tliabs},
};
constexpr TMbFieldMap<O> kPrflqFields[] = {
    {"GrossFarmIncomeAccr", &O::thegross},
    {"TotalExpenseAccr", &O::the_texp},
    {"NetFmIncFromOperations", &O::NfiFromOperations},
    {"ValueOfFarmProduction", &O::the_vfpm},
    {"NetNonfarmIncome", &O::the_nnfm},
    {"OwnersWages", &O::the_owag},
};
// The order must match the acres array and the acreLabels list in PageRows(), which are paired
// with it by position alone.
const char* const kAcreColumns[] = {"TotalAcreageOwned",    "TotalCropAcres",        "TotalOwnedAcres",
                                    "TotalCashRentedAcres", "TotalShareRentedAcres", "TotalPastureAcres"};
// FM_Hhold items 1 to 23: the 22 family-living categories and the
// partnership withdrawals.
constexpr size_t kWithdrawalItems = 23;

// Reads the named columns into the doubles given; the first that fails is named.
QString Label(const char* text, int width)
{
    return QString::fromLatin1(text).leftJustified(width);
}

} // namespace

// ReadFarm() takes the tables by their position in this list, so the order here and the Table()
// indexes there must change together.
QStringList TVmMb_Wf_Operator_RepSeg::Tables() const
{
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq"), QStringLiteral("FM_Endbs"),
            QStringLiteral("FM_Hhold")};
}

QString TVmMb_Wf_Operator_RepSeg::PageTitle() const
{
    return wholefarm_texts::kOperatorTitle;
}

// Builds the farm in a local record and stores it in m_farm only after every read has succeeded,
// so a failed read leaves m_farm as it was.
bool TVmMb_Wf_Operator_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    O genin, endbs, prflq;
    if (!MbReadRecord<O>(rows.Table(0), kGeninFields, genin, failedColumn) ||
        !MbReadRecord<O>(rows.Table(1), kPrflqFields, prflq, failedColumn) ||
        !MbReadRecord<O>(rows.Table(2), kEndbsFields, endbs, failedColumn))
        return false;
    // Only the mapped members are copied over the FM_Genin values; assigning a whole record would
    // overwrite what the other tables supplied.
    O farm = genin;
    for (const TMbFieldMap<O>& f : kPrflqFields)
        farm.*(f.member) = prflq.*(f.member);
    for (const TMbFieldMap<O>& f : kEndbsFields)
        farm.*(f.member) = endbs.*(f.member);
    double year = 0, valuation = 0, business = 0, withdrawals = 0, taxes = 0, detail = 0;
    const TDataSet& g = rows.Table(0);
    if (!MbReadColumns(g, {{"Year", &year}, {"SorvikBsValuationMethod", &valuation}, {"TypeOfBusiness", &business}},
                       failedColumn) ||
        !MbReadColumns(rows.Table(1), {{"OwnerWithdraws_AdjFamLiv", &withdrawals}, {"IncomeTax", &taxes}},
                       failedColumn) ||
        !MbReadColumns(rows.Table(2),
                       {{"CccCropsMarketValue", &farm.ccc.marketValue},
                        {"CccCropsNetValue", &farm.ccc.netValue},
                        {"CccCropsMktValueAsTagged", &farm.ccc.marketValueTagged},
                        {"CccCropsPrinAndInt", &farm.ccc.prinAndInt},
                        {"CccCropsPrinAndIntAsTagged", &farm.ccc.prinAndIntTagged}},
                       failedColumn) ||
        !MbReadColumns(rows.Table(3),
                       {{"ExpenseDetailExists", &detail},
                        {"TotalCashFamilyExpense", &farm.totalCashFamilyExpense},
                        {"Discrepancy", &farm.discrepancy}},
                       failedColumn))
        return false;
    for (int op = 0; op < 5; ++op) {
        // The column names are numbered from 1, the arrays from 0. Both names are held in locals
        // because constData() points into them during the read.
        const QByteArray born = "YearBornOperator" + QByteArray::number(op + 1);
        const QByteArray started = "YearStartedFarmingOper" + QByteArray::number(op + 1);
        if (!MbReadColumns(
                g, {{born.constData(), &farm.yr_born[size_t(op)]}, {started.constData(), &farm.yr_farm[size_t(op)]}},
                failedColumn))
            return false;
    }
    for (size_t row = 0; row < farm.acres.size(); ++row)
        if (!MbReadColumns(g, {{kAcreColumns[row], &farm.acres[row]}}, failedColumn))
            return false;
    for (size_t item = 0; item < kWithdrawalItems; ++item) {
        const char* column = kHouseholdItemColumns[item];
        double value = 0;
        if (!MbReadColumns(rows.Table(3), {{column, &value}}, failedColumn))
            return false;
        // The running total starts at 0 because farm is a new record for each call.
        farm.familySpendingAndWithdrawals += value;
    }
    farm.year = int(year);
    farm.BS_vmeth = int(valuation);
    farm.business = int(business);
    farm.detail = int(detail);
    farm.the_fltx = withdrawals + taxes;
    m_farm = farm;
    return true;
}

std::vector<TMbPageRow> TVmMb_Wf_Operator_RepSeg::PageRows() const
{
    const TOperatorSums& s = m_sums;
    const bool market = s.AtMarket();
    constexpr int kWide = 43;
    constexpr int kLabor = 32;
    std::vector<TMbPageRow> rows;
    // perCount is for plain sums that still need dividing by the given count; asIs is for cells
    // that Derive() has already divided. Using the wrong one would divide twice or print a raw
    // sum. The bare numfarms is the frame's own count, not the one in s.
    const auto perCount = [&](const char* label, int width, const r_reportarray& values, const i_reportarray& divisor,
                              int decimals) {
        rows.push_back(MbItem(Label(label, width), values, numfarms, divisor, decimals, true));
    };
    const auto asIs = [&](const char* label, int width, const r_reportarray& values, const i_reportarray& divisor,
                          int decimals) {
        rows.push_back(MbItem(Label(label, width), values, numfarms, divisor, decimals, false));
    };
    rows.push_back(MbSection(QStringLiteral("Operator Information")));
    perCount("  Average number of operators", kWide, s.numopers, numfarms, 1);
    perCount("  Average age of operators", kWide, s.opage, s.agediv, 1);
    perCount("  Average number of years farming", kWide, s.opyears, s.yeardiv, 1);
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(QStringLiteral("Results Per Operator")));
    asIs("  Working capital", kWide, s.dbwkcap, numfarms, 0);
    asIs(market ? "  Total assets (market)" : "  Total assets (cost)", kWide, s.dbtota, numfarms, 0);
    asIs("  Total liabilities", kWide, s.dbtotl, numfarms, 0);
    asIs(market ? "  Net worth (market)" : "  Net worth (cost)", kWide, s.dbnwwith, numfarms, 0);
    // dbnwwout is filled only at market, so at cost the row is left out.
    if (market)
        asIs("  Net worth excl deferred liabs", kWide, s.dbnwwout, numfarms, 0);
    rows.push_back(MbSpacer());
    asIs("  Gross farm income", kWide, s.db_gross, numfarms, 0);
    asIs("  Total farm expense", kWide, s.db_texp, numfarms, 0);
    asIs("  Net farm income from operations", kWide, s.dbnetinc, numfarms, 0);
    rows.push_back(MbSpacer());
    asIs("  Net nonfarm income", kWide, s.dbnnonfm, numfarms, 0);
    asIs("  Family living & tax withdrawals", kWide, s.dbflivtx, numfarms, 0);
    rows.push_back(MbSpacer());
    const char* const acreLabels[] = {"  Total acres owned",      "  Total crop acres",        "  Crop acres owned",
                                      "  Crop acres cash rented", "  Crop acres share rented", "  Total pasture acres"};
    for (size_t row = 0; row < 6; ++row)
        asIs(acreLabels[row], kWide, s.acredata[row + 1], numfarms, 1);
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(QStringLiteral("Labor Analysis")));
    rows.push_back(MbFarmCountRow(s.numf_lbr));
    using L = TOperatorSums;
    perCount("Total unpaid labor hours", kLabor, s.db_lbr[L::kUnpaidHours], s.numf_lbr, 0);
    perCount("Total hired labor hours", kLabor, s.db_lbr[L::kHiredHours], s.numf_lbr, 0);
    perCount("Total labor hours per farm", kLabor, s.db_lbr[L::kAllHours], s.numf_lbr, 0);
    asIs("Unpaid hours per operator", kLabor, s.db_lbr[L::kUnpaidPerOperator], s.numf_lbr, 0);
    asIs("Value of farm production / hour", kLabor, s.db_lbr[L::kProductionPerHour], s.numf_lbr, 2);
    asIs("Net farm income / unpaid hour", kLabor, s.db_lbr[L::kIncomePerUnpaidHour], s.numf_lbr, 2);
    asIs("Average hourly hired labor wage", kLabor, s.db_lbr[L::kHiredWages], s.numf_lbr, 2);
    const int minimum = VmMb_ReportControls.iMinimumFarms;
    // The whole block is dropped unless at least one column has enough such farms. With a minimum
    // of 5, counts of 2, 4 and 6 print the block and counts of 2 and 4 do not.
    const auto anyReaches = [&](const i_reportarray& counts) {
        for (int count : counts)
            if (count >= minimum)
                return true;
        return false;
    };
    if (anyReaches(s.numparts)) {
        rows.push_back(MbSpacer());
        rows.push_back(MbSection(QStringLiteral("Partnerships & LLCs")));
        rows.push_back(MbFarmCountRow(s.numparts));
        rows.push_back(MbItem(QStringLiteral("  Number of operators"), s.npartopr, numfarms, s.numparts, 1, true));
        // Both withdrawal rows go by numpwdwl, the partnerships with usable household records,
        // which can be fewer than the farm count shown above them.
        rows.push_back(
            MbItem(QStringLiteral("  Owner withdrawals per farm"), s.partwdwl, numfarms, s.numpwdwl, 0, true));
        rows.push_back(
            MbItem(QStringLiteral("  Withdrawals per operator"), s.pwperopr, numfarms, s.numpwdwl, 0, false));
    }
    if (anyReaches(s.numcorps)) {
        rows.push_back(MbSpacer());
        rows.push_back(MbSection(QStringLiteral("Corporations")));
        rows.push_back(MbFarmCountRow(s.numcorps));
        rows.push_back(MbItem(QStringLiteral("  Number of operators"), s.ncorpopr, numfarms, s.numcorps, 1, true));
    }
    return rows;
}
