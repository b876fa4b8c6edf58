/*
 * Shows a section's HTML text with a link below the same handler as the window's Open command.
 * AfterConstruction and RefreshForm both go through InitControls, so a section's override serves
 * the first fill and each later one.
 */
#include "shell/frm_mt_detail_rich_edit.h"

#include <QFile>
#include <QLabel>
#include <QTextBrowser>

#include "ui_frm_mt_detail_rich_edit.h"

TfrmMTDetailRichEdit::TfrmMTDetailRichEdit(TfrmMainTabs& Owner)
    : TfrmVmMTDetail(Owner), ui(std::make_unique<Ui::TfrmMTDetailRichEdit>())
{
    ui->setupUi(this);
    // The link's target is ignored: activating it runs Open, or does nothing while there is no
    // handler.
    connect(ui->OvcURL1, &QLabel::linkActivated, this, [this] {
        if (FActionHandler)
            FActionHandler->ExecuteActionByType(mtaOpen);
    });
}

TfrmMTDetailRichEdit::~TfrmMTDetailRichEdit() = default;

QTextBrowser* TfrmMTDetailRichEdit::RichEdit1() const
{
    return ui->RichEdit1;
}

QLabel* TfrmMTDetailRichEdit::OvcURL1() const
{
    return ui->OvcURL1;
}

void TfrmMTDetailRichEdit::SetLinkText(const QString& Text)
{
    // Escaping keeps characters such as an ampersand in the caption from being read as HTML.
    ui->OvcURL1->setText(QStringLiteral("<a href=\"open\">%1</a>").arg(Text.toHtmlEscaped()));
}

void TfrmMTDetailRichEdit::AfterConstruction()
{
    TfrmVmMTDetail::AfterConstruction();
    setUpdatesEnabled(false);
    InitControls();
    setUpdatesEnabled(true);
}

void TfrmMTDetailRichEdit::InitControls()
{
    const QString name = GetRTFText();
    if (name.isEmpty())
        return;
    // Cleared before the file is opened, so a text that cannot be read leaves the pane empty and
    // not with its old contents.
    ui->RichEdit1->clear();
    QFile text(name);
    if (text.open(QIODevice::ReadOnly))
        ui->RichEdit1->setHtml(QString::fromUtf8(text.readAll()));
}
