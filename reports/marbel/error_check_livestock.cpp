// The livestock section of the error-check report: twelve checks over the
// livestock enterprises and their expenses, feed rows and other outputs.
#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reports/marbel/error_check_codes.h"
#include "reports/marbel/error_check_rules.h"
#include "reports/marbel/error_check_runner.h"
#include "reports/marbel/marbel_texts.h"

using namespace ErrorCheckCode;

namespace {

// Ends in AND, so a condition must always follow it, and that condition has to bring its own
// leading space.
const QString kFarmLink = QStringLiteral(" HdbMainData.[HdbMainDataID] = Lv_Genin.[HdbMainDataID] AND");
const QString kEnterpriseOrder = QStringLiteral(
    " order by HdbMainData.[FbmFarmID], LV_Genin.[LivestockHistoricCode], LV_Genin.[GeneralDescription]");
// Unlike the crop column list this one is complete and has no closing comma. These names are also
// what the outer select of expenseJoin passes on, so a column an item callback reads after that
// join must be listed here.
const QString kEnterpriseColumns =
    QStringLiteral("select HdbMainData.[FbmFarmId], LV_Genin.[LV_GENIN_Guid], LV_Genin.[LivestockHistoricCode], "
                   "LV_Genin.[GeneralDescription], LV_Genin.[SpecialSortList], LV_Genin.[ContractCode]");

double number(TDataSet& rows, const char* name)
{
    return rows.FieldByName(QLatin1String(name))->AsFloat();
}

// The expense of an expense join's current row (0 for none).
double expenseValue(TDataSet& rows)
{
    // A left join without a match yields null, which reads as 0, so an expense that was never
    // entered and one entered as 0 look the same to the checks.
    return number(rows, "expensevalue");
}

// Turns a test into the list an item callback returns; the empty list means the query row adds
// nothing to the report.
QStringList when(bool flagged, const QString& item)
{
    return flagged ? QStringList{item} : QStringList{};
}

} // namespace

QString TErrorCheckRunner::livestockConditions() const
{
    // The closing space matters, because expenseJoin and the dairy component query append AND
    // directly to this text.
    return farmYearConditions() +
        QStringLiteral(" and LV_Genin.[DeleteEnterprise] = 0 and LV_Genin.[EnterpriseAnalysis] = 1 ");
}

// Enterprises of the inner condition with their direct expense rows of one
// code: an enterprise without such a row gives one row whose expense is 0.
QString TErrorCheckRunner::expenseJoin(const QString& condition, int expenseCode) const
{
    // The expense code is tested inside subquery B and not after the join. Tested outside, it
    // would drop the enterprises that lack the expense, which are the very ones the "no expense"
    // checks must find. An enterprise with two rows of the code comes back twice. The arg call
    // binds to the last literal alone, so the percent signs of a like pattern in the condition are
    // left as they are.
    return QStringLiteral("select A.*, B.ExpenseValue as expensevalue from (") + kEnterpriseColumns +
        QStringLiteral(" from HdbMainData, LV_GENIN where ") + livestockConditions() + QStringLiteral("AND") +
        kFarmLink + condition +
        QStringLiteral(") AS A left join (select Lv_Genin_Guid, ExpenseHistoricCode, ExpenseValue from lv_direx where "
                       "expensehistoriccode = %1) AS B ON A.Lv_Genin_Guid = B.Lv_Genin_Guid "
                       "order by A.FbmFarmId, A.LivestockHistoricCode, A.GeneralDescription")
            .arg(expenseCode);
}

// Reads the dataset's current row, so it has to be called while the cursor stands on the
// enterprise. Each livestock query must therefore select FbmFarmId, LivestockHistoricCode and
// GeneralDescription.
TErrorCheckCells TErrorCheckRunner::livestockCells(const QString& item) const
{
    TDataSet& r = *m_rows;
    TErrorCheckCells cells;
    describeFarm(cells, r.FieldByName(QStringLiteral("FbmFarmId"))->AsLargeInt());
    cells.entName = livestockName(int(number(r, "LivestockHistoricCode")));
    cells.entDesc = r.FieldByName(QStringLiteral("GeneralDescription"))->AsString();
    if (cells.entDesc.isEmpty())
        cells.entDesc = QStringLiteral("-");
    cells.item = item;
    return cells;
}

