// The dresser base: cell protection, detail forms, blank records,
// validation, change handling and lookups.
#include <QApplication>
#include <QWidget>
#include <cmath>

#include "dataentry/custom_control.h"
#include "dataentry/data_entry_child.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/dtl_data_entry_child.h"
#include "dataentry/virtual_dresser.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/window_messages.h"

namespace {

// An empty record ID gives the key of a whole-field entry. Record "12" with field "Amount" becomes
// "12:amount", and no record with the same field becomes ":amount". Lower case makes lookups
// ignore the case of both parts, so every insert and find on these lists has to go through this
// function.
QString lowerKey(const QString& recordId, const QString& fieldName)
{
    return (recordId + QLatin1Char(':') + fieldName).toLower();
}

// The protections that let a cell open an editor; any other value refuses it. Cells whose value
// comes from a detail form are included on purpose: EditReadOnlyByDetail then decides whether the
// opened editor is read-only.
bool editable(TOGridCellProtection protection)
{
    return protection == gcpNone || protection == gcpHasDetail || protection == gcpDetailOnly ||
        protection == gcpDetailInPreview;
}

// Keeps a dataset's views quiet for a scope.
class ControlsOff
{
public:
    // A null dataset is accepted and makes the guard do nothing, so callers need no check of their
    // own for the guard's sake.
    explicit ControlsOff(TDataSet* ds) : m_ds(ds)
    {
        if (m_ds)
            m_ds->DisableControls();
    }
    // Runs on early returns and exceptions too, so each DisableControls gets its matching
    // EnableControls.
    ~ControlsOff()
    {
        if (m_ds)
            m_ds->EnableControls();
    }
    // A copy would enable the controls a second time for a single disable, so copying is ruled
    // out.
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    // Not owned; the dataset has to outlive the guard.
    TDataSet* m_ds;
};

} // namespace

// ---- protection

TCellProperty* TVirtualDresser::fieldEntry(const QString& FieldName) const
{
    // The result points into FFieldList, and the const_cast lets non-const callers change the
    // entry in place. Don't keep the pointer across changes to the list.
    auto it = FFieldList.find(lowerKey(QString(), FieldName));
    return it == FFieldList.end() ? nullptr : const_cast<TCellProperty*>(&it.value());
}

TCellProperty* TVirtualDresser::cellEntry(const QString& RecordID, const QString& FieldName) const
{
    auto it = FCellList.find(lowerKey(RecordID, FieldName));
    return it == FCellList.end() ? nullptr : const_cast<TCellProperty*>(&it.value());
}

const TCellProperty* TVirtualDresser::GetCellProperties(const QString& RecordID, const QString& FieldName) const
{
    // An entry for this one cell wins over the entry for the whole field; null means that neither
    // exists.
    if (const TCellProperty* cell = cellEntry(RecordID, FieldName))
        return cell;
    return fieldEntry(FieldName);
}

void TVirtualDresser::AddCellProperty(const QString& RecordID, const QString& FieldName, int Width, int LeftEdge,
                                      TEditKind EditType, const QString& DetailFieldName,
                                      TOGridCellProtection Protection)
{
    // A nameless entry could not be told apart from the other nameless ones of the same record, so
    // it is not stored.
    if (FieldName.isEmpty())
        return;
    const TCellProperty* field = fieldEntry(FieldName);
    // Creates the cell entry or reuses the existing one, whose values are then all overwritten.
    // The field pointer stays valid because it points into the other list.
    TCellProperty& cell = FCellList[lowerKey(RecordID, FieldName)];
    cell.FieldName = FieldName;
    cell.Width = Width;
    cell.LeftEdge = LeftEdge;
    cell.EditType = EditType;
    cell.DetailFieldName = DetailFieldName;
    cell.CurrentProtection = Protection;
    // The original protection comes from the field, not from the override, so that
    // SetFieldProtectionDetailExists can later take the cell back to it. Only a cell without a
    // field entry treats its own first protection as the original.
    cell.OriginalProtection = field ? field->OriginalProtection : Protection;
}

TOGridCellProtection TVirtualDresser::GetCellProtection(const QString& RecordID, const QString& FieldName) const
{
    const TCellProperty* entry = GetCellProperties(RecordID, FieldName);
    // A cell that nothing was registered for counts as unprotected, and so CanEditCell allows it.
    return entry ? entry->CurrentProtection : gcpNone;
}

TOGridCellProtection TVirtualDresser::GetOriginalCellProtection(const QString& RecordID, const QString& FieldName) const
{
    const TCellProperty* entry = GetCellProperties(RecordID, FieldName);
    return entry ? entry->OriginalProtection : gcpNone;
}

