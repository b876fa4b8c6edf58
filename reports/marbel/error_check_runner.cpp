/*
 * Works through the error-check report for one report year: the farm names are read first, then
 * the farm, crop and livestock sections run if their options are on. All queries share one scratch
 * dataset, so opening one ends the reading of the one before; the farm section therefore copies
 * its rows to memory before it applies the rules of FarmChecks(). Each check reaches the writer as
 * an outcome holding its listed rows or the database's message. The query texts depend on
 * m_options, which Run has to set before anything is opened.
 */
#include "reports/marbel/error_check_runner.h"

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reports/marbel/error_check_codes.h"
#include "reports/marbel/error_check_rules.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"

namespace {

// Integer columns are read through this as well; the caller casts the result back to int.
double number(TDataSet& rows, const char* name)
{
    return rows.FieldByName(QLatin1String(name))->AsFloat();
}

// The farm cells of a row whose first columns are the farm ID, the client's
// name and the analyst.
TErrorCheckCells farmCells(TDataSet& rows)
{
    // Columns are taken by position, so a query whose select list starts differently must fill its
    // cells by name instead. Names are cut to 25 characters and analysts to 20.
    TErrorCheckCells cells;
    cells.id = QString::number(rows.Fields()[0]->AsLargeInt());
    cells.farmName = rows.Fields()[1]->AsString().left(25);
    cells.analyst = rows.Fields()[2]->AsString().left(20);
    return cells;
}

} // namespace

TErrorCheckRunner::TErrorCheckRunner(TdmVelmorDbClient& client, SqlDialect dialect, TdmLdSetFileClient* setup,
                                     IErrorCheckWriter& writer)
    : m_client(client), m_dialect(std::move(dialect)), m_setup(setup), m_writer(writer), m_rows(client.cdsGeneric)
{
    // Checked once here because the later methods use m_rows without testing it.
    if (!m_rows)
        throw Exception(QStringLiteral("The ranking database has no scratch dataset."));
}

TErrorCheckRunner::~TErrorCheckRunner() = default;

// The labor and management option counts as a crop option and as a livestock option but not as a
// farm one. Turned on alone it runs the crop and livestock sections and no farm section.
bool TErrorCheckRunner::AnyCropCheck(const TErrorCheckOpts& o)
{
    return o.FarmCpLvLaborAndLabMgt || o.CropNoYieldOrValue || o.CropDollarValueOnCrpEtc || o.CropBadGovtPymt ||
        o.CropRent || o.CropRealEstateTaxes || o.CropExcessiveMachCostPerAcre || o.CropSpecificExp ||
        o.CropNegativeExp || o.CropCoverCropInfo;
}

bool TErrorCheckRunner::AnyLivestockCheck(const TErrorCheckOpts& o)
{
    return o.FarmCpLvLaborAndLabMgt || o.LvstDairyHfrPurchSaleWgts || o.LvstDairySpecificItems ||
        o.LvstBeefCowCalfSaleWgts || o.LvstOrganicCertificationPlus || o.LvstFeedQuantities || o.LvstNegativeExp;
}

void TErrorCheckRunner::Run(const TErrorCheckRunOptions& options)
{
    // The options are copied before readFarmNames because the year and the ID bounds in its query
    // come from m_options. The names of an earlier run are dropped so that they cannot label this
    // run's farms.
    m_options = options;
    m_names.clear();
    readFarmNames();
    const TErrorCheckOpts& o = m_options.checks;
    if (AnyFarmCheck(o))
        runFarmSection();
    if (AnyCropCheck(o)) {
        // The farm section opens no section of its own, so the new-page flag is what separates the
        // crop pages from farm checks written before them.
        m_writer.BeginSection(ecsCrop, AnyFarmCheck(o));
        runCropSection();
        m_writer.EndSection(ecsCrop);
    }
    if (AnyLivestockCheck(o)) {
        // Every farm and crop option counts, the labor one included, as the
        // crop section has then run before.
        m_writer.BeginSection(ecsLivestock, AnyFarmCheck(o) || AnyCropCheck(o));
        runLivestockSection();
        m_writer.EndSection(ecsLivestock);
    }
}

bool TErrorCheckRunner::open(const QString& sql, QString* error)
{
    return OpenGenericCds(m_client.ProgramState(), m_rows, sql, error);
}

// False means either a refused query or one without rows; outcome.failed tells the two apart. An
// outcome that has not failed is left as it was.
bool TErrorCheckRunner::query(const QString& sql, TErrorCheckOutcome& outcome)
{
    QString error;
    if (!open(sql, &error)) {
        outcome.failed = true;
        outcome.error = error;
        return false;
    }
    // The web edition answers a query without rows with a closed dataset.
    return m_rows->Active() && !m_rows->IsEmpty();
}