// Runs one query and asks the items callback about each row while the cursor is on it. The
// callback may return none, one or several texts, and each text becomes a report row of its own.
// The check is written even when it has no rows or its query failed, whereas the crop section
// stays silent on an empty query.
void TErrorCheckRunner::runLivestockCheck(const QString& title, const QString& sql, const RowItems& items,
                                          bool pageTest, bool trailingClose, const QString& entName)
{
    TErrorCheckOutcome outcome;
    outcome.section = ecsLivestock;
    outcome.title = title;
    outcome.pageTest = pageTest;
    outcome.trailingClose = trailingClose;
    if (query(sql, outcome)) {
        for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
            for (const QString& item : items()) {
                outcome.rows.push_back(livestockCells(item));
                // A given name replaces the one looked up from the livestock code; an empty one
                // leaves the looked-up name in place.
                if (!entName.isEmpty())
                    outcome.rows.back().entName = entName;
            }
    }
    m_writer.WriteCheck(outcome);
}

void TErrorCheckRunner::runLivestockSection()
{
    // The checks are written as they run, so the order of these calls is the order in the report.
    // The one dairy option covers both expense checks and both component checks.
    runLivestockEnterpriseChecks();
    if (m_options.checks.LvstDairySpecificItems)
        runDairyChecks();
    runLivestockItemChecks();
}

// The query of one livestock check: the farm, the enterprise's code and
// description, and the check's own columns, tables and condition.
QString TErrorCheckRunner::livestockQuery(const QString& columns, const QString& tables, const QString& condition) const
{
    // The pieces are joined without any checking: columns must not end in a comma, tables must
    // include LV_GENIN because the conditions refer to it, and condition must start with a space
    // because it follows AND.
    return QStringLiteral("select HdbMainData.[FbmFarmId], LV_Genin.[LivestockHistoricCode], "
                          "LV_Genin.[GeneralDescription], ") +
        columns + QStringLiteral(" from HdbMainData, ") + tables + QStringLiteral(" where ") + livestockConditions() +
        QStringLiteral(" AND") + kFarmLink + condition + kEnterpriseOrder;
}

// Labor and management, organic certification and contract production,
// and the dairy replacement heifers' weights.
void TErrorCheckRunner::runLivestockEnterpriseChecks()
{
    const TErrorCheckOpts& o = m_options.checks;
    // Bound before any query has run. The callbacks read through it while runLivestockCheck moves
    // the cursor, which works as long as m_rows goes on pointing to the same dataset.
    TDataSet& r = *m_rows;
    if (o.FarmCpLvLaborAndLabMgt)
        runLivestockCheck(
            QStringLiteral("No Labor hours or Labor and management allocated to livestock."),
            livestockQuery(QStringLiteral("LV_Genin.[TotalLaborHours], LV_Genin.[LaborAndManagementCharge]"),
                           QStringLiteral("LV_GENIN"),
                           QStringLiteral(" ((LV_Genin.[TotalLaborHours] = 0) OR "
                                          "(LV_Genin.[LaborAndManagementCharge] = 0))")),
            [&] {
                // The query returns just the enterprises where at least one of the two amounts is
                // 0, so there is always something to name.
                return QStringList{
                    LivestockLaborItem(number(r, "TotalLaborHours"), number(r, "LaborAndManagementCharge"))};
            });
    if (o.LvstOrganicCertificationPlus) {
        // The pattern is joined together here instead of being filled in by arg, since it contains
        // percent signs itself.
        runLivestockCheck(QStringLiteral("Organic livestock with no Organic Certification."),
                          expenseJoin(QStringLiteral(" LV_Genin.SpecialSortList like '%") +
                                          QString::number(OrganicLvstSpecialSort) + QStringLiteral(";%'"),
                                      ExpOrganicCertification),
                          [&] {
                              // The like pattern is merely a first filter: an entry 1670; also
                              // contains 670; and would pass it. Comparing whole entries turns
                              // such a list down.
                              const bool organic = SpecialSortListHas(
                                  r.FieldByName(QStringLiteral("SpecialSortList"))->AsString(), OrganicLvstSpecialSort);
                              return when(organic && expenseValue(r) == 0, QStringLiteral("No organic certification"));
                          });
        // Here the expense must be present, so the rows the left join filled with nothing read as
        // 0 and drop out.
        runLivestockCheck(
            QStringLiteral("Contract Grower livestock that also have a Contract Production expense."),
            expenseJoin(QStringLiteral(" LV_Genin.ContractCode = %1").arg(ContractGrower), ExpContractProduction),
            [&] { return when(expenseValue(r) != 0, QStringLiteral("Contract Production exp")); });
    }
    if (o.LvstDairyHfrPurchSaleWgts)
        runLivestockCheck(
            QStringLiteral("Dairy Replacement Heifer enterprises with purchase or sale weights."),
            livestockQuery(QStringLiteral("LV_Genin.[WeightPurchased], LV_Genin.[WeightSold1], LV_Genin.[WeightSold2], "
                                          "LV_Genin.[WeightSold3]"),
                           QStringLiteral("LV_GENIN"),
                           QStringLiteral(" LV_Genin.[LivestockHistoricCode] = %1 and (LV_Genin.[WeightPurchased] > "
                                          "0.0 OR LV_Genin.[WeightSold1] > 0.0 OR LV_Genin.[WeightSold2] > 0.0 OR "
                                          "LV_Genin.[WeightSold3] > 0.0)")
                               .arg(LvstDairyReplacementHeifers)),
            [&] {
                // The three sale weights share one text. A heifer enterprise with a purchase
                // weight of 400 and sale weights of 900 and 950 gives two report rows, one for
                // purchase and one for sale.
                QStringList items;
                if (number(r, "WeightPurchased") > 0)
                    items << QStringLiteral("Purchase Weight");
                if (number(r, "WeightSold1") > 0 || number(r, "WeightSold2") > 0 || number(r, "WeightSold3") > 0)
                    items << QStringLiteral("Sale Weight");
                return items;
            });
}

