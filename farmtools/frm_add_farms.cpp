/*
 * Shows the farm files in a grouped grid and turns button clicks into calls on AddFarmsLogic,
 * which decides what happens and calls back into this window to show folders, years and lists or
 * to run the other dialogs. Prepare has to come first: it creates the model and the logic, and
 * until then clicks do nothing. Whenever the list changes, ListChanged refreshes the model, and
 * the column widths, the opened group and the footer are worked out anew from it.
 */
#include "farmtools/frm_add_farms.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIntValidator>
#include <algorithm>

#include "core/misc_ld_util.h"
#include "core/vm_program_settings.h"
#include "farmtools/farm_tools_texts.h"
#include "farmtools/frm_add_farm_progress.h"
#include "farmtools/frm_dbc_files.h"
#include "farmtools/frm_scan_for_ld_file_status.h"
#include "farmtools/frm_unzip_files.h"
#include "farmtools/frm_zip_files.h"
#include "farmtools/ld_file_list_model.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/ld_file_status.h"
#include "ui_frm_add_farms.h"

TfrmAddFarms::TfrmAddFarms(TVMProgramSettings& settings, MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAddFarms>()), FSettings(settings), FMessages(messages)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The validator limits typing to 0 to 9999, but a field can still be left empty, so
    // YearFromText and YearToText may return an empty string.
    for (QLineEdit* year : {ui->edtYearFrom, ui->edtYearTo})
        year->setValidator(new QIntValidator(0, 9999, year));
    // The connection holds its own copy of work, so nothing refers to this constructor's locals
    // afterwards. FLogic is read at the click, which lets the buttons be connected before Prepare
    // has created it.
    const auto click = [this](QPushButton* button, const std::function<void()>& work) {
        connect(button, &QPushButton::clicked, this, [this, work] { guarded(work); });
    };
    click(ui->btnAddFolder, [this] { FLogic->AddFolderClicked(); });
    click(ui->btnDeleteFolder, [this] { FLogic->DeleteFolderClicked(); });
    click(ui->btnScanFolders, [this] { FLogic->ScanClicked(); });
    click(ui->btnUnzipFiles, [this] { FLogic->UnzipClicked(); });
    click(ui->btnZipFiles, [this] { FLogic->ZipClicked(); });
    click(ui->btnCreateDbcFiles, [this] { FLogic->CreateDbcClicked(); });
    click(ui->btnSelectAll, [this] { FLogic->SelectAll(true); });
    click(ui->btnUnselectAll, [this] { FLogic->SelectAll(false); });
    click(ui->btnLoadSelected, [this] { FLogic->LoadSelectedClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAddFarms::~TfrmAddFarms() = default;

// Runs the work of one click. Only Exception and its subclasses are caught; anything else passes
// through. The controls are switched on again before the message, because the failed work may have
// stopped while they were off.
void TfrmAddFarms::guarded(const std::function<void()>& work)
{
    if (!FLogic)
        return;
    try {
        work();
    } catch (const Exception& e) {
        // A click ends with its error told; the window stays usable.
        SetControlsEnabled(true);
        FMessages.error(e.Message());
    }
}

// The connection is kept as a plain pointer and used by later clicks, so it must outlive the use
// of this window. The order matters: the header has no columns to size until the model is set, and
// the logic comes last because its Execute can call back into the view, which needs the model.
void TfrmAddFarms::Prepare(TVmLocalDatabaseFile& VmDbConnection, const QDate& today)
{
    FVmDbConn = &VmDbConnection;
    FModel = std::make_unique<LdFileListModel>(*VmDbConnection.cdsLdFileInfo);
    ui->GridLdFiles->setModel(FModel.get());
    connect(FModel.get(), &LdFileListModel::selectionCountChanged, this, &TfrmAddFarms::updateFooter);
    // The look every farm-data grid has: grid lines, no indicator, the
    // footer's counts below it.
    QHeaderView* header = ui->GridLdFiles->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // These widths are also the lower limits that fitColumns applies to the folder, file and
    // client columns.
    FDesignWidths = {{LdFileListModel::ColSelected, 150},
                     {LdFileListModel::ColFolder, 170},
                     {LdFileListModel::ColFileName, 150},
                     {LdFileListModel::ColClientName, 170},
                     {LdFileListModel::ColDateModified, 150}};
    for (auto width = FDesignWidths.cbegin(); width != FDesignWidths.cend(); ++width)
        ui->GridLdFiles->setColumnWidth(width.key(), width.value());
    // Long folder names keep their ends, where the farm folders differ.
    ui->GridLdFiles->setTextElideMode(Qt::ElideMiddle);
    FLogic = std::make_unique<AddFarmsLogic>(VmDbConnection, FSettings, FMessages, *this);
    FLogic->Execute(today);
}

// True means the window was left with the Close button, which accepts the dialog; closing it from
// the title bar or with Escape gives false.
bool TfrmAddFarms::Execute(TVmLocalDatabaseFile& VmDbConnection)
{
    Prepare(VmDbConnection, QDate::currentDate());
    return exec() == QDialog::Accepted;
}

QString TfrmAddFarms::FooterText() const
{
    return ui->lblFooter->text();
}

// With 3 of 40 files ticked, the untranslated text reads 3 after "Selected:" and 40 after "Lindero
// files:".
void TfrmAddFarms::updateFooter()
{
    ui->lblFooter->setText(Format(LdTranslate(kFooterText), {FModel->SelectedCount(), FModel->FileCount()}));
}

// Called after each refresh, so that newly made groups get their spanning caption too. Everything
// is collapsed first; only the group to work on is opened again, with its first file as the
// current row.
void TfrmAddFarms::showFirstFileToAdd()
{
    // A group's caption takes the whole width of the grid.
    for (int group = 0; group < FModel->rowCount(); ++group)
        ui->GridLdFiles->setFirstColumnSpanned(group, QModelIndex(), true);
    ui->GridLdFiles->collapseAll();
    // The group of the files to add is the one to work on.
    const int group = FModel->GroupOf(LdFileStatusText(lfsFilesToAdd, false));
    // No file waits to be added: all groups stay collapsed and the current row is not set here.
    if (group < 0)
        return;
    const QModelIndex groupIndex = FModel->index(group, 0);
    ui->GridLdFiles->expand(groupIndex);
    ui->GridLdFiles->setCurrentIndex(FModel->index(0, LdFileListModel::ColFileName, groupIndex));
}

void TfrmAddFarms::ShowFolders(const QStringList& folders, bool showFolderColumn)
{
    ui->lbLdFolders->clear();
    ui->lbLdFolders->addItems(folders);
    ui->GridLdFiles->setColumnHidden(LdFileListModel::ColFolder, !showFolderColumn);
}

// The Velmor edition works on one analysis year, so the second year field is hidden and emptied
// and the DBC and ZIP buttons appear. A first year of 0 means none and shows as blank: (true, 0,
// 2012) leaves both fields empty, while (false, 2010, 2012) shows 2010 and 2012.
void TfrmAddFarms::ShowEdition(bool velmor, int yearFrom, int yearTo)
{
    for (QPushButton* button : {ui->btnCreateDbcFiles, ui->btnZipFiles, ui->btnUnzipFiles}) {
        button->setVisible(velmor);
        button->setEnabled(velmor);
    }
    ui->lblYearFrom->setText(LdTranslate(velmor ? kYearForAnalysisText : kYearFromText));
    ui->lblYearTo->setVisible(!velmor);
    ui->edtYearTo->setVisible(!velmor);
    ui->edtYearTo->setEnabled(!velmor);
    ui->edtYearFrom->setText(yearFrom ? QString::number(yearFrom) : QString());
    ui->edtYearTo->setText(velmor ? QString() : QString::number(yearTo));
}

void TfrmAddFarms::SetYearFrom(int year)
{
    ui->edtYearFrom->setText(QString::number(year));
}

QString TfrmAddFarms::YearFromText() const
{
    return ui->edtYearFrom->text();
}

QString TfrmAddFarms::YearToText() const
{
    return ui->edtYearTo->text();
}

void TfrmAddFarms::PostPendingEdit()
{
    // The check boxes post when clicked; nothing waits.
}

// This also enables the DBC and ZIP buttons that ShowEdition disabled, but they stay out of reach,
// since visibility is not touched here. The year fields are not in the list and keep their state.
void TfrmAddFarms::SetControlsEnabled(bool enabled)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->GridLdFiles, ui->lbLdFolders, ui->btnAddFolder, ui->btnDeleteFolder,
                                         ui->btnScanFolders, ui->btnCreateDbcFiles, ui->btnZipFiles, ui->btnUnzipFiles,
                                         ui->btnSelectAll, ui->btnUnselectAll, ui->btnLoadSelected, ui->btnClose})
        control->setEnabled(enabled);
}

