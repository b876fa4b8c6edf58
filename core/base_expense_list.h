// The expense item list: the setup database's expense codes merged with a
// farm's own expense items, with the planning and analysis modules each
// item is used in and the descriptions the modules print.
#pragma once

#include "core/dm_ovhd_inc_exp_cds.h"

enum TExpenseType {
    etAll,
    etCropBud,
    etBrdLvstBud,
    etFinLvstBud,
    etLRB,
    etFLO,
    etANWFCrop,
    etANWFLvst,
    etANWFMktCh,
    etANWFOp,
    etANWFNfOthExp,
    etANDirCrop,
    etANAllocDirCrop,
    etANAllocOvhdCrop,
    etANDirLvst,
    etANAllocDirLvst,
    etANAllocOvhdLvst,
    etANDirMktCh,
    etANAllocDirMktCh,
    etANAllocOvhdMktCh,
    etApCrop,
    etApLvst,
    etApRelOp,
};

class TBaseExpenseList : public TDmOvhdIncExpCds
{
public:
    using TDmOvhdIncExpCds::TDmOvhdIncExpCds;

    // Whether the merged list's current item is used in the category.
    bool CurrRecIsInCategory(TExpenseType etCategory);

    bool FarmExpense(int iHistCode) { return flagOf(iHistCode, "FarmExpense"); }
    bool PlanCropBud(int iHistCode) { return flagOf(iHistCode, "PlanCropBud"); }
    bool PlanFinishBud(int iHistCode) { return flagOf(iHistCode, "PlanFinishBud"); }
    bool PlanBreedBud(int iHistCode) { return flagOf(iHistCode, "PlanBreedBud"); }
    bool PlanLrbRoe(int iHistCode) { return flagOf(iHistCode, "PlanLrbRoe"); }
    bool PlanFloRoe(int iHistCode) { return flagOf(iHistCode, "PlanFloRoe"); }
    bool AnWholeFarmCrop(int iHistCode) { return flagOf(iHistCode, "AnWholeFarmCrop"); }
    bool AnWholeFarmLvst(int iHistCode) { return flagOf(iHistCode, "AnWholeFarmLvst"); }
    bool AnWholeFarmMktCh(int iHistCode) { return flagOf(iHistCode, "AnWholeFarmMktCh"); }
    bool AnWholeFarmRoe(int iHistCode) { return flagOf(iHistCode, "AnWholeFarmRoe"); }
    bool AnxCropDirect(int iHistCode) { return flagOf(iHistCode, "AnxCropDirect"); }
    bool AnxCropAllocDirect(int iHistCode) { return flagOf(iHistCode, "AnxCropAllocDirect"); }
    bool AnxCropAllocOvhd(int iHistCode) { return flagOf(iHistCode, "AnxCropAllocOvhd"); }
    bool AnxLvstDirect(int iHistCode) { return flagOf(iHistCode, "AnxLvstDirect"); }
    bool AnxLvstAllocDirect(int iHistCode) { return flagOf(iHistCode, "AnxLvstAllocDirect"); }
    bool AnxLvstAllocOvhd(int iHistCode) { return flagOf(iHistCode, "AnxLvstAllocOvhd"); }
    bool AnxMktChDirect(int iHistCode) { return flagOf(iHistCode, "AnxMktChDirect"); }
    bool AnxMktChAllocDirect(int iHistCode) { return flagOf(iHistCode, "AnxMktChAllocDirect"); }
    bool AnxMktChAllocOvhd(int iHistCode) { return flagOf(iHistCode, "AnxMktChAllocOvhd"); }
    bool ApCrop(int iHistCode) { return flagOf(iHistCode, "APCrop"); }
    bool ApLvst(int iHistCode) { return flagOf(iHistCode, "APLvst"); }
    bool ApRelOp(int iHistCode) { return flagOf(iHistCode, "APRelOp"); }

    // The item's description, as one module prints it for crops (iAddCode
    // 1), livestock (2) or market channels (3) when the item is shared with
    // the other kinds there.
    QString Description(int iHistCode, int iAddCode, int ModuleCode);
    using TDmOvhdIncExpCds::Description;
    void WalkTheList(const QString& sMsg);
};
