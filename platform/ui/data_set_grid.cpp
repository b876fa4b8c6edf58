/*
 * Keeps the current cell of a table view and the current record of a dataset in step. A cell
 * change lands in currentChanged, which moves the dataset through the model; a move of the dataset
 * comes back as currentRecordChanged into datasetMoved, which moves the cell. m_syncing is set
 * while one side drives the other, so that the echo is ignored. Keyboard steps, clicks and edits
 * are checked with CanFocus, and stepFrom looks for the next cell that passes it. The footer is a
 * child widget lying in a bottom margin reserved in updateGeometries.
 */
#include "platform/ui/data_set_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/ui/cell_editor.h"

// The strip below the rows that shows a text under each column.
class DataSetGrid::FooterBar : public QWidget
{
public:
    explicit FooterBar(DataSetGrid* grid) : QWidget(grid), m_grid(grid) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor color =
            m_grid->m_footerColor.isValid() ? m_grid->m_footerColor : palette().color(QPalette::Window);
        painter.fillRect(rect(), color);
        // The background is filled before this return, so the strip never shows stale pixels. In
        // the other layouts the items are rows, and there are no item columns to put texts under.
        if (!m_grid->m_footerText || m_grid->GetLayout() != DataSetTableModel::RecordsAsRows)
            return;
        const int offset = m_grid->viewport()->geometry().left() - geometry().left();
        for (int item = 0; item < m_grid->Model()->ItemCount(); ++item) {
            if (m_grid->isColumnHidden(item))
                continue;
            const QString text = m_grid->m_footerText(item);
            if (text.isEmpty())
                continue;
            // columnViewportPosition already includes the scroll offset and may be negative, so
            // the strip has to be repainted whenever the horizontal scroll bar moves.
            const QRect cell(offset + m_grid->columnViewportPosition(item), 0, m_grid->columnWidth(item), height());
            painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    DataSetGrid* m_grid;
};

DataSetGrid::DataSetGrid(QWidget* parent)
    : QTableView(parent),
      m_model(new DataSetTableModel(DataSetTableModel::RecordsAsRows, this)),
      m_delegate(new CellEditorDelegate(this)),
      m_footer(new FooterBar(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    m_footer->hide();
    connect(m_model, &DataSetTableModel::currentRecordChanged, this, &DataSetGrid::datasetMoved);
    // The footer lies outside the viewport, so the view's own repaints do not reach it; scrolling,
    // changed data and a reset each have to ask for one.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::modelReset, m_footer, qOverload<>(&QWidget::update));
    // Watched for the whole application, because the focus also moves into editors, which are
    // child widgets and not the grid itself.
    connect(qApp, &QApplication::focusChanged, this, &DataSetGrid::focusChanged);
}

DataSetGrid::~DataSetGrid()
{
    // Tearing down the base widget can still move the focus, and the slot would then run on a grid
    // whose own members are gone. The automatic disconnect comes later, in the QObject destructor.
    disconnect(qApp, &QApplication::focusChanged, this, &DataSetGrid::focusChanged);
}

void DataSetGrid::SetLayout(DataSetTableModel::Layout layout)
{
    // A real change of layout resets the model, which also clears the current cell.
    m_model->SetLayout(layout);
    const bool rows = layout == DataSetTableModel::RecordsAsRows;
    horizontalHeader()->setVisible(rows);
    verticalHeader()->setVisible(!rows);
}

void DataSetGrid::SetFooterVisible(bool visible)
{
    m_footerVisible = visible;
    m_footer->setVisible(visible);
    updateGeometries();
}

int DataSetGrid::FooterHeight() const
{
    // With a font 16 pixels high the strip takes 22. Zero when hidden makes the bottom margin
    // vanish too.
    return m_footerVisible ? fontMetrics().height() + 6 : 0;
}

void DataSetGrid::SetFooterTextSource(std::function<QString(int item)> source)
{
    m_footerText = std::move(source);
    m_footer->update();
}

void DataSetGrid::SetFooterColor(const QColor& color)
{
    m_footerColor = color;
    m_footer->update();
}

void DataSetGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Changing the margins lays the view out again and can call back into this method; the flag
    // ends that recursion.
    if (m_placingFooter)
        return;
    m_placingFooter = true;
    const QMargins margins = viewportMargins();
    // The base class has just set the margins for its headers and left no room at the bottom, so
    // the footer's margin must be set again after each call.
    setViewportMargins(margins.left(), margins.top(), margins.right(), FooterHeight());
    placeFooter();
    m_placingFooter = false;
}

void DataSetGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFooter();
}

