/*
 * Turns a cell's CellEditorProperties into a working editor and back into a stored value. The view
 * calls createEditor to build the widget, setEditorData to fill it and setModelData to read, check
 * and write it; paint and editorEvent serve check box cells that have no open editor. Each of
 * these steps asks PropertiesOf again, and falls back to the plain Qt delegate when it answers
 * null. The free functions translate between values and text, and EditText and ValueFromText must
 * stay a matching pair, because one writes what the other reads back. The widget kind and the
 * class must also agree, since several casts depend on that pairing.
 */
#include "platform/ui/cell_editor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QToolButton>
#include <cmath>

#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"
#include "platform/text/delphi_text.h"

namespace {

// A one-line text with a button at its right end: the ellipsis of a cell
// with details, or the button of a popup edit.
class ButtonLineEdit : public QWidget
{
public:
    // The line edit is the focus proxy, so focus given to the composite lands where the user
    // types. The button takes no focus: otherwise a click on it would move the focus out of the
    // line, and the delegate treats lost focus as the end of editing.
    explicit ButtonLineEdit(QWidget* parent)
        : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_edit->setFrame(false);
        m_button->setText(QStringLiteral("..."));
        m_button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_edit, 1);
        layout->addWidget(m_button);
        setFocusProxy(m_edit);
    }
    QLineEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
};

// The typing line of an editor, whether it is the editor itself or sits inside a ButtonLineEdit;
// null for check boxes, memos and combo boxes. setModelData also uses the result to tell typed
// text from chosen values. ButtonLineEdit has no Q_OBJECT macro, so it needs dynamic_cast instead
// of qobject_cast.
QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    if (auto* composite = dynamic_cast<ButtonLineEdit*>(editor))
        return composite->edit();
    return nullptr;
}

// The classes for which createEditor calls createListEditor and so gets a QComboBox. A class added
// here needs its items handled in createListEditor, setEditorData, EditorValue and ListDisplayText
// too.
bool isList(CellEditorClass cls)
{
    switch (cls) {
    case CellEditorClass::LookupComboBox:
    case CellEditorClass::CheckComboBox:
    case CellEditorClass::CheckGroup:
    case CellEditorClass::ImageComboBox:
    case CellEditorClass::RadioGroup:
        return true;
    default:
        return false;
    }
}

// These two classes get a combo box backed by a QStandardItemModel with check marks. setEditorData
// and EditorValue cast the model on the strength of this test, so it must agree with
// createListEditor.
bool isCheckList(CellEditorClass cls)
{
    return cls == CellEditorClass::CheckComboBox || cls == CellEditorClass::CheckGroup;
}

// Tries the formats in order and takes the first that gives a real date; an invalid QDate means
// that none did. The four-digit form comes first and is the one EditText writes.
QDate readDate(const QString& text)
{
    const QString plain = text.trimmed();
    for (const char* format : {"M/d/yyyy", "M/d/yy", "yyyy-MM-dd"}) {
        QDate date = QDate::fromString(plain, QLatin1String(format));
        if (date.isValid()) {
            // Qt places two-digit years in the 1900s, so years before 1950 are moved on a century:
            // 3/4/23 is read as 1923 and becomes 2023, while 3/4/75 stays 1975.
            if (QLatin1String(format) == QLatin1String("M/d/yy") && date.year() < 1950)
                date = date.addYears(100);
            return date;
        }
    }
    return QDate();
}

// The index of the item holding a value, -1.
int itemOfValue(const CellEditorProperties& props, const QVariant& value)
{
    // The text comparison finds an item whose value has another type than the stored one, such as
    // the text "3" for the number 3. With duplicate values the first item wins.
    for (int i = 0; i < props.Items.size(); ++i) {
        if (props.Items[i].Value == value || props.Items[i].Value.toString() == value.toString())
            return i;
    }
    return -1;
}

