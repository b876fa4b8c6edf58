/*
 * Translates between the report control options row and plain value structs that mirror the
 * controls of two option pages. The Read functions bring stored codes into the range the controls
 * can show, and the Write functions turn control positions back into codes inside a single edit
 * and post. The defaults only build values and leave the row alone. A snapshot taken with a page's
 * field list before its first write lets Restore put those columns back, so each list has to name
 * every column its Write function sets.
 */
#include "shell/options_mapping.h"

#include <QScopeGuard>
#include <algorithm>

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "shell/main_tabs_texts.h"

namespace {

// These helpers use the field without checking it, so the name must be a column of the row.
int intOf(const TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field))->AsInteger();
}
bool boolOf(const TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field))->AsBoolean();
}
QString textOf(const TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field))->AsString();
}

void setInt(TDataSet& row, const char* field, int value)
{
    row.FieldByName(QLatin1String(field))->SetAsInteger(value);
}
void setBool(TDataSet& row, const char* field, bool value)
{
    row.FieldByName(QLatin1String(field))->SetAsBoolean(value);
}
void setText(TDataSet& row, const char* field, const QString& value)
{
    row.FieldByName(QLatin1String(field))->SetAsString(value);
}

// Moves a value to the nearest list index: with 7 items, 9 becomes 6 and -1 becomes 0. The list
// must not be empty, or the bounds would cross.
int itemIn(int value, int count)
{
    return std::clamp(value, 0, count - 1);
}

// Edits the row's current record, lets write fill it and posts it; a
// failing write leaves the record as it was.
template <class Write>
void editRow(TDataSet& row, Write write)
{
    // A row that is already being edited or inserted carries on in that state.
    if (row.State() == dsBrowse)
        row.Edit();
    // Cancels the edit if write or Post throws; it is dismissed only once Post has succeeded.
    auto cancel = qScopeGuard([&row] { row.Cancel(); });
    write();
    row.Post();
    cancel.dismiss();
}

} // namespace

int StatusBarContentCode(bool ShowFarmId, bool ShowFarmName)
{
    return (ShowFarmId ? 1 : 0) + (ShowFarmName ? 2 : 0);
}

RankControlValues ReadRankControls(const TDataSet& Row, bool ThisIsVelmor)
{
    RankControlValues values;
    // Compared with whole codes rather than tested by bits, so a code outside 0 to 3 shows neither
    // the ID nor the name.
    const int statusBar = intOf(Row, "StatusBarContentCode");
    values.ShowFarmName = statusBar == 2 || statusBar == 3;
    // The flag and the item run opposite ways: true is the first item, 0. The benchmark and
    // highlight flags below follow the same pattern, and WriteRankControls reverses it with == 0.
    values.ValueItem = boolOf(Row, "ShowMedianNotAverage") ? 0 : 1;
    values.Title = textOf(Row, "RankReportTitle");
    values.DataSource = textOf(Row, "RankReportDataSource");
    if (ThisIsVelmor) {
        values.ShowFarmId = statusBar == 1 || statusBar == 3;
        values.ShowNameInPopup = boolOf(Row, "ShowNameInPopUpBox");
        values.BenchmarkItem = boolOf(Row, "UseCropAveForThermo") ? 0 : 1;
        values.HighlightItem = boolOf(Row, "HighlightAllEntAsOne") ? 0 : 1;
    } else {
        // The stored values are ignored here, so writing the result back replaces them: a
        // status-bar code of 3 reads as name only and is stored as 2.
        values.ShowFarmId = false;
        values.ShowNameInPopup = true;
        values.BenchmarkItem = 1;
        values.HighlightItem = 1;
    }
    return values;
}

void WriteRankControls(const RankControlValues& Values, TDataSet& Row)
{
    editRow(Row, [&] {
        setInt(Row, "StatusBarContentCode", StatusBarContentCode(Values.ShowFarmId, Values.ShowFarmName));
        setBool(Row, "ShowNameInPopUpBox", Values.ShowNameInPopup);
        setBool(Row, "UseCropAveForThermo", Values.BenchmarkItem == 0);
        setBool(Row, "HighlightAllEntAsOne", Values.HighlightItem == 0);
        setBool(Row, "ShowMedianNotAverage", Values.ValueItem == 0);
        // Longer texts are cut to the limit without a message, so a later read can return less
        // than was passed in.
        setText(Row, "RankReportTitle", Values.Title.left(kMaxReportTitleLength));
        setText(Row, "RankReportDataSource", Values.DataSource.left(kMaxReportTitleLength));
    });
}

RankControlValues DefaultRankControls(bool ThisIsVelmor)
{
    RankControlValues values;
    values.ShowNameInPopup = true;
    // One box is on in each edition, so the default status-bar code comes out as 1 for
    // ThisIsVelmor and 2 otherwise. The title and data source stay empty.
    values.ShowFarmId = ThisIsVelmor;
    values.ShowFarmName = !ThisIsVelmor;
    values.BenchmarkItem = ThisIsVelmor ? 0 : 1;
    values.HighlightItem = ThisIsVelmor ? 0 : 1;
    values.ValueItem = 0;
    return values;
}