// Changes the current protection of the whole field and leaves the original alone. Cells with
// their own entry keep their protection, because GetCellProperties looks at those first. Unknown
// fields are ignored.
void TVirtualDresser::SetFieldProtection(const QString& FieldName, TOGridCellProtection Protect)
{
    if (FieldName.isEmpty())
        return;
    if (TCellProperty* field = fieldEntry(FieldName)) {
        field->CurrentProtection = Protect;
        ApplyFieldProtection(FieldName, Protect);
    }
}

// Gives one cell its own protection. An existing cell entry only has its current protection
// changed; otherwise a cell entry is made from the field's layout and detail settings. Without a
// field entry there is nothing to copy and the call has no effect.
void TVirtualDresser::UpdateCellProtection(const QString& RecordID, const QString& FieldName,
                                           TOGridCellProtection Protect)
{
    if (TCellProperty* cell = cellEntry(RecordID, FieldName)) {
        cell->CurrentProtection = Protect;
        return;
    }
    if (const TCellProperty* field = fieldEntry(FieldName)) {
        const TCellProperty copy = *field;
        AddCellProperty(RecordID, FieldName, copy.Width, copy.LeftEdge, copy.EditType, copy.DetailFieldName, Protect);
    }
}

// Marks or unmarks a whole record as having a detail, but only through fields whose field-level
// protection is gcpNone. Fields protected in another way keep their state. The result is written
// as cell entries, so other records are not touched.
void TVirtualDresser::SetRecordDetailProtection(const QString& RecordID, bool HasDetail)
{
    QStringList fields;
    for (const TCellProperty& field : FFieldList) {
        if (field.CurrentProtection == gcpNone)
            fields << field.FieldName;
    }
    for (const QString& name : fields)
        UpdateCellProtection(RecordID, name, HasDetail ? gcpHasDetail : gcpNone);
}

// Moves a cell between its normal state and gcpHasDetail. A gcpDetailOnly cell becomes
// gcpHasDetail when a detail exists and returns to gcpDetailOnly, its original, when the detail is
// gone. Hard and preview protections match neither branch and stay as they are.
void TVirtualDresser::SetFieldProtectionDetailExists(const QString& RecordID, const QString& FieldName,
                                                     bool DetailExists)
{
    const TOGridCellProtection current = GetCellProtection(RecordID, FieldName);
    if (DetailExists) {
        if (current == gcpNone || current == gcpDetailOnly)
            UpdateCellProtection(RecordID, FieldName, gcpHasDetail);
    } else if (current == gcpHasDetail) {
        UpdateCellProtection(RecordID, FieldName, GetOriginalCellProtection(RecordID, FieldName));
    }
}

void TVirtualDresser::SetAllFieldDetailProtection(const QString& RecordID)
{
    // The detail flags below are read from the dataset's current record, so it must stand on
    // RecordID first. The cursor is left there afterwards.
    if (CurrentRecordID() != RecordID)
        LocateToRecord(RecordID);
    for (const auto& [fieldName, detailFieldName] : FDetailFieldList) {
        const TField* detail = FDataSet->FindField(detailFieldName);
        TOGridCellProtection protection = GetCellProtection(RecordID, fieldName);
        // Where the flag is set, a field that began as gcpDetailInPreview stays a preview and
        // others become gcpHasDetail. Where it is missing or false, the cell keeps the protection
        // it has now.
        if (detail && detail->AsBoolean())
            protection = GetOriginalCellProtection(RecordID, fieldName) == gcpDetailInPreview ? gcpDetailInPreview
                                                                                              : gcpHasDetail;
        // The zero width and left edge do not disturb the layout lookups: AlignToField and
        // GetFieldWidthProperty read the field entry, not the cell entry.
        AddCellProperty(RecordID, fieldName, 0, 0, EditKind::None, detailFieldName, protection);
    }
}