// Finds the list row whose key equals the cell's value and answers the text of its first list
// field, or of the key itself when no list fields are named. Only the first name in KeyFieldNames
// is used. The text is null when the dataset is absent or closed, the key is null, or no row
// matches. The rows are scanned one by one for each call, so a long list costs time on each cell
// shown.
QString lookupText(const CellEditorProperties& props, const QVariant& key)
{
    TDataSet* list = props.ListDataSet;
    if (!list || !list->Active() || !key.isValid())
        return QString();
    const TField* keyField = list->FindField(props.KeyFieldNames.section(QLatin1Char(';'), 0, 0).trimmed());
    if (!keyField)
        return QString();
    const QStringList shown = props.ListFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int row = 0; row < list->RecordCount(); ++row) {
        if (!FieldValuesEqual(keyField->DataType(), list->RowValue(row, keyField->Index()), key, true))
            continue;
        const TField* first = shown.isEmpty() ? keyField : list->FindField(shown.first().trimmed());
        return first ? FieldValueText(first->DataType(), list->RowValue(row, first->Index())) : QString();
    }
    return QString();
}

} // namespace

QString LocaleNumberText(const QString& formatted, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    QString text;
    text.reserve(formatted.size());
    // The separators are exchanged in one pass over the characters. Two replacements in a row
    // would spoil each other where the locale swaps the signs: with "." for groups and "," for
    // decimals, "1,234.50" must become "1.234,50".
    for (const QChar c : formatted) {
        if (c == QLatin1Char(','))
            text += group;
        else if (c == QLatin1Char('.'))
            text += decimal;
        else
            text += c;
    }
    return text;
}

QString LocaleEditNumber(double value, const QLocale& locale)
{
    QLocale plain(locale);
    // The option is set on a copy, so the caller's locale keeps its grouping. With a decimal comma
    // 1234.5 gives "1234,5".
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', QLocale::FloatingPointShortest);
}

// Blank text answers False and leaves the value untouched; text that fails to parse also answers
// False but may already have overwritten the value, so callers must look at the result first.
bool ReadLocaleNumber(const QString& text, double& value, const QLocale& locale)
{
    const QString plain = text.trimmed();
    if (plain.isEmpty())
        return false;
    bool ok = false;
    value = locale.toDouble(plain, &ok);
    // QLocale also reads words such as "inf" and "nan" as numbers; the finite test keeps them out
    // of the cell.
    return ok && std::isfinite(value);
}

CellEditorDelegate::CellEditorDelegate(QObject* parent) : QStyledItemDelegate(parent)
{ }

// Null when no source is set or the source has nothing for the cell. The delegate does not own the
// properties, so the source must keep them alive while a call uses them.
const CellEditorProperties* CellEditorDelegate::PropertiesOf(const QModelIndex& index) const
{
    return m_source ? m_source(index) : nullptr;
}

QString CellEditorDelegate::InvalidInputText()
{
    return QStringLiteral("Invalid input value. Use escape key to abandon changes");
}

