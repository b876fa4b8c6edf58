// The rules of the dialog that asks what to do with a row the database
// refused while a client dataset applied its updates: the field records
// with their value texts, the grid's columns, the actions offered, and
// what the grid shows for a chosen action and filter.  TfrmReconcileError
// shows a model; tests drive one without a display.
//
//     ReconcileErrorModel model("cdsCrop", ukModify, error, record);
//     for (const auto& row : model.GridRows(raCorrect, false, false)) ...
//     model.SetEditValue(row.FieldData, "Oats");
//     model.ApplyCorrections(record);   // the typed values become the new values
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/dataset/field_type.h"

class EReconcileError;
class TReconcileRecord;

// One data field of the refused row.
struct TFieldData
{
    int Field = -1; // index in the row
    QString FieldName;
    QString NewValue;
    QString OldValue;
    QString CurValue;
    QString EditValue;
    bool Edited = false;
};

class ReconcileErrorModel
{
public:
    struct GridRow
    {
        QStringList Cells;
        int FieldData = -1; // index into DataFields(), -1 for the "<No Records>" row
    };

    ReconcileErrorModel(const QString& DataSetName, TUpdateKind UpdateKind, const EReconcileError& Error,
                        const TReconcileRecord& Record);

    // "<Unchanged>": a value the row did not assign.
    static QString UnchangedText();
    static QString UpdateKindText(TUpdateKind UpdateKind);
    static QString ActionText(TReconcileAction Action);

    QString Caption() const;
    QString UpdateTypeText() const { return UpdateKindText(m_updateKind); }
    // The message, the context line when there is one, the error code when
    // it is not 0.
    QStringList ErrorMessageLines() const;

    // Column titles; the value columns have index > 0, 0 when absent.
    QStringList ColumnTitles() const { return m_titles; }
    int NewColIdx() const { return m_newCol; }
    int CurColIdx() const { return m_curCol; }
    int OldColIdx() const { return m_oldCol; }
    // "Show conflicting fields only" is offered, and checked at first, only
    // with a conflicting-value column; "Show changed fields only" only with
    // a new-value column.
    bool ConflictsOnlyEnabled() const { return m_curCol > 0; }
    bool ChangedOnlyEnabled() const { return m_newCol > 0; }
    // Skip, Cancel, Correct, and with conflicts Refresh and Merge; Skip first.
    const std::vector<TReconcileAction>& Actions() const { return m_actions; }

    const std::vector<TFieldData>& DataFields() const { return m_fields; }
    std::vector<GridRow> GridRows(TReconcileAction Action, bool ConflictsOnly, bool ChangedOnly) const;
    // Only the new-value column, and only while Correct is chosen.
    bool CellEditable(int Column, TReconcileAction Action) const;
    void SetEditValue(int FieldData, const QString& Text);
    // Writes every typed value as the field's new value (EConvertError for
    // a text the field cannot take).
    void ApplyCorrections(TReconcileRecord& Record) const;

private:
    QString m_dataSetName;
    TUpdateKind m_updateKind;
    QString m_message;
    QString m_context;
    int m_errorCode;
    std::vector<TFieldData> m_fields;
    QStringList m_titles;
    int m_newCol = 0;
    int m_curCol = 0;
    int m_oldCol = 0;
    std::vector<TReconcileAction> m_actions;
};
