/*
 * Shows a finished stress report in a grid and, for a chosen figure, the list of records behind
 * it. The preview page lays out cdsReportData through TStressDresser, with the definition rows
 * deciding which lines exist and how numbers look. Opening a figure runs PrepareDetail, which
 * passes the module's cdsFarmerData and a StressDetail description to the detail window. That
 * window builds its columns from the description and uses it again for the printed list or the
 * PDF. The page needs its report module before any table can be set up, and cdsFarmerData is
 * shared with the module, not copied.
 */
#include "reports/stress/frm_stress_preview.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/general_utilities.h"
#include "core/please_wait_form.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/data_source.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/vm_stress_rep_module.h"
#include "reports/stress/vm_stress_report_segment.h"

namespace {

// Only 0, 1 and 2 have a kind of their own; any other count, 3 for instance, falls to the
// four-decimal kind.
TEditKind numberKind(int decimals)
{
    switch (decimals) {
    case 0:
        return EditKind::WholeNumber;
    case 1:
        return EditKind::OneDecimal;
    case 2:
        return EditKind::TwoDecimals;
    }
    return EditKind::UpToFourDecimals;
}

} // namespace

// ---- preview

TStressDresser::TStressDresser(QWidget* FormOwner, TClientDataSet* RepDef)
    : TVerticalDresser(FormOwner), FcdsRepDef(RepDef)
{ }

// Lays out the two heading lines and then one line per report row. Text rows get a caption and no
// detail window; number rows are recorded in FFigures and linked to TfrmStressDetail.
void TStressDresser::BuildIndividualFields()
{
    CreateAField(QStringLiteral("  "), QStringLiteral("ColumnDesc1"), QString(), EditKind::Text, {}, gcpHdrColour, 20);
    CreateAField(QStringLiteral("  "), QStringLiteral("ColumnDesc2"), QString(), EditKind::Text, {}, gcpHdrColour, 20);
    FFirstFieldName.clear();
    // Cleared because the fields may be built again for another structure, and old entries would
    // then format the wrong rows.
    FFigures.clear();
    for (const StressPreviewRow& row : StressPreviewRows(FcdsRepDef)) {
        if (!row.Number) {
            CreateAField(row.Caption, row.FieldName, QString(), EditKind::Text, {}, gcpTitleBold, 25);
            continue;
        }
        FFigures.insert(row.FieldName, row);
        if (FFirstFieldName.isEmpty())
            FFirstFieldName = row.FieldName;
        CreateAField(row.Caption, row.FieldName, row.FieldName, numberKind(row.Decimals), {}, gcpDetailInPreview, 0,
                     true);
        // Hands over PrepDetailForm as it is now, so SetReportModule has to assign it before the
        // fields are built.
        SetDetailType(QString(), row.FieldName, FormClass<TfrmStressDetail>(), PrepDetailForm);
    }
}

// Formats figures by the zero, percent and decimal settings of their own row. Headings, text rows
// and null values keep the text of the base class.
QString TStressDresser::GridDisplayText(int record, int item, const QVariant& value)
{
    const TDresserItem* row = Row(item);
    // An item without a row gives the end iterator too, so the single test below covers both
    // cases.
    const auto figure = row ? FFigures.constFind(row->FieldName) : FFigures.constEnd();
    if (figure == FFigures.constEnd() || !value.isValid() || value.isNull())
        return TVerticalDresser::GridDisplayText(record, item, value);
    return StressCellText(value.toDouble(), figure->ShowZero, figure->Percent, figure->Decimals).trimmed();
}

// Builds the empty page only. The dresser needs the report definition, so it waits for
// SetReportModule.
TfrmStressPreview::TfrmStressPreview(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("TfrmStressPreview"));
    setWindowTitle(LdTranslate(kPreviewTitle));
    auto* layout = new QVBoxLayout(this);
    vgStressData = new DataSetGrid(this);
    vgStressData->setObjectName(QStringLiteral("vgStressData"));
    vgStressData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(vgStressData);
    dsrcDataSource = new TDataSource(this);
}

