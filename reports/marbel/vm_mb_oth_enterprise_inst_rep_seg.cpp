/*
 * Counts the crop, livestock, value-added and market-channel enterprises of one year and prints a
 * part for each kind switched on. Print copies the options first, then WriteEnterpriseCounts
 * builds the shared where-text that the part queries splice in. Crop rows are gathered into groups
 * by crop, organic flag and cross-tab value, relying on the query's sort order; the other parts
 * print one line per query row. The parts share the client's generic dataset, so each must finish
 * with its rows before the next opens it.
 */
#include "reports/marbel/vm_mb_oth_enterprise_inst_rep_seg.h"

#include <stdexcept>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_selection_lists.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/error_check_rules.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

namespace {

// The column name goes into the SQL as it stands and is also the field read back; type picks the
// wording in CrossTabValueDesc.
struct CrossTabItem
{
    const char* column;
    int type;
};
// By the option page's item index 1 to 9 (0: none).
const CrossTabItem kCrossTabItems[] = {{"CropType", 0},      {"TillageSystem", 1},       {"RowWidth", 2},
                                       {"GmoTechnology", 3}, {"OrganicTransition", 4},   {"Manure", 5},
                                       {"CoverCrop", 6},     {"GrownAfterCoverCrop", 7}, {"CombinedWithCoverCrop", 8}};

// Takes a single year: " 2019 " gives 2019, while empty text or a list such as "2018,2019" does
// not convert and gives the default.
int yearOf(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    return ok ? year : kInstanceReportDefaultYear;
}

} // namespace

// The option names do not match their use here: bShowAverageCol switches the crop part,
// bDefaultPrices livestock, bGroupTenures value added, and sYearsFarmList market channels, by the
// exact text "True". A change to how those fields are filled changes which parts print.
void TVmMb_Oth_EnterpriseInst_RepSeg::CopyOptions()
{
    const TSummRepOpts* o = &Client().RunTimeOptions().CurrSummRepOptions();
    if (!o)
        return;
    spnedtReportYearValue = yearOf(o->sYearsList);
    chkbxShowCropDataChecked = o->bShowAverageCol;
    chkbxShowLvstDataChecked = o->bDefaultPrices;
    chkbxShowVaddDataChecked = o->bGroupTenures;
    chkbxShowMktChDataChecked = o->sYearsFarmList == QStringLiteral("True");
    rgrpCountFarms_ItemIndex = o->bSortReports ? 0 : 1;
    numfldMinID = o->iMinimumID;
    numfldMaxID = o->iMaximumID;
    cbxCrossTabItem_ItemIndex = o->iColumnCodeUsed;
    rbtnOneCropChecked = o->iPrevCropCode != 0;
    DecodeOrganicCode(o->sReportCodes, OneCropCode, CropIsOrganic);
}

void TVmMb_Oth_EnterpriseInst_RepSeg::Print()
{
    CopyOptions();
    WriteEnterpriseCounts();
}

void TVmMb_Oth_EnterpriseInst_RepSeg::WriteEnterpriseCounts()
{
    StartPage(rgrpCountFarms_ItemIndex == 0 ? kInstanceByFarm : kInstanceByEnterprise);
    // Each piece ends in AND, because the queries put further conditions straight after it. When
    // there is no ID range and the year is 2019, the text is "Year = 2019 AND
    // HdbMainData.DeleteData = 0 AND ", plus the tenant clause on a server.
    sFarmIdRestraints = MakeFbmFarmIdRange(numfldMinID, numfldMaxID);
    if (!sFarmIdRestraints.isEmpty())
        sFarmIdRestraints += QStringLiteral(" AND ");
    sFarmIdRestraints += QStringLiteral("Year = %1 AND HdbMainData.DeleteData = 0 AND ").arg(spnedtReportYearValue);
    const SqlDialect dialect = SqlDialect::ForProgram(Client().ProgramState());
    if (dialect.IsServer())
        sFarmIdRestraints += dialect.TenantClause().trimmed() + QStringLiteral(" AND ");
    // The parts run in one guarded call, so an exception in one, such as a crop tenure outside 1
    // to 4, also skips the parts after it. The break flag looks at which earlier parts are
    // switched on, not at whether they printed anything.
    RunGuarded(
        [this] {
            if (chkbxShowCropDataChecked)
                WriteCropPart();
            if (chkbxShowLvstDataChecked)
                WriteCountPart(2, chkbxShowCropDataChecked);
            if (chkbxShowVaddDataChecked)
                WriteCountPart(3, chkbxShowCropDataChecked || chkbxShowLvstDataChecked);
            if (chkbxShowMktChDataChecked)
                WriteCountPart(4, chkbxShowCropDataChecked || chkbxShowLvstDataChecked || chkbxShowVaddDataChecked);
        },
        kEnterpriseCountFailed);
    EndDbInfoReport();
}