// Brings protections in line with the detail flags after a detail form was accepted. A
// record-level detail affects all unprotected fields of the record; otherwise the field itself is
// updated, then every other field that names the same detail field. If "Rent" and "Tax" share one
// flag column, accepting the form on "Rent" updates both cells.
void TVirtualDresser::UpdateCellProtectionAfterDetailModified(bool RecordLevelDetail, const QString& RecordID,
                                                              const QString& FieldName)
{
    if (RecordLevelDetail) {
        SetRecordDetailProtection(RecordID, GetDetailExists(FieldName));
        return;
    }
    SetFieldProtectionDetailExists(RecordID, FieldName, GetDetailExists(FieldName));
    const TCellProperty* own = fieldEntry(FieldName);
    const QString detailField = own ? own->DetailFieldName : QString();
    for (const TCellProperty& field : FFieldList) {
        // The field itself was handled above. Field names are compared without case, but the
        // detail field names must match exactly. Updating cells inside this loop is possible
        // because it writes to FCellList while FFieldList is being walked.
        if (field.FieldName.compare(FieldName, Qt::CaseInsensitive) == 0 || field.DetailFieldName != detailField)
            continue;
        SetFieldProtectionDetailExists(RecordID, field.FieldName, GetDetailExists(field.FieldName));
    }
}

void TVirtualDresser::CanEditCell(const QString& RecordID, const QString& FieldName, bool& Allowed) const
{
    Allowed = editable(GetCellProtection(RecordID, FieldName));
}

bool TVirtualDresser::IsDetailCell(const QString& RecordID, const QString& FieldName) const
{
    const TOGridCellProtection protection = GetCellProtection(RecordID, FieldName);
    return protection == gcpHasDetail || protection == gcpDetailOnly || protection == gcpDetailInPreview;
}

// RecordID selects only the protection. The detail flag is read from the record the dataset stands
// on, so the cursor should be on RecordID when this is asked.
bool TVirtualDresser::EditReadOnlyByDetail(const QString& RecordID, const QString& FieldName) const
{
    const TOGridCellProtection protection = GetCellProtection(RecordID, FieldName);
    return GetDetailExists(FieldName) || protection == gcpDetailOnly || protection == gcpDetailInPreview;
}

// Reads the flag of the current record. An empty field name asks for the record-level column
// "DetailExists"; otherwise the field's own DetailFieldName is used. A closed dataset, an
// unregistered field, an empty detail name or a missing column all answer false.
bool TVirtualDresser::GetDetailExists(const QString& FieldName) const
{
    if (!FDataSet || !FDataSet->Active())
        return false;
    QString detailField = QStringLiteral("DetailExists");
    if (!FieldName.isEmpty()) {
        const TCellProperty* field = fieldEntry(FieldName);
        detailField = field ? field->DetailFieldName : QString();
    }
    const TField* detail = detailField.isEmpty() ? nullptr : FDataSet->FindField(detailField);
    return detail && detail->AsBoolean();
}

// A value of -1 leaves that side of the layout unchanged, so Left or Width can be set alone.
void TVirtualDresser::SetFieldLeftWidthProperties(const QString& FieldName, int Left, int Width)
{
    if (TCellProperty* field = fieldEntry(FieldName)) {
        if (Left != -1)
            field->LeftEdge = Left;
        if (Width != -1)
            field->Width = Width;
    }
}

// ---- detail forms

void TVirtualDresser::SetDetailType(const QString& RecordID, const QString& FieldName, TFormClass Form,
                                    TPrepareOneDetailFormEvent PrepForm, int HelpIndex)
{
    const QString key = lowerKey(RecordID, FieldName);
    auto it = FDetailFormList.find(key);
    // Registering the same key again replaces the form, the preparation event and the help index,
    // but keeps RecordLevelDetail, so a value set by UpdateRecordLevelDetail survives.
    if (it != FDetailFormList.end()) {
        it->clsForm = Form;
        it->OnPrepForm = std::move(PrepForm);
        it->iHelpIndex = HelpIndex;
        return;
    }
    // A new registration without a field name belongs to the whole record, and so starts as a
    // record-level detail.
    FDetailFormList.insert(key, TDetailFormRecord{Form, HelpIndex, std::move(PrepForm), FieldName.isEmpty()});
}

void TVirtualDresser::UpdateRecordLevelDetail(const QString& RecordID, const QString& FieldName,
                                              bool RecordLevelDetailValue)
{
    auto it = FDetailFormList.find(lowerKey(RecordID, FieldName));
    if (it != FDetailFormList.end())
        it->RecordLevelDetail = RecordLevelDetailValue;
}

// Searches from the narrowest registration to the widest: the exact cell, then the whole record,
// then the field in any record. For record "7" and field "Rent" the keys tried are "7:rent", "7:"
// and ":rent". Null means that no form was registered.
const TDetailFormRecord* TVirtualDresser::GetDetailInfo(const QString& RecordID, const QString& FieldName) const
{
    for (const QString& key :
         {lowerKey(RecordID, FieldName), lowerKey(RecordID, QString()), lowerKey(QString(), FieldName)}) {
        auto it = FDetailFormList.find(key);
        if (it != FDetailFormList.end())
            return &it.value();
    }
    return nullptr;
}

