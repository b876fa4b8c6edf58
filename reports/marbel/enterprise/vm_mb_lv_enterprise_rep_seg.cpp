#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"

#include <exception>
#include <stdexcept>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_sql_access.h"
#include "rankingdb/report_query_builder.h"
#include "rankingdb/report_query_criteria.h"
#include "rankingdb/sql_dialect.h"
#include "rankingdb/vm_local_database_file.h"
#include "reporting/sql/percentile_values.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_columns.h"
#include "reports/marbel/enterprise/enterprise_texts.h"
#include "reports/marbel/enterprise/lvst_titles.h"
#include "reports/marbel/enterprise/vm_lvst_expr_helper.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/mb_column_placement.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"

namespace {

constexpr int kLvstReportKind = 3;
constexpr int kLvstBaseLines = 41;
constexpr int kPageLineLimit = 75;
constexpr int kLumpPasses = 51;

struct LvstColumnKind
{
    int code;
    const char* field;
    bool extra;
    TClientDataSet* TdmVelmorDbClient::*source;
};

const LvstColumnKind kColumnKinds[] = {
    {kColYears, "Year", false, &TdmVelmorDbClient::RTcdsRepOptYears},
    {kColYearsReversed, "Year", false, &TdmVelmorDbClient::RTcdsRepOptYears},
    {kColStateCounty, "StateCounty", false, &TdmVelmorDbClient::RTcdsRepOptStCnty},
    {kColLvstNetReturn, "OverallNet", false, &TdmVelmorDbClient::RTcdsRepOptLvNetRet},
    {kColLvstEntSize, "TotalSize", false, &TdmVelmorDbClient::RTcdsRepOptLvEntSize},
    {kColLvstGender, "GenderType", true, &TdmVelmorDbClient::RTcdsRepOptLvGender},
    {kColLvstShared, "Shared", true, &TdmVelmorDbClient::RTcdsRepOptLvShared},
};

// Setup databases without the summary flag include every report row.
bool IncludedInSummary(const TDataSet& row)
{
    const TField* flag = row.FindField(QStringLiteral("IncludeInSummaryReport"));
    return !flag || flag->AsBoolean();
}

} // namespace

struct TVmMb_Lv_Enterprise_RepSeg::Run
{
    explicit Run(TdmVelmorDbClient& c) : client(c) { }
    TdmVelmorDbClient& client;
    TdmLdSetFileClient* setup = nullptr;
    int columnCode = 0;
    const LvstColumnKind* kind = nullptr;
    bool allRowsAreColumns = false;
    TClientDataSet* gender = nullptr;
    QString vIncSize, vGenInfo, vDirInfo, vOvhInfo, vFeedInfo, vOthInfo;
};

TVmMb_Lv_Enterprise_RepSeg::TVmMb_Lv_Enterprise_RepSeg(TVmCustomReporter* ReportParent)
    : TVmMbEnterpriseSegment(ReportParent)
{ }

bool TVmMb_Lv_Enterprise_RepSeg::contractGrowerOfPigSpaces() const
{
    return VmMb_ReportControls.userlvstContractCode == kLvstContractGrower && l_mamas_category == kLvstCategoryPigSpace;
}

