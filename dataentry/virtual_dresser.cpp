// The dresser base: lists, building fields, editors and formats, change
// handling.  Protection, detail forms and records: virtual_dresser_records.cpp.
#include "dataentry/virtual_dresser.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QWidget>

#include "core/general_utilities.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/grid_styles.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_float_text.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/cell_editor.h"

namespace {

// The masks of the mask kinds, as the grids have always used them.
QString maskOf(int kind)
{
    switch (kind) {
    case 13:
        // One or more characters, none of them white space.
        return QStringLiteral("\\S+");
    case 16:
        // Month and day need two digits, so month 7 is typed 07, and the year runs from 1900 to
        // 2999. The pattern doesn't weigh the day against the month: day 31 fits every month here.
        return QStringLiteral("(0[1-9]|1[012])/(0[1-9]|[12][0-9]|3[01])/(1[9]|2[0-9])\\d\\d");
    case 17:
        // 1 to 12, with or without the leading zero.
        return QStringLiteral("[1-9]|0[1-9]|1[012]");
    case 18:
        return QStringLiteral("[1-9]|[01][0-9]|[2][01234]");
    case 19:
        // The year may have one or two digits, or be a full year from 1950 to 1999 or from 2000 to
        // 2099. The last group also accepts 20 with one more digit.
        return QStringLiteral("([1-9]|0[1-9]|1[012])/(\\d{1,2}|1[9][5-9][0-9]|2[0]\\d{0,2})");
    case 20:
        // Accepts a year of one or two digits, and 19 or 20 followed by up to two more digits, so
        // 1, 98, 199 and 1998 all match.
        return QStringLiteral("\\d{1,2}|1[9]\\d{0,2}|2[0]\\d{0,2}");
    default:
        return QString();
    }
}

// The digit pattern of a numeric kind, empty for kinds without one.
QString digitPattern(int kind, QChar d)
{
    switch (kind) {
    case 0:
    case 32:
    case 35:
    case 36:
        // In these patterns 0 is a digit that is shown even when it is zero and # one that is
        // shown when needed. Here 1.5 gives 1.50 and 1.23456 gives 1.2346.
        return QStringLiteral("0") + d + QStringLiteral("00##");
    case 24:
        return QStringLiteral("0") + d + QStringLiteral("00");
    case 26:
        return QStringLiteral("0") + d + QStringLiteral("#");
    case 27:
        return QStringLiteral("0") + d + QStringLiteral("##");
    case 28:
        return QStringLiteral("0") + d + QStringLiteral("###");
    case 21:
    case 22:
    case 29:
    case 33:
    case 34:
    case 37:
    case 38:
        return QStringLiteral("0") + d + QStringLiteral("####");
    case 23:
    case 25:
    case 30:
        // Whole numbers: the decimal separator is left out of the pattern altogether.
        return QStringLiteral("0");
    default:
        return QString();
    }
}

// Both parts are lowered, so a lookup works in any letter case. With an empty record id the key
// keeps its colon: field Dose is stored under ":dose".
QString lowerKey(const QString& recordId, const QString& fieldName)
{
    return (recordId + QLatin1Char(':') + fieldName).toLower();
}

} // namespace

// The formats have sections for positive, negative and zero values, split by semicolons. With
// comma and point as separators, kind 27 displays with ",0.##;-,0.##;,0.##" if ShowZero is set;
// otherwise the last section is one space and a zero looks blank. The edit format "0.##;-0.##;"
// has no thousands separator, so the user edits plain digits.
void BuildNumberFormats(int EditKind, bool ShowZero, QString& DisplayFormat, QString& EditFormat,
                        const TNumberSeparators& separators)
{
    const QChar t = separators.Thousand;
    const QString p = digitPattern(EditKind, separators.Decimal);
    if (!p.isEmpty()) {
        DisplayFormat =
            t + p + QStringLiteral(";-") + t + p + (ShowZero ? QStringLiteral(";") + t + p : QStringLiteral("; "));
        EditFormat = p + QStringLiteral(";-") + p + QStringLiteral(";");
        return;
    }
    // Whole numbers without a thousands separator, for display as well as editing: 12345 stays
    // 12345.
    if (EditKind == 31) {
        DisplayFormat = QStringLiteral("0;-0") + (ShowZero ? QStringLiteral(";0") : QStringLiteral("; "));
        EditFormat = QStringLiteral("0;-0;");
        return;
    }
    // For the mask kinds both results carry the same regular expression; initButtonEditProperties
    // relies on this when it takes the edit format as its mask. A kind with neither digits nor
    // mask gets two empty strings.
    const QString mask = EditKind == 13 || (EditKind >= 16 && EditKind <= 20) ? maskOf(EditKind) : QString();
    DisplayFormat = mask;
    EditFormat = mask;
}