// Gives -1 when no folder is current, so callers must check before using it as an index.
int TfrmAddFarms::SelectedFolder() const
{
    return ui->lbLdFolders->currentRow();
}

// Qt returns an empty string when the user cancels the choice.
QString TfrmAddFarms::PickFolder()
{
    return QFileDialog::getExistingDirectory(this, LdTranslate(kPickFolderTitle));
}

void TfrmAddFarms::RunScan(const QString& folders, int year)
{
    TfrmScanForLdFileStatus scan(this);
    scan.Execute(*FVmDbConn, folders, year, true);
}

void TfrmAddFarms::RunLoad(int fromYear, int toYear)
{
    TfrmAddFarmProgress progress(this);
    progress.Execute(*FVmDbConn, fromYear, toYear);
    // Path and name are joined with nothing between them, so the model has to build its keys in
    // the same way to find a note. If a file has several notes, the last one replaces the others.
    // An error in the load skips this step and ends in guarded.
    QHash<QString, QString> notes;
    for (const FarmLoadRun::Note& note : progress.Notes())
        notes.insert(note.filePath + note.fileName, note.text);
    FModel->SetNotes(notes);
}

bool TfrmAddFarms::RunUnzip(QString& destination)
{
    TfrmUnzipFiles unzip(FMessages, this);
    // Emptied first, so a folder from an earlier call cannot pass for this one's result.
    destination.clear();
    return unzip.Execute(destination);
}

