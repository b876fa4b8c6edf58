/*
 * Holds the rules that turn Marbel option records into page values, defaults and report ticks, and
 * back again. Several kinds of report share one summary record and give its fields different
 * meanings, so each page has a FromOptions and ToOptions pair that must stay exact mirrors. Ticked
 * report rows travel as a comma-terminated text of codes: one routine writes it from the rows,
 * another ticks the rows from it, and both take a row's key from the same helper.
 */
#include "reports/marbel/marbel_report_options.h"

#include <QSet>
#include <QStringList>

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/marbel_codes.h"

// The text is put into sReportDesc for loading as well as saving, so a kind must give the same one
// both times. An empty result means the kind has no saved set.
QString MarbelSavedSetDescription(int reportType)
{
    switch (reportType) {
    case mrtWholeFarm:
        return QStringLiteral("LAST - FARM SUMMARY REPORTS");
    case mrtCropEnterprise:
        return QStringLiteral("LAST - CROP SUMMARY REPORTS");
    case mrtLivestockEnterprise:
        return QStringLiteral("LAST - LVST SUMMARY REPORTS");
    case mrtErrorCheck:
        return QStringLiteral("LAST - ERROR CHECK REPORT");
    case mrtEnterpriseInstances:
        return QStringLiteral("LAST - ENT INST REPORT");
    case mrtSpecialSortInstances:
        return QStringLiteral("LAST - SP SORT INST REPORT");
    default:
        return QString();
    }
}

int InstanceReportYear(const QString& sYearsList)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 2021 " gives 2021, while "2021," with the list
    // comma, or an empty text, gives the default year.
    const int year = sYearsList.trimmed().toInt(&ok);
    return ok ? year : kInstanceReportDefaultYear;
}

namespace {

void resetReportSet(TSummRepOpts& s, int type, int year)
{
    s.bSortReports = false;
    s.iOneYearValue = year;
    s.iMinimumID = 0;
    s.iMaximumID = 0;
    s.iColumnCodeUsed = 1;
    s.bShowAverageCol = true;
    s.bDefaultPrices = false;
    s.bGroupTenures = false;
    // These text criteria are emptied one by one, so a new one that should be reset has to be
    // added here or it keeps its former value. The lists with a preset other than empty are
    // assigned below.
    for (QString* text :
         {&s.sReportCodes,    &s.sAnalystNames,  &s.sGroupOrgGuids, &s.sBranchGuids,   &s.sShockColCodes,
          &s.sStateCntyCodes, &s.sSizeList,      &s.sNetIncList,    &s.sGrossIncList,  &s.sFarmAssetsList,
          &s.sDebtAssetList,  &s.sOperAgeList,   &s.sYearsFarmList, &s.sFmBusTypeList, &s.sSpecialInclude,
          &s.sSpecialExclude, &s.sTillageSystem, &s.sRowWidth,      &s.sGMOtech,       &s.sManure,
          &s.sLvstGender})
        text->clear();
    // List fields end each entry with a comma: 2022 becomes "2022,". Year 0 means that no year is
    // known and leaves the list empty.
    s.sYearsList = year ? QString::number(year) + QLatin1Char(',') : QString();
    s.sTypeList = type == mrtCropEnterprise ? QStringLiteral("1,")
        : type == mrtLivestockEnterprise    ? QStringLiteral("2,")
                                            : QString();
    s.sLandPractice = QStringLiteral("4,");
    s.sOrganic = QStringLiteral("2,3,");
    s.sCoverCrop = QStringLiteral("2,3,");
    s.sGrownAfterCC = QStringLiteral("2,3,");
    s.iPrevCropCode = 0;
    s.sLvstShare = QStringLiteral("0,");
}

} // namespace

void ResetMarbelReportOptions(TMarbelOptionSet& set, int newestYear)
{
    const QString description = MarbelSavedSetDescription(set.reportType);
    set.rank.sReportDesc = description;
    set.summary.sReportDesc = description;
    set.summary.iReportType = set.reportType;
    TSummRepOpts& s = set.summary;
    // Written without the comma of the report sets, because InstanceReportYear reads the field as
    // one plain number and would otherwise fall back to the default year.
    const QString instanceYear = QString::number(newestYear ? newestYear : kInstanceReportDefaultYear);
    switch (set.reportType) {
    case mrtWholeFarm:
    case mrtCropEnterprise:
    case mrtLivestockEnterprise:
        resetReportSet(s, set.reportType, newestYear);
        break;
    case mrtErrorCheck:
        set.rank.iYear = newestYear ? newestYear : kInstanceReportDefaultYear;
        // The whole record is replaced, which drops every earlier check; then the type is set and
        // the general farm check switched on.
        set.errorCheck = TErrorCheckOpts(MarbelSavedSetDescription(mrtErrorCheck));
        set.errorCheck.iReportType = mrtErrorCheck;
        set.errorCheck.FarmGeneral = true;
        s.iMinimumID = 0;
        s.iMaximumID = 0;
        s.sAnalystNames.clear();
        break;
    case mrtEnterpriseInstances:
        s.sYearsList = instanceYear;
        // The field names mislead for this kind: TEntInstPageValues reads them as what to count.
        // These values mean count crops and livestock, leave out value added, and count farms.
        s.bShowAverageCol = true;
        s.bDefaultPrices = true;
        s.bGroupTenures = false;
        s.bSortReports = true;
        s.iMinimumID = 0;
        s.iMaximumID = 0;
        s.iPrevCropCode = 0;
        s.sReportCodes.clear();
        s.sAnalystNames.clear();
        s.iColumnCodeUsed = 0;
        break;
    case mrtSpecialSortInstances:
        s.sYearsList = instanceYear;
        // Here the same fields are read by TSpSortInstPageValues: whole farm on, crops and
        // livestock off, and names not shown through bSortReports.
        s.bShowAverageCol = true;
        s.bDefaultPrices = false;
        s.bGroupTenures = false;
        s.iMinimumID = 0;
        s.iMaximumID = 0;
        s.bSortReports = false;
        s.sAnalystNames.clear();
        break;
    default:
        break;
    }
}

