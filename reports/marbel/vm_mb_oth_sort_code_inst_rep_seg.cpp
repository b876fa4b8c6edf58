/*
 * Lists the farms, crop enterprises and livestock enterprises of one year that carry special sort
 * codes, with a line per code. Print copies the options, then WriteSpecialSortInstances builds the
 * condition shared by the queries and runs the chosen parts in turn. A part sets iWhichEnterprise,
 * lays out its columns, opens its query and passes its rows to WriteSortLines. The parts share the
 * client's one generic dataset, so a part must be done with its rows before the next query opens.
 * Farm names for the crop and livestock parts come from m_farmNames, which has to be filled before
 * they run.
 */
#include "reports/marbel/vm_mb_oth_sort_code_inst_rep_seg.h"

#include <stdexcept>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/error_check_rules.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

void TVmMb_Oth_SpecialSortInst_RepSeg::CopyOptions()
{
    const TSummRepOpts* o = &Client().RunTimeOptions().CurrSummRepOptions();
    if (!o)
        return;
    // The options travel in summary-option fields whose names say something else: bShowAverageCol
    // switches the farm part, bDefaultPrices the crop part, bGroupTenures the livestock part and,
    // further down, bSortReports the farm names.
    chkbxShowFarmDataChecked = o->bShowAverageCol;
    chkbxShowCropDataChecked = o->bDefaultPrices;
    chkbxShowLvstDataChecked = o->bGroupTenures;
    bool ok = false;
    // The years list has to be a single number here. " 2021 " gives 2021, while an empty text or
    // "2020,2021" fails to convert and falls back to the default year.
    spnedtReportYearValue = o->sYearsList.trimmed().toInt(&ok);
    if (!ok)
        spnedtReportYearValue = kInstanceReportDefaultYear;
    numfldMinID = o->iMinimumID;
    numfldMaxID = o->iMaximumID;
    chkbxShowNamesChecked = o->bSortReports;
}

void TVmMb_Oth_SpecialSortInst_RepSeg::Print()
{
    CopyOptions();
    WriteSpecialSortInstances();
}

QString TVmMb_Oth_SpecialSortInst_RepSeg::SortName(int code) const
{
    if (TdmVmMstFileClient* lists = ListsClient())
        return lists->GetSpecialSortName(code);
    // Without the lists client the code itself is shown, so 7 prints as "Code = 7" and 0 as an
    // empty cell.
    return code == 0 ? QString() : QStringLiteral("Code = %1").arg(code);
}

void TVmMb_Oth_SpecialSortInst_RepSeg::WriteSpecialSortInstances()
{
    // Works as a switch: 1 adds the farm-name column and its cell, 0 leaves both out.
    // SetPartColumns and the row loops must agree on it, or cells would land under the wrong
    // headings.
    iFarmNameAdd = chkbxShowNamesChecked ? 1 : 0;
    // AddFarmNames does not overwrite an ID it already has, so names left from an earlier run
    // would otherwise win.
    m_farmNames.clear();
    StartPage(kSpecialSortInstanceReport);
    // The text is built so that it ends in AND, because the queries append their year condition
    // straight after it. With no ID bounds it begins with the DeleteData condition.
    sFarmIdRestraints = MakeFbmFarmIdRange(numfldMinID, numfldMaxID);
    if (!sFarmIdRestraints.isEmpty())
        sFarmIdRestraints += QStringLiteral(" AND ");
    // Every part lists the report year's farm-years that are not marked deleted.
    sFarmIdRestraints += QStringLiteral("HdbMainData.[DeleteData] = 0 AND ");
    const SqlDialect dialect = SqlDialect::ForProgram(Client().ProgramState());
    // On a server database the rows are also limited by the tenant clause. It is added here once,
    // so the name query and the three parts all carry it.
    if (dialect.IsServer())
        sFarmIdRestraints += dialect.TenantClause().trimmed() + QStringLiteral(" AND ");
    // The crop and livestock queries select no names. The farm part collects them as it runs; when
    // it is switched off, this separate query has to do so beforehand.
    if (!chkbxShowFarmDataChecked && (chkbxShowCropDataChecked || chkbxShowLvstDataChecked)) {
        const QString sql = QStringLiteral("select [FbmFarmID], [ClientFirstLastName] FROM HdbMainData where ") +
            sFarmIdRestraints + QStringLiteral(" [Year] = %1 order by FbmFarmID").arg(spnedtReportYearValue);
        TClientDataSet& rows = *Client().cdsGeneric;
        // Without the names the lines still print, with empty name cells.
        if (OpenGenericCds(Client().ProgramState(), &rows, sql) && rows.Active())
            AddFarmNames(rows);
    }
    // One guard covers the three parts, so an exception in one also skips those after it. A
    // refused query does not throw: OpenPart writes a line about it and the next part still runs.
    RunGuarded(
        [this] {
            // Has to come first, since it fills m_farmNames for the two parts below.
            if (chkbxShowFarmDataChecked)
                WriteFarmPart();
            if (chkbxShowCropDataChecked)
                WriteCropPart();
            if (chkbxShowLvstDataChecked)
                WriteLivestockPart();
        },
        kSpecialSortFailed);
    EndDbInfoReport();
}

