/*
 * Tells which modules an income item belongs to by reading one boolean column of the merged item
 * list. CurrRecIsInCategory reads the row cdsData currently stands on, so the caller positions the
 * list first; the other queries take an item code instead.
 */
#include "core/base_income_list.h"

#include "platform/dataset/client_data_set.h"

bool TBaseIncomeList::CurrRecIsInCategory(TIncomeType etCategory)
{
    const char* flag = nullptr;
    switch (etCategory) {
    case itAll:
        // No column stands for this category, so it answers before a field is looked up.
        return true;
    case itLRB:
        flag = "UseInLrb";
        break;
    case itFLO:
        flag = "UseInFlo";
        break;
    case itAN:
        flag = "UseInAn";
        break;
    case itAP:
        flag = "UseInAP";
        break;
    }
    return cdsData->FieldByName(QLatin1String(flag))->AsBoolean();
}

bool TBaseIncomeList::FarmIncome(int iHistCode)
{
    return flagOf(iHistCode, "FarmIncome");
}

bool TBaseIncomeList::UseInLrb(int iHistCode)
{
    return flagOf(iHistCode, "UseInLrb");
}

bool TBaseIncomeList::UseInFlo(int iHistCode)
{
    return flagOf(iHistCode, "UseInFlo");
}

bool TBaseIncomeList::UseInAn(int iHistCode)
{
    return flagOf(iHistCode, "UseInAn");
}

bool TBaseIncomeList::UseInAp(int iHistCode)
{
    return flagOf(iHistCode, "UseInAP");
}

void TBaseIncomeList::WalkTheList(const QString& sMsg)
{
    walkTheList(sMsg,
                {"FarmIncome", "Taxable", "ModifyName", "ModifyParams", "UseInLrb", "UseInFlo", "UseInAn", "Active"});
}
