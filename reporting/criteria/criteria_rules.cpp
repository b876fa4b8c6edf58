/*
 * Keeps the check marks of the criteria lists consistent after a change, reads and saves the
 * single-year choice, and sets the marks of "Default Items". ApplyCheckRule hands a list to its
 * rule, and the rules judge the row under the cursor, so the cursor must still be on the changed
 * row when they are called. Tests and marks on other rows move that same cursor, and a function
 * that needs the old row has to go back to it. Row numbers start at 1, and under the "All" rule
 * row 1 is the "All" row. Null or inactive lists are skipped.
 */
#include "reporting/criteria/criteria_rules.h"

#include <QScopeGuard>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/criteria/criteria_codes.h"
#include "reporting/criteria/criteria_lists.h"

namespace {

const QString kChecked = QStringLiteral("Checked");

bool usable(const TDataSet* DataSet)
{
    return DataSet && DataSet->Active();
}

// Stores an edit that is still open, so that a rule starts from posted marks. A row that is not
// being edited is left alone.
void postPending(TDataSet* DataSet)
{
    if (DataSet->State() == dsEdit || DataSet->State() == dsInsert)
        DataSet->Post();
}

bool checkedHere(const TDataSet* DataSet)
{
    return DataSet->FieldByName(kChecked)->AsBoolean();
}

// Opens and posts the edit in one go, so the row is not left in edit state when the cursor moves
// on.
void markHere(TDataSet* DataSet, bool Checked)
{
    DataSet->Edit();
    DataSet->FieldByName(kChecked)->SetAsBoolean(Checked);
    DataSet->Post();
}

bool availableHere(const TDataSet* DataSet)
{
    // A list without this field counts as fully available; the field restricts rows only where it
    // exists.
    const TField* available = DataSet->FindField(QStringLiteral("Available"));
    return !available || available->AsBoolean();
}

// Moves to row Row (1-based); False when the list is shorter.
bool moveToRow(TDataSet* DataSet, int Row)
{
    if (Row < 1)
        return false;
    DataSet->First();
    if (DataSet->Eof())
        return false;
    // MoveBy returns how far it really went. Row 3 of a two-row list asks for 2 steps and gets
    // fewer, so the result is False. The cursor has moved all the same, and a caller that needs
    // the old row must restore it.
    return DataSet->MoveBy(Row - 1) == Row - 1 && !DataSet->Eof();
}

// Whether a row after the first is marked; the cursor ends behind the last
// row.
bool laterRowChecked(TDataSet* DataSet)
{
    bool any = false;
    DataSet->First();
    // The step before the first test leaves the "All" row out.
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next())
        any = any || checkedHere(DataSet);
    return any;
}

void uncheckLaterRows(TDataSet* DataSet)
{
    DataSet->First();
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next())
        markHere(DataSet, false);
}

// The four cases of the "All" rule for the row the cursor is on.  Cases 1
// and 3 leave the cursor on a row they marked, case 2 behind the last row
// (or on "All" when it marked it again).
void allRuleCases(TDataSet* DataSet)
{
    const bool onAll = DataSet->RecNo() == 1;
    const bool checked = checkedHere(DataSet);
    // Marking a specific row takes the mark off "All".
    if (!onAll && checked) {
        DataSet->First();
        markHere(DataSet, false);
    } else if (!onAll) {
        // When the last specific mark has just been removed, "All" takes over. While another row
        // is still marked, nothing changes.
        if (!laterRowChecked(DataSet)) {
            DataSet->First();
            markHere(DataSet, true);
        }
    } else if (checked) {
        // Marking "All" clears the specific rows, and a list that holds only "All" has none to
        // clear.
        if (DataSet->RecordCount() > 1)
            uncheckLaterRows(DataSet);
    } else {
        // "All" cannot be switched off directly: unmarking it puts the mark back, and only marking
        // another row removes it.
        markHere(DataSet, true);
    }
}

} // namespace

void ApplyAllRule(TDataSet* DataSet)
{
    if (!usable(DataSet) || DataSet->IsEmpty())
        return;
    postPending(DataSet);
    DataSet->DisableControls();
    // The guard enables the controls again on every way out, exceptions included, so a failing
    // post cannot leave the grid frozen.
    const auto enable = qScopeGuard([DataSet] { DataSet->EnableControls(); });
    allRuleCases(DataSet);
}

void ApplyAllRuleKeepingRow(TDataSet* DataSet)
{
    if (!usable(DataSet) || DataSet->IsEmpty())
        return;
    postPending(DataSet);
    DataSet->DisableControls();
    const auto enable = qScopeGuard([DataSet] { DataSet->EnableControls(); });
    // Back by position rather than by the row's text, so that two rows of
    // one name still bring the cursor back to the row the user changed.
    const int changed = DataSet->RecNo();
    allRuleCases(DataSet);
    // Runs before the guard enables the controls, so they come back with the cursor already on the
    // changed row.
    moveToRow(DataSet, changed);
}

