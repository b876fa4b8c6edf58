// The dresser of a table view: one column per field, one row per record.
// It gives each column its editor, width and protection, each cell its
// style by protection, keeps the focus off protected cells, shows row
// headings and footer summaries, and sizes and places the grid in its
// parent.
//
//     auto dresser = std::make_unique<TFarmDresser>(this);   // derives from TQuantumDresser
//     dresser->InitDresser(gptCenterFixedRows, gtVariableRecords, false, ui.grdFarms, &dsFarms, true);
//     dresser->BuildFields();
//     dresser->SetGridHeightProperty(-1);
//     dresser->SetGridWidthAndPos(5);
//
// SetDefaultGridProperties gives any table grid of the program its
// standard look, also grids without a dresser.
#pragma once

#include <QHash>
#include <memory>
#include <vector>

#include "dataentry/virtual_dresser.h"
#include "platform/ui/data_set_grid.h"

// The standard look and keys of a table grid.
void SetDefaultGridProperties(DataSetGrid* Grid, bool ShowFooter, bool ShowNewItemRow, bool FixedFontHeader);
// The colours of the focused cell, as a style sheet for a grid.
QString SelectionStyleSheet();

class TQuantumDresser : public TVirtualDresser, public DataSetGridPolicy
{
    Q_OBJECT

public:
    explicit TQuantumDresser(QWidget* FormOwner);
    ~TQuantumDresser() override;

    void InitDresser(OrselGridPlaceType gpt, OrselGridType gt, bool bReadOnly, DataSetGrid* cxGrid,
                     TDataSource* datasrc, bool ClearExistingLists);
    DataSetGrid* Grid() const { return FGrid; }
    QWidget* GetGrid() const override;
    TDresserItem* GetColumnByFieldName(const QString& FieldName) const;
    TDresserItem* GetItemByFieldName(const QString& FieldName) const override
    {
        return GetColumnByFieldName(FieldName);
    }
    TDresserItem* Column(int index) const;
    int ColumnCount() const { return int(FColumns.size()); }
    int ColumnIndexOf(const QString& FieldName) const;

    // ---- sizes
    void SetGridHeightProperty(int RecordCount);
    void SetGridWidthAndPos(int LeftMarginFromParent);
    void SetGridHeight() override { SetGridHeightProperty(-1); }
    void SetGridWidth() override { SetGridWidthAndPos(0); }
    int ARowHeight() const { return FARowHeight; }
    int GridHeightMargin() const { return FGridHeightMargin; }
    void SetGridHeightMargin(int Value) { FGridHeightMargin = Value; }
    QColor backgroundcolor() const { return Fbackgroundcolor; }
    void Setbackgroundcolor(const QColor& Value);
    virtual int ResolveRecordCount(int Count);
    void SetLeftEdge(int LE) override;
    int Bottom() override;
    int GetColumnWidth(const QString& FieldName) const;
    void SetColumnVisible(const QString& FieldName, bool Visible);

    // ---- building
    void StartBuildingFields() override;
    void StopBuildingFields() override;
    void CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                    TOGridCellProtection Protection, int Width, bool ShowZero, bool HasDetail,
                                    int SummaryKind, const QString& SummaryFormat, bool GroupFooterSummary) override;
    int GetDefaultFieldWidth(TEditKind EditKind, const QString& FieldName, const QString& Caption) override;
    void ClearGridItems() override;
    void ApplyFieldProtection(const QString& FieldName, TOGridCellProtection Protection) override;
    void SetFieldLeftWidthProperties(const QString& FieldName, int Left, int Width) override;
    void ProcessEachRecordOnBuild(const QString& RecordID) override;
    // The row heading of a record for the field "InternalRowHeading";
    // "-1": none.
    virtual QString GetInternalRowHeading(const QString& RecordID) { return QStringLiteral("-1"); }
    void ClearInternalRowHeadings() { FInternalRowTitles.clear(); }
    void SetHeadingTitleList(const QStringList& titles);

    // ---- cells
    void DisplayText(const QString& RecordID, const QString& FieldName, QString& AText) override;
    bool AllowFocus(const QString& RecordID, const QString& FieldName);
    bool CanFocusRecord(const QString& RecordID);
    const TcxStyle* GetContentStyle(int Record, int Item);
    void SetOnEditValueChanged(const QString& FieldName, const TNotifyMethod& evHandler);
    void SetOnEditValidateEvent(const QString& FieldName, TValidateEvent evHandler);
    // A click on a protected cell is swallowed.
    bool HandleCellProtectionClick(int Record, int Item);

    // ---- focus and editing
    void EnableValidRecordEventHandlers() override;
    void DisableValidRecordEventHandlers() override;
    QString FirstFocusField() override;
    void StartEdit() override;
    void StopGridEditing() override;
    void PostEditingData() override;
    void RepeatLastNumber() override;
    QString GetActiveRecordID() override;
    QString GetActiveField() override;
    void SetActiveField(const QString& FieldName) override;
    void PositionForDataEntry() override;
    void SetGridReadOnly() override;
    void FocusGrid() override;
    void MoveFocusedCell(bool GoForward);
    bool CanUpdateFooterOnBaseValueChange() override;
    virtual void AfterFocusedRecordChanged(int Record) { }

    // ---- footer
    // The footer value of the summary item of that index (columns with a
    // summary, in column order); 0 beyond them or for no value.
    double SummaryValue(int indxSummary);
    void CalculateSummary() { FSummaryCache.clear(); }

    // ---- DataSetGridPolicy
    QString GridDisplayText(int record, int item, const QVariant& value) override;
    Qt::ItemFlags GridCellFlags(int record, int item) override;
    QVariant GridCellStyle(int record, int item, int role) override;
    bool GridSetValue(int record, int item, const QVariant& value) override;

    QString GetDetailFormCaption(const QString& RecordID, const QString& FieldName) const override;

protected:
    TDresserItem* ItemAt(int Item) const override { return Column(Item); }
    void GridFocusedItemChanged();
    void GridFocusedRecordChanged(int Record);
    bool GridKeyDown(QKeyEvent* event);
    QString footerText(int item);
    bool summaryOf(int item, double& value);

    DataSetGrid* FGrid = nullptr;
    std::vector<std::unique_ptr<TDresserItem>> FColumns;
    int FARowHeight = 0;
    int FGridHeightMargin = 25;
    int fiRunningColXPos = 0;
    QStringList fColumnTitles;
    QHash<QString, QString> FInternalRowTitles;
    QColor Fbackgroundcolor;
    bool FGridReadOnly = false;
    bool FValidRecordHandlers = false;
    bool FRefocusing = false;
    // What SetGridWidthAndPos cut off the grid to fit a narrower parent; a
    // wider parent gives it back.
    int FNarrowedBy = 0;
    QMetaObject::Connection FFocusConnection;
    QHash<int, double> FSummaryCache;
    QHash<int, bool> FSummaryValid;
};
