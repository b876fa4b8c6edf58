/*
 * Turns the ticked rows of a selection list into a report's column definitions or its list of net
 * groups, and builds a name suffix for each run. Both list functions first ask whether the leading
 * All row is ticked, since that decides which rows count as chosen. A null or inactive list yields
 * no data set.
 */
#include "reports/marbel/enterprise/enterprise_columns.h"

#include <QCoreApplication>
#include <atomic>

#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/marbel/enterprise/enterprise_codes.h"

namespace {

const QString kAll = QStringLiteral("All");
const QString kChecked = QStringLiteral("Checked");
// A ticked All row has Checked set, so this filter drops it and keeps the unticked rows as the
// columns.
const QString kAllColumnsFilter = QStringLiteral("Checked = 0");
const QString kCheckedColumnsFilter = QStringLiteral("Checked <> 0");
constexpr int kMaxCountyColumns = 24;

std::atomic<int> g_runNumber{0};

} // namespace

bool FirstRowIsCheckedAll(TDataSet& rows)
{
    rows.First();
    return !rows.Eof() && rows.FieldByName(QStringLiteral("Description"))->AsString() == kAll &&
        rows.FieldByName(kChecked)->AsBoolean();
}

std::unique_ptr<TClientDataSet> MakeUsedNetList(TClientDataSet* groups, bool columnsAreNetGroups)
{
    if (!groups || !groups->Active())
        return nullptr;
    TClientDataSet rows;
    rows.CloneCursor(groups, true);
    const bool allChecked = FirstRowIsCheckedAll(rows);
    if (!columnsAreNetGroups && allChecked)
        return nullptr;
    auto list = std::make_unique<TClientDataSet>();
    CopyFieldDefs(groups, list.get(), true);
    list->SetLogChanges(false);
    // The walk starts at the second row: the first is taken to be the All row and never becomes a
    // group.
    for (rows.First(), rows.Next(); !rows.Eof(); rows.Next()) {
        if (!allChecked && !rows.FieldByName(kChecked)->AsBoolean())
            continue;
        CopyCurrentRecord(&rows, list.get(), QString(), 0);
        list->Edit();
        // Rows taken because All is ticked may be unticked themselves; the copy marks them as
        // chosen too.
        list->FieldByName(kChecked)->SetAsBoolean(true);
        list->Post();
    }
    return list;
}

TEnterpriseColumns SelectColumnDefinitions(TClientDataSet* source, int columnCode)
{
    TEnterpriseColumns cols;
    if (!source || !source->Active())
        return cols;
    cols.definitions = std::make_unique<TClientDataSet>();
    TClientDataSet& defs = *cols.definitions;
    if (columnCode == kColStateCounty) {
        TClientDataSet rows;
        rows.CloneCursor(source, true);
        // All has to be tested before the filter goes on, since the filter for a ticked All hides
        // that very row.
        const QString filter = FirstRowIsCheckedAll(rows) ? kAllColumnsFilter : kCheckedColumnsFilter;
        rows.SetFilter(filter);
        rows.SetFiltered(true);
        CopyFieldDefs(source, &defs, true);
        defs.SetLogChanges(false);
        int copied = 0;
        for (rows.First(); !rows.Eof() && copied < kMaxCountyColumns; rows.Next(), ++copied)
            CopyCurrentRecord(&rows, &defs, QString(), 0);
        defs.SetFilter(filter);
        defs.SetFiltered(true);
        cols.allRowsAreColumns = filter == kAllColumnsFilter;
        cols.sortColumn = QStringLiteral("statecounty");
        return cols;
    }
    if (columnCode == kColYearsReversed)
        CopyCdsReversed(source, &defs);
    else
        defs.CloneCursor(source, true);
    const QString filter = FirstRowIsCheckedAll(defs) ? kAllColumnsFilter : kCheckedColumnsFilter;
    defs.SetFilter(filter);
    defs.SetFiltered(true);
    cols.allRowsAreColumns = filter == kAllColumnsFilter;
    defs.First();
    if (!defs.Eof()) {
        // Read from the first row the filter leaves; with no such row, or no OrderDesc field, the
        // sort column gets no name here.
        const TField* order = defs.FindField(QStringLiteral("OrderDesc"));
        cols.sortColumn = order ? order->AsString() : QString();
    }
    return cols;
}

QString EnterpriseRunSuffix(const TReportControlData& controls)
{
    // The process id keeps processes apart, the counter the runs within one. Each call gives a new
    // suffix, so a run has to keep the one it got.
    return ReportViewSuffix(controls) + QStringLiteral("_p") + QString::number(QCoreApplication::applicationPid()) +
        QStringLiteral("_r") + QString::number(++g_runNumber);
}
