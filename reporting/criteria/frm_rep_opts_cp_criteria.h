// The crop criteria page of the crop reports (benchmark 23, grid 13,
// Marbel 3): the year or years, the crop enterprise (benchmark and grid) or
// the previous crop (Marbel), whether the chosen tenure types make one
// report, and the crop lists.  Tabs are laid out by report type on every
// show.
#pragma once

#include <memory>

#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/frm_rep_opts_criteria.h"

namespace Ui {
class TfrmRepOpts_CpCriteria;
}

class TfrmRepOpts_CpCriteria : public TfrmRepOptsCriteria
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_CpCriteria(QWidget* AOwner = nullptr);
    ~TfrmRepOpts_CpCriteria() override;

    void BeforeShow() override;
    void BeforeClose() override;
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void btnDefaultOptionsClick();
    // The choices the combo boxes show.
    const EnterpriseChoices& Crops() const { return m_crops; }
    const EnterpriseChoices& PreviousCrops() const { return m_prevCrops; }

protected:
    void cbxEnterpriseChange();
    void cbxPrevCropChange();
    void chkbxGroupTenureClick();

private:
    void fillEnterpriseCombo();
    void fillPreviousCropCombo();

    std::unique_ptr<Ui::TfrmRepOpts_CpCriteria> ui;
    EnterpriseChoices m_crops;
    EnterpriseChoices m_prevCrops;
};
