/*
 * Holds the option rules shared by the stress options window and the report section. The options
 * live in the client's run-time options, and the option lists are separate datasets holding the
 * ticks, so values are pushed into the lists after loading and pulled back before saving.
 * StressPrepareOptions runs before the framework's load and StressFinishLoad after it. The section
 * functions read the setup's report list and check a report type against the data flags of the
 * open database.
 */
#include "reports/stress/stress_options_logic.h"

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "shell/report_section.h"

namespace {

// Passed to AddCheckedItemsToLines for the years and for the criteria alike, so both blocks use
// the same text.
const QString kTenBlanks = QString(10, QLatin1Char(' '));

// Every type but the commercial one, including the ag balance sheet and unknown types, takes the
// farm branch in the code below.
bool isBorrower(int reportType)
{
    return reportType == kStressCommercial;
}

} // namespace

// An empty result tells StressPrepareOptions to leave the description and type of the current
// options as they are.
QString StressSavedSetName(int ReportType)
{
    if (ReportType == kStressAgriculture)
        return kSavedFarmStressSet;
    if (ReportType == kStressCommercial)
        return kSavedCnIStressSet;
    return QString();
}

void StressPrepareOptions(TdmVelmorDbClient& Client, int ReportType)
{
    // A reference to the client's own options: the assignments below and the load work on the
    // shared record, not on a copy.
    TSummRepOpts& options = Client.RunTimeOptions().CurrSummRepOptions();
    if (!StressSavedSetName(ReportType).isEmpty()) {
        // The name and type must be set before LoadSummRepOptions receives the options.
        options.sReportDesc = StressSavedSetName(ReportType);
        options.iReportType = ReportType;
    }
    bool exists = false;
    Client.SavedOptions().LoadSummRepOptions(options, exists);
    if (exists) {
        // Set before the year filter, which takes the data source as its argument.
        if (isBorrower(ReportType))
            Client.FCurrRepDataSource = kCommercialDataSource;
        Client.RunTimeOptions().FilterRTcdsRepOptYears(Client.FCurrRepDataSource);
    } else {
        StressResetReportOptions(Client, ReportType);
    }
    // Comes after both branches, so the lists are ticked from loaded and from default options
    // alike.
    Client.SelectionLists().PushSummOptsIntoRTcdsItems();
}

void StressFinishLoad(TdmVelmorDbClient& Client, int ReportType)
{
    TClientDataSet* years = Client.RunTimeOptions().RTcdsRepOptYears();
    if (years && years->Active()) {
        // Later rows overwrite earlier ones: with 2021 and 2022 checked in that order, the result
        // is 2022. If no positive year is checked, iOneYearValue keeps its value.
        for (years->First(); !years->Eof(); years->Next()) {
            const int year = years->FieldByName(QStringLiteral("Year"))->AsInteger();
            if (year > 0 && years->FieldByName(QStringLiteral("Checked"))->AsBoolean())
                Client.RunTimeOptions().CurrSummRepOptions().iOneYearValue = year;
        }
    }
    // StressResetReportOptions leaves the data source at 0, so a borrower report without a saved
    // set gets its source here.
    if (isBorrower(ReportType))
        Client.FCurrRepDataSource = kCommercialDataSource;
}

void StressResetReportOptions(TdmVelmorDbClient& Client, int ReportType)
{
    TSummRepOpts& o = Client.RunTimeOptions().CurrSummRepOptions();
    Client.FCnI_MarketOrCost = 1;
    // This local value serves the year filter; FCurrRepDataSource is set separately further down.
    int dataSource = kCommercialDataSource;
    TClientDataSet* sources = Client.RunTimeOptions().RTcdsRepOptDataSources();
    if (!isBorrower(ReportType)) {
        dataSource = 0;
        // A farm report takes the first listed data source, or 0 when the list is null, closed or
        // empty.
        if (sources && sources->Active() && !sources->IsEmpty()) {
            sources->First();
            dataSource = sources->FieldByName(QStringLiteral("AnalysisTypeCode"))->AsInteger();
        }
    }
    // Must run before the default year is picked, because that choice depends on which years the
    // list holds.
    Client.RunTimeOptions().FilterRTcdsRepOptYears(dataSource);
    int year = 0;
    TClientDataSet* years = Client.RunTimeOptions().RTcdsRepOptYears();
    // The default is the second listed year. With fewer than two rows it stays 0, which means no
    // year and leaves sYearsList empty.
    if (years && years->Active() && years->RecordCount() >= 2) {
        years->First();
        years->Next();
        year = years->FieldByName(QStringLiteral("Year"))->AsInteger();
    }
    o.bSortReports = false;
    o.iOneYearValue = year;
    o.iMinimumID = 0;
    o.iMaximumID = 0;
    o.iColumnCodeUsed = 0;
    o.sShockColCodes.clear();
    Client.FCurrRepDataSource = 0;
    o.bShowAverageCol = true;
    o.bDefaultPrices = false;
    o.bGroupTenures = false;
    // Collects the addresses of the text criteria so that one loop empties them. A new text
    // criterion must be added here, or a reset would keep its old value.
    for (QString* text :
         {&o.sReportCodes,    &o.sAnalystNames, &o.sGroupOrgGuids, &o.sBranchGuids,   &o.sStateCntyCodes,
          &o.sTypeList,       &o.sSizeList,     &o.sNetIncList,    &o.sGrossIncList,  &o.sFarmAssetsList,
          &o.sDebtAssetList,  &o.sOperAgeList,  &o.sYearsFarmList, &o.sFmBusTypeList, &o.sSpecialInclude,
          &o.sSpecialExclude, &o.sLandPractice, &o.sTillageSystem, &o.sRowWidth,      &o.sGMOtech,
          &o.sManure,         &o.sLvstGender,   &o.sLvstShare})
        text->clear();
    // List values end in a comma, even with a single entry: 2022 becomes "2022,".
    o.sYearsList = year == 0 ? QString() : QString::number(year) + QLatin1Char(',');
    o.sOrganic = QStringLiteral("2,3,");
    o.sCoverCrop = QStringLiteral("2,3,");
    o.sGrownAfterCC = QStringLiteral("2,3,");
    o.iPrevCropCode = 0;
}