TEntInstPageValues TEntInstPageValues::FromOptions(const TSummRepOpts& o)
{
    TEntInstPageValues v;
    v.year = InstanceReportYear(o.sYearsList);
    v.countCrops = o.bShowAverageCol;
    v.countLivestock = o.bDefaultPrices;
    v.countValueAdded = o.bGroupTenures;
    v.countMarketChannels = o.sYearsFarmList == QStringLiteral("True");
    v.countFarms = o.bSortReports;
    v.minimumId = o.iMinimumID;
    v.maximumId = o.iMaximumID;
    // iPrevCropCode serves as a flag that sReportCodes holds one crop key. The key is the crop
    // code times 100, plus 1 for organic: 1201 gives crop 12, organic, and 1200 gives crop 12, not
    // organic.
    if (o.iPrevCropCode != 0) {
        const int key = o.sReportCodes.trimmed().toInt();
        v.oneCropCode = key / 100;
        v.oneCropOrganic = key % 100 == 1;
    }
    v.crossTabItem = o.iColumnCodeUsed;
    return v;
}

void TEntInstPageValues::ToOptions(TSummRepOpts& o) const
{
    o.sYearsList = QString::number(year);
    o.bShowAverageCol = countCrops;
    o.bDefaultPrices = countLivestock;
    o.bGroupTenures = countValueAdded;
    o.sYearsFarmList = countMarketChannels ? QStringLiteral("True") : QStringLiteral("False");
    o.bSortReports = countFarms;
    o.iMinimumID = minimumId;
    o.iMaximumID = maximumId;
    // Reverses the split in FromOptions: crop 12, organic, becomes 1201. Without a crop the text
    // is empty and the flag below is 0, so an organic mark on its own is not kept.
    o.sReportCodes = oneCropCode ? QString::number(oneCropCode * 100 + (oneCropOrganic ? 1 : 0)) : QString();
    o.iPrevCropCode = oneCropCode ? 1 : 0;
    o.iColumnCodeUsed = crossTabItem;
}

TSpSortInstPageValues TSpSortInstPageValues::FromOptions(const TSummRepOpts& o)
{
    // The values are matched to the members by position. Swapping two of the same type would still
    // compile and silently exchange their meanings, so compare with ToOptions when changing this.
    return {o.bShowAverageCol, o.bDefaultPrices, o.bGroupTenures, InstanceReportYear(o.sYearsList),
            o.iMinimumID,      o.iMaximumID,     o.bSortReports};
}

void TSpSortInstPageValues::ToOptions(TSummRepOpts& o) const
{
    o.bShowAverageCol = wholeFarm;
    o.bDefaultPrices = crops;
    o.bGroupTenures = livestock;
    o.sYearsList = QString::number(year);
    o.iMinimumID = minimumId;
    o.iMaximumID = maximumId;
    o.bSortReports = showNames;
}

TErrorCheckPageValues TErrorCheckPageValues::FromOptions(const TMarbelOptionSet& set, bool velmor)
{
    TErrorCheckPageValues v;
    v.year = set.rank.iYear;
    // In this case only the year is taken from the set; the stored checks and id range are
    // ignored, and the general farm check and the names are on.
    if (!velmor) {
        v.checks.FarmGeneral = true;
        v.showNames = true;
        return v;
    }
    v.checks = set.errorCheck;
    // This check is held off on the way in and again in ToOptions, so a stored true never reaches
    // the page or returns to the set.
    v.checks.CropDollarValueOnCrpEtc = false;
    v.minimumId = set.summary.iMinimumID;
    v.maximumId = set.summary.iMaximumID;
    v.showNames = set.rank.bShowIDs;
    return v;
}

