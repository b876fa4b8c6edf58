// The update-error dialog: its model's columns, actions, value texts and
// grid rules, and the dialog itself on the offscreen platform, reached
// through a client module's save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "core/frm_reconcile_error.h"
#include "core/please_wait_form.h"
#include "core/reconcile_error_model.h"
#include "core/tests/client_module_fixture.h"
#include "platform/dataset/delta.h"

namespace {

// A refused row of a table with a key, a text, a number and a BLOB.
struct RefusedRow
{
    // Fills a one-record delta the way the status demands. A delete carries old values and no new
    // ones, an insert carries new values with each field flagged as changed, and a modification
    // carries both, differing in Description alone.
    explicit RefusedRow(TUpdateStatus status)
    {
        TFieldDefs defs;
        // The order of this list fixes the field numbers used throughout the tests: 0 Main_Guid, 1
        // Description, 2 Amount, 3 Photo. The row values, the Changed flags and the indexes passed
        // to the model all depend on it, so a new field belongs at the end and needs a value in
        // each row below.
        for (const auto& [name, type, size] :
             {std::tuple{"Main_Guid", ftGuid, 38}, std::tuple{"Description", ftString, 40},
              std::tuple{"Amount", ftFloat, 0}, std::tuple{"Photo", ftBlob, 0}}) {
            TFieldDef& def = defs.Add(QString::fromLatin1(name), type, size);
            // The loop variable is a reference into defs, so the origin lands in the stored
            // definition. It has to be set before the metadata is built from defs after the loop.
            def.Origin = def.Name;
        }
        delta.Meta = StoreMeta::create(defs, QStringLiteral("MainRec"));
        TDeltaRecord record;
        record.UpdateStatus = status;
        const RowValues old{kKeyA, QStringLiteral("Corn"), 1.5, QByteArray("\x01\x02")};
        if (status != usInserted)
            record.OldValues = old;
        if (status == usModified) {
            // Starting from a copy of the old row leaves index 1 as the sole difference, which
            // matches the single true flag in Changed.
            record.NewValues = old;
            record.NewValues[1] = QStringLiteral("Oats");
            record.Changed = {false, true, false, false};
        } else if (status == usInserted) {
            record.NewValues = old;
            record.Changed = {true, true, true, true};
        }
        delta.Records.push_back(record);
    }

    TReconcileRecord& reconcile(bool withConflict)
    {
        // Each call replaces rec and so destroys the record handed out before; a reference kept
        // from an earlier call dangles. Tests that alter delta.Records[0] do so before calling
        // this.
        rec = std::make_unique<TReconcileRecord>(delta, delta.Records[0]);
        // The current row differs from the old one in Description alone, and "Wheat" is neither
        // the old "Corn" nor the new "Oats", so exactly one field is in conflict. Without this
        // call the record gets no current row at all.
        if (withConflict)
            rec->setCurrent({kKeyA, QStringLiteral("Wheat"), 1.5, QByteArray("\x01\x02")});
        return *rec;
    }