// The last section is two spaces, so a sum of zero shows as blank.
QString BuildSummFloatNoDecimal(const TNumberSeparators& s)
{
    return s.Thousand + QStringLiteral("0;-") + s.Thousand + QStringLiteral("0;  ");
}

// Like BuildSummFloatNoDecimal, but a sum of zero shows as 0.
QString BuildSummFltNoDecAndZero(const TNumberSeparators& s)
{
    return s.Thousand + QStringLiteral("0;-") + s.Thousand + QStringLiteral("0;") + s.Thousand + QStringLiteral("0");
}

// Two fixed decimals and a blank zero: 1234.5 shows as 1,234.50 with comma and point as
// separators.
QString BuildSummFltTwoDec(const TNumberSeparators& s)
{
    return s.Thousand + QStringLiteral("0") + s.Decimal + QStringLiteral("00;-") + s.Thousand + QStringLiteral("0") +
        s.Decimal + QStringLiteral("00;  ");
}

// Numeric kinds not named here get 4 places. The result is -1 for a kind that is not numeric, so
// test for it before using the result as a count.
int NumberDecimalPlaces(int EditKind)
{
    switch (EditKind) {
    case 25:
    case 30:
    case 31:
        return 0;
    case 26:
        return 1;
    case 27:
        return 2;
    case 28:
        return 3;
    default:
        return EditKind::IsNumber(EditKind) ? 4 : -1;
    }
}

// The order of the tests decides. The list and popup kinds in the first switch keep their own
// editor even with a button; for the rest a button wins over the kind. Kind 7 is a Memo without a
// button and a ButtonEdit with one, while kind 3 is a LookupComboBox either way.
CellEditorClass GetEditPropertiesClass(int EditKind, bool HasButton)
{
    switch (EditKind) {
    case 3:
        return CellEditorClass::LookupComboBox;
    case 4:
        return CellEditorClass::CheckComboBox;
    case 5:
        return CellEditorClass::CheckGroup;
    case 6:
        return CellEditorClass::ImageComboBox;
    case 9:
        return CellEditorClass::PopupEdit;
    default:
        break;
    }
    if (HasButton)
        return CellEditorClass::ButtonEdit;
    switch (EditKind) {
    case 1:
    case 2:
    case 15:
        return CellEditorClass::CheckBox;
    case 7:
        return CellEditorClass::Memo;
    case 10:
        return CellEditorClass::RadioGroup;
    case 11:
    case 12:
        return CellEditorClass::TextEdit;
    case 13:
    case 17:
    case 19:
    case 20:
        return CellEditorClass::MaskEdit;
    case 16:
        return CellEditorClass::DateEdit;
    case 18:
        return CellEditorClass::CurrencyEdit;
    default:
        return EditKind::IsNumber(EditKind) ? CellEditorClass::CurrencyEdit : CellEditorClass::None;
    }
}

bool EditControlNeedsInit(int EditKind)
{
    return (EditKind >= 0 && EditKind <= 7) || EditKind == 9 || EditKind == 10 || EditKind == 15;
}

