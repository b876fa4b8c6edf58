#include "shell/frm_options_vm_detail.h"

TfrmOptionsVMDetail::TfrmOptionsVMDetail(const OptionsPageEnvironment& Environment, QWidget* parent)
    : QWidget(parent), m_environment(Environment)
{ }

void TfrmOptionsVMDetail::BeforeShow()
{
    if (FReadOnly)
        SetReadOnlyControls();
}
