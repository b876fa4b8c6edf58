/*
 * Lets the user choose the columns of the client list and sends the list to a preview or a
 * printer. Execute stores the database and rows, resets the choices and shows the dialog; the
 * button pressed leaves a destination code, which Execute acts on once the dialog has closed. Both
 * routes end in PrintList, which builds the report anew from the current ticks, so a print asked
 * for in the preview has the same columns.
 */
#include "shell/frm_name_list.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QListWidgetItem>
#include <QPushButton>

#include "core/vm_vars.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/preview/frm_pdf_viewer.h"
#include "reporting/preview/print_options_dialog.h"
#include "reporting/vm_custom_report_engine.h"
#include "ui_frm_name_list.h"

namespace {

enum OutputDestinationCode { odNone = 0, odPreview = 1, odPrint = 2 };

// Returns a reference, so the fallback for missing or differently typed program variables is a
// static object that outlives the call.
const TReportControlData& programReportControls()
{
    static const TReportControlData none;
    const auto* vars = dynamic_cast<const TVM_Vars*>(CurrentProgramVars);
    return vars ? vars->RepControlData : none;
}

} // namespace

TfrmNameList::TfrmNameList(MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmNameList>()), FMessages(messages)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kClientListCaption));
    // The row number in this list is later used as the ClientListItem value, so ClientListColumns
    // must give its columns in the order of that enum and supply all cliItemCount of them.
    for (const ClientListColumn& column : ClientListColumns()) {
        auto* item = new QListWidgetItem(column.item, ui->chklstReportItems);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(ui->btnSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(ui->btnClearAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(ui->btnPreview, &QPushButton::clicked, this, [this] {
        // Set before accept, because Execute reads the code as soon as exec returns.
        FOutputDestination = odPreview;
        accept();
    });
    connect(ui->btnPrint, &QPushButton::clicked, this, [this] {
        FOutputDestination = odPrint;
        accept();
    });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        FOutputDestination = odNone;
        reject();
    });
}

TfrmNameList::~TfrmNameList() = default;

// Execute calls this each time, so ticks left from an earlier showing are replaced by the
// defaults.
void TfrmNameList::Prepare(bool bVelmor)
{
    bThisIsVelmor = bVelmor;
    sThisReportDesc = LdTranslate(bVelmor ? kClientListTitleVelmor : kClientListTitleOther);
    const std::array<bool, cliItemCount> ticked = DefaultClientListItems();
    for (int item = 0; item < cliItemCount; ++item)
        SetTicked(ClientListItem(item), ticked[size_t(item)]);
    ui->chkbxPrintSelected->setChecked(false);
}

void TfrmNameList::tickAll(bool ticked)
{
    for (int item = 0; item < cliItemCount; ++item)
        SetTicked(ClientListItem(item), ticked);
}

void TfrmNameList::SetTicked(ClientListItem item, bool ticked)
{
    ui->chklstReportItems->item(item)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::array<bool, cliItemCount> TfrmNameList::TickedItems() const
{
    std::array<bool, cliItemCount> ticked{};
    for (int item = 0; item < cliItemCount; ++item)
        ticked[size_t(item)] = ui->chklstReportItems->item(item)->checkState() == Qt::Checked;
    return ticked;
}

bool TfrmNameList::OnlySelected() const
{
    return ui->chkbxPrintSelected->isChecked();
}

// Needs the rows that Execute stored and reads them without a check. The database may be missing;
// the report then gets a null for its setup tables.
bool TfrmNameList::PrintList(TVmCustomReportEngine& engine)
{
    ClientListReport report(*FRows, TickedItems(), bThisIsVelmor, FVmDbConn ? FVmDbConn->MasterSetupTables() : nullptr);
    report.onlySelected = OnlySelected();
    const bool written = report.Print(engine, sThisReportDesc, programReportControls(), FMessages);
    QCoreApplication::processEvents();
    return written;
}

bool TfrmNameList::PrintListToChosenDestination()
{
    // The engine starts blank and the options dialog sets it up. Leaving that dialog without a
    // choice gives False and prints nothing.
    TVmCustomReportEngine engine{QString()};
    if (!ExecutePrintOptionsDialog(true, true, engine))
        return false;
    return PrintList(engine);
}

bool TfrmNameList::PreviewList(int iHeight, int iWidth)
{
    // Declared outside the block so that the PDF bytes survive the engine, whose result buffer
    // they are taken from. The engine is gone before the viewer opens.
    QByteArray document;
    {
        TVmCustomReportEngine engine{QString()};
        engine.ReportDest = rdPDFScreen;
        if (!PrintList(engine))
            return false;
        QBuffer& result = engine.GetScreenResultAsStream();
        document = result.data();
    }
    // An empty result is not shown, and the preview answers False.
    if (document.isEmpty())
        return false;
    // The stream reads straight from the document, which therefore has to live until the viewer
    // has finished.
    QBuffer stream(&document);
    stream.open(QIODevice::ReadOnly);
    TfrmPdfViewer viewer(parentWidget());
    viewer.SetMessages(&FMessages);
    // False here means that no print was asked for in the viewer, so a preview that was merely
    // looked at also answers False.
    if (!viewer.ExecuteAndPrint(sThisReportDesc + LdTranslate(kClientListResultsSuffix), &stream, iHeight, iWidth))
        return false;
    FOutputDestination = odPrint;
    return PrintListToChosenDestination();
}

bool TfrmNameList::Execute(TVmLocalDatabaseFile& VmDbConnection, const QList<ClientListRow>& cdsCheckList, bool bVelmor,
                           int iHeight, int iWidth)
{
    // The database and the rows are borrowed, not copied: the caller keeps them alive for this
    // call and for any later PrintList.
    FVmDbConn = &VmDbConnection;
    FRows = &cdsCheckList;
    Prepare(bVelmor);
    const bool ok = exec() == QDialog::Accepted;
    if (FOutputDestination == odPreview)
        PreviewList(iHeight, iWidth);
    else if (FOutputDestination == odPrint)
        PrintListToChosenDestination();
    // Tells how the dialog was closed, not whether the preview or print succeeded.
    return ok;
}