QString MakeComponentName(const QString& Prefix, const QString& FieldName, int Index)
{
    // The GUID keeps names apart when prefix, field and index are the same. Its opening brace and
    // dashes turn into underscores and its closing brace is dropped, so {AB-CD} ends the name as
    // _AB_CD.
    QString guid = NewSequentialGuid();
    guid.replace(QLatin1Char('{'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
    guid.remove(QLatin1Char('}'));
    return Prefix + LettersAndDigitsOnly(FieldName) + QString::number(Index) + guid;
}

// ---- construction and lists

TVirtualDresser::TVirtualDresser(QWidget* FormOwner) : QObject(nullptr), FFormOwner(FormOwner)
{
    CreateLists();
}

// While the destructor runs, the call reaches this class's FreeLists and not one in a derived
// class, whose part of the object is already gone. A derived class has to release its own things
// in its own destructor.
TVirtualDresser::~TVirtualDresser()
{
    FreeLists();
}

void TVirtualDresser::CreateLists()
{ }

void TVirtualDresser::FreeLists()
{
    FRecordSpecificFirstFocusFieldList.clear();
    FEditValueChangedList.clear();
    FFieldList.clear();
    FCellList.clear();
    FDetailFormList.clear();
    // This list holds plain pointers to editors that FEditRepoItems owns, so it is emptied before
    // them. Once FEditRepoItems is cleared, pointers returned earlier by CreateEditRepositoryItem
    // are dead.
    FFieldUniqueRepoItemList.clear();
    FDetailFieldList.clear();
    FEditRepoItems.clear();
}

void TVirtualDresser::ResetLists()
{
    FreeLists();
    CreateLists();
}

// The grid items go first because their properties may point to editors that ResetLists destroys.
// With ClearLists false the field, handler and editor lists live on, and later CreateAField calls
// add to them.
void TVirtualDresser::Clear(bool ClearLists)
{
    ClearGridItems();
    if (ClearLists)
        ResetLists();
}

MessageSink& TVirtualDresser::Messages() const
{
    // One screen sink serves every dresser without a sink of its own. It is built on the first
    // call and lives until the program ends.
    static WidgetMessageSink screen;
    return FMessages ? *FMessages : screen;
}

// FModalRunner, when set, takes the place of ShowModalForm, and its result is returned unchanged.
int TVirtualDresser::runModal(QWidget* form)
{
    return FModalRunner ? FModalRunner(form) : ShowModalForm(form);
}

void TVirtualDresser::InitBaseDresser(OrselGridPlaceType Placement, OrselGridType GridType, TDataSource* DataSource,
                                      bool ReadOnly, bool ClearLists)
{
    // Clearing comes before the check of the dataset, so the old grid items are already gone if
    // the exception below is thrown.
    Clear(ClearLists);
    FTotalFields = 0;
    FGridPlacement = Placement;
    FGridType = GridType;
    FDataSource = DataSource;
    // A page that forgot its dataset is a programming error, not a user's.
    if (!DataSource || !DataSource->DataSet())
        throw Exception(DataEntryTexts::kNoDataSet);
    // The dataset is taken from the source once, here. If the source is given another dataset
    // later, the dresser keeps using this one until it is initialised again.
    FDataSet = DataSource->DataSet();
    FGridWidth = 0;
    FGridHeight = 0;
    FScrollBarIncluded = false;
    FReadOnly = ReadOnly;
    if (ReadOnly)
        SetGridReadOnly();
}

// ---- building

void TVirtualDresser::StartBuildingFields()
{
    // These count a single build. FTotalFields is not among them: InitBaseDresser sets it to zero,
    // and it runs on if BuildFields is called again without that.
    FTotalWidth = 0;
    FFieldCount = 0;
    FAddedVScrollBarToTotalWidth = false;
}

// Needs InitBaseDresser first, since FDataSet is used without a check. BuildIndividualFields is
// the step where a page adds its fields through CreateAField; the start and stop steps let the
// grid prepare and finish around it.
void TVirtualDresser::BuildFields()
{
    FDataSet->DisableControls();
    struct Enable
    {
        TDataSet* ds;
        // Being a destructor, this also runs when a building step throws, so the dataset's
        // controls are not left disabled.
        ~Enable() { ds->EnableControls(); }
    } enableAgain{FDataSet};
    StartBuildingFields();
    BuildIndividualFields();
    ProcessDataSetOnBuild();
    StopBuildingFields();
}

void TVirtualDresser::AddFieldProperty(const QString& FieldName, TEditKind EditType, const QString& DetailFieldName,
                                       TOGridCellProtection Protection)
{
    // Adding the same field twice, in any letter case, overwrites the first entry instead of
    // making a second.
    TCellProperty& entry = FFieldList[lowerKey(QString(), FieldName)];
    entry.FieldName = FieldName;
    entry.Width = 0;
    entry.LeftEdge = 0;
    entry.EditType = EditType;
    entry.DetailFieldName = DetailFieldName;
    // Both protections start out equal; the original is kept beside the current one so that a
    // later change of the current value doesn't lose it.
    entry.CurrentProtection = Protection;
    entry.OriginalProtection = Protection;
}

// The field's handlers and its property entry are registered before the grid makes its row or
// column, so they can be found while that happens. The protection is applied last, when there is
// an item to take it.
void TVirtualDresser::CreateAField(const QString& Caption, const QString& FieldName, const QString& DetailFieldName,
                                   TEditKind EditKind, const TNotifyMethod& OnEditValueChanged,
                                   TOGridCellProtection Protection, int Width, bool ShowZero, int SummaryKind,
                                   const QString& SummaryFormat, bool GroupFooterSummary)
{
    ++FTotalFields;
    if (!DetailFieldName.isEmpty())
        FDetailFieldList.emplace_back(FieldName, DetailFieldName);
    // Width 0 asks for a default; any other width is used as given. For a month/year or year field
    // the default is the caption length plus 2, but at least 7: the caption "Start Month" has 11
    // letters and gives 13, "Year" gives 7.
    if (Width == 0) {
        if (EditKind::IsNumber(EditKind))
            Width = kNumericColumnWidth;
        else if (EditKind == EditKind::MonthYear || EditKind == EditKind::Year)
            Width = qMax(7, int(Caption.length()) + 2);
        else
            Width = GetDefaultFieldWidth(EditKind, FieldName, Caption);
    }
    auto handlers = std::make_unique<TAllEventHandlerList>();
    // The dresser's own handler is added ahead of the page's handler for the field.
    handlers->AddEventHandler(ehtNotify, makeMethod(this, &TVirtualDresser::DresserEditValueChanged), true);
    if (OnEditValueChanged.Invoke)
        handlers->AddEventHandler(ehtNotify, OnEditValueChanged, true);
    // This appends, unlike AddFieldProperty: a field created twice has two handler entries but one
    // property entry.
    FEditValueChangedList.emplace_back(FieldName, std::move(handlers));
    AddFieldProperty(FieldName, EditKind, DetailFieldName, Protection);
    CreateDresserSpecificField(Caption, FieldName, EditKind, Protection, Width, ShowZero, !DetailFieldName.isEmpty(),
                               SummaryKind, SummaryFormat, GroupFooterSummary);
    ApplyFieldProtection(FieldName, Protection);
    ++FFieldCount;
}

// The result is 0 for an empty name, the row heading, a field the dataset doesn't know and the
// dataset's first field.
int TVirtualDresser::GetDefaultFieldWidth(TEditKind, const QString& FieldName, const QString&)
{
    if (FieldName.isEmpty() || FieldName == QStringLiteral("InternalRowHeading") || !FDataSet)
        return 0;
    // An open dataset is asked for its real fields, a closed one for its definitions, so widths
    // can be worked out before the data is opened.
    const TFieldDef* def = FDataSet->Active() ? &FDataSet->Fields()[0]->def() : nullptr;
    if (!def && FDataSet->FieldDefs().Count() > 0)
        def = &FDataSet->FieldDefs()[0];
    if (def && def->Name.compare(FieldName, Qt::CaseInsensitive) == 0)
        return 0;
    const TField* field = FDataSet->Active() ? FDataSet->FindField(FieldName) : nullptr;
    const TFieldDef* own = field ? &field->def() : FDataSet->FieldDefs().Find(FieldName);
    if (!own)
        return 0;
    // Sizes 1 to 9 are used as they are and others get 5 more: 9 gives 9, 10 gives 15, and a field
    // type with size 0 gives 5.
    return own->Size >= 1 && own->Size <= 9 ? own->Size : own->Size + 5;
}

// iOneCharWidth is both input and result. Pass 0 to have the font measured, then the same variable
// again to skip measuring. Use a separate variable for each font, because a value above 0 is
// trusted whatever the style.
int TVirtualDresser::SetCellCharWidth(int iMaxChars, const TcxStyle* AStyle, int& iOneCharWidth)
{
    if (iOneCharWidth <= 0) {
        const QFont font = AStyle ? AStyle->Font : QApplication::font();
        const QFontMetrics metrics(font);
        // The average width of the 52 letters. The added 1 makes up for a total one pixel short:
        // 363 still gives 7 and not 6.
        iOneCharWidth =
            (metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) + 1) /
            52;
    }
    // Two characters are added as room around the text: 10 characters of 7 pixels give 84.
    return iOneCharWidth * (iMaxChars + 2);
}

// ---- editors

CellEditorProperties* TVirtualDresser::CreateEditRepositoryItem(TEditKind EditKind, bool HasButton, bool ShowZero)
{
    auto item = std::make_unique<CellEditorProperties>();
    if (HasButton) {
        // A numeric field keeps its CurrencyEdit and gets the button on top, so its number formats
        // and check still apply.
        item->Class = EditKind::IsNumber(EditKind) ? CellEditorClass::CurrencyEdit : CellEditorClass::ButtonEdit;
        item->HasButton = true;
        if (EditKind::IsNumber(EditKind)) {
            BuildNumberFormats(EditKind, ShowZero, item->DisplayFormat, item->EditFormat);
            item->UseDisplayFormatWhenEditing = false;
            item->ImmediatePost = true;
            item->OnValidate = &TVirtualDresser::ValidateNumberEntry;
        }
    } else {
        item->Class = GetEditPropertiesClass(EditKind, false);
        // Kinds outside this list have no shared editor: the result is nullptr and the half-made
        // item is freed on return. Callers must expect that.
        const bool made = EditKind == 11 || EditKind == 12 || EditKind == 13 || (EditKind >= 16 && EditKind <= 20) ||
            EditKind::IsNumber(EditKind);
        if (!made)
            return nullptr;
        if (EditKind::IsNumber(EditKind)) {
            BuildNumberFormats(EditKind, ShowZero, item->DisplayFormat, item->EditFormat);
            // A starting value. InitEditProperties replaces it with the places of the kind, for
            // example 2 for kind 27.
            item->DecimalPlaces = 4;
        }
    }
    // The list owns the editor and the caller gets a plain pointer. It stays good while the list
    // grows, because the editors themselves don't move, and ends with FreeLists.
    FEditRepoItems.push_back(std::move(item));
    return FEditRepoItems.back().get();
}

CellEditorProperties* TVirtualDresser::GetUniqueFieldEditorRepoItem(const QString& Key, TEditKind EditKind,
                                                                    bool HasButton, bool ShowZero)
{
    // The key alone decides. A second call with the same key returns the first editor, even if the
    // kind, button or ShowZero differ.
    if (CellEditorProperties* found = FFieldUniqueRepoItemList.value(Key))
        return found;
    CellEditorProperties* made = CreateEditRepositoryItem(EditKind, HasButton, ShowZero);
    // A nullptr is not stored, so the next call with this key tries again.
    if (made)
        FFieldUniqueRepoItemList.insert(Key, made);
    return made;
}

namespace {

// A cell with a button edits through the button's editor: its entry posts
// at once, and masked and numeric kinds keep their mask and check.
void initButtonEditProperties(TEditKind EditKind, bool ShowZero, CellEditorProperties& Properties, int& ExtraChars)
{
    Properties.HasButton = true;
    Properties.UseDisplayFormatWhenEditing = false;
    Properties.ImmediatePost = true;
    if (EditKind >= 17 && EditKind <= 20) {
        QString display;
        // For these kinds the edit format is the mask itself, so it goes straight into EditMask.
        // The display format is the same text and is dropped.
        BuildNumberFormats(EditKind, ShowZero, display, Properties.EditMask);
    }
    if (EditKind == 17 || EditKind == 18 || EditKind == 20 || EditKind::IsNumber(EditKind))
        Properties.OnValidate = &TVirtualDresser::ValidateNumberEntry;
    ExtraChars = 2;
}

} // namespace

void TVirtualDresser::InitEditProperties(TEditKind EditKind, bool HasButton, bool ShowZero,
                                         CellEditorProperties& Properties, int& ExtraChars)
{
    ExtraChars = 0;
    // The five excluded kinds are those that keep their own editor in GetEditPropertiesClass in
    // spite of a button. The two lists must stay in step, or a cell would get button settings on a
    // list or popup editor.
    const bool buttonEdit =
        HasButton && EditKind != 3 && EditKind != 4 && EditKind != 5 && EditKind != 6 && EditKind != 9;
    if (buttonEdit) {
        initButtonEditProperties(EditKind, ShowZero, Properties, ExtraChars);
        return;
    }
    switch (EditKind) {
    case 1:
    case 15:
        Properties.ImmediatePost = true;
        Properties.ValueChecked = true;
        Properties.ValueUnchecked = false;
        Properties.ValueGrayed = true;
        Properties.NullIsGrayed = false;
        break;
    case 2:
        Properties.ImmediatePost = true;
        // The stored numbers are 1 for unchecked, 2 for checked and 3 for grayed, and a null
        // counts as grayed too. This differs from kinds 1 and 15, which store true and false.
        Properties.ValueChecked = 2;
        Properties.ValueUnchecked = 1;
        Properties.ValueGrayed = 3;
        Properties.NullIsGrayed = true;
        break;
    case 6:
    case 10:
        Properties.ImmediatePost = true;
        break;
    case 7:
        Properties.ImmediatePost = true;
        Properties.WordWrap = true;
        Properties.VisibleLines = 3;
        break;
    case 11:
        Properties.ImmediatePost = true;
        break;
    case 12:
        Properties.ImmediatePost = true;
        Properties.Alignment = Qt::AlignHCenter | Qt::AlignBottom;
        break;
    case 13:
        Properties.ImmediatePost = true;
        Properties.EditMask = maskOf(13);
        break;
    case 16:
        // Dates are checked by the date editor itself: an entry that is
        // not a date is refused there.
        break;
    case 17:
    case 19:
    case 20:
        Properties.UseDisplayFormatWhenEditing = false;
        Properties.EditMask = maskOf(EditKind);
        // A month/year entry is not a number: its mask is its check.
        if (EditKind != 19)
            Properties.OnValidate = &TVirtualDresser::ValidateNumberEntry;
        ExtraChars = 2;
        break;
    case 18:
        // Without a button this kind is held to whole numbers from 1 to 24 by the range and not by
        // a mask. With a button, initButtonEditProperties uses the mask instead.
        Properties.DecimalPlaces = 0;
        Properties.HasRange = true;
        Properties.MinValue = 1;
        Properties.MaxValue = 24;
        Properties.OnValidate = &TVirtualDresser::ValidateNumberEntry;
        break;
    default:
        if (EditKind::IsNumber(EditKind)) {
            Properties.ImmediatePost = true;
            Properties.DecimalPlaces = NumberDecimalPlaces(EditKind);
            Properties.OnValidate = &TVirtualDresser::ValidateNumberEntry;
            // Formats already set by CreateEditRepositoryItem are kept, along with the ShowZero
            // choice made there.
            if (Properties.DisplayFormat.isEmpty())
                BuildNumberFormats(EditKind, ShowZero, Properties.DisplayFormat, Properties.EditFormat);
        }
        break;
    }
}

// This getter and the six after it are the points where a grid can supply a different editor for a
// cell, as TVerticalDresser does for check groups. They return nullptr for a null cell, and the
// initialisers below then do nothing.
CellEditorProperties* TVirtualDresser::GetLookupComboBoxProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetCheckComboBoxProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetPopupBoxProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetCheckGroupProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetRadioGroupProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetImageComboBoxProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}
CellEditorProperties* TVirtualDresser::GetMemoProperties(TDresserItem* Cell)
{
    return Cell ? Cell->Properties() : nullptr;
}

