/*
 * Moves a summary report's options between the saved set, the client's current option record and
 * the checked lists that the user edits, and derives the guide pages, review text, section rows
 * and open check. Loading fills the record first and then pushes it into the lists; saving pulls
 * the lists back into the record before storing it. The record, the lists and the current data
 * source belong to the client passed in, so these calls change state that other users of the
 * client see. The two check handlers work on a list's cursor and put it back on the clicked row
 * when they have walked the list.
 */
#include "reports/summary/summary_options_logic.h"

#include "core/dm_vm_central_opts_client.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "shell/report_section.h"

using namespace summary;

namespace {

const QString kChecked = QStringLiteral("Checked");
const QString kDescription = QStringLiteral("Description");
const QString kAll = QStringLiteral("All");

// Help numbers of the guide's pages.
enum GuideHelp : int {
    DataSourceHelp = 121,
    ColumnsHelp = 130,
    CriteriaHelp = 118,
    LocationHelp = 0,
    ReviewHelp = 131
};

// Writes the row the list stands on, so the caller must position it first. The cursor is not
// moved, which lets the loops below call this while they walk the same list.
void setChecked(TDataSet* list, bool checked)
{
    list->Edit();
    list->FieldByName(kChecked)->SetAsBoolean(checked);
    list->Post();
}

// A list on separate lines: its title, then each marked row after the indent.
void addList(QStringList& lines, TDataSet* list, const QString& title, const QString& indent, bool skipWhenAll,
             bool blankFirst)
{
    // A list that is missing or closed adds nothing, not even its title, so callers can pass the
    // client's lists unchecked.
    if (!list || !list->Active())
        return;
    AddCheckedItemsToLines(false, list, skipWhenAll, QString(), kDescription, indent, title, blankFirst, lines);
}

} // namespace

// Every type other than 10 gets the farm set's name, so an unknown type shares the farm set.
QString SummSavedSetName(int ReportType)
{
    return ReportType == kCnIRepType ? kCnISavedSet : kFarmSavedSet;
}

void SummLoadOptions(TdmVelmorDbClient& Client, int ReportType)
{
    TSummRepOpts& options = Client.RunTimeOptions().CurrSummRepOptions();
    // The load receives nothing but this record, so the description and type have to be in it
    // beforehand to tell which set is wanted.
    options.sReportDesc = SummSavedSetName(ReportType);
    options.iReportType = ReportType;
    bool exists = false;
    Client.SavedOptions().LoadSummRepOptions(options, exists);
    if (exists) {
        Client.RunTimeOptions().FilterRTcdsRepOptYears(Client.FCurrRepDataSource);
        // Only the analysis source (0) is replaced, by 8; a commercial set that comes with another
        // source keeps it.
        if (ReportType == kCnIRepType && Client.FCurrRepDataSource == kAnalysisDataSource)
            Client.FCurrRepDataSource = kCommercialDataSource;
    } else {
        SummResetReportOptions(Client, ReportType);
    }
    // Runs for a loaded and for a reset record alike, and last, because the ticks are taken from
    // the finished record.
    Client.SelectionLists().PushSummOptsIntoRTcdsItems();
}

void SummResetReportOptions(TdmVelmorDbClient& Client, int ReportType)
{
    TSummRepOpts& o = Client.RunTimeOptions().CurrSummRepOptions();
    o.sReportDesc = SummSavedSetName(ReportType);
    o.iReportType = ReportType;
    if (ReportType == kCnIRepType) {
        // The source is chosen before the year list is filtered below, since the filter takes it
        // as its argument.
        Client.FCurrRepDataSource = kCommercialDataSource;
        Client.FCnI_MarketOrCost = 2;
    } else {
        Client.FCurrRepDataSource = kAnalysisDataSource;
    }
    Client.RunTimeOptions().FilterRTcdsRepOptYears(Client.FCurrRepDataSource);
    int year = 0;
    TClientDataSet* years = Client.RunTimeOptions().RTcdsRepOptYears();
    // With rows 2021, 2020 and 2019 the default year is 2020. With fewer than two rows, or a
    // closed list, the year stays 0 and the years text below stays empty.
    if (years && years->Active() && years->RecordCount() >= 2) {
        years->First();
        years->Next();
        year = years->FieldByName(QStringLiteral("Year"))->AsInteger();
        years->First();
    }
    o.bSortReports = false;
    o.iOneYearValue = year;
    o.iMinimumID = 0;
    o.iMaximumID = 0;
    o.iColumnCodeUsed = ColYears;
    o.bShowAverageCol = true;
    o.bDefaultPrices = false;
    o.bGroupTenures = false;
    // The record may still hold the choices of the report used before, so each criteria text is
    // emptied through its address; a text left out of this list would carry over into the new
    // defaults.
    for (QString* text :
         {&o.sReportCodes,    &o.sAnalystNames,   &o.sGroupOrgGuids, &o.sBranchGuids,   &o.sShockColCodes,
          &o.sStateCntyCodes, &o.sTypeList,       &o.sSizeList,      &o.sNetIncList,    &o.sGrossIncList,
          &o.sFarmAssetsList, &o.sDebtAssetList,  &o.sOperAgeList,   &o.sYearsFarmList, &o.sFmBusTypeList,
          &o.sSpecialInclude, &o.sSpecialExclude, &o.sLandPractice,  &o.sTillageSystem, &o.sRowWidth,
          &o.sGMOtech,        &o.sManure,         &o.sLvstGender,    &o.sLvstShare})
        text->clear();
    // The text keeps a comma after each entry, the last one too: 2020 becomes "2020,". Year 0
    // gives an empty text instead of "0,".
    o.sYearsList = year == 0 ? QString() : QString::number(year) + QLatin1Char(',');
    o.sOrganic = QStringLiteral("2,3,");
    o.sCoverCrop = QStringLiteral("2,3,");
    o.sGrownAfterCC = QStringLiteral("2,3,");
    o.iPrevCropCode = 0;
}