void TVmMb_Lv_Enterprise_RepSeg::enterpriseNames(Run& run)
{
    const TReportControlData& rc = VmMb_ReportControls;
    l_mamas_histcode = LvstSetupEnterpriseCode(rc.reporthistcode);
    const bool grower = rc.userlvstContractCode == kLvstContractGrower;
    if (l_mamas_histcode == kLvstOtherLivestock || !run.setup) {
        l_mamas_fullname = QString::fromLatin1(kLvstOtherLivestockName);
        l_mamas_sh_name = QString::fromLatin1(kLvstOtherLivestockShort);
        l_mamas_category = kLvstCategoryUserAdded;
        l_mamas_breedfin = kLvstBreedFinishBreeding;
        lproduct = lcritter = 0;
    } else {
        TdmLdSetFileClient& s = *run.setup;
        l_mamas_fullname = s.GetLvstEntDesc(l_mamas_histcode);
        l_mamas_sh_name = s.GetLvstEntShortDesc(l_mamas_histcode);
        l_mamas_category = s.GetLvstEntCategory(l_mamas_histcode, grower);
        l_mamas_breedfin = s.GetLvstBreedFinish(l_mamas_histcode);
        if (l_mamas_breedfin == kLvstBreedFinishFinish) {
            l_f_name = s.GetLvstEntFinishFemaleDesc(l_mamas_histcode);
            l_m_name = s.GetLvstEntFinishCastMaleDesc(l_mamas_histcode);
        }
        lproduct = s.GetLvstEntFirstNonOffspringProdCode(l_mamas_histcode);
        lcritter = s.GetLvstEntFirstOffspringProdCode(l_mamas_histcode);
    }
    const QString group = LvstGroupTitle(rc.reporthistcode);
    if (!group.isEmpty())
        l_mamas_fullname = group;
    else
        l_mamas_fullname.replace(QChar(0x00FF), u' ');
    Reporter()->Engine().sEnterpriseDesc =
        LvstEnterpriseLine(l_mamas_fullname, rc.userlvstContractCode, rc.userlvstdivdesc);
}

void TVmMb_Lv_Enterprise_RepSeg::DoInternalCalculations()
{
    TVmCustomReportSegment::DoInternalCalculations();
    use_summ = false;
    sums = TLvstSums{};
    TdmVelmorDbClient& client = VelmorClient();
    client.FCurrRepFinishedOk = false;
    Run run(client);
    run.setup = Reporter()->VmDbConn()->MasterSetupTables();
    run.columnCode = VmMb_ReportControls.reportcolcode;
    RunCalculation(QString::fromLatin1(kLvstPageTitle), QStringLiteral("livestock"), [&] {
        enterpriseNames(run);
        const QString suffix = EnterpriseRunSuffix(VmMb_ReportControls);
        run.vIncSize = QStringLiteral("sumincsize") + suffix;
        run.vGenInfo = QStringLiteral("sumgeninfo") + suffix;
        run.vDirInfo = QStringLiteral("sumdirinfo") + suffix;
        run.vOvhInfo = QStringLiteral("sumovhinfo") + suffix;
        run.vFeedInfo = QStringLiteral("sumfeedinfo") + suffix;
        run.vOthInfo = QStringLiteral("sumothinfo") + suffix;
        if (l_mamas_breedfin == kLvstBreedFinishFinish)
            run.gender = client.RTcdsRepOptLvGender;
        if (selectAndRead(run))
            lists(run);
    });
}

