// The editor of a grid cell, described as data (CellEditorProperties), and
// the item delegate that creates, fills and reads such editors for a
// DataSetTableModel.  The grid's owner says per cell which editor applies;
// the delegate does the rest:
//
//     CellEditorProperties number;
//     number.Class = CellEditorClass::CurrencyEdit;
//     number.EditFormat = "0.00;-0.00;";
//     number.OnValidate = [](QVariant& v, QString& error) { ... return ok; };
//     delegate.SetPropertiesSource([&](const QModelIndex&) { return &number; });
//     delegate.SetErrorHandler([&](const QString& text) { messages.error(text); });
//
// An entry that OnValidate refuses is reported through the error handler and
// not written: the cell keeps its value and its editor opens again.
#pragma once

#include <QList>
#include <QLocale>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>

class TDataSet;

enum class CellEditorClass {
    None,           // the view's plain text editor
    CheckBox,       // a check box; a click toggles it at once
    LookupComboBox, // a drop-down list of the rows of a list dataset
    CheckComboBox,  // a drop-down list of check items; the value is a bit set
    CheckGroup,     // check items; the value is a bit set or their captions
    ImageComboBox,  // a drop-down list of items with a description and a value
    Memo,           // several lines of text
    PopupEdit,      // a text with a button that pops up a control
    RadioGroup,     // one of several items
    TextEdit,       // one line of text
    MaskEdit,       // text that must match a regular expression
    DateEdit,       // a date typed as text
    CurrencyEdit,   // a number
    ButtonEdit,     // a text with an ellipsis button (a cell with details)
};

// Numbers in grid cells follow the user's locale.  Number formats are
// written with "," and "." as their thousands and decimal placeholders (the
// way FormatFloat reads them); what the user sees and types carries the
// locale's own separators.
//
// The text FormatFloat made, with the locale's separators in place of the
// placeholders' "," and ".".
QString LocaleNumberText(const QString& formatted, const QLocale& locale = QLocale());
// A number as it is edited without a format: its shortest exact form, the
// locale's decimal separator and no thousands separators.
QString LocaleEditNumber(double value, const QLocale& locale = QLocale());
// Reads a typed number in the locale (thousands separators optional, but
// only where the locale puts them; blanks around it ignored).  False for
// anything else: "1,5" is one and a half in a comma-decimal locale and no
// number at all where the comma separates thousands.
bool ReadLocaleNumber(const QString& text, double& value, const QLocale& locale = QLocale());

struct CellEditorItem
{
    QString Description;
    QString ShortDescription;
    int ImageIndex = -1;
    QVariant Value;
};

struct CellEditorProperties
{
    CellEditorClass Class = CellEditorClass::None;
    // The value goes to the dataset as soon as the editor changes it (check
    // boxes, lists), not only when the editor closes.
    bool ImmediatePost = false;
    bool ReadOnly = false;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;

    // Check box values; with AllowGrayed a third state.  NullIsGrayed: a
    // null value shows the grey state, else unchecked.
    QVariant ValueChecked = true;
    QVariant ValueUnchecked = false;
    QVariant ValueGrayed;
    bool AllowGrayed = false;
    bool NullIsGrayed = false;

    // Mask edit: the whole text must match this regular expression.
    QString EditMask;

    // Numbers: the format of the value shown (FormatFloat sections; its
    // owner applies it), the format of the text being edited,
    // decimals allowed (-1: any), the range when HasRange.
    QString DisplayFormat;
    QString EditFormat;
    // False: the text being edited is written without the display format.
    bool UseDisplayFormatWhenEditing = true;
    int DecimalPlaces = -1;
    bool HasRange = false;
    double MinValue = 0;
    double MaxValue = 0;

    // Memo.
    bool WordWrap = false;
    int VisibleLines = 0;

    // Items of image combos, radio groups, check combos and check groups.
    QList<CellEditorItem> Items;
    int Columns = 0;
    // Check group: value as a bit set (True) or as item captions (False).
    bool CheckGroupAsInteger = true;

    // Lookup list: the rows of ListDataSet; the key field's value goes to
    // the cell, the list fields (";"-separated) are shown.
    TDataSet* ListDataSet = nullptr;
    QString KeyFieldNames;
    QString ListFieldNames;
    bool ListHeader = false;

    // Popup edit.
    QPointer<QWidget> PopupControl;

    // Button edit: the ellipsis button runs OnButtonClick.
    bool HasButton = false;
    std::function<void()> OnButtonClick;

    // Checks (and may convert) the value the user entered before it is
    // written; False with errorText refuses it.
    std::function<bool(QVariant& value, QString& errorText)> OnValidate;
};

class CellEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using PropertiesSource = std::function<const CellEditorProperties*(const QModelIndex&)>;
    using ErrorHandler = std::function<void(const QString&)>;
    // Runs when an editor opens (a grid's owner sets read-only here).
    using InitEditHandler = std::function<void(QWidget* editor, const QModelIndex&)>;
    // A key typed into an open editor; True swallows it.
    using EditorKeyHandler = std::function<bool(const QModelIndex&, int key)>;
    using EditorDoubleClickHandler = std::function<void(const QModelIndex&)>;

    explicit CellEditorDelegate(QObject* parent = nullptr);

    void SetPropertiesSource(PropertiesSource source) { m_source = std::move(source); }
    void SetErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
    void SetInitEditHandler(InitEditHandler handler) { m_onInitEdit = std::move(handler); }
    void SetEditorKeyHandler(EditorKeyHandler handler) { m_onKey = std::move(handler); }
    void SetEditorDoubleClickHandler(EditorDoubleClickHandler handler) { m_onDoubleClick = std::move(handler); }

    const CellEditorProperties* PropertiesOf(const QModelIndex& index) const;
    // Whether the editor being closed was left with Enter (and clears the
    // mark).
    bool TakeEnter()
    {
        const bool enter = m_enter;
        m_enter = false;
        return enter;
    }
    // Whether the last entry was refused (and clears the mark).
    bool TakeRefused()
    {
        const bool refused = m_refused;
        m_refused = false;
        return refused;
    }
    // The value an editor holds, as it would be written.
    QVariant EditorValue(QWidget* editor, const CellEditorProperties& props) const;
    // The value read from text typed into a number, date or text cell; False
    // with errorText when the text cannot be read.
    static bool ValueFromText(const CellEditorProperties& props, const QString& text, QVariant& value,
                              QString& errorText);
    // The text of a stored value in an editor.
    static QString EditText(const CellEditorProperties& props, const QVariant& value);
    // The check box state a value shows.
    static Qt::CheckState CheckStateOf(const CellEditorProperties& props, const QVariant& value);
    // What a list editor shows for a value (the item's description, the
    // lookup row's list fields, the checked items joined by ";"); a null
    // text for editors that are not lists.
    static QString ListDisplayText(const CellEditorProperties& props, const QVariant& value);
    // The message for an entry that does not fit its mask.
    static QString InvalidInputText();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createListEditor(QWidget* parent, const CellEditorProperties& props) const;
    QWidget* createButtonEditor(QWidget* parent, const QModelIndex& index) const;
    void commitNow(QWidget* editor) const;

    PropertiesSource m_source;
    ErrorHandler m_onError;
    InitEditHandler m_onInitEdit;
    EditorKeyHandler m_onKey;
    EditorDoubleClickHandler m_onDoubleClick;
    mutable bool m_refused = false;
    bool m_enter = false;
};