QString TVmMb_Oth_EnterpriseInst_RepSeg::CropName(int code, bool organic) const
{
    TdmLdSetFileClient* setup = SetupClient();
    return setup ? setup->CropNameFromHistCode(code, organic, 0) : QString::number(code);
}

QString TVmMb_Oth_EnterpriseInst_RepSeg::CrossTabValueDesc(int value) const
{
    const int index = cbxCrossTabItem_ItemIndex;
    if (index < 1 || index > 9)
        return QString();
    const int type = kCrossTabItems[index - 1].type;
    // The query for this item selects CombinedWithCoverCrop = 1 alone, so one fixed label fits its
    // rows.
    if (type == 8)
        return QStringLiteral("Cover Cp Enterprises");
    // Handled before the -1 test, so a crop type of -1 throws as well instead of reading as no
    // answer.
    if (type == 0) {
        bool known = false;
        const QString text = value >= 1 ? CropTypeText(value, &known) : QString();
        if (!known)
            throw std::runtime_error("a farming practice outside 1 to 15");
        return text;
    }
    if (value == -1)
        return kNoAnswer;
    TdmVmMstFileClient* lists = ListsClient();
    // Takes the lookup as a member pointer so the cases share one fallback: without a lists
    // client, a row width value of 30 shows as "30 inch rows".
    const auto desc = [&](QString (TdmVmMstFileClient::*lookup)(int)) {
        return lists ? (lists->*lookup)(value) : QString::number(value);
    };
    switch (type) {
    case 1:
        return desc(&TdmVmMstFileClient::GetTillageSystemDesc);
    case 2:
        return desc(&TdmVmMstFileClient::GetRowWidthDesc) + QStringLiteral(" inch rows");
    case 3:
        return QStringLiteral("GMO Tech - ") + desc(&TdmVmMstFileClient::GetNoAnswerYesNoDesc);
    case 4:
        return QStringLiteral("Organic - ") + desc(&TdmVmMstFileClient::GetNoAnswerYesNoDesc);
    case 5:
        return desc(&TdmVmMstFileClient::GetManureDesc);
    case 6:
        return QStringLiteral("Cover Cp - ") + desc(&TdmVmMstFileClient::GetNoAnswerYesNoDesc);
    default:
        return QStringLiteral("Gr After CC - ") + desc(&TdmVmMstFileClient::GetNoAnswerYesNoDesc);
    }
}

