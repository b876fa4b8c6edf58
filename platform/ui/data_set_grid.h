// The grid widget of every editable grid of the program: a table view over
// a DataSetTableModel with the CellEditorDelegate, a footer strip below the
// rows, and the keyboard and focus rules users expect of a data-entry grid:
// Tab and Enter go to the next cell that may take the focus (wrapping into
// the next record), Shift+Tab back, typing into a cell starts editing it,
// Escape abandons the entry.  Cells whose flags lack Qt::ItemIsSelectable
// never take the focus, by keyboard or by mouse.
//
//     DataSetGrid grid(parent);
//     grid.Model()->SetDataSource(&dsFarms);
//     grid.Model()->AddItem({"FarmName", "Farm"});
//     grid.SetFooterVisible(true);
//
// The owner (a grid dresser) hooks in where the rules of its cells decide:
// keys before the grid sees them, clicks on cells, the footer texts.
#pragma once

#include <QColor>
#include <QTableView>
#include <functional>

#include "platform/ui/data_set_table_model.h"

class CellEditorDelegate;
class QKeyEvent;

class DataSetGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataSetGrid(QWidget* parent = nullptr);
    ~DataSetGrid() override;

    DataSetTableModel* Model() const { return m_model; }
    CellEditorDelegate* Delegate() const { return m_delegate; }
    void SetLayout(DataSetTableModel::Layout layout);
    DataSetTableModel::Layout GetLayout() const { return m_model->GetLayout(); }

    // The footer strip below the rows.
    void SetFooterVisible(bool visible);
    bool FooterVisible() const { return m_footerVisible; }
    int FooterHeight() const;
    void SetFooterTextSource(std::function<QString(int item)> source);
    void SetFooterColor(const QColor& color);
    QColor FooterColor() const { return m_footerColor; }

    // A key before the grid handles it; True when the handler used it.
    void SetKeyDownHandler(std::function<bool(QKeyEvent*)> handler) { m_onKeyDown = std::move(handler); }
    // A click on a cell; True swallows it (the focus stays where it was).
    void SetCellClickHandler(std::function<bool(const QModelIndex&)> handler) { m_onCellClick = std::move(handler); }
    // Whether the cursor may move onto a cell; by default its flags decide.
    void SetCanFocusHandler(std::function<bool(const QModelIndex&)> handler) { m_canFocus = std::move(handler); }

    // The focused cell, as record and item of the model; -1 when none.
    int FocusedRecord() const;
    int FocusedItem() const;
    void SetFocusedCell(int record, int item);
    void ClearFocusedCell();
    // Moves the focus to the next (previous) cell that may take it.
    void FocusNextCell(bool forward);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Whether a cell may take the focus.
    bool CanFocus(const QModelIndex& index) const;
    // The height of one data row and of the header, in pixels.
    int DataRowHeight() const;
    int HeaderHeight() const;
    int GridLineWidth() const { return showGrid() ? 1 : 0; }
    // Opens the editor of the focused cell.
    void EditFocusedCell();
    // Writes the open editor's value and closes it.
    void CommitEditor();
    // The editor open on the focused cell, nullptr when none.
    QWidget* OpenEditor() const;

Q_SIGNALS:
    void focusedCellChanged(int record, int item, int oldRecord, int oldItem);
    // The keyboard focus came into the grid (or one of its editors) from
    // outside, or left it.
    void enteredGrid();
    void exitedGrid();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    class FooterBar;
    QModelIndex stepFrom(const QModelIndex& from, bool forward) const;
    void placeFooter();
    void datasetMoved(int record);
    void focusChanged(QWidget* old, QWidget* now);

    DataSetTableModel* m_model;
    CellEditorDelegate* m_delegate;
    FooterBar* m_footer;
    bool m_footerVisible = false;
    QColor m_footerColor;
    std::function<QString(int)> m_footerText;
    std::function<bool(QKeyEvent*)> m_onKeyDown;
    std::function<bool(const QModelIndex&)> m_onCellClick;
    std::function<bool(const QModelIndex&)> m_canFocus;
    bool m_syncing = false;
    bool m_focusInside = false;
    bool m_placingFooter = false;

    friend class FooterBar;
};