void TfrmAddFarms::RunZip(int fileCount, int year)
{
    TfrmZipFiles zip(FMessages, FSettings.DatabaseDir, this);
    zip.Execute(fileCount, year, *FVmDbConn->cdsLdFileInfo);
}

void TfrmAddFarms::RunDbc(int fileCount, int year, const QString& startingFolder)
{
    TfrmDbcFiles dbc(FMessages, FVmDbConn->LdDataFileDbProvider(), FVmDbConn->MyInternal_ThisIsVelmor(), this);
    dbc.sStartingDirectory = startingFolder;
    dbc.Execute(fileCount, year, *FVmDbConn->cdsLdFileInfo);
}

void TfrmAddFarms::ListChanged()
{
    if (!FModel)
        return;
    // The refresh goes first because the other steps read the model's rows. The footer is updated
    // directly as well, since the number of files can change without any change in the selection.
    FModel->Refresh();
    fitColumns();
    showFirstFileToAdd();
    updateFooter();
}

void TfrmAddFarms::fitColumns()
{
    // Wide enough for every folder, file and client name, also those in
    // collapsed groups (which the view does not measure); very long names
    // still give way in the middle.
    constexpr int widest = 420;
    const QFontMetrics metrics(ui->GridLdFiles->font());
    // Two letters' width leaves room for the cell's margins.
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    for (const int column : {int(LdFileListModel::ColFolder), int(LdFileListModel::ColFileName),
                             int(LdFileListModel::ColClientName)}) {
        int width = metrics.horizontalAdvance(FModel->headerData(column, Qt::Horizontal).toString());
        for (int group = 0; group < FModel->rowCount(); ++group) {
            const QModelIndex groupIndex = FModel->index(group, 0);
            for (int row = 0; row < FModel->rowCount(groupIndex); ++row)
                width = std::max(width,
                                 metrics.horizontalAdvance(FModel->index(row, column, groupIndex).data().toString()));
        }
        // With a padding of 20, a widest folder text of 100 gives 120 and is raised to 170, one of
        // 200 gives 220, and one of 500 is cut to 420. std::clamp needs its lower limit to be no
        // greater than the upper, so a design width for these columns must not exceed 420. A width
        // the user dragged is overwritten here.
        ui->GridLdFiles->setColumnWidth(column, std::clamp(width + padding, FDesignWidths[column], widest));
    }
}