void TErrorCheckPageValues::SetAllChecks(bool on)
{
    using O = TErrorCheckOpts;
    // Goes through the checks by member pointer, so a new check needs an entry here to follow the
    // switch. CropDollarValueOnCrpEtc is left out because it is held off elsewhere.
    for (bool O::*check : {&O::FarmGeneral, &O::FarmDeferredLiab, &O::FarmCpLvLaborAndLabMgt, &O::CropNoYieldOrValue,
                           &O::CropBadGovtPymt, &O::CropRent, &O::CropRealEstateTaxes, &O::CropExcessiveMachCostPerAcre,
                           &O::CropSpecificExp, &O::CropNegativeExp, &O::CropCoverCropInfo,
                           &O::LvstDairyHfrPurchSaleWgts, &O::LvstDairySpecificItems, &O::LvstBeefCowCalfSaleWgts,
                           &O::LvstOrganicCertificationPlus, &O::LvstFeedQuantities, &O::LvstNegativeExp})
        checks.*check = on;
}

void TErrorCheckPageValues::ToOptions(TMarbelOptionSet& set) const
{
    // checks is a complete options record with a description and type of its own. The set's are
    // put aside and restored, or the assignment would replace the values that identify the saved
    // set.
    const QString description = set.errorCheck.sReportDesc;
    const int type = set.errorCheck.iReportType;
    set.errorCheck = checks;
    set.errorCheck.sReportDesc = description;
    set.errorCheck.iReportType = type;
    set.errorCheck.CropDollarValueOnCrpEtc = false;
    set.rank.iYear = year;
    set.summary.iMinimumID = minimumId;
    set.summary.iMaximumID = maximumId;
    set.rank.bShowIDs = showNames;
}

namespace {

QStringList rowKey(int reportType, TDataSet& rows)
{
    // Crop 12, organic, gives "1201"; livestock report 5 with contract code 2 gives the two parts
    // "5" and "2"; a whole-farm section gives its id alone.
    const int id = rows.FieldByName(QStringLiteral("ReportId"))->AsInteger();
    if (reportType == mrtCropEnterprise)
        return {QString::number(id * 100 + (rows.FieldByName(QStringLiteral("IsOrganic"))->AsBoolean() ? 1 : 0))};
    if (reportType == mrtLivestockEnterprise)
        return {QString::number(id), QString::number(rows.FieldByName(QStringLiteral("ContractCode"))->AsInteger())};
    return {QString::number(id)};
}

} // namespace

QString MarbelReportCodes(int reportType, TDataSet* reports)
{
    QString codes;
    if (!reports || !reports->Active())
        return codes;
    // Every key part is followed by a comma, so two ticked livestock rows may give "5,2,7,0,". The
    // walk moves the list's own cursor and leaves it at the end.
    for (reports->First(); !reports->Eof(); reports->Next())
        if (reports->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            codes += rowKey(reportType, *reports).join(QLatin1Char(',')) + QLatin1Char(',');
    return codes;
}

void CheckMarbelReportRows(int reportType, TDataSet* reports, const QString& codes)
{
    if (!reports || !reports->Active())
        return;
    // Empty entries (the trailing comma) name no row; section 0 is a real code.
    const QStringList tokens = codes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A livestock row takes two entries: "5,2,7,0," is read as the pairs "5,2" and "7,0". The loop
    // stops before an incomplete pair, so a leftover single entry is ignored.
    const int width = reportType == mrtLivestockEnterprise ? 2 : 1;
    QSet<QString> wanted;
    // Blanks are removed because the comparison is by text: " 5" would not match the key "5".
    for (int i = 0; i + width <= tokens.size(); i += width)
        wanted.insert(tokens.mid(i, width).join(QLatin1Char(',')).remove(QLatin1Char(' ')));
    // Every row is written, not just the wanted ones, so rows missing from the codes lose their
    // tick and empty codes clear the whole list.
    for (reports->First(); !reports->Eof(); reports->Next()) {
        reports->Edit();
        reports->FieldByName(QStringLiteral("Checked"))
            ->SetAsBoolean(wanted.contains(rowKey(reportType, *reports).join(QLatin1Char(','))));
        reports->Post();
    }
}

int MarbelReportSelectionClosed(int reportType, TDataSet* reports, const QList<TEnterprisePickObj>& checkedItems,
                                bool customizeOrder, bool showAllExpenses, TMarbelOptionSet& set)
{
    // These codes are matched against rowKey as text, so the format must change in both places
    // together. Order and duplicates do not matter, as they end up in a set.
    QString codes;
    for (const TEnterprisePickObj& item : checkedItems) {
        if (reportType == mrtCropEnterprise)
            codes += QString::number(item.iHistCode * 100 + (item.bIsOrganic ? 1 : 0));
        else if (reportType == mrtLivestockEnterprise)
            codes += QStringLiteral("%1,%2").arg(item.iHistCode).arg(item.iContractCode);
        else
            codes += QString::number(item.iHistCode);
        codes += QLatin1Char(',');
    }
    CheckMarbelReportRows(reportType, reports, codes);
    // Sorting needs at least two pages, so the wish is dropped for a single report.
    set.summary.bSortReports = customizeOrder && checkedItems.size() > 1;
    set.rank.bShowAllExpenses = showAllExpenses;
    // Returns the livestock code only when exactly one report is chosen, the same rule as
    // SetRepCalcControls applies to ticked rows; every other case gives 0.
    return reportType == mrtLivestockEnterprise && checkedItems.size() == 1 ? checkedItems.first().iHistCode : 0;
}
