#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"

#include "core/general_utilities.h"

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

void TOperatorSums::AddBalanceSheet(const TMbWfOperatorFarm& f, size_t cell)
{
    const bool fits =
        m_atMarket ? wholefarm_codes::HasMarketValues(f.BS_vmeth) : wholefarm_codes::HasCostValues(f.BS_vmeth);
    if (!fits)
        return;
    dbcura[cell] += f.cassets;
    dbcurl[cell] += f.cliabs;
    if (m_atMarket) {
        dbtota[cell] += f.tassetsm;
        dbtotl[cell] += f.tliabs;
        dbdeferd[cell] += f.def_liabs;
    } else {
        dbtota[cell] += f.tassetsc;
        dbtotl[cell] += f.tliabsnodef;
    }
    const TMbWfCccAdjustment ccc = CccAdjustment(m_cccTreatment, f.ccc);
    dbcura[cell] += ccc.assets;
    dbtota[cell] += ccc.assets;
    dbcurl[cell] += ccc.liabilities;
    dbtotl[cell] += ccc.liabilities;
    numoprbs[cell] += f.num_oprs;
}

void TOperatorSums::AddOperator(const TMbWfOperatorFarm& f, size_t cell)
{
    numopers[cell] += f.num_oprs;
    for (size_t op = 0; op < f.yr_born.size(); ++op) {
        if (f.yr_born[op] > 0) {
            opage[cell] += f.year - f.yr_born[op];
            agediv[cell] += 1;
        }
        if (f.yr_farm[op] > 0) {
            opyears[cell] += f.year - f.yr_farm[op];
            yeardiv[cell] += 1;
        }
    }
    for (size_t row = 0; row < f.acres.size(); ++row)
        acredata[row + 1][cell] += f.acres[row];
    const double hired = f.ftimelab + f.otherlab;
    const double hours = f.nopaylab + hired;
    db_lbr[kUnpaidHours][cell] += f.nopaylab;
    db_lbr[kHiredHours][cell] += hired;
    db_lbr[kAllHours][cell] += hours;
    db_lbr[kUnpaidPerOperator][cell] += f.nopaylab;
    if (hours > 0) {
        numf_lbr[cell] += 1;
        db_lbr[kProductionOfLaborFarms][cell] += f.the_vfpm;
        db_lbr[kIncomeOfLaborFarms][cell] += f.NfiFromOperations + f.the_owag;
        db_lbr[kOperatorsOfLaborFarms][cell] += f.num_oprs;
        if (hired > 0 && f.awagehlabor != 0) {
            db_lbr[kHiredWages][cell] += hired * f.awagehlabor;
            db_lbr[kWagedHours][cell] += hired;
        }
    }
    AddBalanceSheet(f, cell);
    db_gross[cell] += f.thegross;
    db_texp[cell] += f.the_texp - f.the_owag;
    dbnetinc[cell] += f.NfiFromOperations + f.the_owag;
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(f.the_nnfm, f.the_owag);
    dbnnonfm[cell] += shift.nonfarmIncome;
    dbflivtx[cell] += f.the_fltx + shift.familyLivingAdded;
    numfarms[cell] += 1;
}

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

void TOperatorSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        const double operators = numoprbs[cell];
        dbwkcap[cell] = SafeDivide(dbcura[cell] - dbcurl[cell], operators);
        dbnwwith[cell] = SafeDivide(dbtota[cell] - dbtotl[cell], operators);
        if (m_atMarket)
            dbnwwout[cell] = SafeDivide(dbtota[cell] - dbtotl[cell] + dbdeferd[cell], operators);
        dbtota[cell] = SafeDivide(dbtota[cell], operators);
        dbtotl[cell] = SafeDivide(dbtotl[cell], operators);
        for (r_reportarray* perOperator : {&db_gross, &db_texp, &dbnetinc, &dbnnonfm, &dbflivtx})
            (*perOperator)[cell] = SafeDivide((*perOperator)[cell], numopers[cell]);
        for (size_t row = 1; row < acredata.size(); ++row)
            acredata[row][cell] = SafeDivide(acredata[row][cell], numopers[cell]);
        db_lbr[kUnpaidPerOperator][cell] =
            SafeDivide(db_lbr[kUnpaidPerOperator][cell], db_lbr[kOperatorsOfLaborFarms][cell]);
        db_lbr[kProductionPerHour][cell] = SafeDivide(db_lbr[kProductionOfLaborFarms][cell], db_lbr[kAllHours][cell]);
        db_lbr[kIncomePerUnpaidHour][cell] = SafeDivide(db_lbr[kIncomeOfLaborFarms][cell], db_lbr[kUnpaidHours][cell]);
        db_lbr[kHiredWages][cell] = SafeDivide(db_lbr[kHiredWages][cell], db_lbr[kWagedHours][cell]);
        pwperopr[cell] = SafeDivide(partwdwl[cell], noprwdwl[cell]);
    }
}
