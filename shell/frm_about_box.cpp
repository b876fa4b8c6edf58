/*
 * Shows the program's details in a dialog that gathers them anew each time it is shown. An event
 * filter on the name label turns a double click there into a deliberately thrown exception.
 */
#include "shell/frm_about_box.h"

#include <QMouseEvent>

#include "core/dm_vm_user_roles.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/text/delphi_text.h"
#include "shell/about_box_lines.h"
#include "shell/application_title.h"
#include "shell/shell_texts.h"
#include "shell/version_info.h"
#include "ui_frm_about_box.h"

TfrmAboutBox::TfrmAboutBox(TVM_Vars& vars, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAboutBox>()), m_vars(vars)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kAboutCaption));
    ui->lblSoftware->installEventFilter(this);
}

TfrmAboutBox::~TfrmAboutBox() = default;

void TfrmAboutBox::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, so the contents are in place first.
    FillContents();
    QDialog::showEvent(event);
}

void TfrmAboutBox::FillContents()
{
    try {
        ui->lblSoftware->setText(QLatin1Char(' ') + ApplicationTitle());
        // Cleared because every showing fills the list again; the lines would otherwise pile up.
        ui->lstbxMisc->clear();
        AboutBoxInfo info;
        info.productVersion = ProductVersionText();
        info.fileDate = ExecutableFileDate();
        info.legalCopyright = LegalCopyrightText();
        TVMProgramSettings& settings = m_vars.Settings();
        info.programFolder = settings.ProgDir;
        info.dbProvider = settings.DBProvider;
        info.webEdition = m_vars.StartedFromLdplus();
        if (info.webEdition && settings.UserRoles)
            info.permissions = settings.UserRoles->VmPlusPermissionListForDebug();
        // Added in one go at the end: if gathering a value fails, the name is already set but the
        // list stays empty.
        ui->lstbxMisc->addItems(AboutBoxLines(info));
    } catch (...) {
        // The box is informative only: what could be filled is shown.
    }
}

QString TfrmAboutBox::SoftwareName() const
{
    return ui->lblSoftware->text();
}

QStringList TfrmAboutBox::InformationLines() const
{
    QStringList lines;
    for (int i = 0; i < ui->lstbxMisc->count(); ++i)
        lines << ui->lstbxMisc->item(i)->text();
    return lines;
}

void TfrmAboutBox::lblSoftwareDblClick()
{
    throw EOrselShowOffException(kAboutShowOff);
}

bool TfrmAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The call throws, so for this double click the base class's filter is not reached.
    if (watched == ui->lblSoftware && event->type() == QEvent::MouseButtonDblClick)
        lblSoftwareDblClick();
    return QDialog::eventFilter(watched, event);
}