// Net-return list, columns, views, and the farm loop.
bool TVmMb_Lv_Enterprise_RepSeg::selectAndRead(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    const TReportControlData& rc = VmMb_ReportControls;
    cdsUsedNetList = MakeUsedNetList(c.RTcdsRepOptLvNetRet, run.columnCode == kColLvstNetReturn);
    for (const LvstColumnKind& k : kColumnKinds) {
        if (k.code == run.columnCode)
            run.kind = &k;
    }
    if (run.kind) {
        TClientDataSet* source =
            run.columnCode == kColLvstNetReturn && cdsUsedNetList ? cdsUsedNetList.get() : c.*(run.kind->source);
        TEnterpriseColumns cols = SelectColumnDefinitions(source, run.columnCode);
        cdsSortByItems = std::move(cols.definitions);
        run.allRowsAreColumns = cols.allRowsAreColumns;
    }
    use_summ = cdsUsedNetList || run.columnCode == kColLvstEntSize || SomeItemsChecked(c.RTcdsRepOptLvEntSize);
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    const QString extra = run.kind && run.kind->extra ? QString::fromLatin1(run.kind->field) : QString();
    const int code = rc.reporthistcode;
    QString error;
    const std::pair<QString*, const char*> details[] = {{&run.vDirInfo, "LV_Direx"},
                                                        {&run.vOvhInfo, "LV_Ovhex"},
                                                        {&run.vFeedInfo, "LV_Fdexp"},
                                                        {&run.vOthInfo, "LV_Oth_I"}};
    std::vector<std::pair<QString, QString>> views;
    if (use_summ) {
        if (c.RTcdsRepOptLvNetRet)
            c.RTcdsRepOptLvNetRet->First();
        const QString incSql =
            BuildLvstOverallNetSql(dialect, source, code, rc.iMinReportID, rc.iMaxReportID, c.RTcdsRepOptLvNetRet,
                                   c.RTcdsRepOptLvEntSize, c.RTcdsRepOptLvShared, run.gender, c.RTcdsRepOptYears, rc);
        if (!CreateRunView(run.vIncSize, incSql, &error))
            throw std::runtime_error(error.toStdString());
        if (cdsUsedNetList) {
            if (!OpenGenericCds(
                    c.ProgramState(), c.cdsGeneric,
                    QStringLiteral("select * from ") + run.vIncSize + QStringLiteral(" order by OverallNet"), &error))
                throw std::runtime_error(error.toStdString());
            if (c.cdsGeneric->IsEmpty()) {
                stillOK = false;
                bNoDataExists = c.FCurrRepFinishedOk = true;
                return false;
            }
            ConvertPercentilesToValues(c.cdsGeneric, QStringLiteral("OverallNet"), cdsUsedNetList.get());
            for (cdsUsedNetList->First(); !cdsUsedNetList->Eof(); cdsUsedNetList->Next()) {
                cdsUsedNetList->Edit();
                cdsUsedNetList->FieldByName(QStringLiteral("UseRecPos"))->SetAsBoolean(false);
                cdsUsedNetList->Post();
            }
        }
        views.emplace_back(run.vGenInfo,
                           BuildLvstNetReturnTableSql(dialect, source, code, rc.iMinReportID, rc.iMaxReportID,
                                                      QStringLiteral("LV_Genin"), run.vIncSize, c.RTcdsRepOptLvShared,
                                                      run.gender, c.RTcdsRepOptYears, rc));
        for (const auto& [view, table] : details)
            views.emplace_back(*view,
                               BuildLvstNetReturnJoinSql(dialect, source, code, extra, QLatin1String(table),
                                                         run.vIncSize, c.RTcdsRepOptLvShared, run.gender, rc));
    } else {
        views.emplace_back(run.vGenInfo,
                           BuildLvstReportDataSql(dialect, source, QString(), QString(), rc.iMinReportID,
                                                  rc.iMaxReportID, code, c.RTcdsRepOptYears, run.gender,
                                                  c.RTcdsRepOptLvShared, rc));
        for (const auto& [view, table] : details)
            views.emplace_back(*view,
                               BuildLvstReportDataSql(dialect, source, QLatin1String(table), extra, rc.iMinReportID,
                                                      rc.iMaxReportID, code, c.RTcdsRepOptYears, run.gender,
                                                      c.RTcdsRepOptLvShared, rc));
    }
    for (const auto& [view, sql] : views) {
        if (!CreateRunView(view, sql, &error))
            throw std::runtime_error(error.toStdString());
    }
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric,
                        QStringLiteral("select * from ") + run.vGenInfo + QStringLiteral(" order by HdbMainDataId"),
                        &error))
        throw std::runtime_error(error.toStdString());
    TClientDataSet& rows = *c.cdsGeneric;
    if (rows.IsEmpty()) {
        stillOK = false;
        bNoDataExists = c.FCurrRepFinishedOk = true;
        return false;
    }
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    const TMbNetReturnList net = TMbNetReturnList::FromDataSet(cdsUsedNetList.get());
    TCropFarmCounting counting;
    const bool copByHead = contractGrowerOfPigSpaces();
    const int n = rows.RecordCount();
    int i = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ++i;
        TLvstRow row;
        if (!ReadLvstRow(rows, use_summ, run.columnCode, row, nullptr)) {
            ++iUnreadRows;
            continue;
        }
        if (run.columnCode != kColLvstNetReturn && !net.Passes(double(row.averagenet)))
            continue;
        const int column = columns.Place(i, n, row.colsortitem);
        if (column < 0)
            continue;
        sums.AddRow(row, column, counting.Enter(row.HdbMainDataId, row.colsortitem), lcritter, copByHead);
    }
    return true;
}

