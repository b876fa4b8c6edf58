/*
 * Gives the selected item of a section's list a new description, in the database and then in the
 * list. Execute remembers the list and row, refuses a locked item and shows the dialog, where OK
 * runs ValidateAndAccept against the other rows. After that it cuts the entry to FNameLength and
 * passes it to RenameItem, which binds it into the derived class's statement.
 */
#include "shell/frm_main_tabs_ren_parent.h"

#include <QPushButton>

#include "platform/dataset/param.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_main_tabs_ren_parent.h"

TfrmMainTabsRenParent::TfrmMainTabsRenParent(QWidget* Owner, MessageSink& Messages)
    : QDialog(Owner), ui(std::make_unique<Ui::TfrmMainTabsRenParent>()), FMessages(Messages)
{
    ui->setupUi(this);
    connect(ui->btnBox, &QDialogButtonBox::accepted, this, &TfrmMainTabsRenParent::ValidateAndAccept);
}

TfrmMainTabsRenParent::~TfrmMainTabsRenParent() = default;

QLineEdit* TfrmMainTabsRenParent::DescriptionEdit() const
{
    return ui->edtDesc;
}

QString TfrmMainTabsRenParent::OldDescriptionText() const
{
    return ui->lblOldDesc->text();
}

QString TfrmMainTabsRenParent::GetNewDescription() const
{
    return ui->edtDesc->text().trimmed();
}

QString TfrmMainTabsRenParent::GetDialogCaption(const QString& ModuleDesc) const
{
    return Format(LdTranslate(kRenameCaption), {ModuleDesc});
}

bool TfrmMainTabsRenParent::Execute(TVmLocalDatabaseFile* Database, const QString& ModuleDesc,
                                    MainTabsListView* ItemList)
{
    FDatabase = Database;
    FList = ItemList;
    ui->edtDesc->clear();
    // Runs on each Execute, so a derived class sets its length limit afresh before the dialog
    // shows.
    InitDialog();
    if (!ItemList)
        return false;
    // Stored before the dialog opens, because IsUniqueDescription leaves this row out while the
    // user types.
    FRow = ItemList->ItemIndex();
    const QString uniqueId = ItemList->SubItem(FRow, 0);
    const QString caption = ItemList->Caption(FRow);
    if (ItemList->ImageIndex(FRow) == MainTabsImage::Locked) {
        FMessages.warning(Format(LdTranslate(kRenameLocked), {ModuleDesc, caption.trimmed()}));
        return false;
    }
    setWindowTitle(GetDialogCaption(ModuleDesc));
    ui->lblOldDesc->setText(GetOldDescription(caption));
    if (ShowModal() != QDialog::Accepted)
        return false;
    QString entry = ui->edtDesc->text();
    // With a limit of 25, an entry of 30 characters keeps its first 25. The cut text goes back
    // into the edit, since GetNewDescription reads the list caption from there below.
    if (FNameLength > 0 && entry.size() > FNameLength) {
        entry.truncate(FNameLength);
        ui->edtDesc->setText(entry);
    }
    // The caption changes only after a successful rename, so the list keeps the old text when the
    // statement touched no record.
    if (RenameItem(uniqueId, entry.trimmed()))
        ItemList->SetCaption(FRow, GetNewDescription());
    return true;
}

void TfrmMainTabsRenParent::ValidateAndAccept()
{
    const QString entry = GetNewDescription();
    if (entry.isEmpty())
        return;
    if (!IsUniqueDescription(entry)) {
        FMessages.warning(Format(LdTranslate(kRenameExists), {entry}));
        return;
    }
    accept();
}

bool TfrmMainTabsRenParent::IsUniqueDescription(const QString& Description)
{
    if (!FList)
        return true;
    for (int row = kFirstItemRow; row < FList->Count(); ++row) {
        // The item's own row is skipped, so "final" can become "Final" without clashing with
        // itself.
        if (row != FRow && FList->Caption(row).trimmed().compare(Description, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

bool TfrmMainTabsRenParent::RenameItem(const QString& UniqueId, const QString& NewDescription)
{
    const QString statement = RenameStatement();
    if (!FDatabase || statement.isEmpty())
        return false;
    TSqlQuery& query = FDatabase->DatabaseConnection().qryGeneric;
    query.Close();
    // The statement is set before the parameters are looked up, as their names come from its text.
    query.SetSQL(statement);
    query.Params().ParamByName(QStringLiteral("NewDescription"))->SetAsString(NewDescription);
    query.Params().ParamByName(QStringLiteral("UniqueId"))->SetAsString(UniqueId);
    return query.ExecSQL() > 0;
}