// ---- editor initialisers

namespace {
// Items take the values 0 to 32; descriptions after the 33rd are left out.
constexpr int kMaxCheckItems = 33;

QList<CellEditorItem> checkItems(const QStringList& descriptions, const QStringList& shortDescriptions)
{
    QList<CellEditorItem> items;
    for (int i = 0; i < descriptions.size() && i < kMaxCheckItems; ++i) {
        CellEditorItem item;
        item.Description = descriptions[i];
        // QStringList::value gives an empty string past the end, so the short list may be shorter
        // than the other or empty.
        item.ShortDescription = shortDescriptions.value(i);
        // The value is the position in the list, so the order of the descriptions is part of the
        // data's meaning: putting a new one in the middle shifts the values of those after it.
        item.Value = i;
        items << item;
    }
    return items;
}
} // namespace

void TVirtualDresser::InitCellDropDownList(TDresserItem* Cell, TDataSet* Data, const QString& KeyFields,
                                           const QString& ListFields, int, TValidateEvent evValidate)
{
    CellEditorProperties* props = GetLookupComboBoxProperties(Cell);
    if (!props)
        return;
    // The validator is replaced even when no dataset is passed, and an empty one removes the
    // earlier check.
    props->OnValidate = std::move(evValidate);
    if (Data) {
        props->ListDataSet = Data;
        props->KeyFieldNames = KeyFields;
        props->ListFieldNames = ListFields;
        // Several list fields are split by semicolons, and then the list shows column headers:
        // "Code;Name" has them, "Name" does not.
        props->ListHeader = ListFields.contains(QLatin1Char(';'));
        props->ImmediatePost = true;
    }
}