// Direct, overhead and feed totals of every column and of all farms.
void TVmMb_Lv_Enterprise_RepSeg::lists(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    const QString field = run.kind ? QString::fromLatin1(run.kind->field) : QStringLiteral("Year");
    TClientDataSet* netGroups = cdsUsedNetList && !cdsUsedNetList->IsEmpty() && run.columnCode != kColLvstNetReturn
        ? cdsUsedNetList.get()
        : nullptr;
    struct ColumnRange
    {
        int column;
        TMbCriteriaRow row;
        bool filter;
    };
    std::vector<ColumnRange> ranges;
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    const bool byPosition =
        run.columnCode == kColStateCounty || run.columnCode == kColLvstGender || run.columnCode == kColLvstShared;
    int running = 0;
    for (const TMbCriteriaRow& r : columns.Rows()) {
        if (r.IsAllRow())
            continue;
        ++running;
        if (!run.allRowsAreColumns && !r.Checked)
            continue;
        const int column = byPosition ? running : r.SubCategoryID;
        if (column >= 1 && column <= 25)
            ranges.push_back({column, r, true});
    }
    ranges.push_back({26, TMbCriteriaRow{}, false});
    const bool groupRepairs = VmMb_ReportControls.bGroupRepairs;
    enum Pass { Direct, Overhead, Feed };
    for (Pass pass : {Direct, Overhead, Feed}) {
        const QString view = pass == Direct ? run.vDirInfo : pass == Overhead ? run.vOvhInfo : run.vFeedInfo;
        for (const ColumnRange& r : ranges) {
            const QString sql = BuildFeedOrExpenseTotalsSql(
                pass == Feed, view, field, netGroups, r.row.SortReverse, r.row.RangeType, int(r.row.RightValue),
                int(r.row.LeftValue), r.row.UseRight, r.row.UseLeft, r.filter);
            QString error;
            if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, sql, &error))
                throw std::runtime_error(error.toStdString());
            TClientDataSet& t = *c.cdsGeneric;
            bool miscMet = false;
            for (t.First(); !t.Eof(); t.Next()) {
                const int code = t.Fields()[0]->AsInteger();
                if (pass == Feed) {
                    sums.feeds.Add(code, t.Fields()[1]->AsBoolean(), r.column, t.Fields()[3]->AsFloat(),
                                   t.Fields()[2]->AsFloat());
                    continue;
                }
                miscMet = miscMet || code == kExpMiscellaneous || code > kExpLastDescribed;
                AddExpenseAmount(sums.lists, pass == Overhead ? TExpensePass::Overhead : TExpensePass::Direct, code,
                                 r.column, t.Fields()[1]->AsFloat(), groupRepairs,
                                 [&](int col, double x) { sums.ShiftToDirect(col, x); });
            }
            // The direct list always holds the catch-all item.
            if (pass == Direct && !miscMet)
                sums.lists.Direct.FindOrInsert(kExpMiscellaneous);
        }
    }
}

