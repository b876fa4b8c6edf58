/*
 * Connects the admin form's widgets to AdminFormLogic and carries out what the logic asks of its
 * view. User actions go from the widgets to the logic, and its answers come back through the view
 * methods, which set the widgets or open the driver and update dialogs. The constructor builds the
 * state, then the database file, then the logic, because each one uses the one before it. Changes
 * made by the logic must not return to it as edits, which decides the signals used and where they
 * are blocked.
 */
#include "admin/frm_vm_admin.h"

#include <QFontDatabase>
#include <QSignalBlocker>

#include "admin/frm_pick_db_provider.h"
#include "admin/frm_update_file.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"
#include "ui_frm_vm_admin.h"

TfrmAdmin::TfrmAdmin(TVM_Vars& vars, MessageSink& messages, FileDialogs& dialogs, AdminDayCode dayCode, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmAdmin>()),
      FVars(vars),
      FMessages(messages),
      FDialogs(dialogs),
      FState(std::make_unique<VmVarsRankingDbState>(vars, messages))
{
    ui->setupUi(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->mmoLocalINI->setFont(fixed);
    ui->edtTodayIs->setFont(fixed);

    // The file borrows the state and the shared databases of vars, so vars must outlive this form.
    FSourceFile = std::make_unique<TVmLocalDatabaseFile>(*FState, &vars.MasterListsDB(), &vars.MasterSetupDB(),
                                                         &vars.VmCentralOptsDB(), vars.ThisIsVelmor());
    AdminFormView& view = *this;
    FLogic =
        std::make_unique<AdminFormLogic>(vars.Settings(), *FSourceFile, view, messages, dialogs, std::move(dayCode));

    // textEdited reports only the user's typing, not setText, so capitals put in by the handler do
    // not call it again.
    connect(ui->edtTodayIs, &QLineEdit::textEdited, this, &TfrmAdmin::edtTodayIsEdited);
    // textChanged also fires when the program sets the text, which is why SetSettingsLines blocks
    // it.
    connect(ui->mmoLocalINI, &QPlainTextEdit::textChanged, this, [this] { FLogic->SettingsEdited(); });
    connect(ui->btnSaveLocal, &QPushButton::clicked, this, [this] { FLogic->SaveLocal(); });
    connect(ui->btnCancelLocalChanges, &QPushButton::clicked, this, [this] { FLogic->CancelLocalChanges(); });
    connect(ui->btnDBProviders, &QPushButton::clicked, this, [this] { FLogic->SetDBProvider(); });
    connect(ui->abtnFile, &QToolButton::clicked, this, [this] { FLogic->BrowseDatabase(); });
    // Setting the name from code gives no textEdited; the logic calls its own change method where
    // it needs one.
    connect(ui->edtFileName, &QLineEdit::textEdited, this,
            [this](const QString& text) { FLogic->DatabaseFileNameChanged(text); });
    connect(ui->btnRepairFile, &QPushButton::clicked, this, [this] { FLogic->RepairFile(); });
    connect(ui->btnUpdateFile, &QPushButton::clicked, this, [this] { FLogic->UpdateFile(); });

    // Comes last because it calls back into the view at once and needs the widgets and the file
    // ready.
    FLogic->Start();
}

TfrmAdmin::~TfrmAdmin()
{
    // The logic borrows the file, which borrows the state.
    FLogic.reset();
    FSourceFile.reset();
}

// The box takes capitals only, as the code is written.
void TfrmAdmin::edtTodayIsEdited(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end. Typing b inside "AC" gives "AbC" with the cursor at
        // 2, and it is put back there after the change to "ABC".
        const int cursor = ui->edtTodayIs->cursorPosition();
        ui->edtTodayIs->setText(upper);
        ui->edtTodayIs->setCursorPosition(cursor);
    }
    FLogic->CodeChanged(upper);
}

QAbstractButton* TfrmAdmin::button(Button which) const
{
    switch (which) {
    case Button::SaveLocal:
        return ui->btnSaveLocal;
    case Button::CancelLocalChanges:
        return ui->btnCancelLocalChanges;
    case Button::DBProviders:
        return ui->btnDBProviders;
    case Button::RepairFile:
        return ui->btnRepairFile;
    case Button::UpdateFile:
        return ui->btnUpdateFile;
    }
    // Reached only by a value outside the cases above. The two setters below use the result
    // directly, so a new Button needs a case here.
    return nullptr;
}

void TfrmAdmin::SetButtonVisible(Button which, bool visible)
{
    button(which)->setVisible(visible);
}

void TfrmAdmin::SetButtonEnabled(Button which, bool enabled)
{
    button(which)->setEnabled(enabled);
}

void TfrmAdmin::ShowFirstPage()
{
    ui->pcMain->setCurrentIndex(0);
}

void TfrmAdmin::SetSettingsFileName(const QString& fileName)
{
    ui->lblCommonAppDir->setText(fileName);
}

QStringList TfrmAdmin::SettingsLines() const
{
    const QString text = ui->mmoLocalINI->toPlainText();
    // An empty memo means no lines, whereas split alone would return one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfrmAdmin::SetSettingsLines(const QStringList& lines)
{
    // Without the blocker, loading or cancelling would count as an edit and enable the save
    // buttons. It ends with this method, so later typing is reported again.
    const QSignalBlocker quiet(ui->mmoLocalINI);
    ui->mmoLocalINI->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmAdmin::SetSettingsReadOnly(bool readOnly)
{
    ui->mmoLocalINI->setReadOnly(readOnly);
}

bool TfrmAdmin::PickDBProvider(QStringList& lines)
{
    // The picker is made anew for each choice, so no earlier selection carries over.
    TfrmPickDBProvider picker(FMessages, FVars.Settings().ProgDir, this);
    return picker.Execute(lines);
}

QString TfrmAdmin::DatabaseFileName() const
{
    return ui->edtFileName->text();
}

void TfrmAdmin::SetDatabaseFileName(const QString& fileName)
{
    ui->edtFileName->setText(fileName);
}

void TfrmAdmin::SetFileInformation(const QStringList& lines)
{
    ui->reFileInfo->clear();
    // Escaped so that characters such as < in a value are shown as text and not read as markup.
    for (const QString& line : lines)
        ui->reFileInfo->append(line.toHtmlEscaped());
}

void TfrmAdmin::UpdateDatabase(const QString& fileName)
{
    // The dialog and the master lists it opens last only for this call.
    TfrmUpdateFile dialog(FVars.Settings().ProgDir, FMessages, FDialogs, this);
    // The result is not needed: when the lists do not open, the dialog has already shown the
    // reason.
    dialog.Execute(fileName);
}