SummControlValues ReadSummControls(const TDataSet& Row)
{
    SummControlValues values;
    // The upper bound comes from the list itself, so an item added there becomes selectable
    // without a change here.
    values.FarmNetItem = itemIn(intOf(Row, "FarmNetVariableCode"), int(kFarmNetVariableItems.size()));
    values.EntNetItem = itemIn(intOf(Row, "EntNetVariableCode"), int(kEntNetVariableItems.size()));
    values.Columns = std::clamp(intOf(Row, "NumSubGroups"), 2, 10);
    values.MinimumFarms = std::clamp(intOf(Row, "MinimumFarms"), 1, 50);
    // Stored codes start at 1 and items at 0, so code 3 becomes item 2. A code of 0 gives -1,
    // which itemIn lifts to 0.
    values.ProfitItem = itemIn(intOf(Row, "ProfitValueMethodCode") - 1, int(kValuationItems.size()));
    values.SolvencyItem = itemIn(intOf(Row, "SolvencyValueMethodCode") - 1, int(kValuationItems.size()));
    values.IncludeCorpItem = boolOf(Row, "IncludeCorpBS") ? 1 : 0;
    values.GroupRepairsItem = boolOf(Row, "GroupRepairs") ? 1 : 0;
    values.Title1 = textOf(Row, "ReportTitle1");
    values.Title2 = textOf(Row, "ReportTitle2");
    values.Footer = textOf(Row, "FooterText");
    values.Copyright = textOf(Row, "CopyrightText");
    // The column holds the opposite of the control's state, so it is negated here and again on
    // writing.
    values.CopyrightEditable = !boolOf(Row, "UseOurCopyright");
    return values;
}

void WriteSummControls(const SummControlValues& Values, TDataSet& Row)
{
    editRow(Row, [&] {
        // The numbers are stored as given, without the clamping done on reading, so the caller
        // must keep them within the controls' ranges.
        setInt(Row, "FarmNetVariableCode", Values.FarmNetItem);
        setInt(Row, "EntNetVariableCode", Values.EntNetItem);
        setInt(Row, "NumSubGroups", Values.Columns);
        setInt(Row, "MinimumFarms", Values.MinimumFarms);
        setInt(Row, "ProfitValueMethodCode", Values.ProfitItem + 1);
        setInt(Row, "SolvencyValueMethodCode", Values.SolvencyItem + 1);
        // No control stands for this column and ReadSummControls skips it. It is still listed in
        // SummControlFields, so a snapshot can bring back its earlier value.
        setInt(Row, "BScccTreatmentCode", 1);
        setBool(Row, "IncludeCorpBS", Values.IncludeCorpItem == 1);
        setBool(Row, "GroupRepairs", Values.GroupRepairsItem == 1);
        setText(Row, "ReportTitle1", Values.Title1.left(kMaxReportTitleLength));
        setText(Row, "ReportTitle2", Values.Title2.left(kMaxReportTitleLength));
        setText(Row, "FooterText", Values.Footer.left(kMaxFooterLength));
        setText(Row, "CopyrightText", Values.Copyright.left(kMaxFooterLength));
        setBool(Row, "UseOurCopyright", !Values.CopyrightEditable);
    });
}

SummControlValues DefaultSummControls(const QString& DefaultCopyright)
{
    SummControlValues values;
    values.FarmNetItem = 0;
    values.EntNetItem = 1;
    values.Columns = 5;
    values.MinimumFarms = 5;
    // Item 2 is stored as code 3, here and for solvency.
    values.ProfitItem = 2;
    values.SolvencyItem = 2;
    values.IncludeCorpItem = 1;
    values.GroupRepairsItem = 1;
    values.Footer = kDefaultFooterText;
    values.Copyright = DefaultCopyright;
    // Writing these defaults sets UseOurCopyright to true.
    values.CopyrightEditable = false;
    return values;
}

const QStringList& RankControlFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A column added to WriteRankControls must be added here too, or cancelling would leave
    // it changed.
    static const QStringList fields = {
        QStringLiteral("StatusBarContentCode"), QStringLiteral("ShowNameInPopUpBox"),
        QStringLiteral("UseCropAveForThermo"),  QStringLiteral("HighlightAllEntAsOne"),
        QStringLiteral("ShowMedianNotAverage"), QStringLiteral("RankReportTitle"),
        QStringLiteral("RankReportDataSource"),
    };
    return fields;
}

const QStringList& SummControlFields()
{
    // Has to match the columns set by WriteSummControls, for the same reason as the list above.
    static const QStringList fields = {
        QStringLiteral("FarmNetVariableCode"),   QStringLiteral("EntNetVariableCode"),
        QStringLiteral("NumSubGroups"),          QStringLiteral("MinimumFarms"),
        QStringLiteral("ProfitValueMethodCode"), QStringLiteral("SolvencyValueMethodCode"),
        QStringLiteral("BScccTreatmentCode"),    QStringLiteral("IncludeCorpBS"),
        QStringLiteral("GroupRepairs"),          QStringLiteral("ReportTitle1"),
        QStringLiteral("ReportTitle2"),          QStringLiteral("FooterText"),
        QStringLiteral("CopyrightText"),         QStringLiteral("UseOurCopyright"),
    };
    return fields;
}

void ControlRowSnapshot::Take(const TDataSet& Row, const QStringList& Fields)
{
    // Names and values are parallel lists matched by index. A further Take replaces the earlier
    // snapshot.
    m_fields = Fields;
    m_values.clear();
    for (const QString& field : Fields)
        m_values << Row.FieldByName(field)->Value();
}

void ControlRowSnapshot::Restore(TDataSet& Row) const
{
    // Without this, a restore before any Take would still edit and post the row.
    if (m_fields.isEmpty())
        return;
    // Values go back as variants, so one loop serves number, flag and text columns. The snapshot
    // itself is unchanged and can be restored again.
    editRow(Row, [&] {
        for (int i = 0; i < m_fields.size(); ++i)
            Row.FieldByName(m_fields[i])->SetValue(m_values[i]);
    });
}