void ApplyReportingUnitRule(TDataSet* DataSet, bool UnitsExclude)
{
    if (!usable(DataSet) || DataSet->IsEmpty())
        return;
    postPending(DataSet);
    const int changed = DataSet->RecNo();
    // An unavailable row loses its mark first. The value read below is then false for it, so the
    // other unit can take the mark.
    if (!availableHere(DataSet) && checkedHere(DataSet))
        markHere(DataSet, false);
    if (!UnitsExclude)
        return;
    const bool mark = checkedHere(DataSet);
    // Rows 1 and 2 form the pair. Marking row 1 unmarks row 2, and unmarking row 1 marks row 2; an
    // unavailable partner is left as it is.
    const int other = changed == 1 ? 2 : 1;
    if (moveToRow(DataSet, other) && availableHere(DataSet))
        markHere(DataSet, !mark);
    moveToRow(DataSet, changed);
}

void ApplySharedRule(TDataSet* DataSet)
{
    if (!usable(DataSet) || DataSet->IsEmpty())
        return;
    postPending(DataSet);
    const int changed = DataSet->RecNo();
    bool any = false;
    // The search stops at the first mark, but by then it has stepped past that row, so the cursor
    // has to be brought back.
    for (DataSet->First(); !DataSet->Eof() && !any; DataSet->Next())
        any = checkedHere(DataSet);
    // When no mark is left, row 2 gets one and the cursor stays there instead of returning to the
    // changed row.
    if (any)
        moveToRow(DataSet, changed);
    else
        SetRowChecked(DataSet, 2, true);
}

void ApplyCheckRule(CheckRule Rule, TDataSet* DataSet, bool UnitsExclude)
{
    switch (Rule) {
    case CheckRule::All:
        ApplyAllRule(DataSet);
        break;
    case CheckRule::AllKeepingRow:
        ApplyAllRuleKeepingRow(DataSet);
        break;
    case CheckRule::MarkOnly:
        // Include and Exclude marks do not affect other rows, so posting the changed row is
        // enough.
        if (usable(DataSet))
            postPending(DataSet);
        break;
    case CheckRule::ReportingUnit:
        ApplyReportingUnitRule(DataSet, UnitsExclude);
        break;
    case CheckRule::Shared:
        ApplySharedRule(DataSet);
        break;
    }
}

// ---- one year

YearItems ReadYearItems(TDataSet* Years)
{
    YearItems result;
    if (!usable(Years))
        return result;
    for (Years->First(); !Years->Eof(); Years->Next()) {
        // A row without a positive year cannot serve as a single year and is not offered.
        if (Years->FieldByName(QStringLiteral("Year"))->AsInteger() <= 0)
            continue;
        result.items << Years->FieldByName(QStringLiteral("Description"))->AsString();
        // The first marked year wins. The item is already in the list, hence the minus 1: rows
        // with years 0, 2020 and 2021, the last one marked, give two items and a selection of 1.
        if (result.selected < 0 && checkedHere(Years))
            result.selected = int(result.items.size()) - 1;
    }
    // With no offered year marked, the first one is selected, so -1 remains only when there are no
    // items.
    if (result.selected < 0 && !result.items.isEmpty())
        result.selected = 0;
    Years->First();
    return result;
}

void SaveSingleYear(TDataSet* Years, const QString& YearText, TSummRepOpts* Summ, TRankRepOpts* Rank)
{
    // Without a year to choose, unmarking every row would leave the report
    // with no year at all and no word of it.
    if (!usable(Years) || YearText.isEmpty())
        return;
    for (Years->First(); !Years->Eof(); Years->Next()) {
        const int year = Years->FieldByName(QStringLiteral("Year"))->AsInteger();
        // The text is compared with the plain decimal form of the year, so "2021" picks the row
        // whose Year is 2021.
        const bool chosen = QString::number(year) == YearText;
        // Written on each row, chosen or not, so that earlier marks go while the new one is set.
        markHere(Years, chosen);
        if (!chosen)
            continue;
        // Either options object may be null; only those given receive the year.
        if (Summ)
            Summ->iOneYearValue = year;
        if (Rank)
            Rank->iYear = year;
    }
    Years->First();
}

// ---- marks by position

void SetRowChecked(TDataSet* DataSet, int Row, bool Checked)
{
    if (usable(DataSet) && moveToRow(DataSet, Row))
        markHere(DataSet, Checked);
}

void CheckOnlyRow(TDataSet* DataSet, int Row)
{
    if (!usable(DataSet))
        return;
    ResetCheckedRows(DataSet, true);
    // Row 1 is unmarked before Row is marked, so a Row of 1 still ends up marked.
    SetRowChecked(DataSet, 1, false);
    SetRowChecked(DataSet, Row, true);
}

bool RowCheckedAndAvailable(TDataSet* DataSet, int Row)
{
    // The order of the tests matters: the marks are read only once the cursor stands on an
    // existing row. The cursor is not put back afterwards.
    return usable(DataSet) && moveToRow(DataSet, Row) && checkedHere(DataSet) && availableHere(DataSet);
}

// ---- "Default Items"