    // Declared before rec, so that rec, which is built from it, is destroyed first.
    TDelta delta;
    std::unique_ptr<TReconcileRecord> rec;
};

QStringList actionTexts(const ReconcileErrorModel& model)
{
    // Keeps the order of Actions(), so comparing the result also checks the order in which the
    // choices are offered.
    QStringList texts;
    for (TReconcileAction action : model.Actions())
        texts << ReconcileErrorModel::ActionText(action);
    return texts;
}

// With an empty second text and code 0 the model shows the message as its one line; the texts test
// below passes a second text and a code to get the other two lines.
const EReconcileError kError(QStringLiteral("CHECK constraint failed: Amount >= 0"), QString(), 0);

TEST(ReconcileErrorModel, ColumnsAndActionsFollowTheUpdateKindAndConflicts)
{
    struct Case
    {
        TUpdateStatus status;
        bool conflict;
        QStringList titles;
        // Column 0 holds the field name, so 0 in one of these means that the grid has no such
        // column. A modification without a conflict, for example, has its new value in 1, its old
        // value in 2 and 0 for the current value.
        int newCol, curCol, oldCol;
        bool conflictsOnly, changedOnly;
        QStringList actions;
    };
    const QStringList three{"Skip", "Cancel", "Correct"};
    // Refresh and Merge need a current row to work from, so they are offered just in the conflict
    // cases.
    const QStringList five{"Skip", "Cancel", "Correct", "Refresh", "Merge"};
    // The conflicting column sits in different places by kind: for a modification it goes between
    // the two others and pushes the original from 2 to 3, while for a delete it follows the
    // original, which stays at 1. A delete has no new values, hence no changed-only filter.
    const Case cases[] = {
        {usModified, false, {"Field Name", "Modified Value", "Original Value"}, 1, 0, 2, false, true, three},
        {usModified,
         true,
         {"Field Name", "Modified Value", "Conflicting Value", "Original Value"},
         1,
         2,
         3,
         true,
         true,
         five},
        {usInserted, false, {"Field Name", "Inserted Value"}, 1, 0, 0, false, true, three},
        {usInserted, true, {"Field Name", "Inserted Value", "Conflicting Value"}, 1, 2, 0, true, true, five},
        {usDeleted, false, {"Field Name", "Original Value"}, 0, 0, 1, false, false, three},
        {usDeleted, true, {"Field Name", "Original Value", "Conflicting Value"}, 0, 2, 1, true, false, five},
    };
    for (const Case& c : cases) {
        // The last digit of the trace number is the conflict flag and the digits before it are the
        // status, which tells the six cases apart in a failure.
        SCOPED_TRACE(int(c.status) * 10 + c.conflict);
        RefusedRow row(c.status);
        TReconcileRecord& record = row.reconcile(c.conflict);
        const ReconcileErrorModel model(QStringLiteral("cdsMain"), record.UpdateKind(), kError, record);
        EXPECT_EQ(model.ColumnTitles(), c.titles);
        EXPECT_EQ(model.NewColIdx(), c.newCol);
        EXPECT_EQ(model.CurColIdx(), c.curCol);
        EXPECT_EQ(model.OldColIdx(), c.oldCol);
        EXPECT_EQ(model.ConflictsOnlyEnabled(), c.conflictsOnly);
        EXPECT_EQ(model.ChangedOnlyEnabled(), c.changedOnly);
        EXPECT_EQ(actionTexts(model), c.actions);
    }
}

TEST(ReconcileErrorModel, TextsOfTheDialog)
{
    RefusedRow row(usModified);
    TReconcileRecord& record = row.reconcile(true);
    const ReconcileErrorModel model(
        QStringLiteral("cdsMain"), ukModify,
        EReconcileError(QStringLiteral("UNIQUE constraint failed"), QStringLiteral("insert into MainRec"), 2067),
        record);
    EXPECT_EQ(model.Caption(), QStringLiteral("Update Error - cdsMain"));
    EXPECT_EQ(model.UpdateTypeText(), QStringLiteral("Modified"));
    EXPECT_EQ(model.ErrorMessageLines(),
              QStringList({"UNIQUE constraint failed", "insert into MainRec", "Error code: 2067"}));
    const ReconcileErrorModel plain(QStringLiteral("cdsMain"), ukModify, kError, record);
    EXPECT_EQ(plain.ErrorMessageLines(), QStringList({kError.Message()}));

    // An assertion rather than an expectation, because the lines after it index up to field 3.
    ASSERT_EQ(model.DataFields().size(), 4u);
    const TFieldData& photo = model.DataFields()[3];
    EXPECT_EQ(photo.OldValue, QStringLiteral("(Binary)"));
    EXPECT_EQ(photo.NewValue, QStringLiteral("<Unchanged>"));
    EXPECT_EQ(model.DataFields()[2].OldValue, QStringLiteral("1.5"));

    // A value changed to null is a change, shown as an empty text.
    RefusedRow cleared(usModified);
    // Just the value is replaced; the flag for index 1 is still true from the constructor. The
    // result must therefore be empty and not "<Unchanged>", the text an untouched field gets.
    cleared.delta.Records[0].NewValues[1] = QVariant();
    const ReconcileErrorModel nulled(QStringLiteral("cdsMain"), ukModify, kError, cleared.reconcile(false));
    EXPECT_EQ(nulled.DataFields()[1].NewValue, QString());
}

TEST(ReconcileErrorModel, GridRowsPerActionAndFilter)
{
    RefusedRow row(usModified);
    TReconcileRecord& record = row.reconcile(true);
    ReconcileErrorModel model(QStringLiteral("cdsMain"), ukModify, kError, record);
    // Finds the row by field number because filters shift the row positions. A field that was
    // filtered out yields an empty list, which fails against any expected cells. The model is
    // captured by reference, so values typed later show up here.
    const auto cellsOf = [&](TReconcileAction action, bool conflictsOnly, bool changedOnly, int field) {
        for (const auto& gridRow : model.GridRows(action, conflictsOnly, changedOnly)) {
            if (gridRow.FieldData == field)
                return gridRow.Cells;
        }
        return QStringList();
    };
    const QString u = QStringLiteral("<Unchanged>");
    struct Case
    {
        TReconcileAction action;
        int field;
        QStringList cells;
    };
    // Cells are name, modified, conflicting and original. Cancel drops "Oats", Refresh also moves
    // the original to "Wheat", and Merge keeps "Oats" over the new original "Wheat". Amount is
    // neither changed nor in conflict, so Merge shows it as unchanged in both columns and leaves
    // 1.5 as its original.
    const Case cases[] = {
        {raSkip, 1, {"Description", "Oats", "Wheat", "Corn"}},
        {raCorrect, 1, {"Description", "Oats", "Wheat", "Corn"}},
        {raCancel, 1, {"Description", u, "Wheat", "Corn"}},
        {raRefresh, 1, {"Description", u, "Wheat", "Wheat"}},
        {raMerge, 1, {"Description", "Oats", "Wheat", "Wheat"}},
        {raMerge, 2, {"Amount", u, u, "1.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ReconcileErrorModel::ActionText(c.action).toStdString());
        EXPECT_EQ(cellsOf(c.action, false, false, c.field), c.cells);
    }

    // Two conditions must hold together: the column is the new-value column, here 1, and the
    // action is Correct.
    EXPECT_FALSE(model.CellEditable(1, raSkip));
    EXPECT_FALSE(model.CellEditable(2, raCorrect));
    EXPECT_TRUE(model.CellEditable(1, raCorrect));
    model.SetEditValue(1, QStringLiteral("Rye"));
    EXPECT_EQ(cellsOf(raCorrect, false, false, 1), QStringList({"Description", "Rye", "Wheat", "Corn"}));
    // A typed value shows under Correct alone; switching to Skip brings back the "Oats" of the
    // refused row, so trying an action does not lose the original change.
    EXPECT_EQ(cellsOf(raSkip, false, false, 1), QStringList({"Description", "Oats", "Wheat", "Corn"}));

    ASSERT_EQ(model.GridRows(raSkip, false, false).size(), 4u);
    // The first pass asks for conflicts only, the second for changed fields only. Description is
    // the one field that meets either condition, so both passes give the same single row.
    for (const bool conflicts : {true, false}) {
        const auto rows = model.GridRows(raSkip, conflicts, !conflicts);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].FieldData, 1);
    }
    // This call destroys the object behind `record`, which is why neither it nor `model` is used
    // from here on.
    const ReconcileErrorModel noConflicts(QStringLiteral("cdsMain"), ukModify, kError, row.reconcile(false));
    const auto none = noConflicts.GridRows(raSkip, true, false);
    ASSERT_EQ(none.size(), 1u);
    // An empty result is shown as a placeholder row. Its field number of -1 keeps it from being
    // taken for field 0, and its three cells match the three columns of a modification without a
    // conflict.
    EXPECT_EQ(none[0].FieldData, -1);
    EXPECT_EQ(none[0].Cells, QStringList({"<No Records>", "", ""}));
}

TEST(ReconcileErrorModel, CorrectionsBecomeTheNewValues)
{
    RefusedRow row(usModified);
    TReconcileRecord& record = row.reconcile(false);
    ReconcileErrorModel model(QStringLiteral("cdsMain"), ukModify, kError, record);
    model.SetEditValue(2, QStringLiteral("2.5"));
    model.ApplyCorrections(record);
    // The typed text comes back as a number, in the type of the field. Description keeps its
    // earlier change, and the key, neither changed nor typed in, must stay unassigned.
    EXPECT_EQ(record.NewValue(2), QVariant(2.5));
    EXPECT_EQ(record.NewValue(1), QVariant(QStringLiteral("Oats")));
    EXPECT_FALSE(record.NewValueAssigned(0));
}

// Runs `act` on the dialog once it is shown; closes any dialog left open
// after two seconds so a failing test cannot hang.
void whenDialogShows(std::function<void(TfrmReconcileError*)> act)
{
    // The timer has no parent and is released by its own handler. Ticks arrive through the event
    // loop that the modal dialog runs, so this function must be called before the code that opens
    // the dialog and then blocks.
    auto* timer = new QTimer;
    // The handler lambda is not mutable and could not raise a plain captured int; the shared
    // pointer gives it a counter it can change.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* dialog = qobject_cast<TfrmReconcileError*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // Deletion is deferred because the timer owns the lambda that is running now. Stopping
            // before `act` keeps further ticks from running it a second time if it enters an event
            // loop.
            timer->deleteLater();
            timer->stop();
            act(dialog);
            return;
        }
        // The counter is raised before the comparison, so 200 ticks of 10 ms may pass and the next
        // one gives up, a little after two seconds.
        if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the update-error dialog did not show";
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(widget))
                    d->reject();
            }
        }
    });
    timer->start(10);
}

