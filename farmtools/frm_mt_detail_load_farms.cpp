/*
 * Shows the status lines from LoadFarmsStatusLines as plain text, replaced as a whole by
 * InitControls, and turns a click on its link into OpenRequested.
 */
#include "farmtools/frm_mt_detail_load_farms.h"

#include "platform/text/delphi_text.h"
#include "rankingdb/add_farms_logic.h"
#include "rankingdb/farm_data_texts.h"
#include "ui_frm_mt_detail_load_farms.h"

TfrmMTDetailLoadFarms::TfrmMTDetailLoadFarms(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMTDetailLoadFarms>())
{
    ui->setupUi(this);
    // The translated text is escaped so that a character such as & or < shows literally instead of
    // being read as markup.
    ui->OvcURL1->setText(
        QStringLiteral("<a href=\"open\">%1</a>").arg(LdTranslate(kStatusPaneLinkText).toHtmlEscaped()));
    connect(ui->OvcURL1, &QLabel::linkActivated, this, &TfrmMTDetailLoadFarms::OpenRequested);
}

TfrmMTDetailLoadFarms::~TfrmMTDetailLoadFarms() = default;

void TfrmMTDetailLoadFarms::InitControls(const QString& dataDir, const TVmLocalDatabaseFile& database)
{
    ui->RichEdit1->setPlainText(LoadFarmsStatusLines(dataDir, database).join(QLatin1Char('\n')));
}

QString TfrmMTDetailLoadFarms::Text() const
{
    return ui->RichEdit1->toPlainText();
}
