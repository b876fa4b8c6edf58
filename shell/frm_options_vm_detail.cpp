/*
 * Keeps a copy of the environment and disables a read-only page's controls when the page is shown.
 */
#include "shell/frm_options_vm_detail.h"

TfrmOptionsVMDetail::TfrmOptionsVMDetail(const OptionsPageEnvironment& Environment, QWidget* parent)
    : QWidget(parent), FEnvironment(Environment)
{ }

void TfrmOptionsVMDetail::BeforeShow()
{
    if (FReadOnly)
        SetReadOnlyControls();
}
