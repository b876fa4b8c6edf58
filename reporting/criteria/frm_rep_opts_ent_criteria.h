// The criteria pages of the market-channel grid (report type 111) and the
// value-added grid (15): twins with one year, one enterprise of their kind,
// summary groups and analysts.  Their years, profitability and enterprise
// size lists stay hidden for these report types.
#pragma once

#include <memory>

#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/frm_rep_opts_criteria.h"

namespace Ui {
class TfrmRepOpts_EntCriteria;
}

class TfrmRepOptsEnterpriseGrid : public TfrmRepOptsCriteria
{
    Q_OBJECT

public:
    void BeforeShow() override;
    void BeforeClose() override;
    void btnDefaultOptionsClick();
    const EnterpriseChoices& Enterprises() const { return m_enterprises; }

protected:
    enum class Kind { MarketChannel, ValueAdded };
    TfrmRepOptsEnterpriseGrid(QWidget* AOwner, Kind kind);
    ~TfrmRepOptsEnterpriseGrid() override;
    void cbxEnterpriseChange();

private:
    std::unique_ptr<Ui::TfrmRepOpts_EntCriteria> ui;
    Kind m_kind;
    EnterpriseChoices m_enterprises;
};

class TfrmRepOpts_McCriteria : public TfrmRepOptsEnterpriseGrid
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_McCriteria(QWidget* AOwner = nullptr) : TfrmRepOptsEnterpriseGrid(AOwner, Kind::MarketChannel)
    { }
};

class TfrmRepOpts_VaCriteria : public TfrmRepOptsEnterpriseGrid
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_VaCriteria(QWidget* AOwner = nullptr) : TfrmRepOptsEnterpriseGrid(AOwner, Kind::ValueAdded) { }
};