// Gives one of three queries. Without a cross-tab item it counts per crop, organic flag and
// tenure. With one, farm counting returns a row per enterprise with its MarbelIdYear, for
// WriteCropPart to count distinct keys, while enterprise counting lets the database count. The
// order by must begin with crop, organic flag and item, or WriteCropPart would split a group into
// several rows.
QString TVmMb_Oth_EnterpriseInst_RepSeg::CropQuery() const
{
    const SqlDialect dialect = SqlDialect::ForProgram(Client().ProgramState());
    const bool farms = rgrpCountFarms_ItemIndex == 0;
    // A single crop with code 0 counts as no choice and gives the crops below the user-added
    // codes; WriteCropPart makes the same test for its heading.
    const QString oneCrop = rbtnOneCropChecked && OneCropCode != 0
        ? QStringLiteral("CropHistoricCode = %1 AND IsOrganic %2 AND ")
              .arg(OneCropCode)
              .arg(BoolCompareText(dialect, CropIsOrganic))
        : QStringLiteral("CropHistoricCode < %1 AND ").arg(kCropUserAddedCodesFrom);
    const QString from =
        QStringLiteral("from HdbMainData INNER JOIN Cp_Genin ON HdbMainData.HdbMainDataId = Cp_Genin.HdbMainDataId ");
    const int index = cbxCrossTabItem_ItemIndex;
    if (index < 1 || index > 9) {
        // Farm counting relies on DuplicateCount = 0 here, because this query returns counts and
        // no farm keys to compare.
        return QStringLiteral(
                   "select CropHistoricCode, IsOrganic, CropTenureCode, count (CropTenureCode) AS EntCount ") +
            from + QStringLiteral("where ") + oneCrop +
            (farms ? QStringLiteral("DuplicateCount = 0  AND ") : QString()) + sFarmIdRestraints +
            QStringLiteral("DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND CombinedWithCoverCrop = 0 "
                           "group by CropHistoricCode, IsOrganic, CropTenureCode "
                           "order by CropHistoricCode, IsOrganic DESC, CropTenureCode");
    }
    const QString item = QLatin1String(kCrossTabItems[index - 1].column);
    // Limits items 7 and 8 to the value 1 of their own column, so those tables show one row per
    // crop.
    const QString coverCropAdd = index == 7 ? QStringLiteral("AND CoverCrop = 1 ")
        : index == 8                        ? QStringLiteral("AND GrownAfterCoverCrop = 1 ")
                                            : QString();
    const QString guidNotNull = dialect.IsServer() ? QStringLiteral("(NOT (CombinedGroupGuid IS NULL)) ")
                                                   : QStringLiteral("CombinedGroupGuid <> '' ");
    // Item 9 is the one that takes in enterprises combined with a cover crop; items 1 to 8 leave
    // them out, as does the plain count. Both texts end in a blank, since order by or group by is
    // joined straight on.
    const QString tail = index == 9
        ? QStringLiteral("DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND CombinedWithCoverCrop = 1 AND "
                         "cropType <> 0 AND ") +
            guidNotNull
        : QStringLiteral("DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND CombinedWithCoverCrop = 0 AND "
                         "cropType <> 0 ") +
            coverCropAdd;
    const QString end = index == 3 ? QStringLiteral(" DESC, CropTenureCode") : QStringLiteral(", CropTenureCode");
    if (farms)
        return QStringLiteral("select MarbelIdYear, CropHistoricCode, IsOrganic, ") + item +
            QStringLiteral(", CropTenureCode ") + from + QStringLiteral("where ") + oneCrop + sFarmIdRestraints + tail +
            QStringLiteral("order by CropHistoricCode, IsOrganic DESC, ") + item + QStringLiteral(", MarbelIdYear") +
            end;
    return QStringLiteral("select CropHistoricCode, IsOrganic, ") + item + QStringLiteral(", CropTenureCode, count (") +
        item + QStringLiteral(") AS EntCount ") + from + QStringLiteral("where ") + oneCrop + sFarmIdRestraints + tail +
        QStringLiteral("group by CropHistoricCode, IsOrganic, ") + item +
        QStringLiteral(", CropTenureCode order by CropHistoricCode, IsOrganic DESC, ") + item + end;
}

