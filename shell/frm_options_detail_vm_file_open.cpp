/*
 * Puts a translated notice on the page and leaves showing, validating, applying and cancelling to
 * the base page, whose answers let the dialog go on with nothing to save.
 */
#include "shell/frm_options_detail_vm_file_open.h"

#include "platform/text/delphi_text.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_options_detail_vm_file_open.h"

TfrmOptionsDetailVMFileOpen::TfrmOptionsDetailVMFileOpen(const OptionsPageEnvironment& Environment, QWidget* parent)
    : TfrmOptionsVMDetail(Environment, parent), ui(std::make_unique<Ui::TfrmOptionsDetailVMFileOpen>())
{
    ui->setupUi(this);
    ui->lblNotice->setText(LdTranslate(kPageNeedsOpenFile));
}

TfrmOptionsDetailVMFileOpen::~TfrmOptionsDetailVMFileOpen() = default;

QString TfrmOptionsDetailVMFileOpen::NoticeText() const
{
    return ui->lblNotice->text();
}