void TErrorCheckRunner::runDairyChecks()
{
    TDataSet& r = *m_rows;
    // Both expense joins take this same condition, and its leading space separates it from the AND
    // before it.
    const QString dairy = QStringLiteral(" LV_Genin.LivestockHistoricCode = %1").arg(LvstDairy);
    runLivestockCheck(QStringLiteral("Dairy with no Hauling and Trucking expense."),
                      expenseJoin(dairy, ExpHaulingAndTrucking),
                      [&] { return when(expenseValue(r) == 0, QStringLiteral("No hauling and trucking")); });
    runLivestockCheck(QStringLiteral("Dairy with no Marketing expense."), expenseJoin(dairy, ExpMarketing),
                      [&] { return when(expenseValue(r) == 0, QStringLiteral("No marketing")); });
    // Runs last, so the two component checks follow the two expense checks in the report.
    runDairyComponentChecks();
}

// Beef calves without backgrounding, feed quantities and negative expenses.
void TErrorCheckRunner::runLivestockItemChecks()
{
    const TErrorCheckOpts& o = m_options.checks;
    TDataSet& r = *m_rows;
    // The query returns one row for each calf output of 800 or more, so an enterprise with steer
    // calves at 820 and heifer calves at 805 is listed twice, once per output. The last argument
    // sets a fixed enterprise name for these rows.
    if (o.LvstBeefCowCalfSaleWgts)
        runLivestockCheck(
            QStringLiteral("Beef Cow Calf enterprises that should have a \"Background\" special sort."),
            livestockQuery(
                QStringLiteral("LV_Genin.[SpecialSortList], LV_Oth_O.[ItemHistoricCode], LV_Oth_O.[ItemValue]"),
                QStringLiteral("LV_GENIN, LV_OTH_O"),
                QStringLiteral(" LV_Genin.[LV_GENIN_Guid] = LV_Oth_O.[LV_GENIN_Guid] and "
                               "LV_Genin.[LivestockHistoricCode] = %1 and "
                               "LV_OTH_O.[ItemHistoricCode] IN (%2, %3, %4) AND "
                               "LV_OTH_O.[ItemValue] >= 800.0")
                    .arg(LvstBeefCowCalf)
                    .arg(OutputCalves)
                    .arg(OutputSteerCalves)
                    .arg(OutputHeiferCalves)),
            [&] {
                // The sort list is text separated by semicolons, so the test for a whole entry is
                // made here and not in the query.
                const bool background = SpecialSortListHas(r.FieldByName(QStringLiteral("SpecialSortList"))->AsString(),
                                                           BackgroundingSpecialSort);
                return when(!background, BeefCalfItem(int(number(r, "ItemHistoricCode"))));
            },
            true, true, marbel_texts::kBeefCowCalf);
    // Each feed row with a zero or negative quantity is reported separately, so one enterprise can
    // appear many times. The query does all the selecting and the callback just names the feed.
    if (o.LvstFeedQuantities)
        runLivestockCheck(QStringLiteral("Feed quantities that are not greater than 0."),
                          livestockQuery(QStringLiteral("LV_FdExp.[FeedCode], LV_FdExp.[IsOrganic]"),
                                         QStringLiteral("LV_GENIN, LV_FdExp"),
                                         QStringLiteral(" LV_Genin.[LV_GENIN_Guid] = LV_FdExp.[LV_GENIN_Guid] and "
                                                        "LV_FdExp.[FeedQuantity] <= 0.0 ")),
                          [&] {
                              // Feed codes are looked up through cropName, the same function that
                              // names the crops, together with the organic flag of the feed row.
                              return QStringList{cropName(int(number(r, "FeedCode")),
                                                          r.FieldByName(QStringLiteral("IsOrganic"))->AsFloat() != 0,
                                                          25)};
                          });
    if (o.LvstNegativeExp) {
        // Builds the same query for either expense table; arg replaces each %1 in a text, so one
        // call fills them all. The limit of -1.0 applies to the whole amount and is a first
        // filter, while the callback decides on the amount per unit.
        const auto negative = [&](const QString& table) {
            return livestockQuery(
                QStringLiteral("LV_Genin.[PerHeadOrUnitDivisor], %1.[ExpenseHistoricCode], %1.[ExpenseValue]")
                    .arg(table),
                QStringLiteral("LV_GENIN, ") + table,
                QStringLiteral(" LV_Genin.[LV_GENIN_Guid] = %1.[LV_GENIN_Guid] and %1.[ExpenseValue] < -1.0 ")
                    .arg(table));
        };
        // One callback serves both checks because the two queries return the same column names.
        const auto item = [&] {
            return when(NegativeLivestockExpense(number(r, "ExpenseValue"), number(r, "PerHeadOrUnitDivisor")),
                        expenseName(int(number(r, "ExpenseHistoricCode"))).left(25));
        };
        runLivestockCheck(QStringLiteral("Negative values in the livestock direct expenses."),
                          negative(QStringLiteral("LV_DirEx")), item);
        runLivestockCheck(QStringLiteral("Negative values in the livestock overhead expenses."),
                          negative(QStringLiteral("LV_OvhEx")), item, false, false);
    }
}

