// The crop enterprise benchmark (report type 23) of TVmBenchRepCalculations:
// views of the crop's enterprises and of their flat direct and overhead
// expense tables, read by the enterprise run in three phases; the expense
// lines limited and the option text.
#include <QSet>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_enterprise_kind.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_pipeline.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

namespace {

// Enterprise measures that leave out enterprises without a value.
constexpr int kNonZeroCropMeasures[] = {41080, 41090, 41100, 41110};
// These values travel through the shared run as plain ints, so Enterprise has to equal
// kBenchEnterprisePhase, the number the run compares with. No phase reads a measure that falls
// under None.
enum class CropPhase { None, Enterprise, Direct, Overhead };

// Sorts a measure by its code first and its variable type second. A code above CropMeasuresAbove
// is an enterprise measure whatever its type, apart from the repairs codes, which are held back by
// range and go on to the expense tests. There the type decides between the direct and the overhead
// table, so the same expense code can belong to either.
CropPhase cropPhaseOf(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    const int t = m.iVariableType;
    const bool repairs = c >= BenchCode::AllRepairs && c <= BenchCode::RepairsOverhead;
    if (c > BenchCode::CropMeasuresAbove && !repairs)
        return CropPhase::Enterprise;
    const bool expenseCode = c >= BenchCode::FirstExpenseMeasure && c <= BenchCode::LastCropExpenseMeasure;
    if (t == BenchCode::DirectExpense && (c == BenchCode::RepairsDirect || expenseCode))
        return CropPhase::Direct;
    if (t == BenchCode::OverheadExpense && (c == BenchCode::RepairsOverhead || expenseCode))
        return CropPhase::Overhead;
    // A repairs code whose type does not fit, such as RepairsOverhead on a direct expense, ends
    // here unless it also lies in the expense range.
    return CropPhase::None;
}

// The enterprises with the crop's measures, then its flat direct and
// overhead expense tables.
std::vector<BenchEnterpriseView> cropViews(const BenchEnterpriseQuery& q, const TRankRepOpts& options)
{
    const TReportControlData& c = q.control;
    // Both expense tables get the same crop, organic, tenure and report ID arguments as the
    // enterprise list, so the three views are limited alike.
    const auto table = [&](const char* name) {
        return BuildBenchCropTableSql(
            q.dialect, q.source, QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(".*"), QString(),
            c.iMinReportID, c.iMaxReportID, options.iEntHistCode, options.bIsOrganic, options.iTenureIndex, c);
    };
    // The order matters: the run reads the first view for the enterprise measures, and the phases
    // set in CropCalculations point at the direct and overhead views by their positions 1 and 2.
    // The second name of each entry is used for the joined view of a filtered run.
    return {{QStringLiteral("GridViewGenin"), QStringLiteral("GridViewGeninData"),
             BuildBenchCropListSql(q.dialect, q.source, q.columns, QString(), c.iMinReportID, c.iMaxReportID,
                                   options.iEntHistCode, options.bIsOrganic, options.iTenureIndex, c)},
            {QStringLiteral("GridViewDivAndDirEx"), QStringLiteral("GridViewDirExData"), table("CP_DIREX_FLAT")},
            {QStringLiteral("GridViewDivAndOvhEx"), QStringLiteral("GridViewOvhExData"), table("CP_OVHEX_FLAT")}};
}

// Expense values by code: the flat views name their columns by code, and
// all repairs add up the repairs expenses.
std::vector<int> cropExpenseColumns(const TThermoVarRec& measure, int, const TClientDataSet* rows, int)
{
    // The index is looked up in the open rows, so it already counts the summed columns that lead a
    // filtered row; the lead argument is therefore not needed. A column the rows lack gives -1,
    // which the reader passes over.
    const auto expenseColumn = [&](int code) {
        const TField* f = rows->FindField(QString::number(code));
        return f ? f->Index() : -1;
    };
    // The measure's code is the column's code plus the variable type. With type 2, for instance,
    // measure 8002 would read the column named 8000.
    const int code = measure.iHistoricCode - measure.iVariableType;
    if (code != BenchCode::AllRepairs)
        return {expenseColumn(code)};
    // The columns are returned together and the reader adds them up row by row. An empty one adds
    // nothing, while an unreadable one makes the whole row unreadable for this measure.
    std::vector<int> columns;
    for (int repairs : BenchCode::RepairsExpenseCodes)
        columns.push_back(expenseColumn(repairs));
    return columns;
}

// Where this answers true, a row with value zero does not enter the measure's line at all. That
// holds for every expense, so an expense line covers just the enterprises that have the expense;
// enterprise measures keep their zeros except for the listed codes.
bool cropLeavesOutZero(const TThermoVarRec& measure, int phase)
{
    return phase != int(CropPhase::Enterprise) ||
        std::find(std::begin(kNonZeroCropMeasures), std::end(kNonZeroCropMeasures), measure.iHistoricCode) !=
        std::end(kNonZeroCropMeasures);
}

// Adds one enterprise of the highlighted farm as an amount and its weight. The value comes in as
// read, not yet divided, and the caller has already left out zeros, so a zero enterprise adds no
// weight either.
void addCropFarmValue(HighlightedFarmValue& farm, const TThermoVarRec& measure, int phase, double value,
                      const TFarmInfoRec& info)
{
    const double acres = info.rSizeDivisor;
    const double cop = info.rCOPDivisor;
    const auto divisorOr1 = [](double d) { return d != 0.0 ? d : 1.0; };
    if (phase == int(CropPhase::Enterprise)) {
        // Enterprise values weigh as the matrix holds them: per acre for a
        // measure divided by the acres.
        const double held = measure.bDivideItem && acres != 0.0 ? value / acres : value;
        // With a value of 5000 on 100 acres and a measure divided by acres, held is 50: type 0
        // adds (50, 1) and type 1 adds (5000, 100). With a COP divisor of 200, type 2 adds (10000,
        // 200). A zero divisor falls back to weight 1, and an unknown type adds nothing.
        switch (measure.iWgtAveTypeCode) {
        case 0:
            farm.add(held, 1.0);
            break;
        case 1:
            acres != 0.0 ? farm.add(held * acres, acres) : farm.add(held, 1.0);
            break;
        case 2:
            cop != 0.0 ? farm.add(held * cop, cop) : farm.add(held, 1.0);
            break;
        default:
            break;
        }
        return;
    }
    // Expenses are added undivided, with the divisor as the weight: 3000 on 100 acres goes in as
    // (3000, 100). A zero divisor becomes 1, and unlike above an unknown type still adds its
    // amount, with weight 0.
    switch (measure.iWgtAveTypeCode) {
    case 0:
        farm.add(value, 1.0);
        break;
    case 1:
        farm.add(value, divisorOr1(acres));
        break;
    case 2:
        farm.add(value, divisorOr1(cop));
        break;
    default:
        farm.add(value, 0.0);
        break;
    }
}

} // namespace

