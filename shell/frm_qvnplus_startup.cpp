/*
 * Shows the progress of the web start-up in a modal form while a worker thread does the work. The
 * worker reports step codes and texts through FormProgress, which runs each handler on the form's
 * thread and holds the worker until it returns. The form turns a code into a status line, a detail
 * line or a bar step. The end code closes the form after a good run; after a failure it leaves the
 * form open with the details and an OK button.
 */
#include "shell/frm_qvnplus_startup.h"

#include <QScrollBar>

#include "core/vm_vars.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "shell/qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"
#include "ui_frm_qvnplus_startup.h"

// A plain lookup without side effects. Codes that open a stage carry a status text, while codes
// within a stage carry only an indented detail line. For example, scFillReportOptYears opens step
// 2 with its first detail, and scFillDataSources then adds a line below it.
QvnplusStepDisplay QvnplusStepDisplayOf(int code, const QString& serverAddress)
{
    switch (code) {
    case scTestServerConnection:
        // The address is inserted at run time and the bracket is closed after it.
        return {kTestingConnection, kCommunicatingWith + serverAddress + QLatin1Char(']')};
    case scGetControlTicketData:
        return {QStringLiteral("Initializing (step 1 of 8)"), {}};
    case scGetPermissions:
        return {{}, QStringLiteral("   Reading user permissions")};
    case scGetOrganizationRecord:
        return {{}, QStringLiteral("   Organization Info")};
    case scGetUserRecord:
        return {{}, QStringLiteral("   User Information")};
    case scFillReportOptYears:
        return {QStringLiteral("Reading demographic information (step 2 of 8)"), QStringLiteral("   Years")};
    case scFillDataSources:
        return {{}, QStringLiteral("   Data sources")};
    case scFillStatesAndCounties:
        return {{}, QStringLiteral("   States and counties")};
    case scFillBusinessTypes:
        return {{}, QStringLiteral("   Business types")};
    case scFillGroups:
        return {{}, QStringLiteral("   Groups")};
    case scFillAnalysts:
        return {{}, QStringLiteral("   Analysts")};
    case scFillBranches:
        return {{}, QStringLiteral("   Branches")};
    case scFillFarmIncomeItems:
        return {QStringLiteral("Reading farm information (step 3 of 8)"), QStringLiteral("   Farm income items")};
    case scFillFarmExpenseItems:
        return {{}, QStringLiteral("   Farm expense items")};
    case scFillCropEnterprises:
        return {QStringLiteral("Reading crop information (step 4 of 8)"), QStringLiteral("    Crop enterprises")};
    case scFillPreviousCrops:
        return {{}, QStringLiteral("   Previous crops")};
    case scFillCropExpenseItems:
        return {{}, QStringLiteral("   Crop expense items")};
    case scFillLivestockEnterprises:
        return {QStringLiteral("Reading livestock information (step 5 of 8)"),
                QStringLiteral("    Livestock enterprises")};
    case scFillLivestockExpenseItems:
        return {{}, QStringLiteral("   Livestock expense items")};
    case scFillFeedItems:
        return {{}, QStringLiteral("   Livestock feed items")};
    case scFillValueAddedEnterprises:
        return {QStringLiteral("Reading value added / market channel information (step 6 of 8)"),
                QStringLiteral("   Value added enterprises")};
    case scFillValueAddedExpenseItems:
        return {{}, QStringLiteral("   Value added expense items")};
    case scFillMarketChannelEnterprises:
        return {{}, QStringLiteral("   Market Channel enterprises")};
    case scFillMarketChannelExpenseItems:
        return {{}, QStringLiteral("   Market Channel expense items")};
    case scLoadReportControlOptions:
        return {QStringLiteral("Reading main report control options (step 7 of 8)"), {}};
    case scSetupOptionControlSets:
        return {QStringLiteral("Setting up individual option control sets (step 8 of 8)"), {}};
    case scSkipOrgUserList:
        // No text at all: the third value only moves the bar.
        return {{}, {}, true};
    }
    // An unlisted code gives an empty display, which the form treats as nothing to show.
    return {};
}

