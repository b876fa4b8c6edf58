// The farm criteria page of the whole-farm reports (benchmark, grid, stress,
// summary and Marbel): the year or years, the asset valuation of the
// commercial borrower reports, and the farm lists (type, acres, income,
// profitability, assets, debt ratio, operator age, years farming, business
// type, special sorts, summary groups, analysts, branches).  Its tabs are
// laid out by edition and report type on the first show.
#pragma once

#include <memory>

#include "reporting/criteria/frm_rep_opts_criteria.h"

class QButtonGroup;
namespace Ui {
class TfrmRepOpts_FmCriteria;
}

class TfrmRepOpts_FmCriteria : public TfrmRepOptsCriteria
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_FmCriteria(QWidget* AOwner = nullptr);
    ~TfrmRepOpts_FmCriteria() override;

    void BeforeShow() override;
    void BeforeClose() override;
    // Relabels the two valuation choices with the counts of iYear; the
    // choice stays.
    void FixCostMarketCountRadioItems(int iYear);
    // The valuation choice: 0 market, 1 cost, -1 none.
    int CostMarketIndex() const;
    void SetCostMarketIndex(int Index);
    void btnDefaultOptionsClick();

protected:
    void cbxYearChange() override;
    void rgrpCostMarketClick();

private:
    // The year combo's text as a number; 0 when it is none.
    int comboYear() const;

    std::unique_ptr<Ui::TfrmRepOpts_FmCriteria> ui;
    QButtonGroup* m_costMarket = nullptr;
};