void TVirtualDresser::ShowDetailForm(const QString& RecordID, const QString& FieldName)
{
    // A cell opens a detail only if its entry names a detail field, even when a form is registered
    // for it.
    const TCellProperty* entry = GetCellProperties(RecordID, FieldName);
    if (!entry || entry->DetailFieldName.isEmpty())
        return;
    const TOGridCellProtection protection = GetCellProtection(RecordID, FieldName);
    // Hard-protected cells do not open a detail either.
    if (protection == gcpHardGrey || protection == gcpHard)
        return;
    const TDetailFormRecord* info = GetDetailInfo(RecordID, FieldName);
    if (!info || !info->clsForm) {
        if (!FDetailNotAvailableMsg.isEmpty())
            Messages().show(MessageKind::Information, FDetailNotAvailableMsg, unsigned(MessageButton::Ok));
        return;
    }
    // Worked on as a copy: the preparation event and the modal window run other code, and a
    // registration changed there could otherwise leave info pointing at a moved entry.
    const TDetailFormRecord registration = *info;
    // Created without a parent, so the unique_ptr is the only owner and deletes the window on
    // every way out.
    std::unique_ptr<QWidget> form(registration.clsForm->Create(nullptr));
    if (auto* detail = qobject_cast<TfrmDtlDataEntryChild*>(form.get())) {
        // The window talks to the main window of the page's host.
        auto* page = qobject_cast<TfrmDataEntryChild*>(FFormOwner.data());
        auto* host = page ? qobject_cast<TfrmCustomControl*>(page->GetDEControl()) : nullptr;
        detail->SetMainWindow(host ? host->MainWindow() : nullptr);
        detail->SetMessageSink(FMessages);
    }
    form->setProperty("HelpContext", registration.iHelpIndex);
    // Cleared so that a title set by the preparation event can be recognised. If it is still empty
    // afterwards, the default caption with the field's own caption is used.
    form->setWindowTitle(QString());
    if (registration.OnPrepForm)
        registration.OnPrepForm(form.get(), RecordID, FieldName);
    if (form->windowTitle().isEmpty())
        form->setWindowTitle(LdTranslate(DataEntryTexts::kDetailCaption) + QStringLiteral(": ") +
                             GetDetailFormCaption(RecordID, FieldName));
    // Any other result leaves protections untouched. The callback comes after the protection
    // update, so it already sees the new state of the cells.
    if (runModal(form.get()) == mrOk) {
        UpdateCellProtectionAfterDetailModified(registration.RecordLevelDetail, RecordID, FieldName);
        if (FOnAfterDetailModified)
            FOnAfterDetailModified(RecordID, FieldName);
    }
    // The window is gone before focus is given back, so FocusGrid, which asks for the active
    // window, cannot pick the closed form.
    form.reset();
    FocusGrid();
}

void TVirtualDresser::ShowDetail()
{
    ShowDetailForm(GetActiveRecordID(), GetActiveField());
}

// ---- records

QString TVirtualDresser::CurrentRecordID() const
{
    // The first field of the dataset is taken as the record ID throughout this class; changing the
    // column order changes every ID. An empty string means that there is no usable dataset.
    if (!FDataSet || !FDataSet->Active() || FDataSet->FieldCount() == 0)
        return QString();
    return FDataSet->Fields()[0]->AsString();
}

bool TVirtualDresser::LocateToRecord(const QString& RecordID)
{
    if (!FDataSet || !FDataSet->Active())
        return false;
    try {
        // With a single record there is nothing to search: the cursor goes to it and the result is
        // true without comparing RecordID.
        if (FDataSet->RecordCount() == 1) {
            FDataSet->First();
            return true;
        }
        return FDataSet->Locate(FDataSet->Fields()[0]->FieldName(), RecordID);
    } catch (const Exception&) {
        // A key of the wrong type for the first field: not found.
        return false;
    }
}

void TVirtualDresser::PostDataSet()
{
    FDataSet->Post();
}

// Appends the given number of blank records at the end. With dopost false the last one stays
// unposted and ready for typing: for blanks = 3, two are posted and the third is left in insert
// state. FAddingBlanks is true while this runs, so code called by the dataset can tell these
// records from typed ones.
void TVirtualDresser::AddBlanks(int blanks, bool dopost)
{
    FAddingBlanks = true;
    if (FDataSet) {
        ControlsOff quiet(FDataSet);
        const bool hadRecords = !FDataSet->IsEmpty();
        const QString current = hadRecords ? CurrentRecordID() : QString();
        FDataSet->Last();
        for (int i = 0; i < blanks; ++i) {
            FDataSet->Append();
            if (i < blanks - 1 || dopost)
                PostDataSet();
        }
        // The user's record is found again only when nothing is pending. After an unposted append
        // the cursor has to stay on the new record.
        if (hadRecords && (FDataSet->State() == dsBrowse))
            LocateToRecord(current);
    }
    FAddingBlanks = false;
}