// Builds the condition without the word "where", so a caller puts that in front and adds further
// terms with AND. With an empty ID range and the year 2020 the text starts "HdbMainData.[Year] =
// 2020 and HdbMainData.[DeleteData] = 0".
QString TErrorCheckRunner::farmYearConditions() const
{
    QString where = MakeFbmFarmIdRange(m_options.minId, m_options.maxId);
    if (!where.isEmpty())
        where += QStringLiteral(" and ");
    // Deleted farm-years are left out of every section, enterprises included.
    where += QStringLiteral("HdbMainData.[Year] = %1 and HdbMainData.[DeleteData] = 0").arg(m_options.year);
    if (m_dialect.IsServer())
        where += QStringLiteral(" and") + m_dialect.TenantClause();
    return where;
}

// The names of every farm-year of the report year, whatever section runs,
// so that a farm-year missing from the farm query still gets its name in
// the enterprise sections.
void TErrorCheckRunner::readFarmNames()
{
    const QString sql = QStringLiteral("select [FbmFarmID], [ClientFirstLastName], [%1] FROM HdbMainData where ")
                            .arg(m_dialect.AnalystColumn()) +
        farmYearConditions() + QStringLiteral(" order by FbmFarmID");
    QString error;
    // Without the names the checks still run; their name cells stay empty.
    if (!open(sql, &error) || !m_rows->Active())
        return;
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const qint64 id = m_rows->Fields()[0]->AsLargeInt();
        // If an ID comes up twice, the first row's name and analyst are kept.
        if (!m_names.contains(id))
            m_names.insert(id, {m_rows->Fields()[1]->AsString(), m_rows->Fields()[2]->AsString()});
    }
}

void TErrorCheckRunner::describeFarm(TErrorCheckCells& cells, qint64 farmId) const
{
    cells.id = QString::number(farmId);
    // A farm that is not in m_names gets its ID only; the name and analyst cells stay as the
    // caller passed them.
    const auto it = m_names.constFind(farmId);
    if (it != m_names.constEnd()) {
        cells.farmName = it->name.left(25);
        cells.analyst = it->analyst.left(20);
    }
}

QString TErrorCheckRunner::cropName(int code, bool organic, int maxLength) const
{
    // Without setup the bare code is returned, and neither the organic flag nor the length limit
    // has an effect.
    return m_setup ? m_setup->CropNameFromHistCode(code, organic, maxLength) : QString::number(code);
}

QString TErrorCheckRunner::livestockName(int code) const
{
    // Tested before m_setup, so dairy heifers read as this fixed text whether or not there is a
    // setup client.
    if (code == kDairyHeifersCode)
        return marbel_texts::kDairyAndReplHfrs;
    return m_setup ? m_setup->GetLvstEntDesc(code) : QString::number(code);
}

QString TErrorCheckRunner::expenseName(int code) const
{
    return m_setup ? m_setup->GetExpenseDesc(code) : QString::number(code);
}

// ---- farm section