void SummSaveOptions(TdmVelmorDbClient& Client)
{
    // Until this pull the record still has the choices from before the user's edits, so saving
    // first would store the old ones.
    Client.SelectionLists().PullSummOptsFromRTcdsItems();
    Client.SavedOptions().SaveSummRepOptions(Client.RunTimeOptions().CurrSummRepOptions());
}

QList<SummGuidePage> SummGuidePages(int ReportType, bool ThisIsVelmor)
{
    // The order of insertion is the order of the guide. A farm report in the Velmor edition gets
    // all five pages, a commercial report outside it only Report Columns, Client Criteria and
    // Review Selections.
    QList<SummGuidePage> pages;
    if (ReportType != kCnIRepType)
        pages << SummGuidePage{kPageDataSource, DataSourceHelp};
    pages << SummGuidePage{kPageReportColumns, ColumnsHelp} << SummGuidePage{kPageClientCriteria, CriteriaHelp};
    if (ThisIsVelmor)
        pages << SummGuidePage{kPageLocation, LocationHelp};
    pages << SummGuidePage{kPageReview, ReviewHelp};
    return pages;
}

void SummColumnsCheckedChanged(TDataSet* Columns, const QString& ClickedDescription)
{
    for (Columns->First(); !Columns->Eof(); Columns->Next()) {
        // The mark depends on the description alone, not on the row's present state, so a click
        // that has just unticked the marked row ticks it again. Rows already in the right state
        // are not written.
        const bool mark = Columns->FieldByName(kDescription)->AsString() == ClickedDescription;
        if (Columns->FieldByName(kChecked)->AsBoolean() != mark)
            setChecked(Columns, mark);
    }
    // The loop ends behind the last row, so the cursor is taken back to the clicked one.
    Columns->Locate(kDescription, ClickedDescription);
}

void SummLocationCheckedChanged(TDataSet* Locations)
{
    const bool allRow = Locations->FieldByName(kDescription)->AsString() == kAll;
    const bool marked = Locations->FieldByName(kChecked)->AsBoolean();
    // Read before any loop moves the cursor; the last line needs it to find the clicked row again.
    const QString clicked = Locations->FieldByName(kDescription)->AsString();
    if (allRow) {
        // The click has unticked "All", which is undone at once. The cursor has not moved yet, so
        // returning here leaves it in place.
        if (!marked) {
            setChecked(Locations, true);
            return;
        }
        for (Locations->First(); !Locations->Eof(); Locations->Next()) {
            if (Locations->FieldByName(kDescription)->AsString() != kAll &&
                Locations->FieldByName(kChecked)->AsBoolean())
                setChecked(Locations, false);
        }
    } else {
        // The whole list is read before "All" is decided, because other rows may be ticked besides
        // the clicked one.
        bool anyOther = false;
        for (Locations->First(); !Locations->Eof(); Locations->Next()) {
            if (Locations->FieldByName(kDescription)->AsString() != kAll)
                anyOther = anyOther || Locations->FieldByName(kChecked)->AsBoolean();
        }
        // "All" must be the opposite of anyOther, so it is written only when the two are equal.
        // Ticking a first county gives true and true, and "All" is unticked; unticking the last
        // gives false and false, and "All" is ticked.
        if (Locations->Locate(kDescription, kAll) && Locations->FieldByName(kChecked)->AsBoolean() == anyOther)
            setChecked(Locations, !anyOther);
    }
    Locations->Locate(kDescription, clicked);
}