void TVirtualDresser::InitCellImageComboBox(TDresserItem* Cell, bool, TValidateEvent evValidate)
{
    if (CellEditorProperties* props = GetImageComboBoxProperties(Cell))
        props->OnValidate = std::move(evValidate);
}

void TVirtualDresser::CellImageComboBoxAddItem(TDresserItem* Cell, const QString& Desc, int ImageIndex,
                                               const QVariant& Value)
{
    if (CellEditorProperties* props = GetImageComboBoxProperties(Cell))
        props->Items << CellEditorItem{Desc, QString(), ImageIndex, Value};
}

void TVirtualDresser::InitCellRadioGroup(TDresserItem* Cell, TDataSet* DataSetDisplay, const QString& ValueFieldName,
                                         const QString& DisplayFieldName, const TNotifyMethod& evEditValueChanged,
                                         int NumColumns)
{
    CellEditorProperties* props = GetRadioGroupProperties(Cell);
    if (!props)
        return;
    // When this handler is set, WriteCellValue calls it instead of the field's handler list, not
    // in addition to it.
    Cell->OwnChangeHandler = evEditValueChanged;
    props->ImmediatePost = true;
    // Zero or less keeps the number of columns the editor already has.
    if (NumColumns > 0)
        props->Columns = NumColumns;
    // The old items go before the dataset is looked at, so a second call doesn't double them and a
    // missing or closed dataset leaves the group empty.
    props->Items.clear();
    if (!DataSetDisplay || !DataSetDisplay->Active())
        return;
    // The choices are copied now, and later changes in the dataset don't reach the group until
    // this is called again. The loop moves the dataset's current record and leaves it at the end.
    for (DataSetDisplay->First(); !DataSetDisplay->Eof(); DataSetDisplay->Next()) {
        props->Items << CellEditorItem{DataSetDisplay->FieldByName(DisplayFieldName)->AsString(), QString(), -1,
                                       DataSetDisplay->FieldByName(ValueFieldName)->Value()};
    }
}

