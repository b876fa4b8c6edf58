/*
 * Lets the user choose a target database and a list of source databases, then runs the merge and
 * shows its results. The target edit and the list box hold the choices themselves: the pickers
 * write to them, and RunMerge reads them back once Execute has seen OK. The results window is
 * created once with the dialog and handed to each run.
 */
#include "shell/frm_merge_db.h"

#include <QPushButton>
#include <QToolButton>

#include "core/vm_program_settings.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "rankingdb/client/client_tools_texts.h"
#include "shell/frm_merge_results.h"
#include "ui_frm_merge_db.h"

namespace {

// Shared by both pickers, which then set their own file mode on the dialog they get back.
FileDialogRequest pickerRequest(const QString& folder)
{
    FileDialogRequest request;
    request.title = LdTranslate(kMergePickerTitle);
    request.folder = folder;
    request.filter = kMergeFilter;
    request.defaultExtension = QStringLiteral("MDB");
    request.fileMustExist = true;
    return request;
}

} // namespace

TfrmMergeDB::TfrmMergeDB(const RankingFileContext& context, TVMProgramSettings& settings, MessageSink& messages,
                         QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmMergeDB>()),
      FContext(context),
      FSettings(settings),
      FMessages(messages)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kMergeCaption));
    // Owned by the dialog, as it goes with it.
    FfrmResults = new TfrmMergeResults(this);
    connect(ui->btnMergeFile, &QToolButton::clicked, this, &TfrmMergeDB::btnMergeFileClick);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfrmMergeDB::btnAddClick);
    connect(ui->btnRemove, &QPushButton::clicked, this, &TfrmMergeDB::btnRemoveClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmMergeDB::~TfrmMergeDB() = default;

void TfrmMergeDB::SetTarget(const QString& fileName)
{
    ui->edtMergeFile->setText(fileName);
}

void TfrmMergeDB::AddSources(const QStringList& fileNames)
{
    // Names already in the list box are skipped: with a.mdb listed, adding a.mdb and b.mdb appends
    // just b.mdb.
    const QStringList listed = Sources();
    for (const QString& fileName : fileNames) {
        if (!listed.contains(fileName))
            ui->lbDatabases->addItem(fileName);
    }
}

QStringList TfrmMergeDB::Sources() const
{
    QStringList names;
    for (int i = 0; i < ui->lbDatabases->count(); ++i)
        names << ui->lbDatabases->item(i)->text();
    return names;
}

void TfrmMergeDB::btnMergeFileClick()
{
    const std::unique_ptr<QFileDialog> dialog =
        CreateFileDialog(pickerRequest(FSettings.DatabaseDir), QFileDialog::AcceptOpen, this);
    // The target may be a new database: its name need not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Cancelling leaves the previous target as it was.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        SetTarget(dialog->selectedFiles().first());
}

void TfrmMergeDB::btnAddClick()
{
    const std::unique_ptr<QFileDialog> dialog =
        CreateFileDialog(pickerRequest(FSettings.DatabaseDir), QFileDialog::AcceptOpen, this);
    // Several sources can be picked at once, and each must exist, unlike the target.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() == QDialog::Accepted)
        AddSources(dialog->selectedFiles());
}

void TfrmMergeDB::btnRemoveClick()
{
    // Deleting a QListWidgetItem also takes it out of its list box. selectedItems returns a
    // separate list, so the deletions do not disturb the loop.
    qDeleteAll(ui->lbDatabases->selectedItems());
}

void TfrmMergeDB::Execute()
{
    if (exec() == QDialog::Accepted)
        RunMerge();
}

void TfrmMergeDB::RunMerge()
{
    // The run keeps references to the results window and the messages, so it stays local to this
    // call while the dialog outlives it.
    DatabaseMergeRun run(FContext, FMessages, *FfrmResults);
    const bool ran =
        run.Execute(ui->edtMergeFile->text().trimmed(), Sources(), FSettings.ProgDir, FSettings.DatabaseDir);
    // Hidden first so that exec opens it afresh as a modal window; when the run answers false it
    // stays hidden.
    FfrmResults->hide();
    if (ran)
        FfrmResults->exec();
}