TfrmQvnplusStartup::TfrmQvnplusStartup(TVM_Vars& vars, MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmQvnplusStartup>()), m_vars(vars), m_messages(messages)
{
    ui->setupUi(this);
    // A dialog box without a close button: the run decides when it ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setFixedSize(456, 355);
    ui->btnShowDetails->setText(LdTranslate(kShowDetails));
    ui->btnOk->setText(LdTranslate(kStartupOk));
    ui->btnOk->hide();
    // OK stays hidden and disabled until AllDone finds that the start-up failed.
    ui->btnOk->setEnabled(false);
    ui->mmoDetails->hide();
    connect(ui->btnShowDetails, &QPushButton::clicked, this, &TfrmQvnplusStartup::btnShowDetailsClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmQvnplusStartup::btnOkClick);
}

// Defined here because deleting the unique_ptr needs the complete Ui type, which the header only
// declares.
TfrmQvnplusStartup::~TfrmQvnplusStartup() = default;

bool TfrmQvnplusStartup::Execute(TdmVelmorDbClient* VelmorFileTables, TdmLdSetFileClient* MasterSetupDB,
                                 TdmVmMstFileClient* MasterFileTables, TdmVmCentralOptsClient* VmCentralOptsDB)
{
    // The eight numbered stages each move the bar once, which leaves room for one more step.
    // QProgressBar ignores a value above its maximum, so any further steps leave it where it is.
    ui->pbSpecific->setMaximum(9);
    ui->pbSpecific->setValue(0);
    bShowingDetails = false;
    setWindowTitle(LdTranslate(m_vars.ThisIsVelmor() ? kStartupCaptionVelmor : kStartupCaptionQuorvane));
    // The pointers are dereferenced unchecked, so the caller must pass four existing objects. The
    // worker is a local, and a QThread must not be destroyed while running, hence the wait below.
    TQvnplusStartUpThread worker(*this, m_vars, m_messages, *VelmorFileTables, *MasterSetupDB, *MasterFileTables,
                                 *VmCentralOptsDB);
    // Starting before exec() loses no message: the first one is queued for this thread and handled
    // once the modal loop runs, with the worker waiting until then.
    worker.start();
    const int result = exec();
    // The end code is the worker's last message; it is done or about to be.
    worker.wait();
    return result == QDialog::Accepted;
}

void TfrmQvnplusStartup::WMInitLdplusInt(int code)
{
    // The end code never reaches the lookup. After a failure the completed text is left out, so
    // the last status reported stays on the label.
    if (code == scStartupEnd) {
        if (!m_vars.QvnplusStartupFailed())
            UpdateStatusLabel(LdTranslate(kCompletedStartup), true);
        AllDone();
        return;
    }
    // One code can give both lines. scFillCropEnterprises first shows the step 4 status, which
    // moves the bar, and then its detail with advance false, so the bar moves once and not twice.
    const QvnplusStepDisplay display = QvnplusStepDisplayOf(code, m_vars.QvnplusFileServerURL());
    if (!display.status.isEmpty())
        UpdateStatusLabel(LdTranslate(display.status), true);
    if (!display.detail.isEmpty())
        WMInitLdplusDetailStr(display.detail, false);
    if (display.advanceOnly)
        ui->pbSpecific->setValue(ui->pbSpecific->value() + 1);
}

// Changes the status text without moving the bar, as a free text is not one of the counted steps.
void TfrmQvnplusStartup::WMInitLdplusStr(const QString& text)
{
    UpdateStatusLabel(LdTranslate(text), false);
}

void TfrmQvnplusStartup::WMInitLdplusDetailStr(const QString& text, bool advance)
{
    // The two extra spaces set details off from the status lines, which UpdateStatusLabel adds to
    // the same box without them.
    ui->mmoDetails->appendPlainText(QStringLiteral("  ") + LdTranslate(text));
    // Scrolls to the end so that the newest line stays in view.
    ui->mmoDetails->verticalScrollBar()->setValue(ui->mmoDetails->verticalScrollBar()->maximum());
    if (advance)
        ui->pbSpecific->setValue(ui->pbSpecific->value() + 1);
    ui->mmoDetails->repaint();
}

void TfrmQvnplusStartup::UpdateStatusLabel(const QString& sMessage, bool IncProgressBar)
{
    ui->lblSpecific->setText(sMessage);
    ui->lblSpecific->repaint();
    // The label holds only the latest status, so each one is also kept in the details box, which
    // thus becomes the full log even while it is hidden.
    ui->mmoDetails->appendPlainText(sMessage);
    if (IncProgressBar) {
        ui->pbSpecific->setValue(ui->pbSpecific->value() + 1);
        ui->pbSpecific->repaint();
    }
}

