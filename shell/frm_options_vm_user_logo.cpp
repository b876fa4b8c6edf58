/*
 * Shows the logo file named by the settings and changes it directly from the two buttons, with no
 * pending state for the dialog to apply. BeforeShow is also the refresh: it reads the logo again
 * through m_logic, and btnLoadClick calls it after trying to load. btnClearClick updates the
 * picture and the button by itself.
 */
#include "shell/frm_options_vm_user_logo.h"

#include "core/vm_program_settings.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_options_vm_user_logo.h"

// The logo's path is taken from the settings once, here, so Environment.Settings must not be null.
TfrmOptionsVMUserLogo::TfrmOptionsVMUserLogo(const OptionsPageEnvironment& Environment, QWidget* parent)
    : TfrmOptionsVMDetail(Environment, parent),
      ui(std::make_unique<Ui::TfrmOptionsVMUserLogo>()),
      m_logic(Environment.Settings->UserLogoFile())
{
    ui->setupUi(this);
    connect(ui->btnLoad, &QPushButton::clicked, this, &TfrmOptionsVMUserLogo::btnLoadClick);
    connect(ui->btnClear, &QPushButton::clicked, this, &TfrmOptionsVMUserLogo::btnClearClick);
}

TfrmOptionsVMUserLogo::~TfrmOptionsVMUserLogo() = default;

QString TfrmOptionsVMUserLogo::Title()
{
    return kPageUserLogo;
}

int TfrmOptionsVMUserLogo::HelpContext() const
{
    return OptionsHelp::UserLogo;
}

void TfrmOptionsVMUserLogo::SetReadOnlyControls()
{
    ui->btnLoad->setEnabled(false);
    ui->btnClear->setEnabled(false);
}

void TfrmOptionsVMUserLogo::BeforeShow()
{
    QImage image;
    // An invalid logo brings a warning but does not count as None, so Clear stays enabled for it
    // below.
    const UserLogoLogic::Logo logo = m_logic.Read(image);
    if (logo == UserLogoLogic::Logo::Invalid)
        Environment().Messages->warning(LdTranslate(kLogoNotValid));
    if (image.isNull()) {
        ui->imgUserLogo->clear();
    } else {
        // Shown whole, in its own proportions.
        const QSize box = ui->imgUserLogo->minimumSize();
        ui->imgUserLogo->setPixmap(
            QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    ui->btnClear->setEnabled(logo != UserLogoLogic::Logo::None);
    // Comes last so that a read-only page disables Clear again after the line above may have
    // enabled it.
    TfrmOptionsVMDetail::BeforeShow();
}

void TfrmOptionsVMUserLogo::btnLoadClick()
{
    FileDialogRequest request;
    request.filter = kLogoFilter;
    request.defaultExtension = kLogoExtension;
    request.fileMustExist = true;
    const QString chosen = Environment().Dialogs->getOpenFileName(request);
    if (chosen.isEmpty())
        return;
    QString error;
    if (!m_logic.LoadFrom(chosen, &error))
        Environment().Messages->error(error);
    // Runs after a failed load too, so the page shows what the logo is now.
    BeforeShow();
}

void TfrmOptionsVMUserLogo::btnClearClick()
{
    if (Environment().Messages->question(LdTranslate(kLogoEraseQuestion), MessageButton::Ok | MessageButton::Cancel) !=
        MessageButton::Ok)
        return;
    m_logic.Clear();
    ui->imgUserLogo->clear();
    // Asks the logic instead of assuming success: if the logo still exists, Clear stays enabled.
    ui->btnClear->setEnabled(m_logic.Exists());
}

bool TfrmOptionsVMUserLogo::ClearEnabled() const
{
    return ui->btnClear->isEnabled();
}

bool TfrmOptionsVMUserLogo::ShowsImage() const
{
    return !ui->imgUserLogo->pixmap().isNull();
}