void TVirtualDresser::InsertABlank(const QString& FieldNames, const QString& FieldValues)
{
    // Names and values are parallel lists divided by semicolons, so a value cannot itself contain
    // one.
    const QStringList names = FieldNames.split(QLatin1Char(';'));
    const QStringList values = FieldValues.split(QLatin1Char(';'));
    ControlsOff quiet(FDataSet);
    const QString current = CurrentRecordID();
    FDataSet->Next();
    // Insert takes the place of the current record: after Next the new
    // record comes after the one the user was on (at the end when that was
    // the last).
    if (FDataSet->Eof() && CurrentRecordID() == current)
        FDataSet->Append();
    else
        FDataSet->Insert();
    // Pairs are matched by position and surplus entries on either side are ignored. Names are
    // trimmed, values are stored as given: "Kind; Year" with "A;5" sets Kind to "A" and Year to
    // "5".
    for (int i = 0; i < names.size() && i < values.size(); ++i)
        FDataSet->FieldByName(names[i].trimmed())->SetAsString(values[i]);
    FDataSet->Post();
    // Goes back to the record the user was on, not to the new one.
    LocateToRecord(current);
}

void TVirtualDresser::DeleteABlankRecord()
{
    FDataSet->Delete();
    FDataModified = true;
}

void TVirtualDresser::PackRecords()
{
    // Deleting blanks sets FDataModified through DeleteABlankRecord. The old value is put back at
    // the end, so packing alone does not count as a change by the user.
    const bool modified = FDataModified;
    {
        ControlsOff quiet(FDataSet);
        FDataSet->Last();
        // Walks from the last record to the first. A valid record is stepped over; an invalid one
        // is deleted and the walk starts again from the end. With records valid, blank, valid: the
        // third is passed, the second deleted, the third passed again, and the loop ends on the
        // first. It always ends, since each restart has one record less.
        while (!FDataSet->IsEmpty()) {
            if (ValidRecord()) {
                if (FDataSet->Bof() || FDataSet->RecNo() <= 1)
                    break;
                FDataSet->Prior();
            } else {
                DeleteABlankRecord();
                FDataSet->Last();
            }
        }
    }
    FDataModified = modified;
}

void TVirtualDresser::DeleteCurrentRecord()
{
    FDataSet->Delete();
    // The dataset is never left empty here: deleting the only record puts a posted blank in its
    // place.
    if (FDataSet->IsEmpty()) {
        FDataSet->Append();
        FDataSet->Post();
    }
    FDataModified = true;
}

void TVirtualDresser::InsertCurrentRecord()
{
    FDataSet->Insert();
}

void TVirtualDresser::ProcessDataSetOnBuild()
{
    if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty()) {
        // Nothing was processed, so ProcessDataSetBeforeShow must run the build step itself for
        // records added later.
        FCalledProcessEachRecordOnBuild = false;
        return;
    }
    FCalledProcessEachRecordOnBuild = true;
    // The position is noted before the walk. First and last are restored by position, others by
    // record ID, which can fail if processing removed or renamed the record; the user is then told
    // and put on the first one.
    const bool atFirst = FDataSet->Bof() || FDataSet->RecNo() == 1;
    const bool atEnd = !atFirst && FDataSet->Eof();
    const QString original = CurrentRecordID();
    FDataSet->First();
    while (!FDataSet->Eof()) {
        ProcessEachRecordOnBuild(CurrentRecordID());
        FDataSet->Next();
    }
    if (atFirst) {
        FDataSet->First();
    } else if (atEnd) {
        FDataSet->Last();
    } else if (!LocateToRecord(original)) {
        Messages().show(
            MessageKind::Information,
            Format(DataEntryTexts::kLostRecordAfterBuild,
                   {FDataSet->Name(), FDataSet->Fields()[0]->FieldName(), original, FDataSet->RecordCount()}),
            unsigned(MessageButton::Ok));
        FDataSet->First();
    }
}

