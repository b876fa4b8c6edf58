/*
 * Lets the user pick a driver from a list, test it, and have the choice written into the caller's
 * settings lines.
 */
#include "admin/frm_pick_db_provider.h"

#include "admin/settings_text.h"
#include "ui_frm_pick_db_provider.h"

TfrmPickDBProvider::TfrmPickDBProvider(MessageSink& messages, const QString& programFolder, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmPickDBProvider>()),
      m_logic(messages, programFolder + QStringLiteral("VelmorDB.MST"))
{
    ui->setupUi(this);
    connect(ui->btnTest, &QPushButton::clicked, this, [this] { m_logic.TestDriver(SelectedProvider()); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmPickDBProvider::btnOKClick);
}

TfrmPickDBProvider::~TfrmPickDBProvider() = default;

bool TfrmPickDBProvider::Execute(QStringList& lines)
{
    // Emptied first, so that a second Execute does not list the drivers twice.
    ui->lbDBProviders->clear();
    ui->lbDBProviders->addItems(PickDBProviderLogic::ProviderNames());
    if (exec() != QDialog::Accepted)
        return false;
    SetDBProviderLine(lines, SelectedProvider());
    return true;
}

QString TfrmPickDBProvider::SelectedProvider() const
{
    const QListWidgetItem* item = ui->lbDBProviders->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmPickDBProvider::btnOKClick()
{
    // When the selection cannot be used the dialog simply stays open.
    if (PickDBProviderLogic::CanUse(SelectedProvider()))
        accept();
}
