// A section pane that shows a page of text and a link: the text comes from
// a resource written for the section (HTML), and the link runs the
// section's Open command.  A section names its resource and may write its
// own lines after it in InitControls.
//
//     QString GetRTFText() const override { return ":/sections/lindero_file_status.html"; }
//     void InitControls() override
//     {
//         TfrmMTDetailRichEdit::InitControls();
//         RichEdit1()->append(...);
//     }
#pragma once

#include <memory>

#include "shell/frm_vm_mt_detail.h"

namespace Ui {
class TfrmMTDetailRichEdit;
}

class QLabel;
class QTextBrowser;

class TfrmMTDetailRichEdit : public TfrmVmMTDetail
{
    Q_OBJECT

public:
    explicit TfrmMTDetailRichEdit(TfrmMainTabs& Owner);
    ~TfrmMTDetailRichEdit() override;

    void AfterConstruction() override;
    // Writes the text anew.
    void RefreshForm() override { InitControls(); }
    // The link's text.
    void SetLinkText(const QString& Text);

    QTextBrowser* RichEdit1() const;
    QLabel* OvcURL1() const;

protected:
    // Loads the section's text when GetRTFText names it.
    virtual void InitControls();
    // The name of the section's text (a resource path such as
    // ":/sections/x.html", or a file); empty: none.
    virtual QString GetRTFText() const { return {}; }

private:
    std::unique_ptr<Ui::TfrmMTDetailRichEdit> ui;
};