void TVirtualDresser::InitMemo(TDresserItem* Cell, bool WordWrap, int VisibleRows)
{
    if (CellEditorProperties* props = GetMemoProperties(Cell)) {
        props->WordWrap = WordWrap;
        props->VisibleLines = VisibleRows;
    }
}

void TVirtualDresser::InitCellCheckComboBox(TDresserItem* Cell, const QStringList& ItemDescList,
                                            const QStringList& ItemShortDescList, TValidateEvent evValidate)
{
    CellEditorProperties* props = GetCheckComboBoxProperties(Cell);
    if (!props)
        return;
    props->OnValidate = std::move(evValidate);
    props->ImmediatePost = true;
    // The items are always replaced here, so an empty description list empties the box. The check
    // groups below keep their items in that case.
    props->Items = checkItems(ItemDescList, ItemShortDescList);
}

void TVirtualDresser::InitPopUpBox(TDresserItem* Cell, QWidget* APopupControl, TValidateEvent evValidate)
{
    if (CellEditorProperties* props = GetPopupBoxProperties(Cell)) {
        props->OnValidate = std::move(evValidate);
        props->PopupControl = APopupControl;
    }
}

void TVirtualDresser::InitCellCheckGroupAsInteger(TDresserItem* Cell, const QStringList& ItemDescList)
{
    if (CellEditorProperties* props = GetCheckGroupProperties(Cell)) {
        // Marks the checked set as held in an integer; InitCellCheckGroupAsString clears the flag
        // for a set held as text. The two calls exclude each other, and the last one made for an
        // editor counts.
        props->CheckGroupAsInteger = true;
        props->ImmediatePost = true;
        if (!ItemDescList.isEmpty())
            props->Items = checkItems(ItemDescList, QStringList());
    }
}

