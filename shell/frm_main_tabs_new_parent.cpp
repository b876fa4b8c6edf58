/*
 * Collects a description and a blank-or-copy choice, then builds and saves a new item through a
 * client data module. Execute resets the state of the previous run, fills the combo box from the
 * list, presets the choice and shows the dialog. OK leads to ValidateAndAccept, which keeps the
 * trimmed description; CreateItem then makes the module, lets the derived class prepare it, sets
 * it up and saves it. Combo box entries and list rows differ by kFirstItemRow, an offset that
 * FillExistingList and CreateItem must apply alike.
 */
#include "shell/frm_main_tabs_new_parent.h"

#include <QPushButton>
#include <QScopeGuard>

#include "core/dm_ld_custom_client.h"
#include "core/please_wait_form.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_main_tabs_new_parent.h"

TfrmMainTabsNewParent::TfrmMainTabsNewParent(QWidget* Owner, MessageSink& Messages)
    : QDialog(Owner), ui(std::make_unique<Ui::TfrmMainTabsNewParent>()), FMessages(Messages)
{
    ui->setupUi(this);
    ui->rbtnBlank->setText(LdTranslate(kNewCreateBlank));
    ui->rbtnCopy->setText(LdTranslate(kNewCreateFromCopy));
    // OK goes through the validation instead of straight to accept, so a refused description keeps
    // the dialog open.
    connect(ui->btnBox, &QDialogButtonBox::accepted, this, &TfrmMainTabsNewParent::ValidateAndAccept);
    connect(ui->btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->rbtnBlank, &QRadioButton::toggled, this, [this] { updateChoiceStates(); });
    connect(ui->rbtnCopy, &QRadioButton::toggled, this, [this](bool checked) {
        // A copy needs a source, so the first entry is taken when none is current. The signal also
        // fires when Execute checks the button from code.
        if (checked && ui->cbxExisting->currentIndex() < 0 && ui->cbxExisting->count() > 0)
            ui->cbxExisting->setCurrentIndex(0);
        updateChoiceStates();
    });
}

TfrmMainTabsNewParent::~TfrmMainTabsNewParent() = default;

QLineEdit* TfrmMainTabsNewParent::DescriptionEdit() const
{
    return ui->edtDesc;
}
QRadioButton* TfrmMainTabsNewParent::BlankButton() const
{
    return ui->rbtnBlank;
}
QRadioButton* TfrmMainTabsNewParent::CopyButton() const
{
    return ui->rbtnCopy;
}
QComboBox* TfrmMainTabsNewParent::ExistingList() const
{
    return ui->cbxExisting;
}

bool TfrmMainTabsNewParent::Execute(const QString& ModuleDesc, TVmLocalDatabaseFile* Database,
                                    MainTabsListView* ListView, bool bBlank, QString& NewUniqueId)
{
    FModuleDesc = ModuleDesc;
    FDatabase = Database;
    FListView = ListView;
    FDescription.clear();
    FNewUniqueId.clear();
    NewUniqueId.clear();
    ui->edtDesc->clear();

    // Must come before the choice is preset, as the number of entries decides whether the copy
    // button is enabled.
    FillExistingList();
    const bool hasEntries = ui->cbxExisting->count() > 0;
    const bool rowSelected = FListView && FListView->ItemIndex() >= 0;
    // The blank choice, when offered, wins over the copy.
    if (rowSelected || ui->rbtnBlank->isHidden())
        ui->rbtnCopy->setChecked(true);
    // With a row selected and bBlank false the copy stays chosen; with bBlank true, or no row and
    // a blank button on offer, the blank choice is checked after it.
    if (bBlank || (!rowSelected && !ui->rbtnBlank->isHidden()))
        ui->rbtnBlank->setChecked(true);
    ui->rbtnCopy->setEnabled(hasEntries);
    updateChoiceStates();
    SetCaptions();

    if (ShowModal() != QDialog::Accepted)
        return false;
    if (!CreateItem())
        return false;
    NewUniqueId = FNewUniqueId;
    return true;
}