void DataSetGrid::placeFooter()
{
    if (!m_footerVisible)
        return;
    const QRect vp = viewport()->geometry();
    // bottom() is the last row inside the rectangle: a viewport from 20 with height 100 ends at
    // 119, and the strip starts at 120.
    m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), FooterHeight());
    m_footer->raise();
}

int DataSetGrid::DataRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int DataSetGrid::HeaderHeight() const
{
    if (!horizontalHeader()->isVisible())
        return 0;
    return qMax(horizontalHeader()->height(), horizontalHeader()->sizeHint().height());
}

// A handler replaces the test of the flags altogether, but it is not asked about hidden or invalid
// cells.
bool DataSetGrid::CanFocus(const QModelIndex& index) const
{
    if (!index.isValid() || isRowHidden(index.row()) || isColumnHidden(index.column()))
        return false;
    if (m_canFocus)
        return m_canFocus(index);
    return (m_model->flags(index) & Qt::ItemIsSelectable) != 0;
}

// Returns the start itself when no cell qualifies, so callers compare the result with it. The
// search stops at either end of the table and does not go round.
QModelIndex DataSetGrid::stepFrom(const QModelIndex& from, bool forward) const
{
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (rows == 0 || columns == 0)
        return QModelIndex();
    // Cells in reading order: along a record first, then to the next record.
    const bool alongRows = GetLayout() == DataSetTableModel::RecordsAsRows;
    // With 3 columns, row 1, column 2 is position 5, and the next, 6, is row 2, column 0. With
    // records as columns and 4 rows, row 3 of column 2 is 11, and 12 is row 0 of column 3.
    const int total = rows * columns;
    auto position = [&](int row, int column) { return alongRows ? row * columns + column : column * rows + row; };
    auto indexAt = [&](int pos) {
        return alongRows ? m_model->index(pos / columns, pos % columns) : m_model->index(pos % rows, pos / rows);
    };
    // Without a start, the first step lands on the very first cell, or on the very last when going
    // back.
    int pos = from.isValid() ? position(from.row(), from.column()) : (forward ? -1 : total);
    for (int step = 0; step < total; ++step) {
        pos += forward ? 1 : -1;
        if (pos < 0 || pos >= total)
            return from;
        const QModelIndex candidate = indexAt(pos);
        if (CanFocus(candidate))
            return candidate;
    }
    return from;
}

QModelIndex DataSetGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    switch (cursorAction) {
    case MoveNext:
        return stepFrom(currentIndex(), true);
    case MovePrevious:
        return stepFrom(currentIndex(), false);
    default: {
        const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
        if (!next.isValid() || CanFocus(next))
            return next;
        // Up, down, home and end stop on the nearest cell that may take the
        // focus in that direction.
        const bool back = cursorAction == MoveUp || cursorAction == MoveLeft || cursorAction == MovePageUp ||
            cursorAction == MoveHome;
        // The base class chose a cell that may not take the focus. The search goes on in reading
        // order and so may end in another column; if it finds nothing, the cursor stays where it
        // was.
        const QModelIndex probe = stepFrom(next, !back);
        return probe != next && CanFocus(probe) ? probe : currentIndex();
    }
    }
}

void DataSetGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_onKeyDown && m_onKeyDown(event))
        return;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (event->modifiers() & Qt::ControlModifier)
            break;
        // Shift+Tab arrives as Backtab or as Tab with Shift, depending on the platform; both go
        // back.
        FocusNextCell(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter typed in an open editor reaches the grid too; the editor's
        // delegate takes that entry and moves on.
        QWidget* editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        // With the focus in the editor nothing is done here, since closeEditor makes the step and
        // a second one would skip a cell.
        if (!(editor && focus && (editor == focus || editor->isAncestorOf(focus)))) {
            CommitEditor();
            FocusNextCell(true);
        }
        event->accept();
        return;
    }
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DataSetGrid::FocusNextCell(bool forward)
{
    const QModelIndex next = stepFrom(currentIndex(), forward);
    if (next.isValid() && next != currentIndex())
        setCurrentIndex(next);
}

void DataSetGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The click handler is asked first, so it can react even to cells that never take the focus.
    // Leaving out the base call keeps the current cell.
    if (index.isValid() && ((m_onCellClick && m_onCellClick(index)) || !CanFocus(index))) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataSetGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Unlike a single press, a double click on the empty area is swallowed as well.
    if (!index.isValid() || !CanFocus(index)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

bool DataSetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The one-argument edit used by EditFocusedCell ends up here too, so this check covers it as
    // well as keys and clicks.
    if (index.isValid() && !CanFocus(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

void DataSetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Asked for before the refusal is looked at, so an Enter is fetched even when its entry was
    // refused.
    const bool enter = m_delegate->TakeEnter();
    if (m_delegate->TakeRefused()) {
        // Without a hint the view does not go on to another cell, and the refused entry's cell
        // stays current.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // Enter in an editor takes the entry and goes on to the next cell.
    if (enter && hint == QAbstractItemDelegate::SubmitModelCache) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        FocusNextCell(true);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DataSetGrid::EditFocusedCell()
{
    if (currentIndex().isValid())
        edit(currentIndex());
}

QWidget* DataSetGrid::OpenEditor() const
{
    // indexWidget would also return a widget placed on the cell for good, so the editing state is
    // checked first.
    return IsEditing() && currentIndex().isValid() ? indexWidget(currentIndex()) : nullptr;
}

void DataSetGrid::CommitEditor()
{
    if (QWidget* editor = OpenEditor()) {
        commitData(editor);
        // The base version is called directly, so that the Enter and refusal handling of
        // closeEditor does not run and the cell stays current.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int DataSetGrid::FocusedRecord() const
{
    return m_model->RecordOf(currentIndex());
}

int DataSetGrid::FocusedItem() const
{
    return m_model->ItemOf(currentIndex());
}

void DataSetGrid::SetFocusedCell(int record, int item)
{
    // The move goes through currentChanged and takes the dataset along. CanFocus is not asked, and
    // a position outside the table is ignored.
    const QModelIndex index = m_model->IndexOf(record, item);
    if (index.isValid())
        setCurrentIndex(index);
}

void DataSetGrid::ClearFocusedCell()
{
    // The old value is put back rather than false, so a call made during a synchronisation does
    // not end it early.
    const bool was = m_syncing;
    m_syncing = true;
    selectionModel()->clearCurrentIndex();
    m_syncing = was;
}

void DataSetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Read before the dataset moves, because the move may reset the model and leave the previous
    // index stale.
    const int oldRecord = m_model->RecordOf(previous);
    const int oldItem = m_model->ItemOf(previous);
    if (!m_syncing && current.isValid()) {
        const int record = m_model->RecordOf(current);
        const int item = m_model->ItemOf(current);
        if (record >= 0 && record != m_model->CurrentRecord()) {
            m_syncing = true;
            // Dropping a pending insert can take the model from 6 rows to 5, and the reset clears
            // the current cell. It is then set again from the dataset's position, in the same
            // item; that nested call finds m_syncing set and only emits the signal.
            const int before = m_model->RecordCount();
            m_model->MoveToRecord(record);
            // A pending insert that was posted or dropped changes the rows.
            if (m_model->RecordCount() != before)
                setCurrentIndex(m_model->IndexOf(m_model->CurrentRecord(), item));
            m_syncing = false;
        }
    }
    Q_EMIT focusedCellChanged(FocusedRecord(), FocusedItem(), oldRecord, oldItem);
}

void DataSetGrid::datasetMoved(int record)
{
    // With only the current record shown, the same column always stands for it, so there is no
    // cell to move.
    if (m_syncing || GetLayout() == DataSetTableModel::CurrentRecordOnly)
        return;
    m_syncing = true;
    if (record < 0) {
        selectionModel()->clearCurrentIndex();
    } else if (FocusedRecord() != record) {
        int item = FocusedItem();
        // A reset has already cleared the current cell, so the item is -1 here and the first cell
        // that may take the focus supplies it. If there is none, item 0 is used.
        if (item < 0) {
            const QModelIndex first = stepFrom(QModelIndex(), true);
            item = m_model->ItemOf(first);
        }
        const QModelIndex index = m_model->IndexOf(record, qMax(item, 0));
        if (index.isValid())
            setCurrentIndex(index);
    }
    m_syncing = false;
}

void DataSetGrid::focusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    // now is null when the application loses the focus, which counts as leaving. Moving between
    // the grid and its editor crosses no border and emits nothing.
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    if (inside)
        Q_EMIT enteredGrid();
    else
        Q_EMIT exitedGrid();
}