void TfrmStressPreview::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    // Runs the link-up once: a second dresser for the same grid would be added if a page that
    // already has its module went through it again. If the host's module is of another type, the
    // page stays without data.
    if (!ReportModule) {
        if (auto* module = dynamic_cast<TVmStressRepModule*>(GetVM_Module())) {
            SetReportModule(module);
            // The host set the tables up before the page had its dresser.
            SetAllTableProperties(FMainDEControl.data(), FOnModifyEvent);
            SetAllTableSizes(FMainDEControl.data());
        }
    }
}

void TfrmStressPreview::SetReportModule(TVmStressRepModule* Module)
{
    ReportModule = Module;
    auto dresser = std::make_unique<TStressDresser>(this, Module->Output()->cdsReportDef);
    // The plain pointer is taken before the move below, which hands ownership to AddDresser.
    FDresser = dresser.get();
    FDresser->PrepDetailForm = [this](QWidget* form, const QString& id, const QString& field) {
        PrepareDetail(form, id, field);
    };
    AddDresser(std::move(dresser), vgStressData);
}

QWidget* TfrmStressPreview::GetMainControl()
{
    return vgStressData;
}

// Without a module there is neither a dataset nor a dresser, so an early call from the host does
// nothing; BeforeShow repeats it later.
void TfrmStressPreview::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    if (!ReportModule)
        return;
    dsrcDataSource->SetDataSet(ReportModule->Output()->cdsReportData);
    FDresser->InitDresser(gptFixedLeftClientHeight, gtFixedRecords, true, false, vgStressData, dsrcDataSource, true);
    FDresser->BuildFields();
}

void TfrmStressPreview::SetOneTableSize(QObject*, int)
{
    if (!FDresser || !FDresser->Grid())
        return;
    FDresser->SetGridHeight();
    FDresser->SetGridWidth();
}

// Fills the detail window before it appears: works out the records and description for the chosen
// cell, sets the edition and folder, then passes everything on.
void TfrmStressPreview::PrepareDetail(QWidget* frmDetail, const QString& RecordID, const QString& FieldName)
{
    auto* detail = qobject_cast<TfrmStressDetail*>(frmDetail);
    // Stops a debug build on a wrong form type; in a release build the test below returns instead.
    Q_ASSERT_X(detail, "PrepareDetail", "Detail form not correct type");
    if (!detail || !ReportModule)
        return;
    StressDetail prepared;
    {
        ShowPleaseWait();
        // The guard closes the wait window at the end of this block, also when the preparation
        // throws.
        auto hide = qScopeGuard([] { HidePleaseWait(false); });
        prepared = PrepareStressDetail(*ReportModule, RecordID, FieldName);
    }
    TVmLocalDatabaseFile* database = ReportModule->VmDbConn();
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    // The detail's tool bar and print action both read this flag, so it is set before the form is
    // initialized.
    detail->WebEdition = client && client->ProgramState().StartedFromLdplus();
    // Exports go to the folder that holds the database file; without a database the folder is
    // empty.
    detail->DownloadFolder = database ? QFileInfo(database->FileName()).absolutePath() : QString();
    detail->InitializeStressDetail(ReportModule->Output()->cdsFarmerData, prepared);
}

// The detail works directly on the module's cdsFarmerData, so any index left on it is removed to
// give the next reader the plain record order.
void TfrmStressPreview::AfterDetailWasShown()
{
    if (ReportModule)
        ReportModule->Output()->cdsFarmerData->SetIndexFieldNames(QString());
}

// ---- detail

void TQDresser::BuildIndividualFields()
{
    // The columns follow from Detail, which InitializeStressDetail must have stored by now.
    for (const StressDetailColumn& c : StressDetailColumns(Detail)) {
        switch (c.Kind) {
        case StressDetailColumn::Text:
            CreateAField(LdTranslate(c.Caption), c.FieldName, QString(), EditKind::Text, {}, gcpHard, 35);
            break;
        // Uses the decimals of the figure that was opened, while whole-number columns ignore them.
        case StressDetailColumn::Number:
            CreateAField(LdTranslate(c.Caption), c.FieldName, QString(), numberKind(Detail.Decimals), {}, gcpHard, 0,
                         true);
            break;
        case StressDetailColumn::WholeNumber:
            CreateAField(LdTranslate(c.Caption), c.FieldName, QString(), EditKind::WholeNumber, {}, gcpHard, 0, true);
            break;
        // A text column although the field holds a number, because DisplayText replaces the number
        // with the rating's wording.
        case StressDetailColumn::Rating:
            CreateAField(LdTranslate(c.Caption), c.FieldName, QString(), EditKind::Text, {}, gcpHard, 20);
            break;
        }
    }
    // Building the columns is not an edit by the user, so the modified flag is taken back.
    SetDataModified(false);
}

