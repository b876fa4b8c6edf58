/*
 * Turns one refused row into what a dialog shows. The constructor does the main work: it takes the
 * value texts from the record, then settles the columns and from them the actions, and it keeps no
 * reference to the record. GridRows then derives the visible cells afresh from the chosen action
 * and filters, SetEditValue stores typed texts in the model, and ApplyCorrections writes them to
 * the record passed in. The untranslated "<Unchanged>" text doubles as the mark for an unassigned
 * value, so it is compared first and translated last.
 */
#include "core/reconcile_error_model.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/delta.h"
#include "platform/dataset/field_value.h"
#include "platform/text/delphi_text.h"

namespace {

QString valueText(const TFieldDef& def, bool assigned, const QVariant& value)
{
    // Comes before the type test, so an unassigned binary field still reads as unchanged and the
    // filters in GridRows can recognise it.
    if (!assigned)
        return ReconcileErrorModel::UnchangedText();
    if (IsBlobFieldType(def.DataType) && !IsTextFieldType(def.DataType))
        return QStringLiteral("(Binary)");
    // A value that cannot be turned into text shows the error's message in its cell, so one bad
    // field does not keep the whole model from being built.
    try {
        return FieldValueText(def.DataType, value);
    } catch (const Exception& e) {
        return e.Message();
    }
}

} // namespace

QString ReconcileErrorModel::UnchangedText()
{
    return QStringLiteral("<Unchanged>");
}

QString ReconcileErrorModel::UpdateKindText(TUpdateKind UpdateKind)
{
    switch (UpdateKind) {
    case ukInsert:
        return QStringLiteral("Inserted");
    case ukDelete:
        return QStringLiteral("Deleted");
    case ukModify:
        break;
    }
    return QStringLiteral("Modified");
}

QString ReconcileErrorModel::ActionText(TReconcileAction Action)
{
    switch (Action) {
    case raSkip:
        return QStringLiteral("Skip");
    case raAbort:
        return QStringLiteral("Abort");
    case raMerge:
        return QStringLiteral("Merge");
    case raCorrect:
        return QStringLiteral("Correct");
    case raCancel:
        return QStringLiteral("Cancel");
    case raRefresh:
        return QStringLiteral("Refresh");
    }
    return QString();
}

ReconcileErrorModel::ReconcileErrorModel(const QString& DataSetName, TUpdateKind UpdateKind,
                                         const EReconcileError& Error, const TReconcileRecord& Record)
    : m_dataSetName(DataSetName),
      m_updateKind(UpdateKind),
      m_message(Error.Message()),
      m_context(Error.Context()),
      m_errorCode(Error.ErrorCode())
{
    bool conflicts = false;
    for (int i = 0; i < Record.FieldCount(); ++i) {
        const TFieldDef& def = Record.FieldDefs()[i];
        // Detail rows are refused and reconciled as rows of their own.
        if (def.DataType == ftDataSet)
            continue;
        TFieldData data;
        // The record's index is kept because skipped dataset fields shift the positions: if field
        // 2 of 4 is a dataset, field 3 is stored at m_fields[2].
        data.Field = i;
        data.FieldName = def.Name;
        if (UpdateKind != ukDelete)
            data.NewValue = valueText(def, Record.NewValueAssigned(i), Record.NewValue(i));
        data.CurValue = valueText(def, Record.CurValueAssigned(i), Record.CurValue(i));
        if (UpdateKind != ukInsert)
            data.OldValue = valueText(def, true, Record.OldValue(i));
        // One field with an assigned current value is enough to give the grid its conflict column
        // and the two extra actions.
        conflicts = conflicts || Record.CurValueAssigned(i);
        m_fields.push_back(data);
    }

    // Each index is the list's size just before its title is appended. A modified row with
    // conflicts gets new = 1, conflicting = 2 and original = 3; a deleted one gets original = 1
    // and conflicting = 2, and its new column stays 0.
    m_titles << LdTranslate(QStringLiteral("Field Name"));
    if (UpdateKind == ukDelete) {
        m_oldCol = int(m_titles.size());
        m_titles << LdTranslate(QStringLiteral("Original Value"));
    } else {
        m_newCol = int(m_titles.size());
        m_titles << LdTranslate(UpdateKindText(UpdateKind) + QStringLiteral(" Value"));
    }
    if (conflicts) {
        m_curCol = int(m_titles.size());
        m_titles << LdTranslate(QStringLiteral("Conflicting Value"));
    }
    if (UpdateKind == ukModify) {
        m_oldCol = int(m_titles.size());
        m_titles << LdTranslate(QStringLiteral("Original Value"));
    }

    m_actions = {raSkip, raCancel, raCorrect};
    // Relies on m_curCol being settled above.
    if (m_curCol > 0) {
        m_actions.push_back(raRefresh);
        m_actions.push_back(raMerge);
    }
}

