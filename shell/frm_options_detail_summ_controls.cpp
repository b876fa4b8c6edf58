#include "shell/frm_options_detail_summ_controls.h"

#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "shell/application_title.h"
#include "shell/main_tabs_codes.h"
#include "shell/main_tabs_texts.h"
#include "ui_frm_options_detail_summ_controls.h"

namespace {

// Gives the position of the checked button; a group with none checked counts as its first item.
int checkedItem(const QList<QRadioButton*>& items)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return i;
    }
    return 0;
}

void checkItem(const QList<QRadioButton*>& items, int item)
{
    // An item outside the list falls back to the first button: with three buttons, 3 or -1 checks
    // item 0. The list must not be empty, as first() is evaluated in any case.
    items.value(item, items.first())->setChecked(true);
}

} // namespace

TfrmOptionsDetailSummControls::TfrmOptionsDetailSummControls(const OptionsPageEnvironment& Environment, QWidget* parent)
    : TfrmOptionsReportControlPage(Environment, parent), ui(std::make_unique<Ui::TfrmOptionsDetailSummControls>())
{
    ui->setupUi(this);
    // The positions are the item numbers: in m_profit Market is 0, Cost 1 and Both 2. Another
    // order would change what the stored values mean.
    m_profit = {ui->rbProfitMarket, ui->rbProfitCost, ui->rbProfitBoth};
    m_solvency = {ui->rbSolvencyMarket, ui->rbSolvencyCost, ui->rbSolvencyBoth};
    m_corp = {ui->rbCorpNo, ui->rbCorpYes};
    m_repairs = {ui->rbRepairsNo, ui->rbRepairsYes};
    // Filled before the signals are connected, since the first item added to an empty combo box
    // changes its current index and would mark the page modified.
    ui->cbxFarmNet->addItems(kFarmNetVariableItems);
    ui->cbxEntNet->addItems(kEntNetVariableItems);

    // Unlike clicked and textEdited, currentIndexChanged and valueChanged also fire on changes
    // made by code, hence the test of m_showing.
    const auto modified = [this] {
        if (!m_showing)
            FModified = true;
    };
    for (const QList<QRadioButton*>* group : {&m_profit, &m_solvency, &m_corp, &m_repairs}) {
        for (QRadioButton* item : *group)
            connect(item, &QAbstractButton::clicked, this, modified);
    }
    connect(ui->cbxFarmNet, &QComboBox::currentIndexChanged, this, modified);
    connect(ui->cbxEntNet, &QComboBox::currentIndexChanged, this, modified);
    connect(ui->spnColumns, &QSpinBox::valueChanged, this, modified);
    connect(ui->spnMinFarms, &QSpinBox::valueChanged, this, modified);
    for (QLineEdit* edit : {ui->edtTitle1, ui->edtTitle2, ui->edtFooter, ui->edtCopyright})
        connect(edit, &QLineEdit::textEdited, this, modified);
    connect(ui->btnDefault, &QPushButton::clicked, this, &TfrmOptionsDetailSummControls::btnDefaultClick);
    connect(ui->btnEditCopyright, &QPushButton::clicked, this, &TfrmOptionsDetailSummControls::btnEditCopyrightClick);

    // The portfolio edition sorts no enterprises and keeps the valuation,
    // balance sheet, repair and copyright settings of its own.
    if (!Environment.ThisIsVelmor) {
        const QList<QWidget*> benchmarkOnly = {ui->lblEntNet,    ui->cbxEntNet,    ui->rgpProfit,
                                               ui->rgpSolvency,  ui->rgpCorp,      ui->rgpRepairs,
                                               ui->lblCopyright, ui->edtCopyright, ui->btnEditCopyright};
        for (QWidget* control : benchmarkOnly) {
            control->setVisible(false);
            control->setEnabled(false);
        }
    }
}

TfrmOptionsDetailSummControls::~TfrmOptionsDetailSummControls() = default;

QString TfrmOptionsDetailSummControls::Title()
{
    return kPageSummControls;
}

int TfrmOptionsDetailSummControls::HelpContext() const
{
    return OptionsHelp::SummControls;
}

QString TfrmOptionsDetailSummControls::defaultCopyright() const
{
    // Without an open database there is no client to ask, and the line is empty.
    return Client() ? Client()->EditionCopyrightLine() : QString();
}

void TfrmOptionsDetailSummControls::showValues(const SummControlValues& Values)
{
    m_showing = true;
    ui->cbxFarmNet->setCurrentIndex(Values.FarmNetItem);
    ui->cbxEntNet->setCurrentIndex(Values.EntNetItem);
    ui->spnColumns->setValue(Values.Columns);
    ui->spnMinFarms->setValue(Values.MinimumFarms);
    checkItem(m_profit, Values.ProfitItem);
    checkItem(m_solvency, Values.SolvencyItem);
    checkItem(m_corp, Values.IncludeCorpItem);
    checkItem(m_repairs, Values.GroupRepairsItem);
    ui->edtTitle1->setText(Values.Title1);
    ui->edtTitle2->setText(Values.Title2);
    ui->edtFooter->setText(Values.Footer);
    ui->edtCopyright->setText(Values.Copyright);
    // In the portfolio edition the edit stays disabled whatever the row says.
    ui->edtCopyright->setEnabled(Values.CopyrightEditable && Environment().ThisIsVelmor);
    m_showing = false;
}

SummControlValues TfrmOptionsDetailSummControls::Values() const
{
    SummControlValues values;
    values.FarmNetItem = ui->cbxFarmNet->currentIndex();
    values.EntNetItem = ui->cbxEntNet->currentIndex();
    values.Columns = ui->spnColumns->value();
    values.MinimumFarms = ui->spnMinFarms->value();
    values.ProfitItem = checkedItem(m_profit);
    values.SolvencyItem = checkedItem(m_solvency);
    values.IncludeCorpItem = checkedItem(m_corp);
    values.GroupRepairsItem = checkedItem(m_repairs);
    values.Title1 = ui->edtTitle1->text();
    values.Title2 = ui->edtTitle2->text();
    values.Footer = ui->edtFooter->text();
    values.Copyright = ui->edtCopyright->text();
    values.CopyrightEditable = ui->edtCopyright->isEnabled();
    return values;
}

void TfrmOptionsDetailSummControls::SetValues(const SummControlValues& Values)
{
    // showValues suppresses the modified mark, so it is set afterwards: values set this way count
    // as an edit.
    showValues(Values);
    FModified = true;
}

void TfrmOptionsDetailSummControls::btnDefaultClick()
{
    SetValues(DefaultSummControls(defaultCopyright()));
}

void TfrmOptionsDetailSummControls::btnEditCopyrightClick()
{
    const QString question = Format(LdTranslate(kEditCopyrightQuestion), {ApplicationTitle()});
    // Yes unlocks the edit and leaves its text; any other answer locks it and puts the default
    // line back. Both count as a change, because the enabled state is one of the page's values.
    if (Environment().Messages->question(question) == MessageButton::Yes) {
        ui->edtCopyright->setEnabled(true);
        ui->edtCopyright->setFocus();
    } else {
        ui->edtCopyright->setEnabled(false);
        ui->edtCopyright->setText(defaultCopyright());
        ui->edtFooter->setFocus();
    }
    FModified = true;
}

void TfrmOptionsDetailSummControls::ReadRow(const TDataSet& Row)
{
    showValues(ReadSummControls(Row));
}

void TfrmOptionsDetailSummControls::WriteRow(TDataSet& Row) const
{
    WriteSummControls(Values(), Row);
}