namespace {
// Each list is tested on its own, so one that is null or closed does not keep the others from
// being reset.
void resetToAll(std::initializer_list<TDataSet*> lists)
{
    for (TDataSet* list : lists) {
        if (usable(list))
            ResetCheckedRows(list, true);
    }
}

void clearSpecialSorts(TDataSet* list)
{
    if (usable(list))
        ClearIncludeExcludeChecks(list);
}

} // namespace

void FarmDefaultItems(TdmVelmorDbClient& c, int ReportType)
{
    // Every list but the years: the year choice is never a default.
    for (const CriteriaListSpec& spec : FarmCriteriaLists()) {
        if (spec.dataSet == &VelmorDbRunTimeOptions::RTcdsRepOptYears)
            continue;
        // Going through ListDataSet resets the lists that a borrower report really shows. A list
        // added to the farm table is reset here without further change.
        TClientDataSet* list = ListDataSet(spec, c, ReportType);
        if (HasIncludeExclude(spec))
            clearSpecialSorts(list);
        else
            resetToAll({list});
    }
}

bool CropDefaultItems(TdmVelmorDbClient& c, int ReportType)
{
    CheckOnlyRow(c.RunTimeOptions().RTcdsRepOptCpTenure(), DefaultRow::CropTenure);
    CheckOnlyRow(c.RunTimeOptions().RTcdsRepOptCpPractice(), DefaultRow::CropPractice);
    // Organic transition: the rows before the first default lose their
    // marks, later rows after the last keep theirs.
    for (int row = 1; row < DefaultRow::OrganicTransitionFirst; ++row)
        SetRowChecked(c.RunTimeOptions().RTcdsRepOptCpOrgTran(), row, false);
    for (int row = DefaultRow::OrganicTransitionFirst; row <= DefaultRow::OrganicTransitionLast; ++row)
        SetRowChecked(c.RunTimeOptions().RTcdsRepOptCpOrgTran(), row, true);
    // The marks above leave the cursor on the last row they reached, so it is taken back to the
    // top.
    if (usable(c.RunTimeOptions().RTcdsRepOptCpOrgTran()))
        c.RunTimeOptions().RTcdsRepOptCpOrgTran()->First();
    resetToAll({c.RunTimeOptions().RTcdsRepOptCpNetRet(), c.RunTimeOptions().RTcdsRepOptCpEntSize(),
                c.RunTimeOptions().RTcdsRepOptCpTillage(), c.RunTimeOptions().RTcdsRepOptCpRowWidth(),
                c.RunTimeOptions().RTcdsRepOptCpGMOtech(), c.RunTimeOptions().RTcdsRepOptCpManure(),
                c.RunTimeOptions().RTcdsRepOptCpCoverCrop(), c.RunTimeOptions().RTcdsRepOptCpGrownAfterCC(),
                c.RunTimeOptions().RTcdsRepOptAnalysts(), c.RunTimeOptions().RTcdsRepOptGroups()});
    clearSpecialSorts(c.RunTimeOptions().RTcdsRepOptCpSpSorts());
    // The result depends on the report type alone: true for the crop benchmark, false otherwise.
    // The marks are set the same way in both cases.
    return ReportType == ReportTypeCode::BenchmarkCrop;
}

void LivestockDefaultItems(TdmVelmorDbClient& c)
{
    CheckOnlyRow(c.RunTimeOptions().RTcdsRepOptLvRepUnit(), DefaultRow::ProductionUnit);
    resetToAll({c.RunTimeOptions().RTcdsRepOptLvNetRet(), c.RunTimeOptions().RTcdsRepOptLvEntSize(),
                c.RunTimeOptions().RTcdsRepOptLvGender()});
    if (usable(c.RunTimeOptions().RTcdsRepOptLvShared())) {
        // This list is reset with false where the others pass true, and row 2 is then marked, the
        // same row ApplySharedRule falls back to.
        ResetCheckedRows(c.RunTimeOptions().RTcdsRepOptLvShared(), false);
        SetRowChecked(c.RunTimeOptions().RTcdsRepOptLvShared(), DefaultRow::Shared, true);
    }
    clearSpecialSorts(c.RunTimeOptions().RTcdsRepOptLvSpSorts());
    resetToAll({c.RunTimeOptions().RTcdsRepOptAnalysts(), c.RunTimeOptions().RTcdsRepOptGroups()});
}

// Touches these four lists only; the year marks stay as they are.
void MarketChannelDefaultItems(TdmVelmorDbClient& c)
{
    resetToAll({c.RunTimeOptions().RTcdsRepOptLvNetRet(), c.RunTimeOptions().RTcdsRepOptLvEntSize(),
                c.RunTimeOptions().RTcdsRepOptAnalysts(), c.RunTimeOptions().RTcdsRepOptGroups()});
}

void ValueAddedDefaultItems(TdmVelmorDbClient& c)
{
    resetToAll({c.RunTimeOptions().RTcdsRepOptMcNetRet(), c.RunTimeOptions().RTcdsRepOptLvEntSize(),
                c.RunTimeOptions().RTcdsRepOptAnalysts(), c.RunTimeOptions().RTcdsRepOptGroups()});
}
