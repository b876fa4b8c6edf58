/*
 * Holds the pane's rows in an item model and the selection in a selection model over it. Column 0
 * carries the caption, the icon and the image index; sub-item n is column n + 1. Reading a row
 * that does not exist gives an empty string or -1, and writing to one does nothing, so callers can
 * pass on an index of -1.
 */
#include "shell/main_tabs_list.h"

#include <algorithm>

namespace {
constexpr int imageIndexRole = Qt::UserRole + 1;
} // namespace

MainTabsListView::MainTabsListView() : m_selection(&m_model)
{ }

void MainTabsListView::ClearColumns()
{
    m_columnCaptions.clear();
    m_columnWidths.clear();
    // Only the header texts are emptied. The model keeps its column count, so the cells of
    // existing rows survive a rebuild of the columns.
    for (int column = 0; column < m_model.columnCount(); ++column)
        m_model.setHeaderData(column, Qt::Horizontal, QVariant());
}

void MainTabsListView::AddColumn(const QString& Caption, int Width)
{
    m_columnCaptions << Caption;
    // Widths below -2 are raised to -2; -1 and -2 themselves are kept.
    m_columnWidths << std::max(Width, -2);
    // Grows only: after ClearColumns on three columns, the first AddColumn reuses column 0 and the
    // count stays 3.
    if (m_model.columnCount() < m_columnCaptions.size())
        m_model.setColumnCount(int(m_columnCaptions.size()));
    m_model.setHeaderData(int(m_columnCaptions.size()) - 1, Qt::Horizontal, Caption);
}

QString MainTabsListView::ColumnCaption(int Column) const
{
    return m_columnCaptions.value(Column);
}

void MainTabsListView::Clear()
{
    // Also resets the current index, so FocusedRow gives -1 after a clear.
    m_selection.clear();
    m_model.removeRows(0, m_model.rowCount());
}

void MainTabsListView::InsertItem(int Index, int ImageIndex, const QStringList& Values)
{
    // The assertion is gone in release builds, and row.first() needs at least one value, so
    // callers must check as AddListItem does.
    Q_ASSERT(!Values.isEmpty());
    QList<QStandardItem*> row;
    for (const QString& value : Values) {
        auto* item = new QStandardItem(value);
        item->setEditable(false);
        row << item;
    }
    row.first()->setData(ImageIndex, imageIndexRole);
    if (m_images)
        row.first()->setIcon(m_images(ImageIndex));
    // -1 or an index past the end appends; an index equal to the row count inserts at the end,
    // which is the same place. The model takes ownership of the items.
    if (Index < 0 || Index > m_model.rowCount())
        m_model.appendRow(row);
    else
        m_model.insertRow(Index, row);
}

void MainTabsListView::DeleteItem(int Row)
{
    if (Row >= 0 && Row < m_model.rowCount())
        m_model.removeRow(Row);
}

QStandardItem* MainTabsListView::cell(int Row, int Column) const
{
    // Can be null for a valid row too, when the column has no item, so each caller tests the
    // result.
    return Row >= 0 && Row < m_model.rowCount() ? m_model.item(Row, Column) : nullptr;
}

QString MainTabsListView::Caption(int Row) const
{
    const QStandardItem* item = cell(Row, 0);
    return item ? item->text() : QString();
}

void MainTabsListView::SetCaption(int Row, const QString& Caption)
{
    if (QStandardItem* item = cell(Row, 0))
        item->setText(Caption);
}

QString MainTabsListView::SubItem(int Row, int Index) const
{
    const QStandardItem* item = cell(Row, Index + 1);
    return item ? item->text() : QString();
}

int MainTabsListView::ImageIndex(int Row) const
{
    const QStandardItem* item = cell(Row, 0);
    return item ? item->data(imageIndexRole).toInt() : -1;
}

int MainTabsListView::SelectedCount() const
{
    // selectedRows counts only rows selected across all columns, which is why SelectRows selects
    // with the Rows flag.
    return int(m_selection.selectedRows().size());
}

int MainTabsListView::ItemIndex() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    if (rows.isEmpty())
        return -1;
    // The order of selectedRows is not guaranteed, so the smallest row is searched for: with rows
    // 5 and 2 selected the answer is 2.
    return std::min_element(rows.cbegin(), rows.cend(),
                            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); })
        ->row();
}

void MainTabsListView::SetItemIndex(int Row)
{
    // A negative row clears both the selection and the focus.
    SelectRows(Row < 0 ? QList<int>() : QList<int>{Row});
}

void MainTabsListView::SelectRows(const QList<int>& Rows)
{
    m_selection.clear();
    for (int row : Rows) {
        if (row >= 0 && row < m_model.rowCount())
            m_selection.select(m_model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The first row asked for gets the focus, and NoUpdate keeps the selection just made. For {4,
    // 2}, with both rows present, FocusedRow is 4 while ItemIndex is 2.
    if (!Rows.isEmpty() && Rows.first() >= 0 && Rows.first() < m_model.rowCount())
        m_selection.setCurrentIndex(m_model.index(Rows.first(), 0), QItemSelectionModel::NoUpdate);
}

int MainTabsListView::FocusedRow() const
{
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() ? current.row() : -1;
}
