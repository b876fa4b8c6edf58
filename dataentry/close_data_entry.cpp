/*
 * Asks how to close changed data entry and turns the checked item into a TCloseDEAction. Choose()
 * preselects an item; Execute() shows the dialog and reads Choice() only when it was accepted.
 */
#include "dataentry/close_data_entry.h"

#include "dataentry/data_entry_texts.h"
#include "platform/text/delphi_text.h"
#include "ui_close_data_entry.h"

TfrmCloseDataEntry::TfrmCloseDataEntry(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCloseDataEntry>())
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(DataEntryTexts::kCloseCaption));
    ui->rbSave->setText(LdTranslate(DataEntryTexts::kCloseSave));
    ui->rbAbort->setText(LdTranslate(DataEntryTexts::kCloseAbort));
    ui->rbCancel->setText(LdTranslate(DataEntryTexts::kCloseCancel));
    setFixedSize(300, 159);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TfrmCloseDataEntry::~TfrmCloseDataEntry() = default;

TCloseDEAction TfrmCloseDataEntry::Choice() const
{
    if (ui->rbSave->isChecked())
        return deaSave;
    if (ui->rbAbort->isChecked())
        return deaAbort;
    return deaCancel;
}

void TfrmCloseDataEntry::Choose(TCloseDEAction action)
{
    ui->rbSave->setChecked(action == deaSave);
    ui->rbAbort->setChecked(action == deaAbort);
    ui->rbCancel->setChecked(action == deaCancel);
}

TCloseDEAction TfrmCloseDataEntry::Execute()
{
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    return exec() == QDialog::Accepted ? Choice() : deaCancel;
}