void TErrorCheckRunner::runFarmSection()
{
    const QString analyst = m_dialect.AnalystColumn();
    // The five Fm_ tables are joined through the where clause, so a farm-year that lacks a row in
    // one of them is absent from the result and takes part in no check of this query. The first
    // three columns must stay in this order for farmCells.
    const QString sql =
        QStringLiteral("select [FbmFarmID], [ClientFirstLastName], [%1],").arg(analyst) +
        QStringLiteral(
            " Fm_Genin.[TypeOfBusiness],  Fm_Genin.[SorvikBsValuationMethod], Fm_Genin.[TotalFarmLaborHours],"
            " Fm_Genin.[TotalHiredLaborHours], Fm_Genin.[TotalAcreageOwned], Fm_Genin.[TotalOwnedAcres],"
            " Fm_Genin.[HiredLaborAverageHourlyWage], Fm_BegBs.[TotalDefLiab] as BegDefLiab,"
            " Fm_EndBs.[TotalDefLiab] as EndDefLiab, Fm_PrfLq.[Depreciation], Fm_PrfLq.[InterestPaidAccr],"
            " Fm_PrfLq.[GrossFarmIncomeAccr], Fm_PrfLq.[GrossFarmIncomeCash], Fm_PrfLq.[OperatingExpenseCash],"
            " Fm_PrfLq.[OperatingExpenseAccr], Fm_PrfLq.[SorvikEndLiabDiscrepancy],"
            " Fm_PrfLq.[OwnWagePlusValOfOpLabMgmt], Fm_Stmts.[CashFlowDiscrepancy], Fm_Stmts.[EquityDiscrepancy]"
            " from HdbMainData, Fm_Genin, Fm_BegBs, Fm_EndBs, Fm_Prflq, Fm_Stmts where ") +
        farmYearConditions() +
        QStringLiteral(" AND HdbMainData.[HdbMainDataID] = Fm_Genin.[HdbMainDataID] AND "
                       "HdbMainData.[HdbMainDataID] = Fm_BegBs.[HdbMainDataID] AND "
                       "HdbMainData.[HdbMainDataID] = Fm_EndBs.[HdbMainDataID] AND "
                       "HdbMainData.[HdbMainDataID] = Fm_PrfLq.[HdbMainDataID] AND "
                       "HdbMainData.[HdbMainDataID] = Fm_Stmts.[HdbMainDataID] order by HdbMainData.[FbmFarmID]");
    // Holds only whether the farm query was refused and why. Each check's outcome starts as a copy
    // of it, which is how a single refusal shows up under every title.
    TErrorCheckOutcome probe;
    // All rows are copied out before the first check, because runOrganicCheck opens its own query
    // on the same dataset in the middle of the loop below.
    std::vector<std::pair<TErrorCheckCells, FarmCheckRow>> farms;
    if (query(sql, probe)) {
        TDataSet& r = *m_rows;
        for (r.First(); !r.Eof(); r.Next()) {
            const TErrorCheckCells cells = farmCells(r);
            FarmCheckRow f;
            f.TypeOfBusiness = int(number(r, "TypeOfBusiness"));
            f.SorvikBsValuationMethod = int(number(r, "SorvikBsValuationMethod"));
            f.TotalFarmLaborHours = number(r, "TotalFarmLaborHours");
            f.TotalHiredLaborHours = number(r, "TotalHiredLaborHours");
            f.TotalAcreageOwned = number(r, "TotalAcreageOwned");
            f.TotalOwnedAcres = number(r, "TotalOwnedAcres");
            f.HiredLaborAverageHourlyWage = number(r, "HiredLaborAverageHourlyWage");
            f.BegDefLiab = number(r, "BegDefLiab");
            f.EndDefLiab = number(r, "EndDefLiab");
            f.Depreciation = number(r, "Depreciation");
            f.InterestPaidAccr = number(r, "InterestPaidAccr");
            f.GrossFarmIncomeAccr = number(r, "GrossFarmIncomeAccr");
            f.GrossFarmIncomeCash = number(r, "GrossFarmIncomeCash");
            f.OperatingExpenseCash = number(r, "OperatingExpenseCash");
            f.OperatingExpenseAccr = number(r, "OperatingExpenseAccr");
            f.SorvikEndLiabDiscrepancy = number(r, "SorvikEndLiabDiscrepancy");
            f.OwnWagePlusValOfOpLabMgmt = number(r, "OwnWagePlusValOfOpLabMgmt");
            f.CashFlowDiscrepancy = number(r, "CashFlowDiscrepancy");
            f.EquityDiscrepancy = number(r, "EquityDiscrepancy");
            farms.emplace_back(cells, f);
        }
    }
    // An empty farm query writes no farm check; a refused one writes each
    // check with its failure.
    if (!farms.empty() || probe.failed) {
        const TErrorCheckOpts& o = m_options.checks;
        for (const FarmCheckSpec& check : FarmChecks()) {
            // Check 14 has no entry in FarmChecks(), so it is slotted in just ahead of check 15.
            // It depends on FarmGeneral alone and is decided before the option test of check 15
            // itself.
            if (check.number == 15 && o.FarmGeneral)
                runOrganicCheck(probe);
            if (!(check.deferredLiabilities ? o.FarmDeferredLiab : o.FarmGeneral))
                continue;
            TErrorCheckOutcome outcome = probe;
            outcome.title = check.title;
            outcome.showValue = check.showValue;
            // Checks 1 and 15 are written without the page test; 2 to 13 get it here, and check 14
            // keeps the default of true.
            outcome.pageTest = check.number >= 2 && check.number <= 14;
            for (const auto& [cells, farm] : farms) {
                double value = 0;
                // The rule also sets value, which is used only when the check shows a Value
                // column.
                if (!check.flagged(farm, value))
                    continue;
                TErrorCheckCells row = cells;
                if (check.showValue)
                    row.value = FormatFloatField(value, 12, 0, false, true);
                outcome.rows.push_back(row);
            }
            // Written even when no farm was flagged, so the title appears with an empty list.
            m_writer.WriteCheck(outcome);
        }
    }
    // Stands outside the block above because it has its own query: it runs even when the farm
    // query returned nothing.
    if (m_options.checks.FarmGeneral)
        runPropertyInsuranceCheck();
}