TEST(ReconcileErrorDialog, CorrectingATypedValueSavesIt)
{
    FrameworkFixture f;
    ASSERT_TRUE(f.client->LoadData(kKeyA));
    TClientDataSet& main = *f.client->cdsMain;
    main.Edit();
    // The store refuses a negative amount, which is what brings up the dialog. Description changes
    // in the same edit so that the end of the test can check that a correction leaves it alone.
    main.FieldByName(QStringLiteral("Amount"))->SetAsFloat(-5);
    main.FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("Spring"));
    main.Post();

    ShowPleaseWait();
    bool shown = false;
    // Installed before SaveData, which does not return until the dialog has been closed.
    whenDialogShows([&shown](TfrmReconcileError* dialog) {
        shown = true;
        EXPECT_TRUE(PleaseWaitForm()->isHidden()) << "the please-wait form would hide the dialog";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Update Error - cdsMain"));
        dialog->findChild<QRadioButton*>(QStringLiteral("Correct"))->click();
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("UpdateData"));
        // The row is looked up by field name, since its position depends on the filters; -1 stands
        // for not found and is caught before the grid is indexed with it.
        int amountRow = -1;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->item(r, 0)->text() == QStringLiteral("Amount"))
                amountRow = r;
        }
        ASSERT_GE(amountRow, 0);
        EXPECT_EQ(grid->item(amountRow, 1)->text(), QStringLiteral("-5"));
        // The edit triggers follow the current column: off on the field name in column 0, on again
        // in the new-value column 1.
        grid->setCurrentCell(amountRow, 0);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        grid->setCurrentCell(amountRow, 1);
        EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(grid->item(amountRow, 1)->flags().testFlag(Qt::ItemIsEditable));
        grid->item(amountRow, 1)->setText(QStringLiteral("7"));
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    EXPECT_FALSE(f.client->SaveData()) << "the refused row is not saved in this round";
    EXPECT_TRUE(shown);
    HidePleaseWait(true);

    // The corrected row waits in the change log and goes in next time.
    EXPECT_EQ(main.FieldByName(QStringLiteral("Amount"))->AsFloat(), 7.0);
    // The second save goes through without a handler installed, because 7 is now the pending value
    // and nothing is refused.
    EXPECT_TRUE(f.client->SaveData());
    const QString where = QStringLiteral(" from MainRec where Main_Guid = '%1'").arg(kKeyA);
    EXPECT_EQ(f.scalar("select Amount" + where), QStringLiteral("7"));
    EXPECT_EQ(f.scalar("select Description" + where), QStringLiteral("Spring")) << "fields not typed in keep theirs";
}

