// The crop section of the error-check report: the checks over the crop
// enterprises' direct expenses and over their overhead expenses.
#include <stdexcept>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/error_check_codes.h"
#include "reports/marbel/error_check_rules.h"
#include "reports/marbel/error_check_runner.h"

namespace {

// The list ends in a comma because both queries append further columns to it. FbmFarmId has to
// stay first, since runCropChecks takes the farm number from field 0.
const QString kCropColumns = QStringLiteral(
    "select HdbMainData.[FbmFarmId], Cp_Genin.[CropHistoricCode], Cp_Genin.[IsOrganic], Cp_Genin.[CropTenureCode], "
    "Cp_Genin.[CropType], Cp_Genin.[GeneralDescription], ");
// The rows are kept and written in the order the query returns them, so this clause alone sets the
// order of crops within a check.
const QString kCropOrder = QStringLiteral(" order by HdbMainData.[FbmFarmID], Cp_Genin.[CropHistoricCode],"
                                          " Cp_Genin.[IsOrganic] DESC, Cp_Genin.[CropTenureCode], Cp_Genin.[CropType]");
// The order is tied to the arg call in runCropChecks, where position 0 goes with the cover crop
// code, 1 with land rent, 2 with real estate taxes and 3 with long-term interest. Move one and its
// amount lands under another name.
const QStringList kOverheadAliases = {QLatin1String(ErrorCheckCode::OverheadCoverCropColumn),
                                      QLatin1String(ErrorCheckCode::OverheadRentColumn),
                                      QLatin1String(ErrorCheckCode::OverheadRealEstateTaxColumn),
                                      QLatin1String(ErrorCheckCode::OverheadLongTermInterestColumn)};

double number(TDataSet& rows, const char* name)
{
    return rows.FieldByName(QLatin1String(name))->AsFloat();
}

} // namespace

void TErrorCheckRunner::runCropSection()
{
    runCropChecks(false);
    runCropChecks(true);
}

// Shared by the direct and the overhead query, so that both groups of checks look at the same set
// of crops.
QString TErrorCheckRunner::cropConditions() const
{
    return farmYearConditions() +
        QStringLiteral(" and CP_Genin.[DeleteEnterprise] = 0 and CP_Genin.[EnterpriseAnalysis] = 1"
                       " and CP_Genin.[CombinedWithCoverCrop] = 0");
}

// Runs one query for a whole table of checks, copies its rows into memory and then lets each
// enabled check pick its own from them.
void TErrorCheckRunner::runCropChecks(bool overhead)
{
    const std::vector<CropCheckSpec>& checks = overhead ? CropOverheadChecks() : CropDirectChecks();
    const TErrorCheckOpts& o = m_options.checks;
    bool anyOn = false;
    for (const CropCheckSpec& check : checks)
        anyOn = anyOn || o.*check.option;
    // With no check of the table switched on, the query is not run at all.
    if (!anyOn)
        return;
    // In the direct branch arg binds to the column text alone, before the conditions are joined
    // on, so a percent sign in those conditions is never taken for a placeholder.
    const QString sql = overhead ? kCropColumns +
            QStringLiteral("Cp_Genin.[NormalAcres], Cp_OvhEx_Flat.* from HdbMainData, Cp_Genin, "
                           "Cp_OvhEx_Flat where ") +
            cropConditions() +
            QStringLiteral(" AND HdbMainData.[HdbMainDataID] = Cp_Genin.[HdbMainDataID] AND"
                           " Cp_Genin.[CP_GENIN_Guid] = Cp_OvhEx_Flat.[CP_GENIN_Guid]") +
            kCropOrder
                                 : kCropColumns +
            QStringLiteral(
                "Cp_Genin.[CoverCropFieldId], Cp_Genin.[NormalAcres], Cp_Genin.[Yield], Cp_Genin.[ValuePerUnit], "
                "Cp_Genin.[EstLaborHoursPerAcre], Cp_Genin.[LbrMgtChargePerAcre], Cp_Genin.[GovtSupportPerAcre], "
                "Cp_Genin.[MachineryCostPerAcre], Cp_Genin.[OrganicTransition], Cp_Genin.[CoverCrop], "
                "Cp_Genin.[GrownAfterCoverCrop], Cp_Genin.[CombinedGroupGuid], Cp_DirEx_Flat.*, "
                "Cp_OvhEx_Flat.[%1] as %2, Cp_OvhEx_Flat.[%3] as %4, Cp_OvhEx_Flat.[%5] as %6, "
                "Cp_OvhEx_Flat.[%7] as %8 from HdbMainData, Cp_Genin, Cp_DirEx_Flat, Cp_OvhEx_Flat where ")
                .arg(QString::number(ErrorCheckCode::ExpCoverCrop), kOverheadAliases[0],
                     QString::number(ErrorCheckCode::ExpLandRent), kOverheadAliases[1],
                     QString::number(ErrorCheckCode::ExpRealEstateTaxes), kOverheadAliases[2],
                     QString::number(ErrorCheckCode::ExpLongTermInterest), kOverheadAliases[3]) +
            cropConditions() +
            QStringLiteral(" AND HdbMainData.[HdbMainDataID] = Cp_Genin.[HdbMainDataID] AND"
                           " Cp_Genin.[CP_GENIN_Guid] = Cp_DirEx_Flat.[CP_GENIN_Guid] AND"
                           " Cp_Genin.[CP_GENIN_Guid] = Cp_OvhEx_Flat.[CP_GENIN_Guid]") +
            kCropOrder;
    // Holds the section and whatever failure the query reports; each check below starts as a copy
    // of it.
    TErrorCheckOutcome probe;
    probe.section = ecsCrop;
    std::vector<std::pair<qint64, CropCheckRow>> crops;
    if (query(sql, probe)) {
        TDataSet& r = *m_rows;
        // The negative-value scan goes by position, so it depends on the flat table returning its
        // expense columns next to each other, from the first code to the last.
        const TField* first = r.FindField(QString::number(ErrorCheckCode::FirstScannedExpense));
        const TField* last = r.FindField(QString::number(ErrorCheckCode::LastScannedExpense));
        // A missing end column raises an exception rather than letting the scan run over the wrong
        // fields.
        if (!first || !last)
            throw std::runtime_error(QStringLiteral("the crop expense columns %1 to %2 are missing")
                                         .arg(ErrorCheckCode::FirstScannedExpense)
                                         .arg(ErrorCheckCode::LastScannedExpense)
                                         .toStdString());
        // FieldNo counts from 1 and Fields from 0, hence the two subtractions.
        for (r.First(); !r.Eof(); r.Next())
            crops.emplace_back(r.Fields()[0]->AsLargeInt(),
                               readCropRow(overhead, first->FieldNo() - 1, last->FieldNo() - 1));
    }
    // An empty query writes none of its checks, not even their titles.
    if (crops.empty() && !probe.failed)
        return;
    // After a failed query there are no crops, but each enabled check is still written, carrying
    // the failure copied from the probe.
    for (const CropCheckSpec& check : checks) {
        if (!(o.*check.option))
            continue;
        TErrorCheckOutcome outcome = probe;
        outcome.title = check.title;
        for (const auto& [farmId, crop] : crops)
            if (check.flagged(crop))
                outcome.rows.push_back(cropCells(crop, farmId));
        m_writer.WriteCheck(outcome);
    }
}

