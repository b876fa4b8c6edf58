// The Marbel operator page ("Operator and Labor Information"): per report
// column, the average number, age and years of farming of the operators;
// balance-sheet, income and acreage figures per operator; a labor analysis
// over the farms that report labor hours; and the operators and withdrawals
// of partnerships and LLCs and the operators of corporations.
//
// TOperatorSums is the page's arithmetic without a database.
#pragma once

#include <array>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"

// One farm's FM_Genin, FM_Prflq, FM_Endbs and FM_Hhold values the page uses.
struct TMbWfOperatorFarm
{
    int year = 0;
    int BS_vmeth = 0;
    double num_oprs = 0;
    int business = 0;
    std::array<double, 5> yr_born{};
    std::array<double, 5> yr_farm{};
    std::array<double, 6> acres{}; // owned, crop, crop owned, cash rented, share rented, pasture
    double nopaylab = 0, ftimelab = 0, otherlab = 0, awagehlabor = 0;
    // FM_Endbs
    double cassets = 0, cliabs = 0, tassetsm = 0, tassetsc = 0, tliabsnodef = 0, def_liabs = 0, tliabs = 0;
    TMbWfCccFields ccc;
    // FM_Prflq
    double thegross = 0, the_texp = 0, NfiFromOperations = 0, the_vfpm = 0, the_nnfm = 0;
    double the_fltx = 0; // OwnerWithdraws_AdjFamLiv + IncomeTax
    double the_owag = 0;
    // FM_Hhold
    int detail = 0;
    double familySpendingAndWithdrawals = 0; // items 1 to 23
    double totalCashFamilyExpense = 0;
    double discrepancy = 0;
};

class TOperatorSums
{
public:
    enum LaborRow : int {
        kUnpaidHours = 1,
        kHiredHours = 2,
        kAllHours = 3,
        kUnpaidPerOperator = 4,
        kProductionPerHour = 5,
        kIncomePerUnpaidHour = 6,
        kProductionOfLaborFarms = 9,
        kIncomeOfLaborFarms = 10,
        kOperatorsOfLaborFarms = 11,
        kHiredWages = 12,
        kWagedHours = 13,
    };

    // The page works at market when the solvency option has market values.
    TOperatorSums(int solvencyValMethod, int cccTreatment)
        : m_atMarket(wholefarm_codes::HasMarketValues(solvencyValMethod)), m_cccTreatment(cccTreatment)
    { }
    bool AtMarket() const { return m_atMarket; }

    void AddFarm(const TMbWfOperatorFarm& farm, int column);
    void Derive();

    r_reportarray numopers{}, numoprbs{}, opage{}, opyears{};
    i_reportarray numfarms{}, agediv{}, yeardiv{};
    r_reportarray dbcura{}, dbcurl{}, dbtota{}, dbtotl{}, dbdeferd{}, dbnwwith{}, dbnwwout{}, dbwkcap{};
    r_reportarray db_gross{}, db_texp{}, dbnetinc{}, dbnnonfm{}, dbflivtx{};
    i_reportarray numparts{}, numpwdwl{};
    r_reportarray partwdwl{}, npartopr{}, noprwdwl{}, pwperopr{};
    i_reportarray numcorps{};
    r_reportarray ncorpopr{};
    std::array<r_reportarray, 7> acredata{}; // rows 1 to 6
    std::array<r_reportarray, 14> db_lbr{};  // rows 1 to 13
    i_reportarray numf_lbr{};

private:
    void AddOperator(const TMbWfOperatorFarm& farm, size_t cell);
    void AddBalanceSheet(const TMbWfOperatorFarm& farm, size_t cell);
    void AddPartnership(const TMbWfOperatorFarm& farm, size_t cell);

    bool m_atMarket;
    int m_cccTreatment;
};

// List code 12: FM_Genin, FM_Prflq, FM_Endbs and FM_Hhold in the table form.
class TVmMb_Wf_Operator_RepSeg : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    const TOperatorSums& Sums() const { return m_sums; }

protected:
    QStringList Tables() const override;
    QString PageTitle() const override;
    int PageLineCount() const override { return 43; }
    void ZeroSums() override
    {
        m_sums = TOperatorSums(VmMb_ReportControls.iSolvencyValMethod, VmMb_ReportControls.iBScccTreatment);
    }
    bool ReadFarm(const TMbFarmRows& rows, QString* failedColumn) override;
    void AddFarm(int column) override { m_sums.AddFarm(m_farm, column); }
    void Derive() override { m_sums.Derive(); }
    std::vector<TMbPageRow> PageRows() const override;

private:
    TOperatorSums m_sums{3, 0};
    TMbWfOperatorFarm m_farm;
};
