// The base of the grid dressers: the object that builds and runs one
// editable grid over one dataset on a data-entry page.  The page describes
// the grid field by field in BuildIndividualFields; the dresser picks each
// field's editor, number format and width, remembers a protection for every
// field and every cell that differs from its field, opens detail forms from
// cells, keeps blank records, validates entries and reports whether the
// data changed.
//
//     class TFarmDresser : public TQuantumDresser {
//         void BuildIndividualFields() override {
//             CreateAField("Farm", "FarmName", "", EditKind::Text, {}, gcpHard, 30);
//             CreateAField("Acres", "Acres", "", EditKind::WholeNumber, {}, gcpNone, 0, true);
//         }
//         bool ValidRecord() override { return !FDataSet->FieldByName("FarmName")->IsNull(); }
//     };
//
// This base knows nothing of the grid widget: TQuantumDresser dresses a
// table view (one column per field), TVerticalDresser a vertical grid (one
// row per field).  A record is known by its RecordID, the text of the
// dataset's first field; a cell by RecordID and field name.  Lookups by key
// that find nothing answer nullptr, empty text, -1 or the default
// protection; nothing raises for an unknown field or record.
#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/multi_cast_event_handler.h"
#include "dataentry/data_entry_codes.h"
#include "dataentry/form_class.h"
#include "dataentry/modal_form.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/data_source.h"

class DataSetGrid;
class MessageSink;
class TDataSet;
class TcxStyle;
class QWidget;

// One field or one cell.
struct TCellProperty
{
    QString FieldName;
    TOGridCellProtection CurrentProtection = gcpNone;
    TOGridCellProtection OriginalProtection = gcpNone;
    TEditKind EditType = EditKind::None;
    QString DetailFieldName;
    int Width = 0;
    int LeftEdge = 0;
};

using TPrepareOneDetailFormEvent =
    std::function<void(QWidget* frmDetail, const QString& RecordID, const QString& FieldName)>;
using TDresserCellNotifyEvent = std::function<void(const QString& RecordID, const QString& FieldName)>;

struct TDetailFormRecord
{
    TFormClass clsForm = nullptr;
    int iHelpIndex = 0;
    TPrepareOneDetailFormEvent OnPrepForm;
    bool RecordLevelDetail = false;
};

struct TFirstFocusFieldRecord
{
    QString FirstFocusFieldName;
    bool IsRequired = false;
};

// One grid item: a column of a table view or a row of a vertical grid.
struct TDresserItem
{
    QString Name; // unique component name
    QString FieldName;
    QString Caption;
    TEditKind EditKind = EditKind::None;
    TOGridCellProtection Protection = gcpNone;
    bool HasDetail = false;
    bool ShowZero = false;
    bool Visible = true;
    bool Editing = true;  // the item's cells may be edited
    bool Focusing = true; // the item's cells may take the focus
    bool ShowEditButtons = true;
    int Width = 0; // pixels
    int SummaryKind = 0;
    QString SummaryFormat;
    // The editor: the item's own properties, or a repository item.
    std::unique_ptr<CellEditorProperties> OwnProperties;
    CellEditorProperties* RepositoryItem = nullptr;
    // A handler that replaces the dresser's dispatcher for this item.
    TNotifyMethod OwnChangeHandler;
    // Floating-point fields of vertical grids: the field's own formats.
    QString FieldDisplayFormat;
    bool FieldPrecision4 = false;

    CellEditorProperties* Properties() const { return OwnProperties ? OwnProperties.get() : RepositoryItem; }
};

// The summary kinds of a footer.
enum TSummaryKind : int { skNone, skSum, skMin, skMax, skCount, skAverage };

// The thousands and decimal characters of a number format.  The formats
// keep FormatFloat's own placeholders "," and "."; a cell shows the
// formatted number with the locale's separators (LocaleNumberText), so a
// comma-decimal locale reads "1.234,50" where the format says "#,0.00".
struct TNumberSeparators
{
    QChar Thousand = QLatin1Char(',');
    QChar Decimal = QLatin1Char('.');
};