void TVirtualDresser::InitCellCheckGroupAsString(TDresserItem* Cell, const QStringList& ItemDescList)
{
    if (CellEditorProperties* props = GetCheckGroupProperties(Cell)) {
        props->CheckGroupAsInteger = false;
        props->WordWrap = true;
        props->ImmediatePost = true;
        if (!ItemDescList.isEmpty())
            props->Items = checkItems(ItemDescList, QStringList());
    }
}

// ---- cell values

QString TVirtualDresser::ValueText(const TDresserItem& item, const QVariant& value) const
{
    // The first rule that fits gives the text: list text, the item's own number format, the
    // editor's format, four digits, date, then the field's plain text. A null still inside a valid
    // variant passes this test and is left to the later steps.
    if (!value.isValid())
        return QString();
    const CellEditorProperties* props = item.Properties();
    if (props) {
        // A check box shows its state by itself, so it gets no text beside it.
        if (props->Class == CellEditorClass::CheckBox)
            return QString();
        const QString listed = CellEditorDelegate::ListDisplayText(*props, value);
        // The test is for null, not for empty: a list item whose text is empty is still an answer
        // and ends the search here.
        if (!listed.isNull())
            return listed;
    }
    const TField* field = FDataSet ? FDataSet->FindField(item.FieldName) : nullptr;
    const TFieldType type = field ? field->DataType() : ftUnknown;
    const bool numeric = IsFloatFieldType(type) || IsIntegerFieldType(type);
    // The item's own format goes before the editor's, so one field can differ from others that use
    // the same kind of editor.
    if (!item.FieldDisplayFormat.isEmpty() && numeric)
        return LocaleNumberText(FormatFloat(item.FieldDisplayFormat, FieldValueFloat(type, value)));
    if (props && !props->DisplayFormat.isEmpty() && props->Class == CellEditorClass::CurrencyEdit && numeric)
        return LocaleNumberText(FormatFloat(props->DisplayFormat, FieldValueFloat(type, value)));
    if (item.FieldPrecision4 && IsFloatFieldType(type))
        return LocaleNumberText(FloatToText(FieldValueFloat(type, value), TFloatFormat::ffGeneral, 4, 0));
    // Four significant digits were handled above, as in 12.3456 showing as 12.35. Dates show
    // without the time of day and without leading zeros: day 5 of month 3 starts with 3/5.
    if (type == ftDate || type == ftDateTime) {
        const QDateTime when = FieldValueDateTime(type, value);
        return when.isValid() ? when.date().toString(QStringLiteral("M/d/yyyy")) : QString();
    }
    return field ? FieldValueText(type, value) : value.toString();
}

