// The dialog that shows a row the database refused while a client dataset
// applied its updates and asks what to do with it: the row's values per
// field (new, conflicting and original), the error message, and the
// actions Skip, Cancel, Correct and, when the database row changed
// meanwhile, Refresh and Merge.  Under Correct the new values can be typed
// over.  Its rules live in ReconcileErrorModel; the dialog only shows them.
//
// Client data modules call ShowReconcileError for each refused row.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/dataset/field_type.h"

namespace Ui {
class TfrmReconcileError;
}

class EReconcileError;
class QButtonGroup;
class ReconcileErrorModel;
class TDataSet;
class TReconcileRecord;

class TfrmReconcileError : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReconcileError(ReconcileErrorModel& Model, QWidget* parent = nullptr);
    ~TfrmReconcileError() override;

    TReconcileAction SelectedAction() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fills the grid for the chosen action and filters (while shown).
    void DisplayFieldValues();
    void updateEditing(int column);
    void sizeValueColumns();

    ReconcileErrorModel& m_model;
    std::unique_ptr<Ui::TfrmReconcileError> ui;
    QButtonGroup* m_actionButtons;
    bool m_filling = false;
};

// Shows the dialog for one refused row (after ending every level of the
// please-wait display, which would hide it) and answers the chosen action;
// Abort when the dialog is cancelled.  Under Correct the typed values become
// the row's new values.
TReconcileAction ShowReconcileError(TDataSet* DataSet, TUpdateKind UpdateKind, const EReconcileError& Error,
                                    TReconcileRecord& Record);