void TVirtualDresser::ProcessDataSetBeforeShow()
{
    // Record-specific focus fields last from one call to the next; those needed again must be
    // added during or after this walk.
    FRecordSpecificFirstFocusFieldList.clear();
    {
        ControlsOff quiet(FDataSet);
        FDataSet->First();
        while (!FDataSet->Eof()) {
            const QString id = CurrentRecordID();
            // The build step runs here only if ProcessDataSetOnBuild has not done it, and before
            // the show step of the same record. The cursor is not restored after the loop.
            if (!FCalledProcessEachRecordOnBuild)
                ProcessEachRecordOnBuild(id);
            ProcessEachRecordBeforeShow(id);
            FDataSet->Next();
        }
    }
    // Once records have been processed, the next call skips the build step; an empty dataset
    // leaves it due.
    FCalledProcessEachRecordOnBuild = !FDataSet->IsEmpty();
}

// ---- validation and editing

bool TVirtualDresser::InvalidLastRecord()
{
    if (!FDataSet)
        return false;
    ControlsOff quiet(FDataSet);
    // A pending edit is posted before the cursor moves, so the last record is judged on its stored
    // values.
    if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert)
        FDataSet->Post();
    const QString current = CurrentRecordID();
    FDataSet->Last();
    const bool valid = ValidRecord();
    LocateToRecord(current);
    return !valid;
}

// Checks the record after the current one and steps back. If Next does not change the record
// number, there is no next record, and that counts as invalid.
bool TVirtualDresser::InvalidNextRecord()
{
    ControlsOff quiet(FDataSet);
    const int before = FDataSet->RecNo();
    FDataSet->Next();
    if (FDataSet->RecNo() == before)
        return true;
    const bool valid = ValidRecord();
    FDataSet->Prior();
    return !valid;
}

bool TVirtualDresser::ValidateEntry(QVariant& DisplayValue, QString& ErrorText)
{
    // The base undoes a wrong entry without a word: the cell keeps the
    // value it had.
    const QString field = GetActiveField();
    const TField* own = FDataSet && !field.isEmpty() ? FDataSet->FindField(field) : nullptr;
    if (own)
        DisplayValue = own->Value();
    ErrorText.clear();
    return true;
}

// On success DisplayValue is always a double, whatever type came in. On failure it is left alone
// and ErrorText holds the reason.
bool TVirtualDresser::ValidateNumberEntry(QVariant& DisplayValue, QString& ErrorText)
{
    const int type = DisplayValue.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
        const double number = DisplayValue.toDouble();
        // NaN and infinity are not accepted as numbers here; they go on to the text check below.
        if (std::isfinite(number)) {
            DisplayValue = number;
            return true;
        }
    }
    const QString text = DisplayValue.toString().trimmed();
    // An emptied cell means zero, not an error.
    if (text.isEmpty()) {
        DisplayValue = 0.0;
        return true;
    }
    // Typed text is read with the user's separators: "1,5" is one and a
    // half where the comma marks decimals, and refused where it separates
    // thousands (never silently fifteen).
    double value = 0;
    if (!ReadLocaleNumber(text, value)) {
        // Letters in a number cell are refused, not stored as 0: the cell
        // keeps its value and the user is told why.
        ErrorText = Format(LdTranslate(DataEntryTexts::kNotANumber), {text});
        return false;
    }
    DisplayValue = value;
    return true;
}

void TVirtualDresser::StopGridEditing()
{
    if (!FDataSet || (FDataSet->State() != dsEdit && FDataSet->State() != dsInsert))
        return;
    // Linked details are switched off while the master is posted and switched on again at the end.
    if (FDataSetIsLinkedMaster)
        linkedDetails(false);
    PostEditingData();
    // Checked again because PostEditingData may already have ended the edit. Whatever is still
    // open is posted if something was changed, or cancelled, which drops an inserted record nobody
    // filled in.
    if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert) {
        if (FDataModified)
            FDataSet->Post();
        else
            FDataSet->Cancel();
    }
    if (FDataSetIsLinkedMaster)
        linkedDetails(true);
}

void TVirtualDresser::linkedDetails(bool enable)
{
    if (FLinkedDetailSwitch)
        FLinkedDetailSwitch(enable);
}

// ---- focus

QString TVirtualDresser::FirstFocusField(const QString& RecordID)
{
    // A focus field set for this record wins over the general one. The key is the record ID as
    // given, so unlike the protection lists this lookup depends on case.
    auto it = FRecordSpecificFirstFocusFieldList.find(RecordID);
    return it != FRecordSpecificFirstFocusFieldList.end() ? it->FirstFocusFieldName : FirstFocusField();
}