QString ReconcileErrorModel::Caption() const
{
    return Format(LdTranslate(QStringLiteral("Update Error - %s")), {m_dataSetName});
}

QStringList ReconcileErrorModel::ErrorMessageLines() const
{
    QStringList lines{m_message};
    if (!m_context.isEmpty())
        lines << m_context;
    if (m_errorCode != 0)
        lines << LdTranslate(QStringLiteral("Error code: ")) + QString::number(m_errorCode);
    return lines;
}

std::vector<ReconcileErrorModel::GridRow> ReconcileErrorModel::GridRows(TReconcileAction Action, bool ConflictsOnly,
                                                                        bool ChangedOnly) const
{
    const QString unchanged = UnchangedText();
    std::vector<GridRow> rows;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const TFieldData& data = m_fields[i];
        if ((ConflictsOnly && data.CurValue == unchanged) || (ChangedOnly && data.NewValue == unchanged))
            continue;
        GridRow row;
        // The index into m_fields, not the row's place in the grid, so an edit reaches the right
        // field even when filters hide rows.
        row.FieldData = int(i);
        row.Cells = QStringList(m_titles.size(), QString());
        row.Cells[0] = data.FieldName;
        if (m_newCol > 0) {
            // A typed text shows only under Correct, but it is kept, so it reappears when the user
            // switches away and back.
            if (Action == raCorrect)
                row.Cells[m_newCol] = data.Edited ? data.EditValue : data.NewValue;
            else if (Action == raCancel || Action == raRefresh)
                row.Cells[m_newCol] = unchanged;
            else
                row.Cells[m_newCol] = data.NewValue;
        }
        if (m_curCol > 0)
            row.Cells[m_curCol] = data.CurValue;
        if (m_oldCol > 0) {
            // With old "Corn", current "Wheat" and new "Oats", Merge shows "Oats" beside "Wheat",
            // Refresh shows "<Unchanged>" beside "Wheat", and Skip shows "Oats" beside "Corn".
            const bool showCurrent = (Action == raMerge || Action == raRefresh) && data.CurValue != unchanged;
            row.Cells[m_oldCol] = showCurrent ? data.CurValue : data.OldValue;
        }
        // Translation waits until here because the comparisons above need the untranslated mark.
        for (QString& cell : row.Cells) {
            if (cell == unchanged)
                cell = LdTranslate(unchanged);
        }
        rows.push_back(row);
    }
    // The placeholder keeps FieldData at -1, which SetEditValue ignores.
    if (rows.empty()) {
        GridRow none;
        none.Cells = QStringList(m_titles.size(), QString());
        none.Cells[0] = LdTranslate(QStringLiteral("<No Records>"));
        rows.push_back(none);
    }
    return rows;
}

bool ReconcileErrorModel::CellEditable(int Column, TReconcileAction Action) const
{
    // Without the first test, column 0 with the field names would count as editable for a deleted
    // row, whose m_newCol is 0.
    return m_newCol > 0 && Column == m_newCol && Action == raCorrect;
}

void ReconcileErrorModel::SetEditValue(int FieldData, const QString& Text)
{
    if (FieldData < 0 || size_t(FieldData) >= m_fields.size())
        return;
    m_fields[size_t(FieldData)].EditValue = Text;
    // A flag of its own lets an empty text count as an edit.
    m_fields[size_t(FieldData)].Edited = true;
}

// The chosen action is not known here, and texts typed before a switch to another action are still
// marked as edited, so this should be called only for Correct.
void ReconcileErrorModel::ApplyCorrections(TReconcileRecord& Record) const
{
    for (const TFieldData& data : m_fields) {
        if (data.Edited)
            Record.SetNewValue(data.Field, data.EditValue);
    }
}