// The display and edit formats (or masks) of an edit kind.
void BuildNumberFormats(int EditKind, bool ShowZero, QString& DisplayFormat, QString& EditFormat,
                        const TNumberSeparators& separators = TNumberSeparators());
// Footer formats.
QString BuildSummFloatNoDecimal(const TNumberSeparators& separators = TNumberSeparators());
QString BuildSummFltNoDecAndZero(const TNumberSeparators& separators = TNumberSeparators());
QString BuildSummFltTwoDec(const TNumberSeparators& separators = TNumberSeparators());
// Decimal places of the numeric kinds on their own editors.
int NumberDecimalPlaces(int EditKind);
// The editor class of an edit kind; with HasButton the button variant.
CellEditorClass GetEditPropertiesClass(int EditKind, bool HasButton);
// Whether the table view gives the kind properties of its own (else a
// repository item).
bool EditControlNeedsInit(int EditKind);
// Prefix + the letters and digits of FieldName + Index + a new GUID text
// with "{" and "-" turned into "_" and "}" dropped.
QString MakeComponentName(const QString& Prefix, const QString& FieldName, int Index);

class TVirtualDresser : public QObject
{
    Q_OBJECT

public:
    explicit TVirtualDresser(QWidget* FormOwner);
    ~TVirtualDresser() override;

    // ---- lists
    virtual void ResetLists();
    virtual void CreateLists();
    virtual void FreeLists();
    void Clear(bool ClearLists);