bool TVirtualDresser::FirstFocusFieldIsRequired(const QString& RecordID)
{
    auto it = FRecordSpecificFirstFocusFieldList.find(RecordID);
    return it != FRecordSpecificFirstFocusFieldList.end() ? it->IsRequired : FirstFocusFieldIsRequired();
}

void TVirtualDresser::AddRecordSpecificFirstFocusField(const QString& RecordID, const QString& FieldName,
                                                       bool IsRequired)
{
    // A second call for the same record replaces its earlier entry.
    FRecordSpecificFirstFocusFieldList.insert(RecordID, TFirstFocusFieldRecord{FieldName, IsRequired});
}

void TVirtualDresser::FocusGrid()
{
    if (QWidget* main = QApplication::activeWindow())
        main->setFocus();
}

void TVirtualDresser::GetActiveCell(QString& RecordID, QString& FieldName)
{
    RecordID = GetActiveRecordID();
    FieldName = GetActiveField();
}

// ---- display and change handling

void TVirtualDresser::DisplayText(const QString&, const QString&, QString& AText)
{
    // Zero is shown as an empty cell. Only the exact text "0" matches; "0.00" stays visible.
    if (AText == QStringLiteral("0"))
        AText.clear();
}

void TVirtualDresser::DispatchEditValueChanged(QObject* Sender)
{
    // A field named in FChangingField takes precedence over the grid's active field, so a change
    // can be dispatched for a cell that isn't focused.
    const QString field = FChangingField.isEmpty() ? GetActiveField() : FChangingField;
    for (auto& [name, handlers] : FEditValueChangedList) {
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            handlers->ExecuteEventHandlers(ehtNotify, Sender);
            return;
        }
    }
}

void TVirtualDresser::DresserEditValueChanged(QObject* Sender)
{
    const QString field = FChangingField.isEmpty() ? GetActiveField() : FChangingField;
    if (Sender && FDataSet && !field.isEmpty()) {
        if (const TField* own = FDataSet->FindField(field)) {
            const QVariant value = own->Value();
            const int type = value.typeId();
            // Keeps the last number entered, including one typed as text in the user's format.
            // Text that isn't a number leaves the earlier value in place.
            if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double) {
                FLastNumberEntered = value;
            } else if (type == QMetaType::QString) {
                double number = 0;
                if (ReadLocaleNumber(value.toString(), number))
                    FLastNumberEntered = number;
            }
        }
    }
    const TCellProperty* entry = fieldEntry(field);
    const bool editing = FDataSet && (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert);
    // Posting and reopening the record stores the value and runs the post events at once, while
    // the user stays in edit state. Check groups and fields without an entry are not posted; for
    // them the events are called directly below.
    if (entry && entry->EditType != EditKind::CheckGroup && editing) {
        if (FDataSetIsLinkedMaster)
            linkedDetails(false);
        FDataSet->Post();
        FDataSet->Edit();
        if (FDataSetIsLinkedMaster)
            linkedDetails(true);
    } else if (editing) {
        // Calculations hung on the dataset's post events run while the user
        // stays in the record.
        if (FDataSet->BeforePost)
            FDataSet->BeforePost(FDataSet);
        if (FDataSet->AfterPost)
            FDataSet->AfterPost(FDataSet);
    }
    // Set even when no record is being edited. StopGridEditing relies on it to choose between
    // posting and cancelling.
    FDataModified = true;
    Q_EMIT dataModified();
}

// Silences the handlers that DispatchEditValueChanged would run for this field, until
// EnableEditValueChangedHandlers is called with the same name.
void TVirtualDresser::DisableEditValueChangedHandlers(const QString& FieldName)
{
    for (auto& [name, handlers] : FEditValueChangedList) {
        if (name.compare(FieldName, Qt::CaseInsensitive) == 0) {
            handlers->DisableAllEventHandlers(ehtNotify);
            return;
        }
    }
}

void TVirtualDresser::EnableEditValueChangedHandlers(const QString& FieldName)
{
    for (auto& [name, handlers] : FEditValueChangedList) {
        if (name.compare(FieldName, Qt::CaseInsensitive) == 0) {
            handlers->EnableAllEventHandlers(ehtNotify);
            return;
        }
    }
}

bool TVirtualDresser::GetValidEditValue(const QVariant& EditorValue, double& Value)
{
    const int type = EditorValue.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
        Value = EditorValue.toDouble();
    else if (!ReadLocaleNumber(EditorValue.toString(), Value))
        return false;
    // Reached only with a readable number, so a refused entry is not posted.
    PostEditingData();
    return true;
}