void TVmMb_Oth_EnterpriseInst_RepSeg::WriteCropPart()
{
    iWhichEnterprise = 1;
    const bool allCrops = !(rbtnOneCropChecked && OneCropCode != 0);
    SetColumns({{QString(), allCrops ? QStringLiteral("Crop") : QString(), 0.1, 25, jLeft, kHeadLeftFirst, 0.1, 2.6},
                {QStringLiteral("Owned"), QStringLiteral("Land"), 3.6, 6, jRight, kHeadRight, 2.7, 3.6},
                {QStringLiteral("Cash"), QStringLiteral("Rented"), 4.6, 6, jRight, kHeadRight, 3.7, 4.6},
                {QStringLiteral("Share"), QStringLiteral("Rented"), 5.6, 6, jRight, kHeadRight, 4.7, 5.6},
                {QStringLiteral("Rented"), QStringLiteral("Out"), 6.6, 6, jRight, kHeadRight, 5.7, 6.6}},
               200);
    sSelect = CropQuery();
    TClientDataSet& rows = *Client().cdsGeneric;
    QString error;
    if (!OpenGenericCds(Client().ProgramState(), &rows, sSelect, &error)) {
        WriteCell(1, kPartNotRun.arg(error), QString(), QString(), true);
        return;
    }
    // Leaves the part without a table. Past this point there is at least one row, so the group
    // written after the loop is a real one.
    if (!rows.Active() || rows.IsEmpty())
        return;
    const bool crossTab = cbxCrossTabItem_ItemIndex >= 1 && cbxCrossTabItem_ItemIndex <= 9;
    const bool farmKeys = crossTab && rgrpCountFarms_ItemIndex == 0;
    Group group;
    bool tableStarted = false;
    int tableCrop = -1;
    bool tableOrganic = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int crop = rows.FieldByName(QStringLiteral("CropHistoricCode"))->AsInteger();
        const bool organic = rows.FieldByName(QStringLiteral("IsOrganic"))->AsFloat() != 0;
        const int crossValue = crossTab
            ? rows.FieldByName(QLatin1String(kCrossTabItems[cbxCrossTabItem_ItemIndex - 1].column))->AsInteger()
            : -1;
        // A change in any of the three keys ends the group: sorted rows of one crop with cross
        // values 1, 1, 2 write the first group on reaching the third row. A crop of -1 means no
        // row has been read yet.
        if (group.crop != -1 && (crop != group.crop || organic != group.organic || crossValue != group.crossTab)) {
            WriteCropGroup(group, crossTab, tableStarted, tableCrop, tableOrganic);
            group = Group();
        }
        group.crop = crop;
        group.organic = organic;
        group.crossTab = crossValue;
        // Tenure doubles as an index, 1 to 4 onto slots 0 to 3, so a value outside that range must
        // not reach the counts.
        const int tenure = rows.FieldByName(QStringLiteral("CropTenureCode"))->AsInteger();
        if (tenure < 1 || tenure > 4)
            throw std::runtime_error("a crop tenure outside 1 to 4");
        if (farmKeys) {
            // The farm-year's own key text: each is counted once per group and tenure.
            const QString key = rows.FieldByName(QStringLiteral("MarbelIdYear"))->AsString();
            // Within one group, a farm with two owned enterprises and one cash-rented adds 1 under
            // Owned and 1 under Cash, so a row's columns can add up to more than its number of
            // farms.
            if (!group.keys[size_t(tenure - 1)].contains(key)) {
                group.keys[size_t(tenure - 1)].insert(key);
                ++group.counts[size_t(tenure - 1)];
            }
        } else {
            // Assigned, not added: the query groups by tenure, so a tenure comes once per group.
            group.counts[size_t(tenure - 1)] = rows.FieldByName(QStringLiteral("EntCount"))->AsInteger();
        }
    }
    // No key change follows the last row, so its group is written here.
    WriteCropGroup(group, crossTab, tableStarted, tableCrop, tableOrganic);
    CloseTable();
}

// The three reference arguments are WriteCropPart's memory of the open table. With a cross-tab
// item each crop and organic flag gets its own table, headed by the crop name and with the item's
// values as rows; otherwise one table holds the crops as rows.
void TVmMb_Oth_EnterpriseInst_RepSeg::WriteCropGroup(const Group& group, bool perCropTables, bool& tableStarted,
                                                     int& tableCrop, bool& tableOrganic)
{
    TVmCustomReportEngine& engine = Engine();
    if (perCropTables && (!tableStarted || group.crop != tableCrop || group.organic != tableOrganic)) {
        engine.ColInfo[0].sHeading[1] = CropName(group.crop, group.organic);
        if (tableStarted) {
            CloseTable();
            WriteMarkup(true, QString(), kLineBreak);
        }
        StartTable();
        tableStarted = true;
        tableCrop = group.crop;
        tableOrganic = group.organic;
    } else if (!tableStarted) {
        StartTable();
        tableStarted = true;
    }
    const QString label = perCropTables ? CrossTabValueDesc(group.crossTab) : CropName(group.crop, group.organic);
    WriteCell(1, label, kRowLeftFirst, kCellEnd, false);
    for (int t = 0; t < 4; ++t)
        WriteCell(t + 2, QString::number(group.counts[size_t(t)]), kRowRight, kCellEnd, false);
    // An empty output that ends the row, which the five cells before it left open.
    engine.WriteOutput(
        true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, [this] { WritePageAndTableHeader(); }, QString(),
        kRowEnd, QString());
}

