// The options dialog's User Logo page: shows the user's report logo and
// loads or clears it at once (UserLogoLogic).  OK and Cancel of the dialog
// change nothing here.
#pragma once

#include <memory>

#include "shell/frm_options_vm_detail.h"
#include "shell/user_logo_logic.h"

namespace Ui {
class TfrmOptionsVMUserLogo;
}

class TfrmOptionsVMUserLogo : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    TfrmOptionsVMUserLogo(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsVMUserLogo() override;

    static QString Title();
    void SetReadOnlyControls() override;
    void BeforeShow() override;
    int HelpContext() const override;

    // The Load and Clear buttons.
    void btnLoadClick();
    void btnClearClick();
    bool ClearEnabled() const;
    bool ShowsImage() const;

private:
    std::unique_ptr<Ui::TfrmOptionsVMUserLogo> ui;
    UserLogoLogic m_logic;
};