QStringList SummReviewLines(TdmVelmorDbClient& c, TdmVmCentralOptsClient* Central, int ReportType, bool ThisIsVelmor)
{
    const QString indent5(5, QLatin1Char(' '));
    const QString indent10(10, QLatin1Char(' '));
    const TSummRepOpts& o = c.RunTimeOptions().CurrSummRepOptions();
    QStringList lines;
    if (ThisIsVelmor) {
        // The Marbel enterprise sets list the reports of their own kind.
        if (Central) {
            TDataSet* reports = ReportType == ReportTypeCode::Crop ? Central->RTcdsMarbelCropReps
                : ReportType == ReportTypeCode::Livestock          ? Central->RTcdsMarbelLvstReps
                                                                   : Central->RTcdsMarbelFarmReps;
            addList(lines, reports, kRevReports, indent5, false, false);
        }
        addList(lines, c.RunTimeOptions().RTcdsRepOptStCnty(), kRevLocation, indent5, true, true);
        // An ID of 0 means no bound, so the heading appears when at least one bound is set and
        // only the set ones get a line.
        if (o.iMinimumID != 0 || o.iMaximumID != 0) {
            lines << indent5 << kRevFarmIdRestriction;
            if (o.iMinimumID != 0)
                lines << kRevMinimumId + QString::number(o.iMinimumID);
            if (o.iMaximumID != 0)
                lines << kRevMaximumId + QString::number(o.iMaximumID);
        }
    }
    if (ReportType == kAgRepType)
        addList(lines, c.RunTimeOptions().RTcdsRepOptFmCols(), kRevReportColumns, indent5, false, false);
    // Adds three lines at once: the average note, a line of five blanks and the heading for the
    // criteria. A commercial report's text ends with that heading.
    lines << (o.bShowAverageCol ? kRevWithAverage : kRevNoAverage) << indent5 << kRevCharacteristics;
    if (ReportType != kAgRepType)
        return lines;
    addList(lines, c.RunTimeOptions().RTcdsRepOptYears(), kRevYears, indent10, false, false);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmType(), kRevFarmType, indent10, true, true);
    if (ThisIsVelmor)
        addList(lines, c.RunTimeOptions().RTcdsRepOptFmAcres(), kRevCropAcres, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmGross(), kRevGrossIncome, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmNetRet(), kRevProfitability, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmAsset(), kRevFarmAssets, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmDtoA(), kRevDebtToAsset, indent10, true, true);
    if (!ThisIsVelmor)
        return lines;
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmAge(), kRevOperatorAge, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmYrsFm(), kRevYearsFarming, indent10, true, true);
    addList(lines, c.RunTimeOptions().RTcdsRepOptFmBusType(), kRevBusinessType, indent10, true, true);
    // One list supplies both blocks, read once by its include ticks and once by its exclude ticks.
    // It does not go through addList, so the check for a missing or closed list is repeated here.
    if (c.RunTimeOptions().RTcdsRepOptFmSpSorts() && c.RunTimeOptions().RTcdsRepOptFmSpSorts()->Active()) {
        AddCheckedNamesToLines(false, c.RunTimeOptions().RTcdsRepOptFmSpSorts(), kRevIncludeSorts, indent10, true,
                               lines, QStringLiteral("Include_Checked"));
        AddCheckedNamesToLines(false, c.RunTimeOptions().RTcdsRepOptFmSpSorts(), kRevExcludeSorts, indent10, true,
                               lines, QStringLiteral("Exclude_Checked"));
    }
    addList(lines, c.RunTimeOptions().RTcdsRepOptGroups(), kRevSummaryGroup, indent10, true, true);
    return lines;
}

std::vector<SummSectionRow> SummSectionRows(TDataSet* Definitions)
{
    std::vector<SummSectionRow> rows;
    if (!Definitions || !Definitions->Active())
        return rows;
    for (Definitions->First(); !Definitions->Eof(); Definitions->Next()) {
        const int type = Definitions->FieldByName(QStringLiteral("ReportType"))->AsInteger();
        // The query behind these rows does not restrict the report type, so other kinds are
        // dropped here; the rest keep the query's order.
        if (!IsSummaryRepType(type))
            continue;
        rows.push_back({Definitions->FieldByName(QStringLiteral("Description"))->AsString(),
                        Definitions->FieldByName(QStringLiteral("HDBReportMain_GUID"))->AsString(),
                        type == kAgRepType ? kAgricultureGroup : kCommercialGroup});
    }
    return rows;
}

int SummReportTypeOf(TDataSet* AllReports, const QString& UniqueID)
{
    return ReportSectionHandler::DefinitionReportType(AllReports, UniqueID);
}

bool SummOkToOpen(const TdmVelmorDbClient& Client, int ReportType, QString& Refusal)
{
    // The text is also the result: empty means the report can open. Clearing it first keeps a
    // message the caller put in from counting as a refusal.
    Refusal.clear();
    if (ReportType == kAgRepType) {
        // Either kind of data is enough; a farm report is refused only when the database has
        // neither analyses nor cash flows.
        if (!Client.DbHasAnalysis && !Client.DbHasCashFlows)
            Refusal = LdTranslate(kNeedAgData);
    } else if (ReportType == kCnIRepType) {
        if (!Client.DbHasCommercial)
            Refusal = LdTranslate(kNeedCnIData);
    } else {
        Refusal = LdTranslate(kCannotRun);
    }
    return Refusal.isEmpty();
}
