/*
 * Sets up the two option panel parents: each constructor builds its form and then applies one
 * shared font, and SetInputAndOutput stores two pointers that the panels do not own. The report
 * options panel also keeps a modified event, which its two document modes set together with the
 * preview flag. Nothing here calls that event; it is kept for derived panels and for readers of
 * its getter.
 */
#include "reporting/framework/vm_option_panels.h"

#include <QDateTime>

#include "rankingdb/database/vm_local_database_file.h"
#include "ui_vm_print_opts_custom_parent.h"
#include "ui_vm_report_opts_custom_parent.h"

namespace {

// The panels' font: Tahoma at 11 pixels.
void setPanelFont(QWidget* panel)
{
    QFont font = panel->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    panel->setFont(font);
}

} // namespace

TfrmReportOptionsCustomParent::TfrmReportOptionsCustomParent(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmReportOptionsCustomParent>())
{
    ui->setupUi(this);
    // Comes after setupUi so that this font replaces one the form may set on the panel; child
    // widgets without a font of their own inherit it.
    setPanelFont(this);
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// the form.
TfrmReportOptionsCustomParent::~TfrmReportOptionsCustomParent() = default;

void TfrmReportOptionsCustomParent::SetInputAndOutput(TVmLocalDatabaseFile* dmInputClient,
                                                      TdmVmCustomOutputClient* dmOutputClient)
{
    FInput = dmInputClient;
    FOutput = dmOutputClient;
    // UseWithDoc and UseWithDocTemplate must therefore come after this call, or their event is
    // lost.
    FDataEntryOnModifiedEvent = nullptr;
}

void TfrmReportOptionsCustomParent::UseWithDocTemplate(const TNotifyEvent& OnModifiedEvent)
{
    FScreenPreview = true;
    FDataEntryOnModifiedEvent = OnModifiedEvent;
}

void TfrmReportOptionsCustomParent::UseWithDoc(const TNotifyEvent& OnModifiedEvent)
{
    FScreenPreview = true;
    FDataEntryOnModifiedEvent = OnModifiedEvent;
}

void TfrmReportOptionsCustomParent::SetOptionsFromControls()
{
    // Without a database there is nothing to stamp.
    if (FInput)
        FInput->LastModifiedDateTime = QDateTime::currentDateTime();
}

TfrmPrintOptsCustomParent::TfrmPrintOptsCustomParent(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmPrintOptsCustomParent>())
{
    ui->setupUi(this);
    setPanelFont(this);
}

TfrmPrintOptsCustomParent::~TfrmPrintOptsCustomParent() = default;

void TfrmPrintOptsCustomParent::SetInputAndOutput(TVmLocalDatabaseFile* dmInputClient,
                                                  TdmVmCustomOutputClient* dmOutputClient)
{
    FInput = dmInputClient;
    FOutput = dmOutputClient;
}