void StressSaveOptions(TdmVelmorDbClient& Client)
{
    // The pull must come first; otherwise the options would be saved without the latest ticks.
    Client.SelectionLists().PullSummOptsFromRTcdsItems();
    Client.SavedOptions().SaveSummRepOptions(Client.RunTimeOptions().CurrSummRepOptions());
}

QStringList StressReviewLines(TdmVelmorDbClient& Client, int ReportType)
{
    const bool borrower = isBorrower(ReportType);
    QStringList lines{kReviewReportCriteria};
    if (Client.RunTimeOptions().RTcdsRepOptYears() && Client.RunTimeOptions().RTcdsRepOptYears()->Active())
        AddCheckedItemsToLines(false, Client.RunTimeOptions().RTcdsRepOptYears(), false, QString(),
                               QStringLiteral("Description"), kTenBlanks, kReviewYears, false, lines);
    struct Criterion
    {
        QString title;
        TClientDataSet* list;
    };
    // Farm and borrower reports share this order but differ in titles and partly in lists: net
    // sales and gross farm income read the same list, while profitability has one for each kind.
    const Criterion criteria[] = {
        {borrower ? kReviewBusinessType : kReviewFarmType,
         borrower ? Client.RunTimeOptions().RTcdsRepOptBusType() : Client.RunTimeOptions().RTcdsRepOptFmType()},
        {borrower ? kReviewNetSales : kReviewGrossFarmIncome, Client.RunTimeOptions().RTcdsRepOptFmGross()},
        {kReviewProfitability,
         borrower ? Client.RunTimeOptions().RTcdsRepOptCNI_NetRet() : Client.RunTimeOptions().RTcdsRepOptFmNetRet()},
        {kReviewTotalFarmAssets, Client.RunTimeOptions().RTcdsRepOptFmAsset()},
        {borrower ? kReviewDebtToEquity : kReviewDebtToAsset,
         borrower ? Client.RunTimeOptions().RTcdsRepOptCnI_DtoE() : Client.RunTimeOptions().RTcdsRepOptFmDtoA()},
    };
    for (const Criterion& c : criteria) {
        // A criterion whose list is null or closed adds nothing, not even its title.
        if (c.list && c.list->Active())
            AddCheckedItemsToLines(false, c.list, true, QString(), QStringLiteral("Description"), kTenBlanks, c.title,
                                   true, lines);
    }
    return lines;
}

std::vector<StressSectionRow> StressSectionRows(TDataSet* AllReports)
{
    std::vector<StressSectionRow> rows;
    if (!AllReports || !AllReports->Active())
        return rows;
    for (AllReports->First(); !AllReports->Eof(); AllReports->Next()) {
        // This is the record's own "Active" field; the Active() call above asks whether the
        // dataset is open.
        if (!AllReports->FieldByName(QStringLiteral("Active"))->AsBoolean())
            continue;
        QString kind;
        switch (AllReports->FieldByName(QStringLiteral("ReportType"))->AsInteger()) {
        case kStressAgBalanceSheet:
            kind = kKindAgBalanceSheet;
            break;
        case kStressAgriculture:
            kind = kKindAgriculture;
            break;
        case kStressCommercial:
            kind = kKindCommercial;
            break;
        // The continue applies to the for loop, so a report of another type gets no row.
        default:
            continue;
        }
        rows.push_back({AllReports->FieldByName(QStringLiteral("Description"))->AsString(),
                        AllReports->FieldByName(QStringLiteral("HDBReportMain_GUID"))->AsString(), kind});
    }
    return rows;
}

int StressReportTypeOf(TDataSet* AllReports, const QString& UniqueID)
{
    return ReportSectionHandler::DefinitionReportType(AllReports, UniqueID);
}

bool StressOkToOpen(const TdmVelmorDbClient& Client, int ReportType, QString& Refusal)
{
    // Clearing first drops any text the caller passed in. The result is then read from Refusal, so
    // a false result comes with a reason.
    Refusal.clear();
    switch (ReportType) {
    case kStressAgBalanceSheet:
        if (!Client.DbHasBsOnly)
            Refusal = kStressUnableToRun;
        break;
    case kStressAgriculture:
        // Either kind of data is enough; the report is refused when both are absent.
        if (!Client.DbHasAnalysis && !Client.DbHasCashFlows)
            Refusal = kStressNeedAgriculturalData;
        break;
    case kStressCommercial:
        if (!Client.DbHasCommercial)
            Refusal = kStressNeedCommercialData;
        break;
    default:
        Refusal = kStressUnableToRun;
    }
    return Refusal.isEmpty();
}
