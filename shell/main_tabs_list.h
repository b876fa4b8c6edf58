// The item list of a section pane, apart from the widget that shows it:
// rows with an image, a caption (the item's description) and sub-items
// (sub-item 0 is the item's unique id), columns with captions and widths,
// and the selection.  Section handlers fill and read it; the list pane
// shows its model in a tree view; tests drive it without one.
//
//     MainTabsListView list;
//     list.AddColumn("Description", 200);
//     list.AddColumn("UniqueID", 0);                        // hidden
//     list.InsertItem(-1, 0, {"Error Check Report", "{10353063-...}"});
//     list.SetItemIndex(0);
//     if (list.SelectedCount() == 1) ... list.SubItem(list.FocusedRow(), 0) ...
#pragma once

#include <QIcon>
#include <QItemSelectionModel>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <functional>

class MainTabsListView
{
public:
    MainTabsListView();
    MainTabsListView(const MainTabsListView&) = delete;
    MainTabsListView& operator=(const MainTabsListView&) = delete;

    QStandardItemModel* Model() { return &m_model; }
    QItemSelectionModel* SelectionModel() { return &m_selection; }
    // Gives rows the picture of their image index.
    void SetImageProvider(std::function<QIcon(int ImageIndex)> Provider) { m_images = std::move(Provider); }

    // ---- columns: captions and widths only; the rows stay.
    void ClearColumns();
    // A width of 0 makes a hidden column; widths below -2 count as -2 (the
    // list's "fit the caption" and "fit the contents" widths).
    void AddColumn(const QString& Caption, int Width);
    int ColumnCount() const { return int(m_columnWidths.size()); }
    QString ColumnCaption(int Column) const;
    int ColumnWidth(int Column) const { return m_columnWidths.value(Column); }

    // ---- rows
    void Clear();
    int Count() const { return m_model.rowCount(); }
    // Inserts at Index (-1 appends): the first value is the caption, the
    // others the sub-items in order.  Values must hold at least one text.
    void InsertItem(int Index, int ImageIndex, const QStringList& Values);
    void DeleteItem(int Row);
    QString Caption(int Row) const;
    void SetCaption(int Row, const QString& Caption);
    // Empty when the row has no such sub-item.
    QString SubItem(int Row, int Index) const;
    int ImageIndex(int Row) const;

    // ---- selection
    int SelectedCount() const;
    // The selected row (the first of several); -1 when none.
    int ItemIndex() const;
    // Selects that row alone and makes it the focused one; -1 clears the
    // selection.
    void SetItemIndex(int Row);
    // Selects these rows; the first becomes the focused one.
    void SelectRows(const QList<int>& Rows);
    // The row with the focus rectangle; -1 when none.
    int FocusedRow() const;

private:
    QStandardItem* cell(int Row, int Column) const;

    QStandardItemModel m_model;
    QItemSelectionModel m_selection;
    QStringList m_columnCaptions;
    QList<int> m_columnWidths;
    std::function<QIcon(int)> m_images;
};