void TVmMb_Lv_Enterprise_RepSeg::nameItems()
{
    TdmLdSetFileClient* setup = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
    std::function<QString(int)> lookup;
    if (setup)
        lookup = [setup](int histcode) { return setup->GetExpenseDesc(histcode); };
    NameExpenseItems(sums.lists, lookup);
    for (TFeedItem& feed : sums.feeds.Items()) {
        if (feed.histcode == kFeedOther || !setup) {
            feed.desc =
                feed.histcode == kFeedOther ? QString::fromLatin1(kFeedNameOther) : QString::number(feed.histcode);
            feed.unitcode = kUnitPound;
            feed.unitdesc = QString::fromLatin1(kFeedUnitPounds);
            continue;
        }
        feed.desc = setup->CropNameFromHistCode(feed.histcode, feed.IsOrganic, 0);
        feed.unitcode = setup->GetCropEntUnitCode(feed.histcode);
        feed.unitdesc = setup->GetCropUnitName(feed.unitcode);
        if (feed.unitcode == kUnitTon) {
            for (auto& column : feed.values)
                column[1] *= 2000;
            feed.unitcode = kUnitPound;
            feed.unitdesc = QString::fromLatin1(kFeedUnitPoundsFromTons);
        }
    }
}

// The line count of the page and, unless every item is to be shown, the
// lumping passes that bring it below a page.
void TVmMb_Lv_Enterprise_RepSeg::lumpItems()
{
    const TReportControlData& rc = VmMb_ReportControls;
    TdmLdSetFileClient* setup = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
    int otherLines = 0;
    if (setup && l_mamas_histcode != kLvstOtherLivestock && setup->LvstEntExists(l_mamas_histcode)) {
        const QString guid = rc.userlvstContractCode == kLvstContractGrower
            ? setup->GetLvstEntContracteeGuid(l_mamas_histcode)
            : setup->GetLvstEntOthInfoGuid(l_mamas_histcode);
        if (!guid.isEmpty()) {
            if (TClientDataSet* out = setup->GetLvstAnOtherOutput(guid)) {
                for (out->First(); !out->Eof(); out->Next()) {
                    const int usage = out->FieldByName(QStringLiteral("UsageCode"))->AsInteger();
                    // Every row that prints is counted (also codes not a multiple of 10).
                    if ((usage == 0 || usage == 2) && IncludedInSummary(*out))
                        ++otherLines;
                }
            }
        }
    }
    auto count = [&] {
        auto named = [](const TExpenseList& list) {
            return int(std::count_if(list.Items().begin(), list.Items().end(), ExpenseItemPrinted));
        };
        const int feeds = int(std::count_if(sums.feeds.Items().begin(), sums.feeds.Items().end(),
                                            [](const TFeedItem& f) { return !f.desc.trimmed().isEmpty(); }));
        return named(sums.lists.Direct) + feeds + kLvstBaseLines + named(sums.lists.Overhead) + otherLines;
    };
    const TdmVelmorDbClient& c = VelmorClient();
    if (c.FCurrRankRepOptions && c.FCurrRankRepOptions->bShowAllExpenses) {
        iLineCount = count();
        return;
    }
    const r_reportarray& divisor = sums.oth_farm[std::clamp(rc.userlvstdivisor, 1, 31) - 1];
    double f = 0.01, e = 0.005;
    for (int pass = 0; pass < kLumpPasses; ++pass, f += 0.001, e += 0.001) {
        TLvstLumpRules rules = LvstLumpThresholds(sums.Prod(15, 26, 3), divisor[kAllFarmsColumn], f, e);
        rules.keepDairyItem = rc.reporthistcode == kLvstDairy || rc.reporthistcode == kLvstDairyAndHeifers;
        LumpLvstFeeds(sums.feeds, divisor, rules);
        LumpLvstExpenses(sums.lists.Direct, divisor, rules, false);
        LumpLvstExpenses(sums.lists.Overhead, divisor, rules, true);
        iLineCount = count() + (lproduct != 0 ? 1 : 0) + (sums.Prod(16, 26, 3) >= 0 ? 1 : 0);
        if (iLineCount < kPageLineLimit)
            break;
    }
}

