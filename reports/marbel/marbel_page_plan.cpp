/*
 * Turns the rows checked in the option window's data sets into the ordered list of report pages,
 * and lets that list be rearranged afterwards. PlanMarbelPages picks a planner by report type and
 * hands it a fresh list; the planner walks its data set from the first row and adds one item per
 * page, so pages follow row order. The planners move the cursors of the caller's data sets and do
 * not put them back.
 */
#include "reports/marbel/marbel_page_plan.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/marbel_codes.h"

namespace {

bool checked(TDataSet& rows)
{
    return rows.FieldByName(QStringLiteral("Checked"))->AsBoolean();
}
int integer(TDataSet& rows, const char* name)
{
    return rows.FieldByName(QLatin1String(name))->AsInteger();
}
QString text(TDataSet& rows, const char* name)
{
    return rows.FieldByName(QLatin1String(name))->AsString();
}
// Tests the pointer before asking for its state, so a data set that was not supplied counts the
// same as a closed one.
bool usable(TDataSet* rows)
{
    return rows && rows->Active();
}

void planWholeFarm(TDataSet* reports, TMarbelReportList& list)
{
    for (reports->First(); !reports->Eof(); reports->Next()) {
        if (!checked(*reports))
            continue;
        TEnterprisePickObj pick;
        pick.iHistCode = integer(*reports, "ReportId");
        pick.sDescription = text(*reports, "Description");
        list.Add(pick.sDescription, pick);
    }
}

// Adds one page per checked crop, or one per crop and chosen tenure. With Corn checked and the
// later tenure rows Owned (checked) and Rented (unchecked), the result is the single page "Corn,
// Owned"; if the first row is checked too, "Corn, Rented" follows.
void planCrops(const TMarbelPagePlanInput& in, TMarbelReportList& list)
{
    // Any one of these reasons is enough to keep a crop on a single page; the last also keeps the
    // tenure loop below from touching a missing or closed data set.
    const bool onePerCrop = in.columnCodeUsed == kColumnCodeCropTenures || in.groupTenures || !usable(in.cropTenures);
    TDataSet* crops = in.cropReports;
    for (crops->First(); !crops->Eof(); crops->Next()) {
        if (!checked(*crops))
            continue;
        TEnterprisePickObj pick;
        pick.iHistCode = integer(*crops, "ReportId");
        pick.bIsOrganic = crops->FieldByName(QStringLiteral("IsOrganic"))->AsBoolean();
        pick.sDescription = text(*crops, "Description");
        if (onePerCrop) {
            list.Add(pick.sDescription, pick);
            continue;
        }
        TDataSet* tenures = in.cropTenures;
        // Must be rewound for each crop, because the previous crop's loop left the cursor at the
        // end. With no tenure row after the first, the crop gets no page.
        tenures->First();
        // The first row stands for every tenure: checked, every later row counts.
        const bool all = !tenures->Eof() && checked(*tenures);
        for (tenures->Next(); !tenures->Eof(); tenures->Next()) {
            if (!all && !checked(*tenures))
                continue;
            TEnterprisePickObj perTenure = pick;
            perTenure.sDescription = pick.sDescription + QStringLiteral(", ") + text(*tenures, "Description");
            perTenure.bAdjTenList = true;
            perTenure.iTenureCode = integer(*tenures, "SubCategoryID");
            list.Add(perTenure.sDescription, perTenure);
        }
    }
}

// Adds up to two pages per checked report, one for each checked unit. With no unit checked, or no
// usable unit data set, there are no pages at all.
void planLivestock(const TMarbelPagePlanInput& in, TMarbelReportList& list)
{
    bool unit1 = false;
    bool unit2 = false;
    // Units are known by row position alone: the first row switches sDivisor1, the second
    // sDivisor2, and later rows are ignored.
    if (usable(in.reportUnits)) {
        in.reportUnits->First();
        if (!in.reportUnits->Eof()) {
            unit1 = checked(*in.reportUnits);
            in.reportUnits->Next();
            if (!in.reportUnits->Eof())
                unit2 = checked(*in.reportUnits);
        }
    }
    TDataSet* herds = in.livestockEnterprises;
    TDataSet* reports = in.livestockReports;
    for (reports->First(); !reports->Eof(); reports->Next()) {
        if (!checked(*reports) || !usable(herds))
            continue;
        const int code = integer(*reports, "ReportId");
        const int contract = integer(*reports, "ContractCode");
        // Besides testing for a match, this puts the herd cursor on the row that the fields below
        // are read from. A report without a herd of the same code and contract is skipped.
        if (!herds->Locate(QStringLiteral("iHistoricCode;iContractCode"), QVariantList{code, contract}))
            continue;
        TEnterprisePickObj pick;
        pick.iHistCode = code;
        pick.iContractCode = contract;
        pick.sDBUnit = text(*herds, "sDBUnit");
        pick.sDivisor1 = text(*herds, "sDivisor1");
        pick.sDivisor2 = text(*herds, "sDivisor2");
        pick.sLvInfoGuidNorm = text(*herds, "sLvInfoGuidNorm");
        pick.sLvInfoGuidCtee = text(*herds, "sLvInfoGuidCtee");
        pick.bLvstHasMales = herds->FieldByName(QStringLiteral("bLvstHasMales"))->AsBoolean();
        pick.bLvstHasFemales = herds->FieldByName(QStringLiteral("bLvstHasFemales"))->AsBoolean();
        pick.bLvstHasShares = herds->FieldByName(QStringLiteral("bLvstHasShares"))->AsBoolean();
        const QString description = text(*reports, "Description");
        for (int unit : {1, 2}) {
            if (!(unit == 1 ? unit1 : unit2))
                continue;
            TEnterprisePickObj perUnit = pick;
            // For livestock the tenure code carries the unit number, 1 or 2, not a tenure.
            perUnit.iTenureCode = unit;
            perUnit.sDescription = description + QStringLiteral(", ") + (unit == 1 ? pick.sDivisor1 : pick.sDivisor2);
            list.Add(perUnit.sDescription, perUnit);
        }
    }
}

} // namespace

QStringList TMarbelReportList::Texts() const
{
    QStringList texts;
    for (const auto& item : m_items)
        texts << item.first;
    return texts;
}

// The target is the item's final index, counted after it is taken out: moving 0 to 2 in A, B, C, D
// gives B, C, A, D. An index out of range leaves the list unchanged.
void TMarbelReportList::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    auto item = m_items[size_t(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, item);
}

// The last remaining item cannot be removed, so this never empties a list.
void TMarbelReportList::Remove(int index)
{
    if (Count() > 1 && index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

TMarbelReportList PlanMarbelPages(const TMarbelPagePlanInput& in)
{
    TMarbelReportList list;
    switch (in.reportType) {
    case mrtWholeFarm:
        if (usable(in.farmReports))
            planWholeFarm(in.farmReports, list);
        break;
    case mrtCropEnterprise:
        if (usable(in.cropReports))
            planCrops(in, list);
        break;
    case mrtLivestockEnterprise:
        if (usable(in.livestockReports))
            planLivestock(in, list);
        break;
    // These reports have no selection to walk, so they get one page with an empty text, and the
    // report type itself serves as its code.
    case mrtEnterpriseInstances:
    case mrtSpecialSortInstances: {
        TEnterprisePickObj pick;
        pick.iHistCode = in.reportType;
        list.Add(QString(), pick);
        break;
    }
    // Other report types yield an empty list, as do the selection reports above when their data
    // set is unusable or nothing is checked.
    default:
        break;
    }
    return list;
}