void TVirtualDresser::EditButtonClick()
{
    // Climbs from the grid to the nearest page that holds it and leaves opening the detail to that
    // page. A grid outside such a page gets no reaction.
    for (QWidget* w = GetGrid(); w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<TfrmDataEntryChild*>(w)) {
            PostWindowMessage(page, DEM_SHOWDETAIL);
            return;
        }
    }
}

bool TVirtualDresser::LastNumberIsNumeric() const
{
    const int type = FLastNumberEntered.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
}

// Connects the grid's editors to the protection rules. CanEditCell lets detail cells open an
// editor, so the handlers here restrict it: the editor is marked read-only, keys give a beep, and
// a double click opens the detail. The handlers hold this dresser and the grid's model by pointer,
// so both must live as long as the delegate can call them.
void TVirtualDresser::HookGridEditors(DataSetGrid* Grid)
{
    CellEditorDelegate* delegate = Grid->Delegate();
    DataSetTableModel* model = Grid->Model();
    // An index without a dresser item gives an empty name, which the handlers below take as a sign
    // to do nothing.
    auto fieldOf = [this, model](const QModelIndex& index) {
        const TDresserItem* item = ItemAt(model->ItemOf(index));
        return item ? item->FieldName : QString();
    };
    auto recordOf = [model](const QModelIndex& index) { return model->RecordId(model->RecordOf(index)); };
    delegate->SetPropertiesSource([this, model](const QModelIndex& index) -> const CellEditorProperties* {
        const TDresserItem* item = ItemAt(model->ItemOf(index));
        return item ? item->Properties() : nullptr;
    });
    delegate->SetErrorHandler([this](const QString& text) { Messages().error(text); });
    delegate->SetInitEditHandler([this, fieldOf, recordOf](QWidget* editor, const QModelIndex& index) {
        const QString field = fieldOf(index);
        if (!field.isEmpty() && EditReadOnlyByDetail(recordOf(index), field))
            editor->setProperty("vmReadOnly", true);
    });
    delegate->SetEditorKeyHandler([this, fieldOf, recordOf](const QModelIndex& index, int) {
        const QString field = fieldOf(index);
        if (!field.isEmpty() && IsDetailCell(recordOf(index), field))
            QApplication::beep();
        return false;
    });
    delegate->SetEditorDoubleClickHandler([this, fieldOf, recordOf](const QModelIndex& index) {
        const QString field = fieldOf(index);
        if (!field.isEmpty())
            ShowCellDetail(recordOf(index), field);
    });
}

void TVirtualDresser::OnEnterGrid()
{
    // The same switch governs entering and leaving, so turning it off stops both the automatic
    // start and the automatic end of editing.
    if (FOnExitGridEnabled)
        StartEdit();
}

void TVirtualDresser::OnExitGrid()
{
    if (FOnExitGridEnabled)
        StopGridEditing();
}

// ---- lookups

int TVirtualDresser::GetFieldIndex(const QString& FieldName) const
{
    // Counts in the list's own iteration order, the same that GetFieldNameByIndex uses, so the two
    // are inverse while the list is unchanged. Adding fields can shift the numbers, so don't store
    // them.
    int index = 0;
    const QString key = lowerKey(QString(), FieldName);
    for (auto it = FFieldList.begin(); it != FFieldList.end(); ++it, ++index) {
        if (it.key() == key)
            return index;
    }
    return -1;
}

QString TVirtualDresser::GetFieldNameByIndex(int Index) const
{
    if (Index < 0 || Index >= FFieldList.size())
        return QString();
    return std::next(FFieldList.begin(), Index)->FieldName;
}

int TVirtualDresser::GetFieldWidthProperty(const QString& FieldName) const
{
    const TCellProperty* field = fieldEntry(FieldName);
    return field ? field->Width : 0;
}

void TVirtualDresser::AlignToField(const QString& FieldName, QWidget* aControl, bool bForceWidth)
{
    const TCellProperty* field = fieldEntry(FieldName);
    if (!field || !aControl)
        return;
    // Only the horizontal position follows the field; the control keeps its y and its height. With
    // bForceWidth, a field 80 wide gives a control 77 wide.
    aControl->move(field->LeftEdge, aControl->y());
    if (bForceWidth)
        aControl->resize(field->Width - 3, aControl->height());
}

// Detaches the views from the dataset without touching the dataset itself; EnableDataSource
// attaches the same one again.
void TVirtualDresser::DisableDataSource()
{
    if (FDataSource)
        FDataSource->SetDataSet(nullptr);
}

void TVirtualDresser::EnableDataSource()
{
    if (FDataSource)
        FDataSource->SetDataSet(FDataSet);
}