std::vector<TMbPageRow> TVmMb_Lv_Enterprise_RepSeg::pageRows(VmLvstExprHelper& helper)
{
    const TReportControlData& rc = VmMb_ReportControls;
    TdmLdSetFileClient* setup = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
    const r_reportarray& divisor = sums.oth_farm[std::clamp(rc.userlvstdivisor, 1, 31) - 1];
    std::vector<TMbPageRow> rows;
    auto perUnit = [&](const r_reportarray& values) {
        r_reportarray cells{};
        for (int c = 0; c < 26; ++c)
            cells[c] = SafeDivide(values[c], divisor[c]);
        return cells;
    };
    // Value rows span both figures of a column.
    auto item = [&](const QString& label, const r_reportarray& values, bool divided, int decimals = 2,
                    bool indent = false) {
        TMbPageRow row = MbItem(label, divided ? perUnit(values) : values, sums.numfarms, sums.numfarms, decimals,
                                false, false, indent);
        row.spanned = true;
        rows.push_back(row);
    };
    const int quantityDecimals = rc.userlvstdivisor == 1 ? 2 : 1;
    auto quantityItem = [&](const QString& label, const r_reportarray& quantities, const r_reportarray& values,
                            bool indent) {
        rows.push_back(MbQuantityItem(label, perUnit(quantities), perUnit(values), sums.numfarms, sums.numfarms,
                                      quantityDecimals, 2, false, indent));
    };
    auto component = [&](int prodRow, int k) {
        r_reportarray v{};
        for (int c = 1; c <= 26; ++c)
            v[c - 1] = sums.Prod(prodRow, c, k);
        return v;
    };
    auto anyNonZero = [](const r_reportarray& v) {
        return std::any_of(v.begin(), v.end(), [](double x) { return x != 0; });
    };
    const bool headUnit = setup && setup->GetLvstProdSaleUnit(lcritter) == 1;
    const QString unit = QString::fromLatin1(headUnit ? kLvstUnitHead : kLvstUnitPounds);
    // A production or income row: printed when its value or (with an
    // index) its quantity is not zero somewhere; with an index the
    // quantity (number or pounds) stands beside the value.
    auto triple = [&](const QString& label, int prodRow, int index) {
        if (!anyNonZero(component(prodRow, 3)) && (index == 0 || !anyNonZero(component(prodRow, index))))
            return;
        if (index == 0)
            item(label, component(prodRow, 3), true);
        else
            quantityItem(label + u' ' + unit, component(prodRow, index), component(prodRow, 3), false);
    };
    auto value = [&](const char* label, int prodRow, bool always = false) {
        if (always || anyNonZero(component(prodRow, 3)))
            item(QString::fromLatin1(label), component(prodRow, 3), true);
    };
    const int index = headUnit ? 1 : 2;
    if (lproduct != 0 && setup)
        triple(setup->GetLvstEntPrimeProdDesc(l_mamas_histcode) + QString::fromLatin1(kLvstSold), 1, 2);
    if (setup) {
        // A finishing enterprise has no offspring product: its animals sold
        // are named by its first product, not by the code 0 as text.
        const int named = lcritter != 0 ? lcritter : lproduct;
        const QString animals = named != 0 ? setup->GetLvstProdProductName(named) : l_mamas_sh_name;
        triple(animals + QString::fromLatin1(kLvstSold), 4, index);
    }
    triple(QString::fromLatin1(kLvstTransferredOut), 5, index);
    triple(QString::fromLatin1(kLvstCullSales), 6, index);
    const bool dairyCost = sums.Prod(16, 26, 3) < 0;
    if (!dairyCost)
        value(kLvstDairyReturn, 16);
    value(kLvstHedging, 12);
    value(kLvstInsurance, 17);
    value(kLvstGovtPayments, 18);
    value(kLvstContractIncome, 19);
    value(kLvstOtherIncome, 13);
    triple(QString::fromLatin1(kLvstPurchased), 8, index);
    triple(QString::fromLatin1(kLvstTransferredIn), 9, index);
    triple(QString::fromLatin1(kLvstInventoryChange), 10, index);
    if (dairyCost)
        value(kLvstDairyCost, 16, true);
    value(kLvstGrossMargin, 15, true);
    auto section = [&](const QString& title) {
        rows.push_back(MbSpacer());
        rows.push_back(MbSection(title));
    };
    auto oth = [&](const char* label, int row, bool divided) {
        item(QString::fromLatin1(label), sums.oth_farm[row - 1], divided);
    };
    section(QString::fromLatin1(kSectionDirect));
    for (const TFeedItem& feed : sums.feeds.Items()) {
        if (feed.desc.trimmed().isEmpty())
            continue;
        r_reportarray v{}, q{};
        for (int c = 0; c < 26; ++c) {
            v[c] = feed.values[c][2];
            q[c] = feed.values[c][1];
        }
        if (!anyNonZero(v) && !anyNonZero(q))
            continue;
        const QString feedUnit = feed.histcode == kFeedOther ? feed.unitdesc : u'(' + feed.unitdesc + u')';
        quantityItem(QString::fromLatin1(kItemIndent) + feed.desc + u' ' + feedUnit, q, v, true);
    }
    for (const TExpenseItem& e : sums.lists.Direct.Items()) {
        if (ExpenseItemPrinted(e))
            item(QString::fromLatin1(kItemIndent) + e.desc, e.values, true, 2, true);
    }
    oth(kLvstTotalDirect, 3, true);
    oth(kLvstReturnOverDirect, 4, true);
    section(QString::fromLatin1(kSectionOverhead));
    for (const TExpenseItem& e : sums.lists.Overhead.Items()) {
        if (ExpenseItemPrinted(e))
            item(QString::fromLatin1(kItemIndent) + e.desc, e.values, true, 2, true);
    }
    oth(kLvstTotalOverhead, 5, true);
    oth(kLvstTotalExpenses, 6, true);
    oth(kLvstNetReturn, 7, true);
    rows.push_back(MbSpacer());
    oth(kLvstLaborCharge, 9, true);
    oth(kLvstNetOverLabor, 10, true);
    QString copTitle;
    if (setup)
        copTitle = LvstCostOfProductionTitle(
            l_mamas_histcode, l_mamas_category, rc.userlvstContractCode == kLvstContractGrower,
            OtherInfoValue(sums.OtherInfoData, oirCarcassConvFact, 26), SetupProductLookups(setup));
    section(QString::fromLatin1(kSectionCostOfProduction) + copTitle);
    oth(kLvstCopDirect, 24, false);
    oth(kLvstCopTotal, 25, false);
    if (!contractGrowerOfPigSpaces()) {
        oth(kLvstCopOtherRevenue, 27, false);
        oth(kLvstCopLabor, 28, false);
    }
    rows.push_back(MbSpacer());
    oth(kLvstLaborHours, 8, true);
    section(QString::fromLatin1(kSectionOtherInformation));
    if (!setup || l_mamas_histcode == kLvstOtherLivestock || !setup->LvstEntExists(l_mamas_histcode))
        return rows;
    const QString guid = rc.userlvstContractCode == kLvstContractGrower
        ? setup->GetLvstEntContracteeGuid(l_mamas_histcode)
        : setup->GetLvstEntOthInfoGuid(l_mamas_histcode);
    TClientDataSet* out = guid.isEmpty() ? nullptr : setup->GetLvstAnOtherOutput(guid);
    if (!out)
        return rows;
    struct OtherRow
    {
        QString description, formula;
        int code, decimals;
    };
    std::vector<OtherRow> others;
    for (out->First(); !out->Eof(); out->Next()) {
        const int usage = out->FieldByName(QStringLiteral("UsageCode"))->AsInteger();
        if ((usage == 0 || usage == 2) && IncludedInSummary(*out))
            others.push_back({out->FieldByName(QStringLiteral("Description"))->AsString(),
                              out->FieldByName(QStringLiteral("AnxFormula"))->AsString(),
                              out->FieldByName(QStringLiteral("HistoricCode"))->AsInteger(),
                              out->FieldByName(QStringLiteral("DecimalPoints"))->AsInteger()});
    }
    auto product = [&](int row) { return int(std::trunc(OtherInfoValue(sums.OtherInfoData, row, 26))); };
    for (const OtherRow& o : others) {
        const QString label = setup->MakeAnOutDesc(o.description, o.code % 10 + 1, product(oirProductCode1),
                                                   product(oirProductCode2), product(oirProductCode3));
        r_reportarray v{};
        for (int c = 1; c <= 26; ++c) {
            if (sums.numfarms[c - 1] > 0)
                v[c - 1] = helper.EvaluateFormula(o.formula, c).value_or(0.0);
        }
        if (v[kAllFarmsColumn] != 0)
            item(label, v, false, o.decimals);
    }
    return rows;
}