// The base class supplies the raw text first, and it is then reworded. The two score fields are
// recognized by their code as field name; an empty or non-numeric score is read as 0.
void TQDresser::DisplayText(const QString& RecordID, const QString& FieldName, QString& AText)
{
    TQuantumDresser::DisplayText(RecordID, FieldName, AText);
    if (FieldName == QString::number(kDetailScoreOriginal) || FieldName == QString::number(kDetailScoreAdjusted)) {
        AText = StressRatingText(AText.trimmed().toInt());
        return;
    }
    AText = StressDetailDisplayText(AText);
}

// Unlike the preview, this form can make its dresser at once, since the column list is not asked
// for until the fields are built.
TfrmStressDetail::TfrmStressDetail(QWidget* AOwner) : TfrmVmDtlDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("TfrmStressDetail"));
    setWindowTitle(LdTranslate(kDetailCaption));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    cxGridDetail = new DataSetGrid(ClientArea());
    cxGridDetail->setObjectName(QStringLiteral("cxGridDetail"));
    cxGridDetail->setSortingEnabled(true);
    layout->addWidget(cxGridDetail);
    srcDetail = new TDataSource(this);
    auto dresser = std::make_unique<TQDresser>(this);
    FDresser = dresser.get();
    AddDresser(std::move(dresser), cxGridDetail);
    // Held as a replaceable function, so the file name can come from somewhere other than the
    // dialog.
    AskFileName = [this] {
        return QInputDialog::getText(this, LdTranslate(kDownloadFileTitle), LdTranslate(kDownloadFilePrompt));
    };
}

// The description is stored before the base class sets the form up, because the column building
// relies on it. FCaption is also the heading of the printed list and the PDF title.
void TfrmStressDetail::InitializeStressDetail(TDataSet* Data, const StressDetail& Detail)
{
    FDresser->Detail = Detail;
    FCaption = Detail.Caption;
    InitializeDetailForm(Data, true, Detail.Caption);
}

QWidget* TfrmStressDetail::GetMainControl()
{
    return cxGridDetail;
}

void TfrmStressDetail::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    srcDetail->SetDataSet(cdsDetail());
    // With no dataset the source is still reset, but no columns are built.
    if (!cdsDetail())
        return;
    FDresser->InitDresser(gptCenterHeightScroll, gtFixedRecords, true, cxGridDetail, srcDetail, true);
    FDresser->BuildFields();
}

void TfrmStressDetail::SetOneTableSize(QObject*, int)
{
    if (!FDresser->Grid())
        return;
    FDresser->SetGridHeightProperty(-1);
    // Fits the window to its visible columns plus 80 pixels: columns of 200 and 100 with a hidden
    // one of 90 add up to 300 and give a width of 380.
    int width = 0;
    for (int c = 0; c < cxGridDetail->Model()->columnCount(); ++c)
        width += cxGridDetail->isColumnHidden(c) ? 0 : cxGridDetail->columnWidth(c);
    resize(width + 80, height());
}

std::unique_ptr<TfrmCustomToolbar> TfrmStressDetail::CreateToolbarForm()
{
    auto toolbar = std::make_unique<TfrmToolBarDtlStress>(MainWindow());
    if (WebEdition)
        toolbar->HidePrintButton();
    return toolbar;
}

// ---- detail tool bar

