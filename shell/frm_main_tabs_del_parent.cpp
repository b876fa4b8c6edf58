/*
 * Asks for confirmation, then deletes the selected item from the database and from the list.
 * Execute takes the key from the row's first sub-item, checks it and the lock image, and fills in
 * the texts before ShowModal. DeleteItem then runs the derived class's statement on the database
 * that Execute stored in FDatabase, so it depends on Execute having run first.
 */
#include "shell/frm_main_tabs_del_parent.h"

#include <QPushButton>

#include "platform/dataset/param.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_main_tabs_del_parent.h"

TfrmMainTabsDelParent::TfrmMainTabsDelParent(QWidget* Owner, MessageSink& Messages)
    : QDialog(Owner), ui(std::make_unique<Ui::TfrmMainTabsDelParent>()), FMessages(Messages)
{
    ui->setupUi(this);
    ui->lblConfirm->setText(LdTranslate(kDeleteConfirm));
    // A slip of the Enter key must not delete.
    ui->btnBox->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    // Enter goes to the default button; an auto-default OK would take over that role as soon as it
    // got the focus.
    ui->btnBox->button(QDialogButtonBox::Cancel)->setDefault(true);
}

TfrmMainTabsDelParent::~TfrmMainTabsDelParent() = default;

QString TfrmMainTabsDelParent::WarningText() const
{
    return ui->lblWarning->text();
}

bool TfrmMainTabsDelParent::Execute(TVmLocalDatabaseFile* Database, const QString& ModuleDesc,
                                    MainTabsListView* ItemList)
{
    FDatabase = Database;
    if (!ItemList)
        return false;
    const int row = ItemList->ItemIndex();
    const QString caption = ItemList->Caption(row).trimmed();
    // A row with an empty key is refused without a message, before the lock check and the dialog.
    if (!CanDelete(ItemList->SubItem(row, 0)))
        return false;
    if (ItemList->ImageIndex(row) == MainTabsImage::Locked) {
        FMessages.warning(Format(LdTranslate(kDeleteLocked), {ModuleDesc, caption}));
        return false;
    }
    setWindowTitle(Format(LdTranslate(kDeleteCaption), {ModuleDesc}));
    ui->lblWarning->setText(Format(LdTranslate(kDeleteWarning), {ModuleDesc, caption}));
    if (ShowModal() != QDialog::Accepted)
        return false;
    DeleteItem(row, ItemList);
    return true;
}

void TfrmMainTabsDelParent::DeleteItem(int Index, MainTabsListView* ListView)
{
    const QString statement = DeleteStatement();
    if (!FDatabase || statement.isEmpty())
        return;
    TSqlQuery& query = FDatabase->DatabaseConnection().qryGeneric;
    query.Close();
    query.SetSQL(statement);
    if (TParam* key = query.Params().FindParam(QStringLiteral("UniqueId")))
        key->SetAsString(ListView->SubItem(Index, 0));
    query.ExecSQL();
    // The row goes last: its key is read from the same Index above, and an exception from ExecSQL
    // leaves it in the list.
    ListView->DeleteItem(Index);
}