void TVmMb_Lv_Enterprise_RepSeg::Print()
{
    TMbEnginePageSink sink(Reporter()->Engine());
    PrintTo(sink);
}

void TVmMb_Lv_Enterprise_RepSeg::PrintTo(TMbPageSink& sink)
{
    TdmVelmorDbClient& client = VelmorClient();
    if (bNoDataExists && !VmMb_DoingBatchReps) {
        addNote(QString::fromLatin1(kNoDataNote));
        return;
    }
    const TReportControlData& rc = VmMb_ReportControls;
    sums.ComputePerUnit(l_mamas_breedfin);
    TdmLdSetFileClient* setup = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
    VmLvstExprHelper helper(setup, sums.numfarms, sums.OtherInfoData);
    int totalColumns = rc.showaveragecol && sums.numfarms[kAllFarmsColumn] >= rc.iMinimumFarms ? 1 : 0;
    for (int j = 0; j < kReportColumns; ++j)
        totalColumns += sums.numfarms[j] >= rc.iMinimumFarms ? 1 : 0;
    if (totalColumns == 0 || abort) {
        if (!VmMb_DoingBatchReps)
            addNote(QString::fromLatin1(kTooFewFarmsNote));
        abort = true;
        client.FCurrRepFinishedOk = true;
        return;
    }
    nameItems();
    if (!(client.FCurrRankRepOptions && client.FCurrRankRepOptions->bShowAllExpenses))
        sums.FoldMinorIncomes();
    lumpItems();
    TMbPageStart start;
    start.title = QString::fromLatin1(kLvstPageTitle);
    start.totalColumns = totalColumns;
    start.farmCounts = sums.numfarms;
    start.headerType = htLvst;
    start.reportType = rtLvst;
    start.reportKind = kLvstReportKind;
    start.lineCount = iLineCount;
    start.twoValueMode = true;
    start.labelInchByColumns = true;
    start.definitions = cdsSortByItems.get();
    if (const auto* marbel = dynamic_cast<const TVmMarbelReporter*>(Reporter()))
        start.sortDescription = marbel->GetReportSortedByDesc();
    if (MyLvstReportInfo)
        start.screenSection = MyLvstReportInfo->sDescription;
    start.helpContext = FHelpContext;
    start.batch = VmMb_DoingBatchReps;
    sink.StartPage(start, rc);
    for (const TMbPageRow& row : pageRows(helper))
        sink.WriteRow(row);
    const int definitions = cdsSortByItems ? std::max(1, cdsSortByItems->RecordCount()) : 1;
    sink.EndPage(sums.numfarms, definitions, rc, VmMb_QueryDesc);
    client.FCurrRepFinishedOk = true;
}