// Returns true once the field holds the value, and false when the dataset is closed, the field is
// unknown or the value is refused. The record is not posted here; it stays in edit or insert
// state.
bool TVirtualDresser::WriteCellValue(const TDresserItem& item, const QVariant& value)
{
    if (!FDataSet || !FDataSet->Active())
        return false;
    TField* field = FDataSet->FindField(item.FieldName);
    if (!field)
        return false;
    try {
        // A record already being edited or inserted is left in its state. Edit is inside the try
        // block, so a dataset that refuses to be edited is reported like a bad value.
        if (FDataSet->State() != dsEdit && FDataSet->State() != dsInsert)
            FDataSet->Edit();
        field->SetValue(value);
    } catch (const Exception& e) {
        // A value the field cannot take: the user hears why and the cell
        // keeps what it had.
        Messages().error(e.Message());
        return false;
    }
    // Names the changing field for the handlers called below. They run after the value is stored,
    // so they read the new one, and the guard clears the name even if a handler throws. Such an
    // exception goes on to the caller, because the try block has ended.
    FChangingField = item.FieldName;
    const auto done = qScopeGuard([this] { FChangingField.clear(); });
    QObject* sender = GetGrid();
    if (item.OwnChangeHandler.Invoke)
        item.OwnChangeHandler.Invoke(sender);
    else
        DispatchEditValueChanged(sender);
    return true;
}
