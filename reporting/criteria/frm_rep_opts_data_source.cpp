/*
 * Offers the kinds of farm data as radio buttons and keeps the chosen one in the client's
 * FCurrRepDataSource. The choices are read in the constructor, and a button's id is its index in
 * m_choices, which links clicks, selection and stored code. A click filters the years list at
 * once, BeforeCloseQuery holds the page until something is chosen, and BeforeClose stores the
 * code.
 */
#include "reporting/criteria/frm_rep_opts_data_source.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "ui_frm_rep_opts_data_source.h"

TfrmRepOpts_DataSource::TfrmRepOpts_DataSource(QWidget* AOwner)
    : TfrmRepOptsCriteria(AOwner), ui(std::make_unique<Ui::TfrmRepOpts_DataSource>())
{
    ui->setupUi(this);
    ui->Label1->setVisible(false);
    m_sources = new QButtonGroup(this);
    TdmVelmorDbClient* client = Client();
    m_choices = ReadDataSourceChoices(client ? client->RunTimeOptions().RTcdsRepOptDataSources() : nullptr);
    const QStringList texts = m_choices.Texts();
    for (int i = 0; i < texts.size(); ++i) {
        // "C&I Analysis" shows its ampersand rather than a shortcut.
        QString text = texts[i];
        auto* button = new QRadioButton(text.replace(u'&', QStringLiteral("&&")), ui->rgSourceOfData);
        ui->rgSourceOfData->layout()->addWidget(button);
        // The id has to equal the item's index, because the handlers use it directly to index
        // m_choices.items.
        m_sources->addButton(button, i);
    }
    ui->rgSourceOfData->adjustSize();
    SetSelectedIndex(m_choices.selected);
    connect(m_sources, &QButtonGroup::idClicked, this, [this] { rgSourceOfDataClick(); });
}

TfrmRepOpts_DataSource::~TfrmRepOpts_DataSource() = default;

QWidget* TfrmRepOpts_DataSource::GetMainControl()
{
    // This page never calls InitCriteriaPage, so the base's page control is null and the group box
    // stands in for it.
    return ui->rgSourceOfData;
}

int TfrmRepOpts_DataSource::SelectedIndex() const
{
    return m_sources->checkedId();
}

void TfrmRepOpts_DataSource::SetSelectedIndex(int Index)
{
    // An index without a button, such as -1, means no choice and falls through to the clearing
    // below.
    if (QAbstractButton* button = m_sources->button(Index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // for the loop and then restored.
    m_sources->setExclusive(false);
    for (QAbstractButton* button : m_sources->buttons())
        button->setChecked(false);
    m_sources->setExclusive(true);
}

void TfrmRepOpts_DataSource::SetOneTableSize(QObject*, int)
{
    for (QWidget* control : {static_cast<QWidget*>(ui->rgSourceOfData), static_cast<QWidget*>(ui->Label1)}) {
        // Wide enough for its longest choice, and never pushed past the
        // parent's left edge while the parent is still narrower.
        control->resize(qMax(control->width(), control->sizeHint().width()), control->height());
        // In a parent 400 wide a control of 300 goes to x = 50; in one of 200 the sum gives -50
        // and is held at 0.
        if (QWidget* parent = control->parentWidget())
            control->move(qMax(0, (parent->width() - control->width()) / 2), control->y());
    }
}

void TfrmRepOpts_DataSource::resizeEvent(QResizeEvent* event)
{
    TfrmRepOptsCriteria::resizeEvent(event);
    SetOneTableSize(this, 0);
}

void TfrmRepOpts_DataSource::BeforeShow()
{
    TfrmRepOptsCriteria::BeforeShow();
    SetOneTableSize(this, 0);
    TdmVelmorDbClient* client = Client();
    // A stored code that is not among the choices selects nothing, and the user has to choose
    // before the page closes.
    SetSelectedIndex(client ? m_choices.IndexOf(client->FCurrRepDataSource) : -1);
}

void TfrmRepOpts_DataSource::rgSourceOfDataClick()
{
    PageModified(this);
    const int index = SelectedIndex();
    TdmVelmorDbClient* client = Client();
    // Filtering on the click, not on close, has the years list ready before a following page fills
    // its combo from it.
    if (client && index >= 0)
        client->RunTimeOptions().FilterRTcdsRepOptYears(m_choices.items[size_t(index)].analysisTypeCode);
}

bool TfrmRepOpts_DataSource::BeforeCloseQuery()
{
    FCloseQueryStatus = TfrmRepOptsCriteria::BeforeCloseQuery() && SelectedIndex() >= 0;
    return FCloseQueryStatus;
}

void TfrmRepOpts_DataSource::BeforeClose()
{
    // The summary's average column stays as the option set holds it: every
    // new option set starts with it on, and a saved choice is the user's.
    const int index = SelectedIndex();
    // With nothing chosen the stored code is left alone.
    TdmVelmorDbClient* client = Client();
    if (client && index >= 0)
        client->FCurrRepDataSource = m_choices.items[size_t(index)].analysisTypeCode;
    TfrmRepOptsCriteria::BeforeClose();
}