// Checks 7 and 8 share one query of the dairy enterprises; without a dairy
// neither is written at all.
void TErrorCheckRunner::runDairyComponentChecks()
{
    // Fetches the cell count and both weights together, so a single pass over the dairies can feed
    // two checks.
    const QString sql = QStringLiteral("select HdbMainData.[FbmFarmId], LV_Genin.[LivestockHistoricCode], "
                                       "LV_Genin.[GeneralDescription], LV_Genin.[PerHeadOrUnitDivisor], "
                                       "LV_Genin.[SomaticCellCount], LV_Genin.[LbsFatSold], LV_Genin.[LbsProteinSold] "
                                       "from HdbMainData, LV_GENIN where ") +
        livestockConditions() + QStringLiteral("AND") + kFarmLink +
        QStringLiteral(" LV_Genin.LivestockHistoricCode = %1").arg(LvstDairy) + kEnterpriseOrder;
    TErrorCheckOutcome scc;
    scc.section = ecsLivestock;
    scc.title = QStringLiteral("Dairy with reported SCC < 1000.");
    // Copied before the query runs, so it takes over the section but none of the query's result.
    TErrorCheckOutcome fat = scc;
    fat.title = QStringLiteral("Dairy with reported total lbs of fat & protein < 500 per cow.");
    fat.trailingClose = false;
    if (query(sql, scc)) {
        TDataSet& r = *m_rows;
        for (r.First(); !r.Eof(); r.Next()) {
            const double divisor = number(r, "PerHeadOrUnitDivisor");
            // The two tests are independent, and one dairy may be listed under both. The rows are
            // collected separately so that the first check can be written whole before the second
            // begins.
            if (DairySccFlagged(number(r, "SomaticCellCount"), divisor))
                scc.rows.push_back(livestockCells(QStringLiteral("Reported SCC < 1000")));
            if (DairyFatProteinFlagged(number(r, "LbsFatSold"), number(r, "LbsProteinSold"), divisor))
                fat.rows.push_back(livestockCells(QStringLiteral("Lbs fat & protein < 500")));
        }
    } else if (!scc.failed) {
        // query returns false for an empty result as well as for a failure, and the failed flag
        // tells them apart. After a failure the code goes on, and both checks are written with the
        // error.
        return;
    }
    // The query reported into scc alone, so its failure has to be handed on for the second check
    // to show it too.
    fat.failed = scc.failed;
    fat.error = scc.error;
    m_writer.WriteCheck(scc);
    m_writer.WriteCheck(fat);
}