// A null value is decided first and does not reach the comparisons below. A value that matches
// neither the checked nor the grayed value counts as unchecked, so unexpected data still shows a
// definite state.
Qt::CheckState CellEditorDelegate::CheckStateOf(const CellEditorProperties& props, const QVariant& value)
{
    if (!value.isValid())
        return props.NullIsGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    // Comparing as text as well lets a stored text "true" match a boolean true.
    if (value == props.ValueChecked || value.toString() == props.ValueChecked.toString())
        return Qt::Checked;
    // An unset ValueGrayed reads as empty text; without the isValid test it would match a stored
    // empty text.
    if (props.AllowGrayed && props.ValueGrayed.isValid() && value.toString() == props.ValueGrayed.toString())
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

QString CellEditorDelegate::ListDisplayText(const CellEditorProperties& props, const QVariant& value)
{
    if (!isList(props.Class))
        return QString();
    if (props.Class == CellEditorClass::LookupComboBox)
        return lookupText(props, value);
    if (isCheckList(props.Class)) {
        QStringList checked;
        // A check group kept as captions already stores its display text, so it is shown as it
        // stands.
        if (props.Class == CellEditorClass::CheckGroup && !props.CheckGroupAsInteger)
            return value.toString();
        const qint64 bits = value.toLongLong();
        // Bit i stands for item i: the value 5 (binary 101) shows the first and the third item.
        // The loop stops at 63 items because the next shift would reach the sign bit of the 64-bit
        // number.
        for (int i = 0; i < props.Items.size() && i < 63; ++i) {
            if (bits & (qint64(1) << i)) {
                const CellEditorItem& item = props.Items[i];
                checked << (item.ShortDescription.isEmpty() ? item.Description : item.ShortDescription);
            }
        }
        return checked.join(QLatin1Char(';'));
    }
    const int item = itemOfValue(props, value);
    return item >= 0 ? props.Items[item].Description : QString();
}

// A null value gives an empty text. Numbers and dates are written in forms that ValueFromText can
// read again, so a change to a format here has to be matched there.
QString CellEditorDelegate::EditText(const CellEditorProperties& props, const QVariant& value)
{
    if (!value.isValid())
        return QString();
    switch (props.Class) {
    // FormatFloat writes "," and "." whatever the locale, so its result goes through
    // LocaleNumberText before the user sees it.
    case CellEditorClass::CurrencyEdit:
        if (!props.EditFormat.isEmpty())
            return LocaleNumberText(FormatFloat(props.EditFormat, value.toDouble()));
        return LocaleEditNumber(value.toDouble());
    case CellEditorClass::DateEdit: {
        // A date with a time is cut down to its date, because only the date can be typed here.
        const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
    }
    default:
        return value.toString();
    }
}

// On failure the value stays as it was and errorText says why. What cleared text means depends on
// the class: a number becomes 0, a date becomes null, and plain text stays empty text.
bool CellEditorDelegate::ValueFromText(const CellEditorProperties& props, const QString& text, QVariant& value,
                                       QString& errorText)
{
    switch (props.Class) {
    case CellEditorClass::CurrencyEdit: {
        double number = 0;
        if (text.trimmed().isEmpty()) {
            value = 0.0;
            return true;
        }
        if (!ReadLocaleNumber(text, number)) {
            errorText = QStringLiteral("'%1' is not a valid floating point value").arg(text);
            return false;
        }
        // Both limits belong to the range: with 0 to 100, 100 is accepted and 100.5 is refused.
        if (props.HasRange && (number < props.MinValue || number > props.MaxValue)) {
            errorText = InvalidInputText();
            return false;
        }
        value = number;
        return true;
    }
    case CellEditorClass::DateEdit: {
        if (text.trimmed().isEmpty()) {
            value = QVariant();
            return true;
        }
        const QDate date = readDate(text);
        if (!date.isValid()) {
            errorText = QStringLiteral("'%1' is not a valid date").arg(text);
            return false;
        }
        value = date;
        return true;
    }
    case CellEditorClass::MaskEdit: {
        // The pattern is anchored so that the whole text has to match; with \d{3} the text "1234"
        // is refused although it contains three digits. An empty mask accepts any text.
        const QRegularExpression mask(QRegularExpression::anchoredPattern(props.EditMask));
        if (!props.EditMask.isEmpty() && !mask.match(text).hasMatch()) {
            errorText = InvalidInputText();
            return false;
        }
        value = text;
        return true;
    }
    default:
        value = text;
        return true;
    }
}

// Builds one of three combo boxes: lookup rows, check items, or plain items. Lookup and plain
// entries carry their value as item data, which setEditorData searches and EditorValue reads back.
// The selection and the check marks are filled in later by setEditorData.
QWidget* CellEditorDelegate::createListEditor(QWidget* parent, const CellEditorProperties& props) const
{
    auto* combo = new QComboBox(parent);
    combo->setFrame(false);
    if (props.Class == CellEditorClass::LookupComboBox) {
        TDataSet* list = props.ListDataSet;
        const TField* keyField = list && list->Active()
            ? list->FindField(props.KeyFieldNames.section(QLatin1Char(';'), 0, 0).trimmed())
            : nullptr;
        // Without an open dataset or a known key field the combo box stays empty rather than
        // failing.
        if (keyField) {
            const QStringList shown = props.ListFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (int row = 0; row < list->RecordCount(); ++row) {
                QStringList texts;
                for (const QString& name : shown) {
                    if (const TField* field = list->FindField(name.trimmed()))
                        texts << FieldValueText(field->DataType(), list->RowValue(row, field->Index()));
                }
                // All list fields are shown here, two spaces apart, whereas a closed cell shows
                // just the first one through lookupText. Names that the dataset does not know are
                // skipped.
                combo->addItem(texts.join(QStringLiteral("  ")), list->RowValue(row, keyField->Index()));
            }
        }
        return combo;
    }
    if (isCheckList(props.Class)) {
        // The combo box is the model's parent, so the model goes away with the editor.
        auto* model = new QStandardItemModel(combo);
        for (const CellEditorItem& item : props.Items) {
            auto* entry = new QStandardItem(item.Description);
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // A check mark is drawn only for an item that has check state data, so each entry
            // starts with an explicit unchecked state.
            entry->setData(Qt::Unchecked, Qt::CheckStateRole);
            model->appendRow(entry);
        }
        combo->setModel(model);
        return combo;
    }
    for (const CellEditorItem& item : props.Items)
        combo->addItem(item.Description, item.Value);
    return combo;
}

QWidget* CellEditorDelegate::createButtonEditor(QWidget* parent, const QModelIndex& index) const
{
    auto* composite = new ButtonLineEdit(parent);
    // A persistent index follows its cell when rows are inserted or removed while the editor is
    // open. The properties are fetched at the click instead of being captured, so the button acts
    // on what applies at that moment.
    const QPersistentModelIndex at(index);
    connect(composite->button(), &QToolButton::clicked, this, [this, at, composite] {
        const CellEditorProperties* current = PropertiesOf(at);
        if (!current)
            return;
        if (current->Class == CellEditorClass::PopupEdit && current->PopupControl) {
            current->PopupControl->setWindowFlags(Qt::Popup);
            // The control opens with its top left corner at the editor's bottom left. The popup
            // window flag is set beforehand, since it makes the control a top-level window placed
            // in screen coordinates.
            current->PopupControl->move(composite->mapToGlobal(QPoint(0, composite->height())));
            current->PopupControl->show();
        } else if (current->OnButtonClick) {
            current->OnButtonClick();
        }
    });
    // The keys go to the inner line, which has the focus, so it needs the filter as well as the
    // composite; eventFilter maps its events back to the composite.
    composite->edit()->installEventFilter(const_cast<CellEditorDelegate*>(this));
    return composite;
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const CellEditorProperties* props = PropertiesOf(index);
    if (!props)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const CellEditorClass cls = props->Class;
    // HasButton adds the ellipsis to the one-line text classes only. Lists, check boxes and memos
    // keep their own widget even when it is set.
    const bool withButton = cls == CellEditorClass::ButtonEdit || cls == CellEditorClass::PopupEdit ||
        (props->HasButton && !isList(cls) && cls != CellEditorClass::CheckBox && cls != CellEditorClass::Memo);
    QWidget* editor = nullptr;
    if (withButton) {
        editor = createButtonEditor(parent, index);
    } else if (cls == CellEditorClass::CheckBox) {
        auto* box = new QCheckBox(parent);
        box->setTristate(props->AllowGrayed);
        box->setAutoFillBackground(true);
        // A check box commits each change of state, whatever ImmediatePost says. This is why
        // setEditorData has to block its signals while filling it.
        connect(box, &QCheckBox::stateChanged, this, [this, box] { commitNow(box); });
        editor = box;
    } else if (cls == CellEditorClass::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setLineWrapMode(props->WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        editor = memo;
    } else if (isList(cls)) {
        // The cast holds because createListEditor returns a QComboBox on each of its paths.
        auto* combo = static_cast<QComboBox*>(createListEditor(parent, *props));
        if (props->ImmediatePost && !isCheckList(cls))
            connect(combo, &QComboBox::activated, this, [this, combo] { commitNow(combo); });
        editor = combo;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(props->Alignment);
        editor = line;
    }
    // ReadOnly locks only typing lines here; for the other editors setModelData refuses to write.
    // The validator stops characters that cannot lead to a match but lets an unfinished entry
    // stand, so ValueFromText still tests the whole text.
    if (QLineEdit* line = lineEditOf(editor)) {
        line->setReadOnly(props->ReadOnly);
        if (cls == CellEditorClass::MaskEdit && !props->EditMask.isEmpty())
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(props->EditMask), line));
    }
    editor->installEventFilter(const_cast<CellEditorDelegate*>(this));
    // eventFilter receives only the widget, and finds the cell again through these two properties.
    editor->setProperty("vmCellRow", index.row());
    editor->setProperty("vmCellColumn", index.column());
    // The handler runs last, so what it sets on the editor, such as read-only, overrides the
    // settings made above.
    if (m_onInitEdit)
        m_onInitEdit(editor, index);
    return editor;
}