void TVmMb_Oth_SpecialSortInst_RepSeg::AddFarmNames(TClientDataSet& rows)
{
    // Leaves the dataset at its end, so a caller that wants the rows afterwards must go back to
    // the first one, as WriteFarmPart does.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const qint64 id = rows.FieldByName(QStringLiteral("FbmFarmID"))->AsLargeInt();
        // The first name found for a farm ID is kept when the ID occurs in more than one row.
        if (!m_farmNames.contains(id))
            m_farmNames.insert(id, rows.FieldByName(QStringLiteral("ClientFirstLastName"))->AsString());
    }
}

void TVmMb_Oth_SpecialSortInst_RepSeg::SetPartColumns()
{
    // Positions without and with the farm-name column (-1: not shown then).
    struct Spec
    {
        QString heading;
        int width;
        double x0;
        double x1;
        double rule;
    };
    std::vector<Spec> specs;
    int width = 70;
    // Uses iWhichEnterprise, which the part must have set. In the farm part without names, the ID
    // prints at 2.7 and the sorts at 3.5; with names, they move to 1.75 and 4.45 and the name goes
    // in between at 2.55.
    switch (iWhichEnterprise) {
    case 1:
        specs = {{kFarmId, 9, 2.7, 1.75, 0.65}, {kFarmName, 25, -1, 2.55, 1.75}, {kSpecialSorts, 25, 3.5, 4.45, 1.75}};
        break;
    case 2:
        width = 130;
        specs = {{kFarmId, 9, 0.9, 0.1, 0.65},       {kFarmName, 25, -1, 0.8, 1.55},  {kCropName, 25, 1.6, 2.4, 1.55},
                 {kCropTenure, 12, 3.2, 4.0, 0.75},  {kCropType, 12, 4.0, 4.8, 0.75}, {kAcres, 7, 4.8, 5.6, 0.45},
                 {kSpecialSorts, 25, 5.3, 6.1, 1.55}};
        break;
    default:
        width = 110;
        specs = {{kFarmId, 9, 1.05, 0.1, 0.65},
                 {kFarmName, 22, -1, 0.9, 1.75},
                 {kLivestockName, 22, 1.85, 2.8, 1.75},
                 {kDescription, 12, 3.75, 4.7, 1.05},
                 {kSpecialSorts, 25, 4.95, 5.9, 1.75}};
        break;
    }
    std::vector<TMbColumn> columns;
    for (const Spec& s : specs) {
        const double x = iFarmNameAdd ? s.x1 : s.x0;
        // A negative position drops the column, so the columns after it move up by one number,
        // just as the row's cells do when the name is left out.
        if (x < 0)
            continue;
        // Tests for the first column actually placed, because that one has to open the HTML
        // heading row.
        const QString start = columns.empty() ? kHeadLeftFirst : iWhichEnterprise == 1 ? kHeadLeft : kHeadRight;
        columns.push_back({s.heading, QString(), x, s.width, jLeft, start, x, x + s.rule});
    }
    SetColumns(columns, width);
}

// Returns true when there are rows to print. A refused query and an empty result both give false,
// but only the refused one leaves a line in the report. The part's columns must be set before the
// call, as that line is written at column 1.
bool TVmMb_Oth_SpecialSortInst_RepSeg::OpenPart(const QString& sql)
{
    sSelect = sql;
    TClientDataSet& rows = *Client().cdsGeneric;
    QString error;
    if (!OpenGenericCds(Client().ProgramState(), &rows, sql, &error)) {
        WriteCell(1, kPartNotRun.arg(error), QString(), QString(), true);
        return false;
    }
    return rows.Active() && !rows.IsEmpty();
}