// Farms tagged organic (special sort 100, 110 or 130) and their organic
// certification expense: one row per expense row, none listed as missing.
void TErrorCheckRunner::runOrganicCheck(const TErrorCheckOutcome& farmQuery)
{
    // The copy carries over a refusal of the farm query. In that case no further query is tried
    // and the check is written with that same message.
    TErrorCheckOutcome outcome = farmQuery;
    outcome.title = kOrganicCertificationCheckTitle;
    outcome.rows.clear();
    if (!outcome.failed) {
        QStringList organicSorts;
        // The code is joined on with + and not with arg(), since a pattern such as '%100;%'
        // contains "%10", which QString::arg would take for a place marker. For the same reason
        // arg() below is applied to single literals before the patterns are added.
        for (const int sort : ErrorCheckCode::OrganicFarmSpecialSorts)
            organicSorts << QStringLiteral("(Fm_Genin.SpecialSortList like '%") + QString::number(sort) +
                    QStringLiteral(";%')");
        const QString organicSortConditions = organicSorts.join(QStringLiteral(" OR "));
        const QString inner =
            QStringLiteral(
                "select HdbMainData.[HdbMainDataID], HdbMainData.[FbmFarmId], HdbMainData.[ClientFirstLastName],"
                " HdbMainData.[%1] as AnalystColumn, Fm_Genin.[SpecialSortList] from HdbMainData, FM_GENIN where ")
                .arg(m_dialect.AnalystColumn()) +
            farmYearConditions() + QStringLiteral(" AND HdbMainData.[HdbMainDataID] = Fm_Genin.[HdbMainDataID] AND (") +
            organicSortConditions + u')';
        // The left join keeps farms without a certification expense row, which are the ones this
        // check looks for; an inner join would drop them.
        const QString sql = QStringLiteral("select A.*, B.Value as CertificationValue from (") + inner +
            QStringLiteral(") AS A left join (select HdbMainDataID, Value from fm_fmexp where historiccode = %1) AS B "
                           "ON A.HdbMainDataID = B.HdbMainDataID order by A.FbmFarmId")
                .arg(ErrorCheckCode::ExpOrganicCertification);
        if (query(sql, outcome)) {
            TDataSet& r = *m_rows;
            for (r.First(); !r.Eof(); r.Next()) {
                // The LIKE patterns only narrow the rows: '%100;%' also matches a list holding
                // "1100;". The list itself is therefore tested again here, and a farm with a
                // nonzero expense value is passed over.
                if (!HasOrganicFarmSpecialSort(r.FieldByName(QStringLiteral("SpecialSortList"))->AsString()) ||
                    number(r, "CertificationValue") != 0)
                    continue;
                // Filled by column name because the first column of A.* is HdbMainDataID, which
                // farmCells would print as the farm ID.
                TErrorCheckCells cells;
                cells.id = r.FieldByName(QStringLiteral("FbmFarmId"))->AsString();
                cells.farmName = r.FieldByName(QStringLiteral("ClientFirstLastName"))->AsString().left(25);
                cells.analyst = r.FieldByName(QStringLiteral("AnalystColumn"))->AsString().left(20);
                outcome.rows.push_back(cells);
            }
        }
    }
    m_writer.WriteCheck(outcome);
}

void TErrorCheckRunner::runPropertyInsuranceCheck()
{
    // The query does the flagging: the comparison is strict, so an income equal to the limit is
    // not listed. Each arg() fills the markers of its own literal only, which lets %1 stand for
    // the analyst column in the first and for the income code in the last.
    const QString sql = QStringLiteral("select [FbmFarmID], [ClientFirstLastName], [%1], Fm_FmInc.[Value] from "
                                       "HdbMainData, Fm_FmInc where ")
                            .arg(m_dialect.AnalystColumn()) +
        farmYearConditions() +
        QStringLiteral(" AND Fm_FmInc.[HistoricCode] = %1 AND Fm_FmInc.[Value] > %2 AND "
                       "HdbMainData.[HdbMainDataID] = Fm_FmInc.[HdbMainDataID] order by HdbMainData.[FbmFarmID]")
            .arg(ErrorCheckCode::IncPropertyInsurance)
            .arg(ErrorCheckCode::PropertyInsuranceListedAbove);
    TErrorCheckOutcome outcome;
    outcome.title = kPropertyInsuranceCheckTitle;
    if (query(sql, outcome)) {
        TDataSet& r = *m_rows;
        for (r.First(); !r.Eof(); r.Next()) {
            // The income is selected as a fourth column but not listed, as this check has no Value
            // column.
            outcome.rows.push_back(farmCells(r));
        }
    }
    // Nothing at all for this check when no farm has such income.
    if (outcome.failed || !outcome.rows.empty())
        m_writer.WriteCheck(outcome);
}