TEST(ReconcileErrorDialog, CancelAbortsAndAnUnspecifiedErrorGetsTheSameDialog)
{
    // A key field left empty must never be filled with the all-F GUID,
    // which means "no record" elsewhere.
    RefusedRow row(usInserted);
    row.delta.Records[0].NewValues[0] = QString();
    TReconcileRecord& record = row.reconcile(false);
    TClientDataSet cds(QStringLiteral("cdsMain"));

    for (const QString& message : {QStringLiteral("Unspecified error"), QStringLiteral("UNSPECIFIED ERROR")}) {
        bool shown = false;
        whenDialogShows([&shown](TfrmReconcileError* dialog) {
            shown = true;
            // Correct is chosen first so that Cancel is tested from the mode in which values can
            // be edited; the key must still come out empty and the record uncorrected. Both rounds
            // share one record, so the first must leave it untouched for the second.
            dialog->findChild<QRadioButton*>(QStringLiteral("Correct"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
        EXPECT_EQ(ShowReconcileError(&cds, ukInsert, EReconcileError(message, QString(), 0), record), raAbort);
        EXPECT_TRUE(shown);
        EXPECT_EQ(record.NewValue(0), QVariant(QString()));
        EXPECT_FALSE(record.corrected());
    }
}

} // namespace