// The view answers the signal by calling setModelData, and the editor stays open.
void CellEditorDelegate::commitNow(QWidget* editor) const
{
    // Editors are made in the const createEditor; their immediate posts
    // still go out as the delegate's signal.
    Q_EMIT const_cast<CellEditorDelegate*>(this)->commitData(editor);
}

// Pushes the stored value into whichever widget createEditor made, told apart by its type. The
// view may call this again when the cell's data changes while the editor is open.
void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const CellEditorProperties* props = PropertiesOf(index);
    if (!props) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        // Without the blocker, filling the box would raise stateChanged and commit the value
        // straight back to the model.
        const QSignalBlocker quiet(box);
        box->setCheckState(CheckStateOf(*props, value));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->setPlainText(value.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QSignalBlocker quiet(combo);
        if (isCheckList(props->Class)) {
            auto* model = static_cast<QStandardItemModel*>(combo->model());
            const qint64 bits = value.toLongLong();
            // For a group kept as captions, "North;South" checks the items with exactly those
            // descriptions. Splitting first keeps "North" from matching inside "Northeast".
            const QStringList captions = value.toString().split(QLatin1Char(';'));
            for (int i = 0; i < model->rowCount(); ++i) {
                const bool on = props->CheckGroupAsInteger || props->Class == CellEditorClass::CheckComboBox
                    ? (i < 63 && (bits & (qint64(1) << i)))
                    : captions.contains(props->Items[i].Description);
                model->item(i)->setData(on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            }
        } else {
            // The second search, by text, finds items whose value is the text of a stored number.
            // When both fail, the index -1 leaves nothing selected, and EditorValue then reads a
            // null value.
            int at = combo->findData(value);
            if (at < 0)
                at = combo->findData(value.toString());
            combo->setCurrentIndex(at);
        }
    } else if (QLineEdit* line = lineEditOf(editor)) {
        line->setText(EditText(*props, value));
        line->selectAll();
    }
}