// Reads the row the dataset stands on, so the caller moves the cursor. scanFrom and scanTo are
// zero-based field positions, both included.
CropCheckRow TErrorCheckRunner::readCropRow(bool overhead, int scanFrom, int scanTo) const
{
    TDataSet& r = *m_rows;
    CropCheckRow c;
    c.code = int(number(r, "CropHistoricCode"));
    c.organic = r.FieldByName(QStringLiteral("IsOrganic"))->AsFloat() != 0;
    c.tenure = int(number(r, "CropTenureCode"));
    c.cropType = int(number(r, "CropType"));
    c.acres = number(r, "NormalAcres");
    // Each amount is stored twice: in scanned for the negative-value rule, and in columns under
    // its field name for the rules that look up one expense.
    for (int i = scanFrom; i <= scanTo; ++i) {
        const TField* field = r.Fields()[i];
        const double value = field->AsFloat();
        c.scanned.push_back(value);
        c.columns.insert(field->FieldName(), value);
    }
    // The overhead query does not select the fields read below, so they keep their initial values
    // and no overhead rule may use them.
    if (overhead)
        return c;
    c.yield = number(r, "Yield");
    c.valuePerUnit = number(r, "ValuePerUnit");
    c.laborHoursPerAcre = number(r, "EstLaborHoursPerAcre");
    c.lbrMgtChargePerAcre = number(r, "LbrMgtChargePerAcre");
    c.govtSupportPerAcre = number(r, "GovtSupportPerAcre");
    c.machineryCostPerAcre = number(r, "MachineryCostPerAcre");
    c.organicTransition = int(number(r, "OrganicTransition"));
    c.coverCrop = int(number(r, "CoverCrop"));
    c.grownAfterCoverCrop = int(number(r, "GrownAfterCoverCrop"));
    // Trimming makes a value of blanks count as empty, which the check for crops without a Field
    // ID relies on here and in the next line.
    c.combinedGroupGuid = r.FieldByName(QStringLiteral("CombinedGroupGuid"))->AsString().trimmed();
    c.coverCropFieldId = r.FieldByName(QStringLiteral("CoverCropFieldId"))->AsString().trimmed();
    // Land rent from the direct table is then found under 5870 and the overhead amount under
    // ovh_Rent, so neither overwrites the other.
    for (const QString& alias : kOverheadAliases)
        c.columns.insert(alias, r.FieldByName(alias)->AsFloat());
    return c;
}

TErrorCheckCells TErrorCheckRunner::cropCells(const CropCheckRow& row, qint64 farmId) const
{
    TErrorCheckCells cells;
    describeFarm(cells, farmId);
    // The final cut holds the name to 25 characters, whatever length cropName returns.
    cells.entName = cropName(row.code, row.organic, 25).left(25);
    cells.tenure = CropTenureText(row.tenure);
    cells.type = CropTypeText(row.cropType);
    cells.acres = TVmCustomReportEngine::FormatReal(row.acres, 6, 1, true);
    return cells;
}
