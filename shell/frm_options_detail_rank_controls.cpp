/*
 * Moves the rank report choices between the page's widgets and a RankControlValues struct, and by
 * the mapping functions between that struct and the options row. ReadRow fills the widgets without
 * marking the page modified, while SetValues and the user's edits do mark it; the base page looks
 * at that mark before it writes the row. WriteRow gathers the widgets' state afresh, so no second
 * copy of the values is kept here.
 */
#include "shell/frm_options_detail_rank_controls.h"

#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_options_detail_rank_controls.h"

TfrmOptionsDetailRankControls::TfrmOptionsDetailRankControls(const OptionsPageEnvironment& Environment, QWidget* parent)
    : TfrmOptionsReportControlPage(Environment, parent), ui(std::make_unique<Ui::TfrmOptionsDetailRankControls>())
{
    ui->setupUi(this);
    // The signals connected to this, clicked and textEdited, come from the user and not from
    // setChecked or setText, so showValues can fill the controls without marking the page.
    const auto modified = [this] { FModified = true; };
    const QList<QAbstractButton*> choices = {ui->chkShowId,           ui->chkShowName,      ui->chkShowAddress,
                                             ui->rbBenchAverage,      ui->rbBenchInstances, ui->rbHighlightAll,
                                             ui->rbHighlightSelected, ui->rbMedian,         ui->rbAverage};
    for (QAbstractButton* button : choices)
        connect(button, &QAbstractButton::clicked, this, modified);
    connect(ui->edtTitle, &QLineEdit::textEdited, this, modified);
    connect(ui->edtDataSource, &QLineEdit::textEdited, this, modified);
    connect(ui->btnDefault, &QPushButton::clicked, this, &TfrmOptionsDetailRankControls::btnDefaultClick);

    // The portfolio edition has no benchmark choices.
    if (!Environment.ThisIsVelmor) {
        // The hidden controls still take part in showValues and Values, so their settings pass
        // through the page when the row is written.
        const QList<QWidget*> benchmarkOnly = {ui->chkShowId, ui->chkShowAddress, ui->rgpBenchmark, ui->rgpHighlight};
        for (QWidget* control : benchmarkOnly) {
            control->setVisible(false);
            control->setEnabled(false);
        }
    }
}

TfrmOptionsDetailRankControls::~TfrmOptionsDetailRankControls() = default;

QString TfrmOptionsDetailRankControls::Title()
{
    return kPageRankControls;
}

int TfrmOptionsDetailRankControls::HelpContext() const
{
    return OptionsHelp::RankControls;
}

bool TfrmOptionsDetailRankControls::BenchmarkChoicesShown() const
{
    // isHidden tells of the explicit hiding in the constructor, so the answer also holds while the
    // page itself is not on screen, when isVisible would be false.
    return !ui->chkShowId->isHidden() && !ui->chkShowAddress->isHidden() && !ui->rgpBenchmark->isHidden() &&
        !ui->rgpHighlight->isHidden();
}

// Each pair of radio buttons stands for an item number: 0 checks the first button, any other
// number the second. Values gives back 0 or 1, so an item of 2 shown here comes back as 1.
void TfrmOptionsDetailRankControls::showValues(const RankControlValues& Values)
{
    ui->chkShowId->setChecked(Values.ShowFarmId);
    ui->chkShowName->setChecked(Values.ShowFarmName);
    ui->chkShowAddress->setChecked(Values.ShowNameInPopup);
    (Values.BenchmarkItem == 0 ? ui->rbBenchAverage : ui->rbBenchInstances)->setChecked(true);
    (Values.HighlightItem == 0 ? ui->rbHighlightAll : ui->rbHighlightSelected)->setChecked(true);
    (Values.ValueItem == 0 ? ui->rbMedian : ui->rbAverage)->setChecked(true);
    ui->edtTitle->setText(Values.Title);
    ui->edtDataSource->setText(Values.DataSource);
}

RankControlValues TfrmOptionsDetailRankControls::Values() const
{
    RankControlValues values;
    values.ShowFarmId = ui->chkShowId->isChecked();
    values.ShowFarmName = ui->chkShowName->isChecked();
    values.ShowNameInPopup = ui->chkShowAddress->isChecked();
    values.BenchmarkItem = ui->rbBenchAverage->isChecked() ? 0 : 1;
    values.HighlightItem = ui->rbHighlightAll->isChecked() ? 0 : 1;
    values.ValueItem = ui->rbMedian->isChecked() ? 0 : 1;
    values.Title = ui->edtTitle->text();
    values.DataSource = ui->edtDataSource->text();
    return values;
}

void TfrmOptionsDetailRankControls::SetValues(const RankControlValues& Values)
{
    showValues(Values);
    FModified = true;
}

void TfrmOptionsDetailRankControls::btnDefaultClick()
{
    SetValues(DefaultRankControls(Environment().ThisIsVelmor));
}

void TfrmOptionsDetailRankControls::ReadRow(const TDataSet& Row)
{
    showValues(ReadRankControls(Row, Environment().ThisIsVelmor));
}

void TfrmOptionsDetailRankControls::WriteRow(TDataSet& Row) const
{
    WriteRankControls(Values(), Row);
}
