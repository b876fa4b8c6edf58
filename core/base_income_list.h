// The income item list: the setup database's income codes merged with a
// farm's own income items, with the modules each item is used in.
#pragma once

#include "core/dm_ovhd_inc_exp_cds.h"

enum TIncomeType { itAll, itLRB, itFLO, itAN, itAP };

class TBaseIncomeList : public TDmOvhdIncExpCds
{
public:
    using TDmOvhdIncExpCds::TDmOvhdIncExpCds;

    // Whether the merged list's current item is used in the category.
    bool CurrRecIsInCategory(TIncomeType etCategory);
    bool FarmIncome(int iHistCode);
    bool UseInLrb(int iHistCode);
    bool UseInFlo(int iHistCode);
    bool UseInAn(int iHistCode);
    bool UseInAp(int iHistCode);
    void WalkTheList(const QString& sMsg);
};
