// The livestock criteria page of the livestock reports (benchmark 24, grid
// 14, Marbel 4): the year or years, the livestock enterprise (benchmark and
// grid), the reporting unit, which must be chosen before the page can be
// left, and the livestock lists.  Tabs are laid out by report type on every
// show.
#pragma once

#include <memory>

#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/frm_rep_opts_criteria.h"

namespace Ui {
class TfrmRepOpts_LvCriteria;
}

class TfrmRepOpts_LvCriteria : public TfrmRepOptsCriteria
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_LvCriteria(QWidget* AOwner = nullptr);
    ~TfrmRepOpts_LvCriteria() override;

    void BeforeShow() override;
    void BeforeClose() override;
    // Refuses, with a message, while no available unit is checked.
    bool BeforeCloseQuery() override;
    void btnDefaultOptionsClick();
    const EnterpriseChoices& Enterprises() const { return m_enterprises; }

protected:
    void cbxEnterpriseChange();

private:
    std::unique_ptr<Ui::TfrmRepOpts_LvCriteria> ui;
    EnterpriseChoices m_enterprises;
};
