// The page that stands in for the report control pages while no database
// is open: it only says that a data file must be open.  It takes the title
// of the page it stands for.
#pragma once

#include <memory>

#include "shell/frm_options_vm_detail.h"

namespace Ui {
class TfrmOptionsDetailVMFileOpen;
}

class TfrmOptionsDetailVMFileOpen : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    TfrmOptionsDetailVMFileOpen(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailVMFileOpen() override;

    QString NoticeText() const;

private:
    std::unique_ptr<Ui::TfrmOptionsDetailVMFileOpen> ui;
};