bool TVmBenchRepCalculations::CropCalculations()
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& options = client.RunTimeOptions().CurrRankRepOptions();
    // The lambdas hold references to the client and its options, which is fine because the kind is
    // used up before this method returns. Designated initializers must stay in the order in which
    // the struct declares its members.
    BenchEnterpriseKind kind{
        .reportType = BenchCode::Crop,
        .phaseOf = [](const TThermoVarRec& m) { return int(cropPhaseOf(m)); },
        .netList = client.RunTimeOptions().RTcdsRepOptCpNetRet(),
        .sizeList = client.RunTimeOptions().RTcdsRepOptCpEntSize(),
        .views = [&options](const BenchEnterpriseQuery& q) { return cropViews(q, options); },
        .summedSql =
            [&](const BenchEnterpriseQuery& q, TClientDataSet* net, TClientDataSet* size) {
                // The size list may be null when only net-return groups filter the run; the net
                // list then is the checked copy, otherwise the option's own list.
                return BuildCropOverallNetSql(q.dialect, q.source, options.iEntHistCode, options.bIsOrganic,
                                              options.iTenureIndex, 0, net, size, nullptr, CropCriteriaCds::Of(client),
                                              client.RunTimeOptions().RTcdsRepOptYears(), q.control.iMinReportID,
                                              q.control.iMaxReportID, q.control);
            },
        .summedSizeColumn = QStringLiteral("totalacres"),
        .bracketJoinKeys = true,
        .phases = {{int(CropPhase::Direct), 1, {}}, {int(CropPhase::Overhead), 2, {}}},
        .valueColumns = cropExpenseColumns,
        .leavesOutZero = cropLeavesOutZero,
        .addFarmValue = addCropFarmValue,
        .finishLines =
            [this, &options] {
                if (!options.bShowAllExpenses)
                    LimitCropExpenseLines();
            },
        .optionText = [this] { return CropOptionText(); },
    };
    return EnterpriseCalculations(kind);
}