TfrmToolBarDtlStress::TfrmToolBarDtlStress(QObject* mainWindow) : TfrmCustomToolbar(mainWindow)
{
    FCaption = QStringLiteral("Stress Detail Toolbar Form");
    ToolBar1 = new QToolBar();
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    tbPrint = new QToolButton(ToolBar1);
    tbPrint->setObjectName(QStringLiteral("tbPrint"));
    tbPrint->setText(LdTranslate(kDetailPrint));
    tbHelp = new QToolButton(ToolBar1);
    tbHelp->setObjectName(QStringLiteral("tbHelp"));
    ToolBar1->addWidget(tbPrint);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(tbHelp);
    for (QToolButton* button : {tbPrint, tbHelp}) {
        button->setMinimumSize(36, 36);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

TfrmToolBarDtlStress::~TfrmToolBarDtlStress() = default;

// The list is cleared first, so a repeated call does not enter the bar twice. The bar is left
// hidden here.
void TfrmToolBarDtlStress::BuildToolbarList()
{
    FToolbarList.clear();
    ToolBar1->adjustSize();
    ToolBar1->hide();
    FToolbarList << ToolBar1;
}

// Matches actions by object name and ignores the others. A button takes over the text, icon and
// enabled state of its action, replacing the label set in the constructor.
void TfrmToolBarDtlStress::AttachButtonActions(const QList<QAction*>& ActionList)
{
    for (QAction* action : ActionList) {
        if (action->objectName() == QLatin1String("acPrint"))
            tbPrint->setDefaultAction(action);
        else if (action->objectName() == QLatin1String("acHelp"))
            tbHelp->setDefaultAction(action);
    }
}

void TfrmToolBarDtlStress::HidePrintButton()
{
    tbPrint->setEnabled(false);
    tbPrint->hide();
}

// Writes the records as an HTML table with the same columns as the grid, for both the print
// preview and the PDF. It walks the live dataset and leaves its cursor at the end; with no open
// dataset the result is the heading row alone.
std::unique_ptr<QTextDocument> TfrmStressDetail::ListDocument() const
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(FCaption.toHtmlEscaped());
    const std::vector<StressDetailColumn> columns = StressDetailColumns(FDresser->Detail);
    for (const StressDetailColumn& c : columns)
        html += QStringLiteral("<th bgcolor=\"#d9d9d9\">%1</th>").arg(LdTranslate(c.Caption).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    TDataSet* data = cdsDetail();
    if (data && data->Active()) {
        for (data->First(); !data->Eof(); data->Next()) {
            html += QStringLiteral("<tr>");
            for (const StressDetailColumn& c : columns) {
                // A column whose field is missing still gets an empty cell, so the cells after it
                // stay under their headings.
                const TField* field = data->FindField(c.FieldName);
                QString text;
                if (field && c.Kind == StressDetailColumn::Text)
                    text = field->AsString();
                else if (field && c.Kind == StressDetailColumn::Rating)
                    text = StressRatingText(field->AsInteger());
                else if (field)
                    text = StressDetailDisplayText(StressNumberText(
                        field->AsFloat(), c.Kind == StressDetailColumn::WholeNumber ? 0 : FDresser->Detail.Decimals));
                // The text is put into this cell's own pattern before it joins the page, so a "%1"
                // in earlier data is not replaced. Escaping keeps characters such as "<" and "&"
                // as text.
                html += (c.Kind == StressDetailColumn::Text ? QStringLiteral("<td>%1</td>")
                                                            : QStringLiteral("<td align=\"right\">%1</td>"))
                            .arg(text.toHtmlEscaped());
            }
            html += QStringLiteral("</tr>");
        }
    }
    html += QStringLiteral("</table>");
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

bool TfrmStressDetail::ExportPdf(const QString& FileName) const
{
    QPdfWriter writer(FileName);
    // Margins of 12.7 mm are half an inch, which leaves 7.5 by 10 inches of a Letter page. The
    // layout is set before printing because the document is paged to it.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
    writer.setTitle(FCaption);
    std::unique_ptr<QTextDocument> document = ListDocument();
    document->print(&writer);
    return QFileInfo::exists(FileName);
}

// Opens a print preview on the desktop and writes a PDF into the download folder in the web
// edition.
void TfrmStressDetail::acPrintExecute()
{
    if (!WebEdition) {
        QPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::Letter));
        QPrintPreviewDialog preview(&printer, this);
        std::unique_ptr<QTextDocument> document = ListDocument();
        // The preview may ask for a repaint several times, so the lambda prints the same document
        // again; it is held by reference and has to live until exec returns.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&document](QPrinter* target) { document->print(target); });
        preview.exec();
        return;
    }
    // The typed name stays a name inside the download folder.
    const QString file = StressDownloadFileName(DownloadFolder, AskFileName ? AskFileName() : QString());
    // Without a usable name nothing is written, and LastExport keeps its earlier value.
    if (file.isEmpty())
        return;
    if (ExportPdf(file))
        LastExport = file;
}