// Counts one kind by its code: 2 livestock, 3 value added, 4 market channels. Of the three, only
// livestock tests EnterpriseAnalysis, and market channels have no upper limit on codes. The first
// selected column must stay the code and the count must stay named EntCount, since the rows are
// read that way.
void TVmMb_Oth_EnterpriseInst_RepSeg::WriteCountPart(int which, bool breakBefore)
{
    iWhichEnterprise = which;
    const bool farms = rgrpCountFarms_ItemIndex == 0;
    QString heading;
    QString sql;
    if (which == 2) {
        heading = QStringLiteral("Livestock");
        sql = QStringLiteral("select [LivestockHistoricCode], count ([LivestockHistoricCode]) AS EntCount from "
                             "HdbMainData INNER JOIN Lv_Genin ON HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId "
                             "where ") +
            (farms ? QStringLiteral("DuplicateCount = 0 AND ") : QString()) + sFarmIdRestraints +
            QStringLiteral("[LivestockHistoricCode] < %1 AND DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 "
                           "group by [LivestockHistoricCode] order by [LivestockHistoricCode]")
                .arg(kLvstUserAddedCodesFrom);
    } else if (which == 3) {
        heading = QStringLiteral("Value Added Enterprise");
        sql = QStringLiteral("select [VaddHistoricCode], count ([VaddHistoricCode]) AS EntCount from HdbMainData "
                             "INNER JOIN Va_Genin ON HdbMainData.HdbMainDataId = Va_Genin.HdbMainDataId where ") +
            (farms ? QStringLiteral("[DuplicateCount] = 0 AND ") : QString()) + sFarmIdRestraints +
            QStringLiteral("[VaddHistoricCode] < %1 AND [DeleteEnterprise] = 0 "
                           "group by [VaddHistoricCode] order by [VaddHistoricCode]")
                .arg(kVaddUserAddedCodesFrom);
    } else {
        heading = QStringLiteral("Market Channel Enterprise");
        sql = QStringLiteral("select [MktChHistoricCode], count ([MktChHistoricCode]) AS EntCount from HdbMainData "
                             "INNER JOIN MC_Genin ON HdbMainData.HdbMainDataId = MC_Genin.HdbMainDataId where ") +
            (farms ? QStringLiteral("[DuplicateCount] = 0 AND ") : QString()) + sFarmIdRestraints +
            QStringLiteral("[DeleteEnterprise] = 0 group by [MktChHistoricCode] order by [MktChHistoricCode]");
    }
    sSelect = sql;
    TClientDataSet& rows = *Client().cdsGeneric;
    QString error;
    const bool ran = OpenGenericCds(Client().ProgramState(), &rows, sql, &error);
    // An empty result leaves before the columns and line breaks are written, so the part takes no
    // space; a failed query goes on to print its message.
    if (ran && (!rows.Active() || rows.IsEmpty()))
        return;
    SetColumns({{heading, QString(), 1.0, 25, jLeft, kHeadLeftFirst, 1.0, 3.5},
                {QStringLiteral("Count"), QString(), 4.6, 5, jRight, kHeadRight, 3.7, 4.6}},
               100);
    if (breakBefore) {
        WriteMarkup(true, QString(), kLineBreak);
        WriteMarkup(true, QString(), kLineBreak);
    }
    if (!ran) {
        WriteCell(1, kPartNotRun.arg(error), QString(), QString(), true);
        return;
    }
    StartTable();
    TdmLdSetFileClient* setup = SetupClient();
    TdmVmMstFileClient* lists = ListsClient();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int code = rows.Fields()[0]->AsInteger();
        // The number stays as the label when no client is there to name it; the dairy heifer code
        // has a fixed text that needs no client.
        QString label = QString::number(code);
        if (which == 2)
            label = code == kDairyHeifersCode ? kDairyAndReplacementHeifers
                : setup                       ? setup->GetLvstEntDesc(code)
                                              : label;
        else if (lists)
            label = which == 3 ? lists->GetVaddEntDesc(code) : lists->GetMktChEntDesc(code);
        WriteCell(1, label, kRowLeftFirst, kCellEnd, false);
        WriteCell(2, QString::number(rows.FieldByName(QStringLiteral("EntCount"))->AsInteger()), kRowRight, kCellRowEnd,
                  true);
    }
    CloseTable();
}