// Each pass counts the expense lines afresh and deletes at most one, so the loop ends either at
// the limit or when no line qualifies.
void TVmBenchRepCalculations::LimitCropExpenseLines()
{
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    const auto isExpense = [](const TOneThermoLine* l) { return l->iSectionNum == 2 || l->iSectionNum == 3; };
    for (;;) {
        int expenseLines = 0;
        for (int n = 1; n <= lines.iTotalLines(); ++n)
            expenseLines += isExpense(lines.Line(n)) ? 1 : 0;
        if (expenseLines <= BenchCode::CropExpenseLineLimit)
            return;
        const int firstCount = lines.Line(1)->iGroupCount;
        int smallest = 0;
        for (int n = 1; n <= lines.iTotalLines(); ++n) {
            const TOneThermoLine* l = lines.Line(n);
            if (isExpense(l) && l->iGroupCount < firstCount &&
                (smallest == 0 || l->iGroupCount < lines.Line(smallest)->iGroupCount))
                smallest = n;
        }
        if (smallest == 0)
            return;
        lines.DeleteOneLine(smallest);
    }
}

QString TVmBenchRepCalculations::CropOptionText() const
{
    const TdmVelmorDbClient& client = Client();
    const TRankRepOpts& o = client.RunTimeOptions().CurrRankRepOptions();
    QString text = QString::number(o.iYear);
    const QString tenures = CheckedDescriptions(client.RunTimeOptions().RTcdsRepOptCpTenure());
    text += QStringLiteral("; ") + (tenures.isEmpty() ? kBenchAllTenures : tenures);
    // Field types are named only when one besides Normal is chosen. Normal with Irr gives
    // "Normal,Irr", whereas Normal alone adds nothing.
    if (o.bFieldTypeE || o.bFieldTypeD || o.bFieldTypeI) {
        QStringList types;
        for (const auto& [set, name] : {std::pair{o.bFieldTypeN, "Normal"}, std::pair{o.bFieldTypeE, "Est"},
                                        std::pair{o.bFieldTypeD, "DC"}, std::pair{o.bFieldTypeI, "Irr"}})
            if (set)
                types << QLatin1String(name);
        text += QStringLiteral("; ") + types.join(QLatin1Char(','));
    }
    QString organic;
    // With both "no answer" and "no" chosen, only an added "yes" is worth naming; without it the
    // text stays empty. Other choices are listed one by one.
    if (o.bOrganicNoAnswer && o.bOrganicNo) {
        organic = o.bOrganicYes ? QStringLiteral("Org Tran Yes") : QString();
    } else {
        QStringList set;
        for (const auto& [on, name] :
             {std::pair{o.bOrganicNoAnswer, "No Org Ans"}, std::pair{o.bOrganicYes, "Org Tran Yes"},
              std::pair{o.bOrganicNo, "Org Tran No"}})
            if (on)
                set << QLatin1String(name);
        organic = set.join(QLatin1Char(','));
    }
    if (!organic.isEmpty())
        text += QStringLiteral("; ") + organic;
    // The special sorts are asked twice, once for each value of the flag, since either kind of
    // check narrows the selection. The lists after them count as filters as soon as one
    // description is checked.
    bool filtered = AnyIncludeExcludeChecked(true, client.RunTimeOptions().RTcdsRepOptCpSpSorts()) ||
        AnyIncludeExcludeChecked(false, client.RunTimeOptions().RTcdsRepOptCpSpSorts());
    for (TClientDataSet* list :
         {client.RunTimeOptions().RTcdsRepOptCpTillage(), client.RunTimeOptions().RTcdsRepOptCpRowWidth(),
          client.RunTimeOptions().RTcdsRepOptCpGMOtech(), client.RunTimeOptions().RTcdsRepOptCpManure(),
          client.RunTimeOptions().RTcdsRepOptCpCoverCrop(), client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()})
        filtered = filtered || !CheckedDescriptions(list).isEmpty();
    if (filtered)
        text += kBenchFiltered;
    return text;
}
