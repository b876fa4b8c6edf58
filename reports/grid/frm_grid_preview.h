// TfrmGridPreview, the page of the grid preview window that shows a grid
// report's matrix: a table of the farms or enterprises with the chosen
// measures, the split row and the statistics rows, a status bar naming the
// clicked row, and a popup menu to show a row's details, highlight it, sort
// a column and mark rows deleted.  Everything it shows and does comes from
// GridPreviewLogic; the page only draws and forwards.
//
// The preview host (TfrmVmGridPreviewControl) creates it and hands it the
// module; a test may hand the matrix directly:
//
//     TfrmGridPreview page;
//     page.ShowMatrix(matrix, options, &database, gridDescription);
#pragma once

#include <QAbstractTableModel>
#include <QMenu>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>

#include "dataentry/vm_data_entry_child.h"
#include "reports/grid/grid_preview_logic.h"

class TVM_CustomData;

// The matrix rows below the title rows; the titles are the header.
class GridPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridPreviewModel(QObject* parent = nullptr) : QAbstractTableModel(parent) { }
    void SetLogic(GridPreviewLogic* Logic);
    void Refresh();
    int GridRow(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    GridPreviewLogic* m_logic = nullptr;
};

class TfrmGridPreview : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmGridPreview(QWidget* AOwner = nullptr);
    ~TfrmGridPreview() override;

    // Takes the host's grid module and shows its matrix.
    void BeforeShow() override;
    void ShowMatrix(TVM_CustomData& Matrix, const GridPreviewOptions& Options, TVmLocalDatabaseFile* Database,
                    const QString& FixedCaption);
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return sgMainData; }
    bool StopAllTableEditing(bool) override { return true; }
    void StartAllTableEditing() override { }

    GridPreviewLogic* Logic() const { return FLogic.get(); }
    QTableView* Grid() const { return sgMainData; }
    QStatusBar* StatusBar() const { return sbarFarmName; }
    const QString& Caption() const { return FCaption; }

    // The commands of the popup menu on the current cell.
    void ShowFarmInfo();
    void ToggleHighlight();
    void SortCurrentColumn(bool Ascending);
    void DeleteCurrentRow();
    void UndeleteCurrentRow();
    // Builds the popup menu for the current cell (as it opens).
    void PreparePopupMenu();
    QMenu* PopupMenu() const { return PopupMenu1; }

private:
    int currentGridRow() const;
    void cellClicked(const QModelIndex& index);
    void refresh();

    QTableView* sgMainData = nullptr;
    QStatusBar* sbarFarmName = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ShowFarmInfo1 = nullptr;
    QAction* mnuHighlightFarm = nullptr;
    QAction* SortAscending1 = nullptr;
    QAction* SortDescending1 = nullptr;
    QAction* DeleteEnterprise1 = nullptr;
    QAction* UndeleteEnterprise1 = nullptr;
    QAction* N3 = nullptr;
    QAction* mnuCount = nullptr;
    QAction* mnuAvg = nullptr;
    QAction* mnuStdDev = nullptr;
    GridPreviewModel* FModel = nullptr;
    std::unique_ptr<GridPreviewLogic> FLogic;
    QString FsFixedCaption;
    QString FCaption;
};
