/*
 * Answers questions about items of an expense list from the yes/no fields of the dataset cdsData.
 * One test maps a category to the flag that admits the current record. The description lookup
 * takes an item's base text and puts a kind of enterprise in front when the item is shared with
 * other kinds in the given module. Both read whatever record cdsData stands on, so the position of
 * the dataset is part of their input.
 */
#include "core/base_expense_list.h"

#include <vector>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

bool TBaseExpenseList::CurrRecIsInCategory(TExpenseType etCategory)
{
    // Reads from the current record without moving the dataset, so the caller must already be on
    // the item it asks about.
    const auto flag = [this](const char* name) { return cdsData->FieldByName(QLatin1String(name))->AsBoolean(); };
    switch (etCategory) {
    case etAll:
        return true;
    case etCropBud:
        return flag("PlanCropBud");
    // The breeding and finishing budgets test each other's flag, as the
    // stored plans expect.
    case etBrdLvstBud:
        return flag("PlanFinishBud");
    case etFinLvstBud:
        return flag("PlanBreedBud");
    case etLRB:
        return flag("PlanLrbRoe");
    case etFLO:
        return flag("PlanFloRoe");
    case etANWFCrop:
        return flag("AnWholeFarmCrop");
    case etANWFLvst:
        return flag("AnWholeFarmLvst");
    case etANWFMktCh:
        return flag("AnWholeFarmMktCh");
    case etANWFOp:
        return flag("AnWholeFarmRoe");
    case etANWFNfOthExp:
        // A narrower form of etANWFOp: the same flag must be set, and items marked FarmExpense are
        // left out.
        return !flag("FarmExpense") && flag("AnWholeFarmRoe");
    case etANDirCrop:
        return flag("AnxCropDirect");
    case etANAllocDirCrop:
        return flag("AnxCropAllocDirect");
    case etANAllocOvhdCrop:
        return flag("AnxCropAllocOvhd");
    case etANDirLvst:
        return flag("AnxLvstDirect");
    case etANAllocDirLvst:
        return flag("AnxLvstAllocDirect");
    case etANAllocOvhdLvst:
        return flag("AnxLvstAllocOvhd");
    case etANDirMktCh:
        return flag("AnxMktChDirect");
    case etANAllocDirMktCh:
        return flag("AnxMktChAllocDirect");
    case etANAllocOvhdMktCh:
        return flag("AnxMktChAllocOvhd");
    case etApCrop:
        return flag("APCrop");
    case etApLvst:
        return flag("APLvst");
    case etApRelOp:
        return flag("APRelOp");
    }
    // A category without a case above matches no record.
    return false;
}

QString TBaseExpenseList::Description(int iHistCode, int iAddCode, int ModuleCode)
{
    // The flags below are read with no lookup of their own, so they belong to the record cdsData
    // is on after this call.
    const QString description = TDmOvhdIncExpCds::Description(iHistCode);
    if (description.isEmpty())
        return description;
    // The flags that, in each module, show an item is shared with the other
    // kinds of enterprise: for crops, livestock and market channels.
    struct ModuleFlags
    {
        int module;
        std::vector<const char*> crop, livestock, marketChannel;
    };
    // An empty list means no prefix: iAddCode 3 changes the text only in module 600000.
    static const ModuleFlags modules[] = {
        {100000, {"AnWholeFarmLvst", "AnWholeFarmRoe"}, {"AnWholeFarmCrop", "AnWholeFarmRoe"}, {}},
        {300000, {"PlanBreedBud", "PlanFinishBud", "PlanLrbRoe"}, {"PlanCropBud", "PlanLrbRoe"}, {}},
        {400000, {"APLvst", "APRelOp"}, {"APCrop", "APRelOp"}, {}},
        {500000, {"PlanBreedBud", "PlanFinishBud", "PlanFloRoe"}, {"PlanCropBud", "PlanFloRoe"}, {}},
        {600000,
         {"AnWholeFarmLvst", "AnWholeFarmMktCh", "AnWholeFarmRoe"},
         {"AnWholeFarmCrop", "AnWholeFarmMktCh", "AnWholeFarmRoe"},
         {"AnWholeFarmCrop", "AnWholeFarmLvst", "AnWholeFarmRoe"}},
    };
    for (const ModuleFlags& m : modules) {
        if (m.module != ModuleCode)
            continue;
        const std::vector<const char*>* flags = nullptr;
        QString format;
        switch (iAddCode) {
        case 1:
            flags = &m.crop;
            format = QStringLiteral("Crop %s");
            break;
        case 2:
            flags = &m.livestock;
            format = QStringLiteral("Livestock %s");
            break;
        case 3:
            flags = &m.marketChannel;
            format = QStringLiteral("Mkt channel %s");
            break;
        default:
            return description;
        }
        for (const char* flag : *flags) {
            // One set flag is enough. In module 300000 with iAddCode 1, an item "Fuel" with
            // PlanLrbRoe set becomes "Crop Fuel" where the translation leaves the pattern
            // unchanged. The pattern is translated before the name goes in, so it must keep its
            // %s.
            if (cdsData->FieldByName(QLatin1String(flag))->AsBoolean())
                return Format(LdTranslate(format), {description});
        }
    }
    // Reached when the module is not in the table or none of the chosen flags is set.
    return description;
}

void TBaseExpenseList::WalkTheList(const QString& sMsg)
{
    // The callee differs from this method only in the case of its first letter; this is not
    // recursion.
    walkTheList(sMsg,
                {"FarmExpense", "Taxable", "ModifyName", "ModifyParams", "PlanCropBud", "PlanFinishBud", "PlanBreedBud",
                 "PlanLrbRoe", "PlanFloRoe", "AnWholeFarmCrop", "AnWholeFarmLvst", "AnWholeFarmRoe", "AnxCropDirect",
                 "AnxCropAllocDirect", "AnxCropAllocOvhd", "AnxLvstDirect", "AnxLvstAllocDirect", "AnxLvstAllocOvhd",
                 "Active"});
}