void TVmMb_Oth_SpecialSortInst_RepSeg::WriteFarmPart()
{
    TdmVmMstFileClient* lists = ListsClient();
    // SortName later passes just a code, with nothing to say whether it belongs to a farm, a crop
    // or livestock. Each part therefore makes its own call on the lists client before looking up
    // names.
    if (lists)
        lists->FarmSpecialSorts();
    iWhichEnterprise = 1;
    SetPartColumns();
    if (!OpenPart(QStringLiteral("select [FbmFarmID], [ClientFirstLastName], [SpecialSortList] from HdbMainData "
                                 "INNER JOIN Fm_Genin ON HdbMainData.HdbMainDataId = Fm_Genin.HdbMainDataId  where ") +
                  sFarmIdRestraints + QStringLiteral(" [Year] = %1 order by FbmFarmID").arg(spnedtReportYearValue)))
        return;
    TClientDataSet& rows = *Client().cdsGeneric;
    // Done before the rows are printed and for skipped farms too, so farms without sort codes
    // still have their names ready for the crop and livestock parts.
    AddFarmNames(rows);
    StartTable();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString list = rows.FieldByName(QStringLiteral("SpecialSortList"))->AsString();
        // A lone semicolon stands for a farm without sort codes. Such rows are dropped here,
        // whereas the crop and livestock queries exclude them in SQL.
        if (list == QStringLiteral(";"))
            continue;
        QStringList cells{QString::number(rows.FieldByName(QStringLiteral("FbmFarmID"))->AsLargeInt())};
        if (iFarmNameAdd)
            cells << rows.FieldByName(QStringLiteral("ClientFirstLastName"))->AsString().left(20);
        WriteSortLines(cells, list);
    }
    CloseTable();
}

void TVmMb_Oth_SpecialSortInst_RepSeg::WriteCropPart()
{
    TdmVmMstFileClient* lists = ListsClient();
    if (lists)
        lists->CropSpecialSorts();
    iWhichEnterprise = 2;
    SetPartColumns();
    // Takes enterprises that are analysed, not deleted and have sort codes. Within a farm and crop
    // the descending order on IsOrganic puts organic rows before the others.
    const QString sql =
        QStringLiteral(
            "select [FbmFarmID], [CropHistoricCode], [IsOrganic], [CropTenureCode], [CropType], [NormalAcres], "
            "[SpecialSortList] from HdbMainData INNER JOIN Cp_Genin ON HdbMainData.HdbMainDataId = "
            "Cp_Genin.HdbMainDataId where ") +
        sFarmIdRestraints +
        QStringLiteral("[Year] = %1 AND DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND SpecialSortList <> ';' "
                       "order by [FbmFarmID], [CropHistoricCode], [IsOrganic] DESC, [CropTenureCode], [CropType], "
                       "[NormalAcres]")
            .arg(spnedtReportYearValue);
    // Sets this part apart from the farm part. It depends on the option, not on output, so the
    // space also appears when the farm part found no rows.
    if (chkbxShowFarmDataChecked) {
        WriteMarkup(true, QString(), kLineBreak);
        WriteMarkup(true, QString(), kLineBreak);
    }
    if (!OpenPart(sql))
        return;
    TVmCustomReportEngine& engine = Engine();
    // The size is changed after OpenPart, so the early return above has nothing to restore and the
    // line about a refused query keeps the normal size.
    const int oldFontSize = engine.iFontSize;
    engine.iFontSize = 8;
    TClientDataSet& rows = *Client().cdsGeneric;
    TdmLdSetFileClient* setup = SetupClient();
    StartTable();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const qint64 id = rows.FieldByName(QStringLiteral("FbmFarmID"))->AsLargeInt();
        const int code = rows.FieldByName(QStringLiteral("CropHistoricCode"))->AsInteger();
        const bool organic = rows.FieldByName(QStringLiteral("IsOrganic"))->AsFloat() != 0;
        bool known = false;
        const QString type = CropTypeText(rows.FieldByName(QStringLiteral("CropType"))->AsInteger(), &known);
        if (!known) {
            // The throw skips the restore at the end of the method, so the size must be put back
            // here or the rest of the report would print at 8. RunGuarded catches the exception;
            // lines already written stay, and the livestock part is not reached.
            engine.iFontSize = oldFontSize;
            throw std::runtime_error("a crop type outside 0 to 15");
        }
        QStringList cells{QString::number(id)};
        // An ID without a stored name gives an empty cell, which keeps the later cells in their
        // columns.
        if (iFarmNameAdd)
            cells << m_farmNames.value(id).left(20);
        // Without the setup client the crop's code number stands in for its name.
        cells << (setup ? setup->CropNameFromHistCode(code, organic, 0) : QString::number(code))
              << CropTenureText(rows.FieldByName(QStringLiteral("CropTenureCode"))->AsInteger()) << type
              << TVmCustomReportEngine::FormatReal(rows.FieldByName(QStringLiteral("NormalAcres"))->AsFloat(), 6, 1,
                                                   true);
        WriteSortLines(cells, rows.FieldByName(QStringLiteral("SpecialSortList"))->AsString());
    }
    CloseTable();
    engine.iFontSize = oldFontSize;
}