void TfrmMainTabsNewParent::updateChoiceStates()
{
    ui->cbxExisting->setEnabled(ui->cbxExisting->count() > 0 && ui->rbtnCopy->isChecked());
}

void TfrmMainTabsNewParent::FillExistingList()
{
    ui->cbxExisting->clear();
    if (!FListView)
        return;
    for (int row = kFirstItemRow; row < FListView->Count(); ++row)
        ui->cbxExisting->addItem(FListView->Caption(row));
    // With kFirstItemRow at 2, list row 5 is entry 3. No selection gives -1 - 2 = -3, which falls
    // through to the first entry.
    const int selected = FListView->ItemIndex() - kFirstItemRow;
    if (selected >= 0 && selected < ui->cbxExisting->count())
        ui->cbxExisting->setCurrentIndex(selected);
    else if (ui->cbxExisting->count() > 0)
        ui->cbxExisting->setCurrentIndex(0);
}

void TfrmMainTabsNewParent::SetCaptions()
{
    setWindowTitle(Format(LdTranslate(kNewCaption), {FModuleDesc}));
    ui->lblDesc->setText(Format(LdTranslate(kNewDescriptionLabel), {FModuleDesc}));
}

bool TfrmMainTabsNewParent::IsUniqueDescription(const QString& Description)
{
    if (!FListView)
        return true;
    for (int row = kFirstItemRow; row < FListView->Count(); ++row) {
        // Only the caption is trimmed here, so Description must come in trimmed: a row " Final "
        // then clashes with "final".
        if (FListView->Caption(row).trimmed().compare(Description, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

void TfrmMainTabsNewParent::ValidateAndAccept()
{
    if (!OkToAccept())
        return;
    const QString description = ui->edtDesc->text().trimmed();
    if (description.isEmpty()) {
        FMessages.information(LdTranslate(kNewEnterDescription));
        return;
    }
    if (!IsUniqueDescription(description)) {
        FMessages.warning(LdTranslate(kNewDescriptionExists));
        return;
    }
    // Kept before the dialog closes, because InitItemModule may ask for it through GetDescription.
    FDescription = description;
    accept();
}

std::unique_ptr<TdmLdCustomClient> TfrmMainTabsNewParent::CreateItemModule()
{
    // An empty function gives a null module. A new module is made on each call, so CreateItem can
    // hold one for the new item and another for the source.
    const TModuleClass moduleClass = GetItemModuleClass();
    return moduleClass ? moduleClass() : nullptr;
}

QString TfrmMainTabsNewParent::mainRowKey(TdmLdCustomClient& module)
{
    TClientDataSet* main = module.GetMainCDS();
    TField* key = main ? main->FindField(module.GetMainTableKeyFieldName()) : nullptr;
    return key ? key->AsString() : QString();
}

bool TfrmMainTabsNewParent::CreateItem()
{
    if (!GetItemModuleClass())
        return false;
    std::unique_ptr<TdmLdCustomClient> module = CreateItemModule();
    if (!module)
        return false;
    InitItemModule(*module);

    bool ready = false;
    const int copyFrom = ui->cbxExisting->currentIndex();
    if (ui->rbtnCopy->isChecked() && copyFrom >= 0 && FListView) {
        ShowPleaseWait();
        // The guard takes the wait window down on an exception too. It ends with this block, after
        // the source module is freed and before SaveData runs.
        const auto hide = qScopeGuard([] { HidePleaseWait(false); });
        // Undoes the shift made in FillExistingList: entry 3 is list row 3 + 2 = 5, whose first
        // sub-item is the key.
        const QString sourceId = FListView->SubItem(copyFrom + kFirstItemRow, 0);
        std::unique_ptr<TdmLdCustomClient> source = CreateItemModule();
        if (source && source->LoadData(sourceId)) {
            ready = module->SetupData(source.get());
            if (ready)
                AfterCopy(*module);
        } else {
            FMessages.error(LdTranslate(kNewUnableToReadOriginal));
        }
    } else {
        ready = module->SetupData(nullptr);
    }
    if (!ready || !module->SaveData())
        return false;
    // Read after the save; it is empty when the module has no main data set or no such key field.
    FNewUniqueId = mainRowKey(*module);
    return true;
}
