/*
 * Shows one refused row in a modal dialog and returns what the user wants done with it.
 * ShowReconcileError builds the model and the dialog over it; the dialog takes its texts, actions
 * and grid rows from the model and sends typed cell values back. Showing the dialog or changing
 * the action or a filter leads to DisplayFieldValues, which rebuilds the whole grid, so edits have
 * to live in the model and not in the cells. ApplyCorrections is called on the record only after
 * OK under Correct.
 */
#include "core/frm_reconcile_error.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>

#include "core/please_wait_form.h"
#include "core/reconcile_error_model.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/delta.h"
#include "platform/text/delphi_text.h"
#include "ui_frm_reconcile_error.h"

namespace {

// Item data slot that holds a row's FieldData. It is set only on cells of the new-value column
// whose FieldData is not negative, so its presence also marks a cell whose text goes back to the
// model.
const int kFieldDataRole = Qt::UserRole + 1;

} // namespace

TfrmReconcileError::TfrmReconcileError(ReconcileErrorModel& Model, QWidget* parent)
    : QDialog(parent), m_model(Model), ui(std::make_unique<Ui::TfrmReconcileError>())
{
    ui->setupUi(this);
    for (QLabel* label : {ui->UpdateTypeLabel, ui->ErrorMsgLabel})
        label->setText(LdTranslate(label->text()));
    ui->ActionGroup->setTitle(LdTranslate(ui->ActionGroup->title()));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ui->ConflictsOnly, ui->ChangedOnly, ui->OKBtn, ui->CancelBtn})
        button->setText(LdTranslate(button->text()));
    ui->IconImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    ui->ErrorMsg->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(window); }"));

    setWindowTitle(m_model.Caption());
    ui->UpdateType->setText(LdTranslate(m_model.UpdateTypeText()));
    ui->ErrorMsg->setPlainText(m_model.ErrorMessageLines().join(QLatin1Char('\n')));

    // The filters and the first action are set before the signals are connected below, so none of
    // these changes triggers a fill of the half-built grid.
    ui->ConflictsOnly->setEnabled(m_model.ConflictsOnlyEnabled());
    ui->ConflictsOnly->setChecked(m_model.ConflictsOnlyEnabled());
    ui->ChangedOnly->setEnabled(m_model.ChangedOnlyEnabled());

    m_actionButtons = new QButtonGroup(this);
    for (size_t i = 0; i < m_model.Actions().size(); ++i) {
        auto* radio =
            new QRadioButton(LdTranslate(ReconcileErrorModel::ActionText(m_model.Actions()[i])), ui->ActionGroup);
        radio->setObjectName(ReconcileErrorModel::ActionText(m_model.Actions()[i]));
        ui->ActionGroup->layout()->addWidget(radio);
        // The button id is the index into Actions(), which SelectedAction uses to get back from
        // the checked button to the action.
        m_actionButtons->addButton(radio, int(i));
    }
    // The model must offer at least one action, since button(0) is null in an empty group.
    m_actionButtons->button(0)->setChecked(true);

    QTableWidget* grid = ui->UpdateData;
    grid->setColumnCount(int(m_model.ColumnTitles().size()));
    grid->setHorizontalHeaderLabels(m_model.ColumnTitles());
    const int rowHeight = grid->fontMetrics().boundingRect(QStringLiteral("SWgjp")).height() + 7;
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);

    // Switching the action toggles two buttons, the old one off and the new one on; reacting only
    // to the checked one fills the grid once.
    connect(m_actionButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            DisplayFieldValues();
    });
    connect(ui->ConflictsOnly, &QCheckBox::toggled, this, [this] { DisplayFieldValues(); });
    connect(ui->ChangedOnly, &QCheckBox::toggled, this, [this] { DisplayFieldValues(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int, int column) { updateEditing(column); });
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Items placed by DisplayFieldValues raise this signal too; m_filling keeps them from
        // being taken for typed values.
        if (m_filling || item->column() != m_model.NewColIdx())
            return;
        const QVariant fieldData = item->data(kFieldDataRole);
        if (fieldData.isValid())
            m_model.SetEditValue(fieldData.toInt(), item->text());
    });
    connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmReconcileError::~TfrmReconcileError() = default;

TReconcileAction TfrmReconcileError::SelectedAction() const
{
    const int id = m_actionButtons->checkedId();
    return id >= 0 ? m_model.Actions()[size_t(id)] : raSkip;
}

void TfrmReconcileError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DisplayFieldValues();
}

void TfrmReconcileError::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    sizeValueColumns();
}

// Does nothing until the dialog is visible; showEvent calls it after the base class, and that
// makes the first fill.
void TfrmReconcileError::DisplayFieldValues()
{
    if (!isVisible())
        return;
    QTableWidget* grid = ui->UpdateData;
    const TReconcileAction action = SelectedAction();
    const auto rows = m_model.GridRows(action, ui->ConflictsOnly->isChecked(), ui->ChangedOnly->isChecked());
    m_filling = true;
    // Deletes the old items, so pointers to cells must not be kept across a refill. The grid takes
    // ownership of the new ones in setItem.
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < rows[size_t(r)].Cells.size(); ++c) {
            auto* item = new QTableWidgetItem(rows[size_t(r)].Cells[c]);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (c == m_model.NewColIdx() && rows[size_t(r)].FieldData >= 0) {
                item->setData(kFieldDataRole, rows[size_t(r)].FieldData);
                flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
            grid->setItem(r, c, item);
        }
    }
    grid->setCurrentCell(0, qMin(1, grid->columnCount() - 1));
    m_filling = false;
    // Called directly because the current cell may be the same as before, in which case
    // currentCellChanged stays silent although the chosen action may now allow or forbid editing.
    updateEditing(grid->currentColumn());
    sizeValueColumns();
}

void TfrmReconcileError::updateEditing(int column)
{
    ui->UpdateData->setEditTriggers(m_model.CellEditable(column, SelectedAction()) ? QAbstractItemView::AllEditTriggers
                                                                                   : QAbstractItemView::NoEditTriggers);
}

// Shares the width left by the first column evenly among the others. With a viewport of 640, a
// first column of 100 and four columns, each of the three gets 540 / 3 - 1 = 179. The early return
// also prevents a division by zero with a single column.
void TfrmReconcileError::sizeValueColumns()
{
    QTableWidget* grid = ui->UpdateData;
    if (grid->columnCount() < 2)
        return;
    const int width = (grid->viewport()->width() - grid->columnWidth(0)) / (grid->columnCount() - 1) - 1;
    for (int c = 1; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, width);
}

TReconcileAction ShowReconcileError(TDataSet* DataSet, TUpdateKind UpdateKind, const EReconcileError& Error,
                                    TReconcileRecord& Record)
{
    ReconcileErrorModel model(DataSet ? DataSet->Name() : QString(), UpdateKind, Error, Record);
    TfrmReconcileError form(model, QApplication::activeWindow());
    // Must come before exec, which does not return until the dialog is closed.
    HidePleaseWait(true);
    TReconcileAction action = raAbort;
    if (form.exec() == QDialog::Accepted) {
        action = form.SelectedAction();
        if (action == raCorrect)
            model.ApplyCorrections(Record);
    }
    return action;
}