    // ---- building
    virtual void StartBuildingFields();
    virtual void StopBuildingFields() = 0;
    virtual void BuildFields();
    virtual void BuildIndividualFields() = 0;
    void CreateAField(const QString& Caption, const QString& FieldName, const QString& DetailFieldName,
                      TEditKind EditKind, const TNotifyMethod& OnEditValueChanged = TNotifyMethod(),
                      TOGridCellProtection Protection = gcpNone, int Width = 0, bool ShowZero = false,
                      int SummaryKind = 0, const QString& SummaryFormat = QString(), bool GroupFooterSummary = false);
    virtual void CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                            TOGridCellProtection Protection, int Width, bool ShowZero, bool HasDetail,
                                            int SummaryKind, const QString& SummaryFormat, bool GroupFooterSummary) = 0;
    virtual int GetDefaultFieldWidth(TEditKind EditKind, const QString& FieldName, const QString& Caption);
    virtual void ClearGridItems() = 0;
    // Pixel width of iMaxChars characters (+ 2) in the style's font;
    // iOneCharWidth 0 or less is measured first.
    virtual int SetCellCharWidth(int iMaxChars, const TcxStyle* AStyle, int& iOneCharWidth);
    // The editor of a new item; ExtraChars comes back 2 for kinds whose
    // editor needs room for a button or mask.
    CellEditorProperties* CreateEditRepositoryItem(TEditKind EditKind, bool HasButton, bool ShowZero);
    void InitEditProperties(TEditKind EditKind, bool HasButton, bool ShowZero, CellEditorProperties& Properties,
                            int& ExtraChars);
    CellEditorProperties* GetUniqueFieldEditorRepoItem(const QString& Key, TEditKind EditKind, bool HasButton,
                                                       bool ShowZero);

    // ---- grid items
    virtual QWidget* GetGrid() const = 0;
    virtual TDresserItem* GetItemByFieldName(const QString& FieldName) const = 0;
    virtual CellEditorProperties* GetLookupComboBoxProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetCheckComboBoxProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetPopupBoxProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetCheckGroupProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetRadioGroupProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetImageComboBoxProperties(TDresserItem* Cell);
    virtual CellEditorProperties* GetMemoProperties(TDresserItem* Cell);

    // ---- editor initialisers (nothing when Cell is nullptr)
    using TValidateEvent = std::function<bool(QVariant& value, QString& errorText)>;
    void InitCellDropDownList(TDresserItem* Cell, TDataSet* Data, const QString& KeyFields, const QString& ListFields,
                              int ListStyle = 0, TValidateEvent evValidate = {});
    void DropDownListColProperties(TDresserItem* Cell, const QString& DropDownFieldName, const QString& Caption,
                                   int Width);
    void InitCellImageComboBox(TDresserItem* Cell, bool ShowDescriptions, TValidateEvent evValidate = {});
    void CellImageComboBoxAddItem(TDresserItem* Cell, const QString& Desc, int ImageIndex, const QVariant& Value);
    void InitCellRadioGroup(TDresserItem* Cell, TDataSet* DataSetDisplay, const QString& ValueFieldName,
                            const QString& DisplayFieldName, const TNotifyMethod& evEditValueChanged, int NumColumns);
    void InitMemo(TDresserItem* Cell, bool WordWrap, int VisibleRows);
    void InitCellCheckComboBox(TDresserItem* Cell, const QStringList& ItemDescList,
                               const QStringList& ItemShortDescList = QStringList(), TValidateEvent evValidate = {});
    void InitPopUpBox(TDresserItem* Cell, QWidget* APopupControl, TValidateEvent evValidate = {});
    void InitCellCheckGroupAsInteger(TDresserItem* Cell, const QStringList& ItemDescList);
    void InitCellCheckGroupAsString(TDresserItem* Cell, const QStringList& ItemDescList);

    // ---- protection
    virtual void AddCellProperty(const QString& RecordID, const QString& FieldName, int Width, int LeftEdge,
                                 TEditKind EditType, const QString& DetailFieldName, TOGridCellProtection Protection);
    virtual TOGridCellProtection GetCellProtection(const QString& RecordID, const QString& FieldName) const;
    virtual TOGridCellProtection GetOriginalCellProtection(const QString& RecordID, const QString& FieldName) const;
    void SetFieldProtection(const QString& FieldName, TOGridCellProtection Protect);
    virtual void UpdateCellProtection(const QString& RecordID, const QString& FieldName, TOGridCellProtection Protect);
    virtual void SetRecordDetailProtection(const QString& RecordID, bool HasDetail);
    virtual void SetFieldProtectionDetailExists(const QString& RecordID, const QString& FieldName, bool DetailExists);
    void SetAllFieldDetailProtection(const QString& RecordID);
    virtual void UpdateCellProtectionAfterDetailModified(bool RecordLevelDetail, const QString& RecordID,
                                                         const QString& FieldName);
    virtual void ApplyFieldProtection(const QString& FieldName, TOGridCellProtection Protection) { }
    virtual void CanEditCell(const QString& RecordID, const QString& FieldName, bool& Allowed) const;
    bool IsDetailCell(const QString& RecordID, const QString& FieldName) const;
    // Whether an editor opened on the cell is read-only.
    bool EditReadOnlyByDetail(const QString& RecordID, const QString& FieldName) const;
    virtual bool GetDetailExists(const QString& FieldName) const;
    // The cell entry, else the field entry, else nullptr.
    virtual const TCellProperty* GetCellProperties(const QString& RecordID, const QString& FieldName) const;
    virtual void SetFieldLeftWidthProperties(const QString& FieldName, int Left, int Width);

    // ---- detail forms
    void SetDetailType(const QString& RecordID, const QString& FieldName, TFormClass Form,
                       TPrepareOneDetailFormEvent PrepForm = {}, int HelpIndex = 0);
    void UpdateRecordLevelDetail(const QString& RecordID, const QString& FieldName, bool RecordLevelDetailValue);
    virtual const TDetailFormRecord* GetDetailInfo(const QString& RecordID, const QString& FieldName) const;
    virtual QString GetDetailFormCaption(const QString& RecordID, const QString& FieldName) const = 0;
    virtual void ShowDetailForm(const QString& RecordID, const QString& FieldName);
    virtual void ShowDetail();
    void ShowCellDetail(const QString& RecordID, const QString& FieldName) { ShowDetailForm(RecordID, FieldName); }

    // ---- records
    bool LocateToRecord(const QString& RecordID);
    virtual void AddBlanks(int blanks, bool dopost);
    void InsertABlank(const QString& FieldNames, const QString& FieldValues);
    virtual void PackRecords();
    virtual void DeleteABlankRecord();
    virtual void DeleteCurrentRecord();
    virtual void InsertCurrentRecord();
    virtual bool OkToInsertRecord() { return true; }
    virtual bool OkToDeleteRecord() { return true; }
    virtual void DeleteRecordFailMessage() { }
    virtual void PostDataSet();
    virtual void ProcessEachRecordBeforeShow(const QString& RecordID) { }
    virtual void ProcessEachRecordOnBuild(const QString& RecordID) { SetAllFieldDetailProtection(RecordID); }
    void ProcessDataSetOnBuild();
    virtual void ProcessDataSetBeforeShow();

    // ---- validation and editing
    virtual bool ValidRecord() { return true; }
    virtual bool InvalidLastRecord();
    virtual bool ValidLastRecord() { return !InvalidLastRecord(); }
    virtual bool ValidNextRecord() { return ValidRecord(); }
    virtual bool InvalidNextRecord();
    // An editor's validation handler where a page attaches it: the base
    // drops the error and gives back the value the cell had.
    virtual bool ValidateEntry(QVariant& DisplayValue, QString& ErrorText);
    // The numeric editors' check of what was typed: a number is taken; any
    // other text is refused with ErrorText and the cell keeps its value.
    static bool ValidateNumberEntry(QVariant& DisplayValue, QString& ErrorText);
    virtual void StartEdit() = 0;
    virtual void StopGridEditing();
    virtual void PostEditingData() = 0;
    virtual void RepeatLastNumber() = 0;
    virtual void EnableValidRecordEventHandlers() { }
    virtual void DisableValidRecordEventHandlers() { }
    virtual bool CanUpdateFooterOnBaseValueChange() { return false; }

    // ---- focus
    virtual QString FirstFocusField() { return QString(); }
    virtual bool FirstFocusFieldIsRequired() { return false; }
    QString FirstFocusField(const QString& RecordID);
    bool FirstFocusFieldIsRequired(const QString& RecordID);
    void AddRecordSpecificFirstFocusField(const QString& RecordID, const QString& FieldName, bool IsRequired);
    virtual void FocusGrid();
    virtual QString GetActiveRecordID() = 0;
    virtual QString GetActiveField() = 0;
    virtual void SetActiveField(const QString& FieldName) = 0;
    void GetActiveCell(QString& RecordID, QString& FieldName);
    virtual void PositionForDataEntry() = 0;
    virtual void SetGridReadOnly() = 0;
    virtual void SetLeftEdge(int LE) = 0;
    virtual int Bottom() = 0;
    virtual void SetGridHeight() = 0;
    virtual void SetGridWidth() = 0;

    // ---- display
    virtual void DisplayText(const QString& RecordID, const QString& FieldName, QString& AText);

    // ---- change handling
    // Runs the handler list of the active field (Sender: the editor).
    void DispatchEditValueChanged(QObject* Sender);
    void DresserEditValueChanged(QObject* Sender);
    void DisableEditValueChangedHandlers(const QString& FieldName);
    void EnableEditValueChangedHandlers(const QString& FieldName);
    bool GetValidEditValue(const QVariant& EditorValue, double& Value);
    void OnEnterGrid();
    void OnExitGrid();
    // A click on a cell's ellipsis button: the page with the grid opens the
    // detail of the focused cell (DEM_SHOWDETAIL posted to it).
    void EditButtonClick();

    // ---- lookups
    int GetFieldIndex(const QString& FieldName) const;
    QString GetFieldNameByIndex(int Index) const;
    int GetFieldWidthProperty(const QString& FieldName) const;
    int FieldEntryCount() const { return int(FFieldList.size()); }
    void AlignToField(const QString& FieldName, QWidget* aControl, bool bForceWidth);

    // ---- data source
    void DisableDataSource();
    void EnableDataSource();
    TDataSet* DataSet() const { return FDataSet; }
    TDataSource* DataSource() const { return FDataSource; }
    QWidget* FormOwner() const { return FFormOwner; }

    // ---- properties
    bool DataModified() const { return FDataModified; }
    void SetDataModified(bool Value) { FDataModified = Value; }
    bool ReadOnly() const { return FReadOnly; }
    bool PackRecordsEnabled() const { return FPackRecordsEnabled; }
    void SetPackRecordsEnabled(bool Value) { FPackRecordsEnabled = Value; }
    bool OnExitGridEnabled() const { return FOnExitGridEnabled; }
    void SetOnExitGridEnabled(bool Value) { FOnExitGridEnabled = Value; }
    bool DataSetIsLinkedMaster() const { return FDataSetIsLinkedMaster; }
    void SetDataSetIsLinkedMaster(bool Value) { FDataSetIsLinkedMaster = Value; }
    bool DataSetIsLinkedDetail() const { return FDataSetIsLinkedDetail; }
    void SetDataSetIsLinkedDetail(bool Value) { FDataSetIsLinkedDetail = Value; }
    bool AddingBlanks() const { return FAddingBlanks; }
    void SetAddingBlanks(bool Value) { FAddingBlanks = Value; }
    int TotalFields() const { return FTotalFields; }
    int TotalWidth() const { return FTotalWidth; }
    void SetTotalWidth(int Value) { FTotalWidth = Value; }
    int FieldCount() const { return FFieldCount; }
    int GridIndent() const { return FGridIndent; }
    void SetGridIndent(int Value) { FGridIndent = Value; }
    OrselGridPlaceType GridPlacement() const { return FGridPlacement; }
    OrselGridType GridType() const { return FGridType; }
    const QString& DresserName() const { return FDresserName; }
    void SetDresserName(const QString& Value) { FDresserName = Value; }
    const QVariant& LastNumberEntered() const { return FLastNumberEntered; }
    void SetLastNumberEntered(const QVariant& Value) { FLastNumberEntered = Value; }
    const QString& DetailNotAvailableMsg() const { return FDetailNotAvailableMsg; }
    void SetDetailNotAvailableMsg(const QString& Value) { FDetailNotAvailableMsg = Value; }
    bool ScrollBarIncluded() const { return FScrollBarIncluded; }
    void SetScrollBarIncluded(bool Value) { FScrollBarIncluded = Value; }
    int ScrollRecordCount() const { return FScrollRecordCount; }
    void SetScrollRecordCount(int Value) { FScrollRecordCount = Value; }
    int GridHeightValue() const { return FGridHeight; }
    int GridWidthValue() const { return FGridWidth; }
    int KeyAfterRepeatLastNumber() const { return FKeyAfterRepeatLastNumber; }
    bool CalledProcessEachRecordOnBuild() const { return FCalledProcessEachRecordOnBuild; }
    void SetOnAfterDetailModified(TDresserCellNotifyEvent Handler) { FOnAfterDetailModified = std::move(Handler); }
    void SetOnPrepareDetailForm(TPrepareOneDetailFormEvent Handler) { FOnPrepareDetailForm = std::move(Handler); }
    void SetDetailModifyEvent(std::function<void()> Handler) { FDetailModifyEvent = std::move(Handler); }
    // Where message boxes go (a page gives its own; by default boxes on
    // the screen) and how detail forms run modally.
    void SetMessageSink(MessageSink* Sink) { FMessages = Sink; }
    MessageSink& Messages() const;
    void SetModalRunner(ModalFormRunner Runner) { FModalRunner = std::move(Runner); }
    // The page's linked detail datasets: switched off while a linked master
    // posts (the page sets this when it holds a master-detail pair).
    void SetLinkedDetailSwitch(std::function<void(bool enable)> Switch) { FLinkedDetailSwitch = std::move(Switch); }
    void DumpRepoItemsCount(const QString&) { }

