// The farm-years that each break one error-check rule, and the near misses.
#include "testing/error_check_farms.h"

#include "testing/ranking_fixture.h"

// Writes the farm-years in one transaction and returns which check must list which farm ID. The
// local helpers build on each other: farm adds a farm-year and records it, while crop and
// livestock call farm with no changes and hang the faulty enterprise below it. A case that calls
// addFarmYear directly is not recorded, which makes it one that no check may list. Since farm IDs
// count up with every farm-year, inserting a case shifts the IDs of those after it; tests should
// rely on the returned list.
std::vector<PlantedError> ErrorCheckFarmWriter::plantEveryCheck()
{
    std::vector<PlantedError> planted;
    // One transaction: the fixture's file is synced once, not per row.
    m_fixture.exec(QStringLiteral("BEGIN"));
    // Reads m_farmId straight after addFarmYear has advanced it. With the default first ID the
    // sound farm-year is 90001, so "farm 1" becomes 90002. The returned key lets the caller attach
    // further rows.
    const auto farm = [&](const QString& check, const Columns& columns) {
        const QString fy = addFarmYear(columns);
        planted.push_back({check, m_farmId});
        return fy;
    };
    // A sound farm-year with a sound crop and a sound dairy: listed nowhere.
    const QString sound = addFarmYear();
    addCrop(sound);
    addLivestock(sound);

    farm(QStringLiteral("farm 1"), {{"FM_PRFLQ.Depreciation", 10}});
    farm(QStringLiteral("farm 2"), {{"FM_STMTS.CashFlowDiscrepancy", 5000}});
    farm(QStringLiteral("farm 3"), {{"FM_STMTS.EquityDiscrepancy", -6000}});
    farm(QStringLiteral("farm 4"), {{"FM_PRFLQ.SorvikEndLiabDiscrepancy", 301}});
    farm(QStringLiteral("farm 5"), {{"FM_GENIN.TotalFarmLaborHours", 0}});
    farm(QStringLiteral("farm 6"), {{"FM_GENIN.HiredLaborAverageHourlyWage", 80}});
    farm(QStringLiteral("farm 7"), {{"FM_PRFLQ.InterestPaidAccr", -5}});
    farm(QStringLiteral("farm 8"), {{"FM_PRFLQ.OwnWagePlusValOfOpLabMgmt", 0}});
    farm(QStringLiteral("farm 9"), {{"FM_GENIN.SorvikBsValuationMethod", 1}});
    farm(QStringLiteral("farm 10"), {{"FM_PRFLQ.GrossFarmIncomeCash", 0}});
    farm(QStringLiteral("farm 11"), {{"FM_PRFLQ.GrossFarmIncomeAccr", 0}});
    farm(QStringLiteral("farm 12"), {{"FM_PRFLQ.OperatingExpenseAccr", 0}});
    // The other acreage figure, TotalAcreageOwned, stays at 100, so the two now disagree.
    farm(QStringLiteral("farm 13"), {{"FM_GENIN.TotalOwnedAcres", 150}});
    // The code 110 is the second entry, so a check that looked only at the start of the list would
    // miss this farm.
    farm(QStringLiteral("farm 14"), {{"FM_GENIN.SpecialSortList", "5;110;"}});
    farm(QStringLiteral("farm 15"), {{"FM_BEGBS.TotalDefLiab", 0}});
    const QString insured = farm(QStringLiteral("insurance"), {});
    m_fixture.exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, TypeOfSale, "
                                  "IsOrganic, Value) values (?, ?, 4270, 6, 0, 25000)"),
                   {key(), insured});
    // Near misses: certified organic, a code that only ends in 100, a
    // deleted farm-year that breaks a rule, insurance income of exactly 20,000.
    const QString certified = addFarmYear({{"FM_GENIN.SpecialSortList", "100;"}});
    // Farm 14 has a listed code without a 6150 expense; this farm has both, which is why it stays
    // unlisted.
    m_fixture.exec(QStringLiteral("insert into FM_FMEXP (FM_FMEXP_Guid, HdbMainDataId, HistoricCode, TypeOfExpense, "
                                  "Value) values (?, ?, 6150, 1, 300)"),
                   {key(), certified});
    // A plain text search for "100;" would also hit "1100;", and this farm has no 6150 expense to
    // excuse it.
    addFarmYear({{"FM_GENIN.SpecialSortList", "1100;"}});
    // The crop and the livestock below it break rules too but are not flagged as deleted
    // themselves, so each level of checks has to look at the farm-year's flag.
    const QString deleted = addFarmYear({{"FM_PRFLQ.Depreciation", 10}}, true);
    addCrop(deleted, {{"CP_GENIN.EstLaborHoursPerAcre", 0}});
    addLivestock(deleted, {{"LV_GENIN.TotalLaborHours", 0}});
    const QString limit = addFarmYear();
    m_fixture.exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, TypeOfSale, "
                                  "IsOrganic, Value) values (?, ?, 4270, 6, 0, 20000)"),
                   {key(), limit});

    const auto crop = [&](const QString& check, const Columns& columns) { addCrop(farm(check, {}), columns); };
    crop(QStringLiteral("crop 0"), {{"CP_GENIN.EstLaborHoursPerAcre", 0}});
    crop(QStringLiteral("crop 1"), {{"CP_GENIN.Yield", 0}});
    crop(QStringLiteral("crop 2"), {{"CP_GENIN.CropHistoricCode", 136}, {"CP_GENIN.ValuePerUnit", 2}});
    crop(QStringLiteral("crop 3"), {{"CP_GENIN.CropHistoricCode", 6}, {"CP_GENIN.GovtSupportPerAcre", 5}});
    crop(QStringLiteral("crop 4"), {{"CP_DIREX_Flat.5870", 0}});
    crop(QStringLiteral("crop 5"), {{"CP_GENIN.MachineryCostPerAcre", 500}});
    // The sound expense row has no 5360, so this adds a column instead of changing one.
    crop(QStringLiteral("crop 6"), {{"CP_DIREX_Flat.5360", 10}});
    crop(QStringLiteral("crop 7"), {{"CP_GENIN.IsOrganic", 1}});
    crop(QStringLiteral("crop 8"), {{"CP_DIREX_Flat.5210", 0}});
    crop(QStringLiteral("crop 9"), {{"CP_DIREX_Flat.5030", -500}});
    // Cover crops carry no rent or real estate taxes, else check 12 lists them too.
    crop(QStringLiteral("crop 10"),
         {{"CP_GENIN.CoverCrop", 1},
          {"CP_GENIN.CropHistoricCode", 2},
          {"CP_DIREX_Flat.5870", 0},
          {"CP_OVHEX_Flat.5990", 0}});
    crop(QStringLiteral("crop 11"),
         {{"CP_GENIN.CoverCrop", 1},
          {"CP_GENIN.CropHistoricCode", 3},
          {"CP_GENIN.GovtSupportPerAcre", 1},
          {"CP_DIREX_Flat.5870", 0},
          {"CP_OVHEX_Flat.5990", 0}});
    // Rent is cleared as in the two cases before, but the overhead row keeps its sound 5990 of 20
    // and gains 6220 of 50.
    crop(QStringLiteral("crop 12"),
         {{"CP_GENIN.CoverCrop", 1},
          {"CP_GENIN.CropHistoricCode", 3},
          {"CP_DIREX_Flat.5870", 0},
          {"CP_OVHEX_Flat.6220", 50}});
    // The group key matches no row written here: key() puts four decimal digits where this one has
    // FFFF.
    crop(QStringLiteral("crop 13"),
         {{"CP_GENIN.GrownAfterCoverCrop", 1},
          {"CP_GENIN.CombinedGroupGuid", "{E7C4FFFF-0000-4000-8000-000000000001}"}});
    crop(QStringLiteral("crop 14"), {{"CP_GENIN.GrownAfterCoverCrop", 1}, {"CP_DIREX_Flat.5290", 10}});
    crop(QStringLiteral("overhead 1"), {{"CP_GENIN.CropTenureCode", 1}, {"CP_OVHEX_Flat.5990", 0}});
    crop(QStringLiteral("overhead 2"), {{"CP_OVHEX_Flat.5030", -500}});
    // A deleted enterprise and one combined with a cover crop are checked by nothing.
    addCrop(addFarmYear(), {{"CP_GENIN.DeleteEnterprise", 1}, {"CP_GENIN.Yield", 0}});
    // The yield of 0 is the fault planted for crop 1, so the flag alone keeps these two off the
    // lists.
    addCrop(addFarmYear(), {{"CP_GENIN.CombinedWithCoverCrop", 1}, {"CP_GENIN.Yield", 0}});

    // Returns the livestock key so that expense, item or feed rows can follow. In the nested calls
    // below, the enterprise is thus written before the row that refers to it.
    const auto livestock = [&](const QString& check, const Columns& columns, bool dairyExpenses = true) {
        return addLivestock(farm(check, {}), columns, dairyExpenses);
    };
    livestock(QStringLiteral("livestock 1"), {{"LV_GENIN.TotalLaborHours", 0}});
    livestock(QStringLiteral("livestock 2"), {{"LV_GENIN.SpecialSortList", "670;"}});
    addLivestock(addFarmYear(), {{"LV_GENIN.SpecialSortList", "1670;"}});
    addLivestockRow("LV_DIREX", livestock(QStringLiteral("livestock 3"), {{"LV_GENIN.ContractCode", 1}}), 5650, 100);
    // one enterprise, two rows: a purchase weight and a sale weight
    livestock(
        QStringLiteral("livestock 4"),
        {{"LV_GENIN.LivestockHistoricCode", 2460}, {"LV_GENIN.WeightPurchased", 500}, {"LV_GENIN.WeightSold1", 900}});
    // addLivestock leaves m_farmId alone, so it still names the farm-year recorded by the call
    // above, and the check is expected to list that farm twice.
    planted.push_back({QStringLiteral("livestock 4"), m_farmId});
    // Both dairy expenses are withheld and one is put back: this herd ends up with 6110 only, the
    // next with 6100 only.
    const QString noHauling = livestock(QStringLiteral("livestock 5"), {}, false);
    addLivestockRow("LV_DIREX", noHauling, 6110, 500);
    const QString noMarketing = livestock(QStringLiteral("livestock 6"), {}, false);
    addLivestockRow("LV_DIREX", noMarketing, 6100, 500);
    livestock(QStringLiteral("livestock 7"), {{"LV_GENIN.SomaticCellCount", 150000}});
    // Over the sound divisor of 200, 40,000 pounds are 200 a head, against 300 in the sound herd.
    livestock(QStringLiteral("livestock 8"), {{"LV_GENIN.LbsFatSold", 40000}, {"LV_GENIN.LbsProteinSold", 40000}});
    addLivestockRow("LV_OTH_O", livestock(QStringLiteral("livestock 9"), {{"LV_GENIN.LivestockHistoricCode", 2040}}),
                    601, 800);
    addLivestockRow(
        "LV_OTH_O",
        addLivestock(addFarmYear(), {{"LV_GENIN.LivestockHistoricCode", 2040}, {"LV_GENIN.SpecialSortList", "980;"}}),
        602, 900);
    // Quantity 0 meets the fixed feed value of 300.
    addFeed(livestock(QStringLiteral("livestock 10"), {}), 125, 0);
    // A divisor of 1 leaves the full -500 a head; the sound divisor of 200 would shrink it to
    // -2.5.
    addLivestockRow("LV_DIREX", livestock(QStringLiteral("livestock 11"), {{"LV_GENIN.PerHeadOrUnitDivisor", 1}}), 5030,
                    -500);
    addLivestockRow("LV_OVHEX", livestock(QStringLiteral("livestock 12"), {{"LV_GENIN.PerHeadOrUnitDivisor", 1}}), 5990,
                    -500);
    // -50 over 100 head is -0.5 a head: not listed.
    addLivestockRow("LV_DIREX", addLivestock(addFarmYear(), {{"LV_GENIN.PerHeadOrUnitDivisor", 100}}), 5030, -50);
    m_fixture.exec(QStringLiteral("COMMIT"));
    return planted;
}