// Reads a widget without checking it. One-line editors hand back the raw text, which setModelData
// passes on to OnValidate or ValueFromText; check boxes and lists already give the value to store.
QVariant CellEditorDelegate::EditorValue(QWidget* editor, const CellEditorProperties& props) const
{
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        switch (box->checkState()) {
        case Qt::Checked:
            return props.ValueChecked;
        case Qt::PartiallyChecked:
            return props.ValueGrayed;
        default:
            return props.ValueUnchecked;
        }
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (!isCheckList(props.Class))
            return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
        auto* model = static_cast<QStandardItemModel*>(combo->model());
        qint64 bits = 0;
        QStringList captions;
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->item(i)->data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                // The reverse of the loop in setEditorData: the first and third items checked give
                // 1 + 4 = 5.
                bits |= qint64(1) << i;
                captions << props.Items.value(i).Description;
            }
        }
        if (props.Class == CellEditorClass::CheckGroup && !props.CheckGroupAsInteger)
            return captions.join(QLatin1Char(';'));
        return bits;
    }
    if (QLineEdit* line = lineEditOf(editor))
        return line->text();
    return QVariant();
}

// Reads the editor, checks the entry and then either writes it or reports the error and asks the
// view to reopen the cell.
void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const CellEditorProperties* props = PropertiesOf(index);
    if (!props) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The vmReadOnly property lets a single editor be barred from writing even though the shared
    // properties allow it; an init handler can set it.
    if (props->ReadOnly || editor->property("vmReadOnly").toBool())
        return;
    QVariant value = EditorValue(editor, *props);
    QString errorText;
    bool ok = true;
    const bool typed = lineEditOf(editor) != nullptr;
    // OnValidate replaces the built-in reading instead of following it, so for a typed cell it
    // receives text and must convert that itself if the dataset needs a number or a date.
    if (props->OnValidate)
        ok = props->OnValidate(value, errorText);
    else if (typed)
        ok = ValueFromText(*props, value.toString(), value, errorText);
    if (!ok) {
        // The entry is refused: the cell keeps its value and the user gets
        // the editor back with what was typed.
        if (m_onError)
            m_onError(errorText);
        // Reopening works only when the delegate's parent is the view. The call is queued because
        // the view is still in the middle of committing and closing this editor; the persistent
        // index turns invalid if the row has gone by then.
        if (auto* view = qobject_cast<QAbstractItemView*>(parent())) {
            const QPersistentModelIndex again(index);
            QMetaObject::invokeMethod(
                view,
                [view, again] {
                    if (again.isValid())
                        view->edit(again);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // An unchanged value is not written, so merely opening and leaving a cell causes no edit. A
    // cell that is still null is written even when the new value is null too.
    if (value != index.data(Qt::EditRole) || !index.data(Qt::EditRole).isValid())
        model->setData(index, value, Qt::EditRole);
}

void CellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellEditorProperties* props = PropertiesOf(index);
    if (!props || props->Class != CellEditorClass::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The style draws the background, selection and focus without the value's text, and the
    // indicator is then drawn on top, centred in the cell.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    QStyleOptionButton check;
    check.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &check, widget);
    check.rect.moveCenter(option.rect.center());
    const Qt::CheckState state = CheckStateOf(*props, index.data(Qt::EditRole));
    check.state = QStyle::State_Enabled |
        (state == Qt::Checked                ? QStyle::State_On
             : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                             : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);
}

bool CellEditorDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    const CellEditorProperties* props = PropertiesOf(index);
    // A click on a check box cell toggles it at once, as the user expects
    // of a check box.
    if (props && props->Class == CellEditorClass::CheckBox && !props->ReadOnly &&
        (model->flags(index) & Qt::ItemIsEditable)) {
        const bool click =
            event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (click || space) {
            // A checked cell becomes unchecked and any other state, grey included, becomes
            // checked; the grey value cannot be set this way.
            const bool on = CheckStateOf(*props, index.data(Qt::EditRole)) != Qt::Checked;
            model->setData(index, on ? props->ValueChecked : props->ValueUnchecked, Qt::EditRole);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Sees the events of the open editor before the widget does. Returning True swallows the event;
// the rest goes on to the base class, which handles the keys that commit, close or leave the
// editor.
bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* editor = qobject_cast<QWidget*>(watched);
    // An event of the inner line is treated as one of the composite, which carries the cell
    // properties and is the widget that the view knows as the editor.
    if (editor && qobject_cast<QLineEdit*>(editor) && dynamic_cast<ButtonLineEdit*>(editor->parentWidget()))
        editor = editor->parentWidget();
    if (editor && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* view = qobject_cast<QAbstractItemView*>(parent());
        const QModelIndex index = view && view->model()
            ? view->model()->index(editor->property("vmCellRow").toInt(), editor->property("vmCellColumn").toInt())
            : QModelIndex();
        if (event->type() == QEvent::MouseButtonDblClick && m_onDoubleClick && index.isValid()) {
            m_onDoubleClick(index);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The mark is set before the base class handles the key, so it is already there for
            // TakeEnter when the editor closes.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_enter = true;
        }
        if (event->type() == QEvent::KeyPress && m_onKey && index.isValid()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only keys that produce a printable character reach the handler; arrows, Escape and
            // Enter pass it by and keep their normal effect.
            if (!key->text().isEmpty() && key->text().at(0).isPrint() && m_onKey(index, key->key()))
                return true;
        }
    }
    // Keys of the inner line of a button edit commit and close the whole
    // editor.
    return QStyledItemDelegate::eventFilter(editor ? editor : watched, event);
}