void TVmMb_Oth_SpecialSortInst_RepSeg::WriteLivestockPart()
{
    TdmVmMstFileClient* lists = ListsClient();
    if (lists)
        lists->LvstSpecialSorts();
    iWhichEnterprise = 3;
    SetPartColumns();
    const QString sql =
        QStringLiteral("select [FbmFarmID], [LivestockHistoricCode], [GeneralDescription], [SpecialSortList] from "
                       "HdbMainData INNER JOIN Lv_Genin ON HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId where ") +
        sFarmIdRestraints +
        QStringLiteral("[Year] = %1 AND DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND SpecialSortList <> ';' "
                       "order by [FbmFarmID], [LivestockHistoricCode], [GeneralDescription]")
            .arg(spnedtReportYearValue);
    // Either earlier part calls for the space, so livestock printed alone starts without it.
    if (chkbxShowFarmDataChecked || chkbxShowCropDataChecked) {
        WriteMarkup(true, QString(), kLineBreak);
        WriteMarkup(true, QString(), kLineBreak);
    }
    if (!OpenPart(sql))
        return;
    TClientDataSet& rows = *Client().cdsGeneric;
    TdmLdSetFileClient* setup = SetupClient();
    StartTable();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const qint64 id = rows.FieldByName(QStringLiteral("FbmFarmID"))->AsLargeInt();
        const int code = rows.FieldByName(QStringLiteral("LivestockHistoricCode"))->AsInteger();
        QStringList cells{QString::number(id)};
        if (iFarmNameAdd)
            cells << m_farmNames.value(id).left(20);
        // The dairy heifer code is tested before the setup client is consulted, so it gets its
        // fixed text even when there is no client. Other codes take the client's description, or
        // the bare number without one.
        const QString name = code == kDairyHeifersCode ? kDairyAndReplHfrs
            : setup                                    ? setup->GetLvstEntDesc(code)
                                                       : QString::number(code);
        cells << name.left(20) << rows.FieldByName(QStringLiteral("GeneralDescription"))->AsString();
        WriteSortLines(cells, rows.FieldByName(QStringLiteral("SpecialSortList"))->AsString());
    }
    CloseTable();
}

// Writes one line per code in the list. A crop with two codes takes two lines: the first carries
// farm, crop and first sort, the second just the other sort. An empty list writes nothing. The
// cells come by value because they are blanked on the way.
void TVmMb_Oth_SpecialSortInst_RepSeg::WriteSortLines(QStringList cells, const QString& sortList)
{
    int position = 0;
    while (position < sortList.size()) {
        // The call must move position forward, as nothing else in the loop does and the loop ends
        // when position reaches the end of the list.
        const QString sort = SortName(NextSemicolonValue(position, sortList));
        for (int c = 0; c < cells.size(); ++c)
            WriteCell(c + 1, cells[c], c == 0 ? kRowLeftFirst : kRowRight, kCellEnd, false);
        WriteCell(int(cells.size()) + 1, sort, kRowRight, kCellRowEnd, true);
        // The cells are emptied but not removed, so later lines still write them and the sort name
        // stays in the last column.
        for (QString& cell : cells)
            cell.clear();
    }
}