Q_SIGNALS:
    // The user changed the dresser's data (its page tells the host).
    void dataModified();

protected:
    // InitDresser's common part, called by the subclasses once their grid
    // is bound.
    void InitBaseDresser(OrselGridPlaceType Placement, OrselGridType GridType, TDataSource* DataSource, bool ReadOnly,
                         bool ClearLists);
    void AddFieldProperty(const QString& FieldName, TEditKind EditType, const QString& DetailFieldName,
                          TOGridCellProtection Protection);
    TCellProperty* fieldEntry(const QString& FieldName) const;
    TCellProperty* cellEntry(const QString& RecordID, const QString& FieldName) const;
    // The record ID of the dataset's current record.
    QString CurrentRecordID() const;
    // The text that a stored value shows in a cell of an item, before
    // DisplayText.
    QString ValueText(const TDresserItem& item, const QVariant& value) const;
    // A value written into a cell by the user: into the dataset's current
    // record, then the change handlers of the field.
    bool WriteCellValue(const TDresserItem& item, const QVariant& value);
    void linkedDetails(bool enable);
    int runModal(QWidget* form);
    // The grid item of a model item, nullptr when none.
    virtual TDresserItem* ItemAt(int Item) const = 0;
    // Hooks the grid's cell editors to this dresser: each item's editor,
    // refused entries to the message sink, read-only editors on detail
    // cells, a beep on typing into a detail cell, double-click to detail.
    void HookGridEditors(DataSetGrid* Grid);
    // Whether the last number entered can be repeated.
    bool LastNumberIsNumeric() const;

    // Lists.
    QMap<QString, TCellProperty> FFieldList; // key ":" + field, lower case; sorted
    QHash<QString, TCellProperty> FCellList; // key RecordID ":" field, lower case
    QHash<QString, TDetailFormRecord> FDetailFormList;
    QHash<QString, TFirstFocusFieldRecord> FRecordSpecificFirstFocusFieldList;
    std::vector<std::pair<QString, std::unique_ptr<TAllEventHandlerList>>> FEditValueChangedList;
    QHash<QString, CellEditorProperties*> FFieldUniqueRepoItemList;
    std::vector<std::pair<QString, QString>> FDetailFieldList; // FieldName = DetailFieldName, in creation order
    std::vector<std::unique_ptr<CellEditorProperties>> FEditRepoItems;

    int FTotalFields = 0;
    int FGridHeight = 0;
    int FGridWidth = 0;
    bool FScrollBarIncluded = false;
    int FScrollRecordCount = 0;
    int FGridIndent = 8;
    TPrepareOneDetailFormEvent FOnPrepareDetailForm;
    TDresserCellNotifyEvent FOnAfterDetailModified;
    bool FPackRecordsEnabled = false;
    int FTotalWidth = 0;
    bool FAddingBlanks = false;
    bool FDataModified = false;
    QString FDresserName = QStringLiteral("V");
    QPointer<QWidget> FFormOwner;
    TDataSet* FDataSet = nullptr;
    bool FOnExitGridEnabled = false;
    bool FDataSetIsLinkedMaster = false;
    bool FDataSetIsLinkedDetail = false;
    QString FDetailNotAvailableMsg;
    bool FCalledProcessEachRecordOnBuild = false;
    OrselGridPlaceType FGridPlacement = gptCenterFixedRows;
    OrselGridType FGridType = gtVariableRecords;
    bool FReadOnly = false;
    int FFieldCount = 0;
    QVariant FLastNumberEntered = 0;
    std::function<void()> FDetailModifyEvent;
    QPointer<TDataSource> FDataSource;
    int FKeyAfterRepeatLastNumber = 13;
    bool FAddedVScrollBarToTotalWidth = false;
    MessageSink* FMessages = nullptr;
    ModalFormRunner FModalRunner;
    // The field a value is being written into: the "active field" of the
    // change handlers while they run.
    QString FChangingField;
    std::function<void(bool)> FLinkedDetailSwitch;
};