void TfrmQvnplusStartup::btnShowDetailsClick()
{
    // All three lines rely on the old value of the flag, so it must be flipped last. With false,
    // the box is shown, the button gets the hide text and the flag becomes true.
    ui->mmoDetails->setVisible(!bShowingDetails);
    ui->btnShowDetails->setText(LdTranslate(bShowingDetails ? kShowDetails : kHideDetails));
    bShowingDetails = !bShowingDetails;
    repaint();
}

void TfrmQvnplusStartup::btnOkClick()
{
    // Ends the modal loop with Accepted, so Execute answers true after a failure as well.
    accept();
}

void TfrmQvnplusStartup::AllDone()
{
    if (!m_vars.QvnplusStartupFailed()) {
        accept();
        return;
    }
    // The click handler is a toggle; calling it without this check would hide details the user had
    // already opened.
    if (!bShowingDetails)
        btnShowDetailsClick();
    // With the toggle gone, the details stay open for reading until OK is pressed.
    ui->btnShowDetails->setEnabled(false);
    ui->btnShowDetails->hide();
    ui->btnOk->show();
    ui->btnOk->setEnabled(true);
    // Focus comes last because a disabled widget does not accept it.
    ui->btnOk->setFocus();
}

QString TfrmQvnplusStartup::StatusText() const
{
    return ui->lblSpecific->text();
}

QString TfrmQvnplusStartup::DetailsText() const
{
    return ui->mmoDetails->toPlainText();
}

bool TfrmQvnplusStartup::OkShown() const
{
    // isHidden tells whether the button itself was hidden, so the answer holds even when the form
    // is not on screen; isVisible would be false then.
    return !ui->btnOk->isHidden();
}

int TfrmQvnplusStartup::Position() const
{
    return ui->pbSpecific->value();
}

// ---- the worker

namespace {

// Hands each message to the form on its thread and waits until it is handled.
class FormProgress : public QvnplusStartupProgress
{
public:
    FormProgress(TfrmQvnplusStartup& form, MessageSink& messages) : m_form(form), m_messages(messages) { }

    void InitLdplusInt(int code) override
    {
        // Capturing by reference is sound here because the call returns only after the form has
        // run the lambda.
        onForm([&] { m_form.WMInitLdplusInt(code); });
    }
    void InitLdplusStr(const QString& text) override
    {
        onForm([&] { m_form.WMInitLdplusStr(text); });
    }
    void InitLdplusDetailStr(const QString& text, bool advance) override
    {
        onForm([&] { m_form.WMInitLdplusDetailStr(text, advance); });
    }
    void Notice(const QString& text) override
    {
        // The message is raised on the form's thread, and the start-up pauses until the sink
        // returns.
        onForm([&] { m_messages.information(text); });
    }

private:
    template <typename F>
    void onForm(F&& handle)
    {
        // The form as context object selects the thread that runs the handler. This must be called
        // from another thread, since a blocking queued call to one's own thread deadlocks, and the
        // form's thread must be running an event loop.
        QMetaObject::invokeMethod(&m_form, std::forward<F>(handle), Qt::BlockingQueuedConnection);
    }

    TfrmQvnplusStartup& m_form;
    MessageSink& m_messages;
};

} // namespace

// Only stores references and runs on the creating thread. What they refer to must live until run()
// has ended, which Execute ensures by waiting for the worker.
TQvnplusStartUpThread::TQvnplusStartUpThread(TfrmQvnplusStartup& form, TVM_Vars& vars, MessageSink& messages,
                                             TdmVelmorDbClient& VelmorFileTables, TdmLdSetFileClient& MasterSetupDB,
                                             TdmVmMstFileClient& MasterFileTables,
                                             TdmVmCentralOptsClient& VmCentralOptsDB)
    : m_form(form),
      m_vars(vars),
      m_messages(messages),
      m_ranking(VelmorFileTables),
      m_setup(MasterSetupDB),
      m_masterLists(MasterFileTables),
      m_centralOptions(VmCentralOptsDB)
{ }

void TQvnplusStartUpThread::run()
{
    // Both helpers live on the worker's stack, so they exist exactly as long as the run.
    FormProgress progress(m_form, m_messages);
    TQvnplusStartUp startup(progress, m_vars, m_ranking, m_setup, m_masterLists, m_centralOptions);
    // Set before Execute so that the start-up knows its host from its first step.
    startup.SetHostedInBrowser(IsHostedInBrowser());
    startup.Execute();
}
