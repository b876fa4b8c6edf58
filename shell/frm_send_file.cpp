/*
 * Collects what a database send needs and runs the send once the dialog has closed with OK.
 * Execute fills the boxes, waits in the modal loop and calls SendFile only on acceptance; OK
 * accepts only after the checks pass. The widgets hold the state throughout: Request reads them
 * anew for the check and again for the send, which works because closing the dialog does not
 * destroy them.
 */
#include "shell/frm_send_file.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include "core/please_wait_form.h"
#include "core/vm_program_settings.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "rankingdb/client/client_tools_texts.h"
#include "shell/version_info.h"
#include "ui_frm_send_file.h"

namespace {

// The installation's key text of the send cipher (shared with the service).
const QString kCipherKeySection = QStringLiteral("Main");
const QString kCipherKeyName = QStringLiteral("CipherKeyText");

} // namespace

TfrmSendFile::TfrmSendFile(TVMProgramSettings& settings, MessageSink& messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSendFile>()), m_settings(settings), m_messages(messages)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kSendCaption));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    connect(ui->btnFileName, &QToolButton::clicked, this, &TfrmSendFile::btnFileNameClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmSendFile::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSendFile::~TfrmSendFile() = default;

// The address box is not touched here, so it keeps its content from one Prepare to the next.
void TfrmSendFile::Prepare(const QString& FileName)
{
    ui->edtFileName->setText(FileName);
    ui->mmoMessage->setPlainText(InitialSendMessage());
    ui->cbEncrypt->setChecked(true);
}

void TfrmSendFile::Execute(const QString& FileName)
{
    Prepare(FileName);
    if (exec() == QDialog::Accepted)
        SendFile();
}

SendFileRequest TfrmSendFile::Request() const
{
    return {ui->edtFileName->text(), MessageText(), ui->cbEncrypt->isChecked(), ui->edtServerAddress->text()};
}

QString TfrmSendFile::MessageText() const
{
    return ui->mmoMessage->toPlainText();
}

SendFileSettings TfrmSendFile::SendSettings() const
{
    return {m_settings.SendFileURL, m_settings.PersonalDir(),
            m_settings.UserName,    m_settings.Business,
            FileVersionText(),      m_settings.ReadIniString(kCipherKeySection, kCipherKeyName, QString(), false)};
}

void TfrmSendFile::btnOKClick()
{
    // An empty text means that nothing stands in the way. Any other text is shown, and returning
    // before accept keeps the dialog open with its entries.
    const QString problem = CheckSendRequest(Request(), m_settings.SendFileURL);
    if (!problem.isEmpty()) {
        m_messages.information(problem);
        return;
    }
    accept();
}

void TfrmSendFile::SendFile()
{
    ShowPleaseWait();
    // The guard takes the wait window down when the send throws; the exception then goes on to the
    // caller.
    auto hide = qScopeGuard([] { HidePleaseWait(false); });
    DatabaseSender sender(SendSettings());
    const SendOutcome outcome = sender.Send(Request());
    if (!sender.SentMessage().isEmpty())
        ui->mmoMessage->setPlainText(sender.SentMessage());
    // On the normal path the window must go before a message box opens, so it is hidden by hand
    // here. Dismissing the guard first keeps it from being hidden a second time on return.
    hide.dismiss();
    HidePleaseWait(false);
    // Every outcome but EncryptFailed falls through to the success text, so a new failure value
    // needs its own branch here.
    if (outcome == SendOutcome::EncryptFailed) {
        m_messages.error(LdTranslate(kSendEncryptFailed));
        return;
    }
    m_messages.information(LdTranslate(kSendSucceeded));
}

void TfrmSendFile::btnFileNameClick()
{
    FileDialogRequest request;
    request.title = LdTranslate(kSendCaption);
    request.folder = m_settings.DatabaseDir;
    request.filter = QStringLiteral("Lindero files|*.LDX|Lindero extracts|*.DBC|Velmor Database|*.MDB|All files|*.*");
    request.fileMustExist = true;
    WidgetFileDialogs dialogs;
    const QString chosen = dialogs.getOpenFileName(request);
    // An empty name means the file dialog was cancelled; the name already in the box stays.
    if (!chosen.isEmpty())
        ui->edtFileName->setText(chosen);
}
