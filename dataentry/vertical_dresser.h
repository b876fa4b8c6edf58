// The dresser of a vertical grid: one row per field with its caption in
// the row header, one column per record (or one column for the current
// record).  Tab and Shift+Tab move between records; Enter goes down to
// the next field.
//
//     auto dresser = std::make_unique<TStressDresser>(this);   // derives from TVerticalDresser
//     dresser->InitDresser(gptCenterFixedRows, gtFixedRecords, false, false, ui.vgrdStress, &dsStress, true);
//     dresser->BuildFields();
//     dresser->SetGridHeight();
//     dresser->SetGridWidth();
//
// Several fields in one row (multi-editor rows) are not built: no page of
// the program uses them.
#pragma once

#include <memory>
#include <vector>

#include "dataentry/virtual_dresser.h"
#include "platform/ui/data_set_grid.h"

class TVerticalDresser : public TVirtualDresser, public DataSetGridPolicy
{
    Q_OBJECT

public:
    explicit TVerticalDresser(QWidget* FormOwner);
    ~TVerticalDresser() override;

    void InitDresser(OrselGridPlaceType gpt, OrselGridType gt, bool bReadOnly, bool SingleRecord, DataSetGrid* cxVGrid,
                     TDataSource* DataSource, bool ClearExistingLists);
    DataSetGrid* Grid() const { return FGrid; }
    QWidget* GetGrid() const override;
    bool SingleRecord() const { return FSingleRecord; }

    // The row bound to the field (any letter case), the first from the
    // top; nullptr.  CellIndex: the item within a multi-editor row, -1 for
    // a row of its own.  With StartRowIndex the search starts there and
    // StartRowIndex moves past the row found, so callers can visit every
    // row of a field.
    TDresserItem* GetRowByFieldName(const QString& AFieldName) const;
    TDresserItem* GetRowByFieldName(const QString& AFieldName, int& CellIndex) const;
    TDresserItem* GetRowByFieldName(const QString& AFieldName, int& CellIndex, int& StartRowIndex) const;
    TDresserItem* GetItemByFieldName(const QString& FieldName) const override { return GetRowByFieldName(FieldName); }
    TDresserItem* Row(int index) const;
    int RowCount() const { return int(FRows.size()); }
    int RowIndexOf(const TDresserItem* row) const;

    int MaxHeaderWidth() const { return FMaxHeaderWidth; }
    void SetMaxHeaderWidth(int Value) { FMaxHeaderWidth = Value; }
    int ValueWidth() const { return FValueWidth; }
    int ValueMinWidth() const { return FValueMinWidth; }
    bool VerticalScrollBars() const { return FVerticalScrollBars; }
    bool HorizontalScrollBars() const { return FHorizontalScrollBars; }

    // ---- building
    void StartBuildingFields() override;
    void StopBuildingFields() override;
    void CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                    TOGridCellProtection Protection, int Width, bool ShowZero, bool HasDetail,
                                    int SummaryKind, const QString& SummaryFormat, bool GroupFooterSummary) override;
    void ClearGridItems() override;
    void ApplyFieldProtection(const QString& FieldName, TOGridCellProtection Protection) override;
    CellEditorProperties* GetCheckGroupProperties(TDresserItem* Cell) override;

    // ---- sizes
    void SetGridHeight() override;
    void SetGridWidth() override;
    void SetLeftEdge(int LE) override;
    int Bottom() override;

    // ---- cells
    const TcxStyle* GetContentStyle(int Record, int Item);
    const TcxStyle* GetHeaderStyle(int Item);
    QString GetDetailFormCaption(const QString& RecordID, const QString& FieldName) const override;
    // A handler of the whole grid for every value change (parked while
    // editing is stopped).
    void SetGridEditValueChanged(std::function<void()> Handler) { FOriginalOnEditValueChanged = std::move(Handler); }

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
    void FocusNextRow();
    // The RecordID of the focused record; "-1" when there is none.
    QString GetFocusedRecordID();

    // ---- DataSetGridPolicy
    QString GridDisplayText(int record, int item, const QVariant& value) override;
    Qt::ItemFlags GridCellFlags(int record, int item) override;
    QVariant GridCellStyle(int record, int item, int role) override;
    bool GridSetValue(int record, int item, const QVariant& value) override;
    QVariant GridHeaderStyle(int item, int role) override;

protected:
    TDresserItem* ItemAt(int Item) const override { return Row(Item); }
    bool GridKeyDown(QKeyEvent* event);
    void GridItemChanged(int OldItem);
    void GridFocusedRecordChanged();
    void refocusFirstField();
    void applyWidths();

    DataSetGrid* FGrid = nullptr;
    std::vector<std::unique_ptr<TDresserItem>> FRows;
    int FMaxHeaderWidth = 0;
    int FMERowCount = 0;
    std::function<void()> FOriginalOnEditValueChanged;
    bool FHandlerParked = false;
    bool FSingleRecord = false;
    bool FVerticalScrollBars = false;
    bool FHorizontalScrollBars = false;
    int FValueWidth = 20;
    int FValueMinWidth = 20;
    bool FGridReadOnly = false;
    bool FRefocusing = false;
    QMetaObject::Connection FFocusConnection;
};
