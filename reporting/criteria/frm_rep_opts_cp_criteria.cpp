/*
 * Runs the crop criteria page: it fills the combos and the group-tenure box from the client's
 * lists and the current option objects, and writes each choice back as soon as the user makes it.
 * BeforeShow rebuilds the whole state on every show, tabs included, so nothing depends on the
 * report type shown before. The year is the exception to the immediate write and is saved in
 * BeforeClose. Client and option objects may be missing, and the methods check for that before
 * using them.
 */
#include "reporting/criteria/frm_rep_opts_cp_criteria.h"

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "reporting/criteria/criteria_codes.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/criteria_tabs.h"
#include "reporting/criteria/criteria_texts.h"
#include "ui_frm_rep_opts_cp_criteria.h"

TfrmRepOpts_CpCriteria::TfrmRepOpts_CpCriteria(QWidget* AOwner)
    : TfrmRepOptsCriteria(AOwner), ui(std::make_unique<Ui::TfrmRepOpts_CpCriteria>())
{
    ui->setupUi(this);
    InitCriteriaPage(ui->pgctrlCharacteristics, ui->cbxYear, CropCriteriaLists());
    ui->mmoPrevCrop->setPlainText(CriteriaTexts::kPreviousCropNote.join(QLatin1Char('\n')));
    QFont note(QStringLiteral("Tahoma"));
    note.setPixelSize(13);
    ui->mmoPrevCrop->setFont(note);
    ui->mmoPrevCrop->setBackgroundRole(QPalette::Window);
    // The activated and clicked signals come from the user only, not from setCurrentIndex or
    // setChecked. Filling the page therefore neither stores a choice nor marks the page as
    // modified.
    connect(ui->cbxEnterprise, &QComboBox::activated, this, [this] { cbxEnterpriseChange(); });
    connect(ui->cbxPrevCrop, &QComboBox::activated, this, [this] { cbxPrevCropChange(); });
    connect(ui->chkbxGroupTenure, &QCheckBox::clicked, this, [this] { chkbxGroupTenureClick(); });
    connect(ui->btnDefaultOptions, &QPushButton::clicked, this, [this] { btnDefaultOptionsClick(); });
}

// Defined here because destroying the owned ui object needs its complete class, which the
// generated header above supplies.
TfrmRepOpts_CpCriteria::~TfrmRepOpts_CpCriteria() = default;

void TfrmRepOpts_CpCriteria::SetOneTableSize(QObject* Sender, int iWhichTable)
{
    TfrmRepOptsCriteria::SetOneTableSize(Sender, iWhichTable);
    if (iWhichTable > 0)
        return;
    // A QRect's bottom is its last row inside, hence the + 1: a grid at 10 with height 100 ends at
    // 109, and the gap counts from 110.
    ui->chkbxGroupTenure->move(kCriteriaGridLeft, ui->grdTenure->geometry().bottom() + 1 + kGroupTenureGap);
    ui->mmoPrevCrop->move(kPrevCropNoteLeft, ui->mmoPrevCrop->y());
    ui->cbxPrevCrop->move(kPrevCropComboLeft, ui->cbxPrevCrop->y());
}

void TfrmRepOpts_CpCriteria::fillEnterpriseCombo()
{
    TdmVelmorDbClient* client = Client();
    // On a false answer the handler runs as if the user had picked the current entry, so the rank
    // options follow what the combo shows.
    if (!ShowEnterpriseChoices(ui->cbxEnterprise, client ? client->ItemLists().RTcdsCrops() : nullptr,
                               EnterpriseMatch::CodeAndOrganic, m_crops))
        cbxEnterpriseChange();
}

void TfrmRepOpts_CpCriteria::fillPreviousCropCombo()
{
    TdmVelmorDbClient* client = Client();
    TSummRepOpts* summ = SummOptions();
    // Both arms of the conditional yield a temporary, so the reader works on a copy of the
    // options, or on blank ones when there are none.
    m_prevCrops = ReadPreviousCropChoices(client ? client->ItemLists().RTcdsPrevCrops() : nullptr,
                                          summ ? *summ : TSummRepOpts(QString()));
    ui->cbxPrevCrop->clear();
    ui->cbxPrevCrop->addItems(m_prevCrops.Texts());
    // Comes after addItems, which makes the first entry current in an empty combo.
    ui->cbxPrevCrop->setCurrentIndex(m_prevCrops.selected);
}

void TfrmRepOpts_CpCriteria::BeforeShow()
{
    TfrmRepOptsCriteria::BeforeShow();
    FillYearCombo();
    fillEnterpriseCombo();
    fillPreviousCropCombo();
    TdmVelmorDbClient* client = Client();
    TSummRepOpts* summ = SummOptions();
    if (summ)
        ui->chkbxGroupTenure->setChecked(summ->bGroupTenures);
    if (client) {
        FirstRow(client->RunTimeOptions().RTcdsRepOptStCnty());
        FirstRow(client->RunTimeOptions().RTcdsRepOptCpSpSorts());
    }
    BindDataSources();
    TabLayout tabs = CropCriteriaTabs();
    if (const std::optional<GroupTenureBox> box = ApplyCropReportTypeStep(tabs, ReportType())) {
        ui->chkbxGroupTenure->setVisible(true);
        ui->chkbxGroupTenure->setEnabled(box->enabled);
        // The option is set along with the box, since setChecked does not trigger the click
        // handler that would store it.
        if (box->forced) {
            ui->chkbxGroupTenure->setChecked(true);
            if (summ)
                summ->bGroupTenures = true;
        }
    }
    ApplyEnterpriseEditionStep(tabs, ThisIsVelmor());
    ApplyTabLayout(tabs);
    justcreated = false;
}

void TfrmRepOpts_CpCriteria::cbxEnterpriseChange()
{
    // The combo index is used directly in m_crops, so both must keep the same order.
    if (TRankRepOpts* rank = RankOptions())
        StoreCropChoice(m_crops.At(ui->cbxEnterprise->currentIndex()), *rank);
    PageModified(this);
}

void TfrmRepOpts_CpCriteria::cbxPrevCropChange()
{
    if (TSummRepOpts* summ = SummOptions())
        StorePreviousCropChoice(m_prevCrops, ui->cbxPrevCrop->currentIndex(), *summ);
    PageModified(this);
}

void TfrmRepOpts_CpCriteria::chkbxGroupTenureClick()
{
    if (TSummRepOpts* summ = SummOptions())
        summ->bGroupTenures = ui->chkbxGroupTenure->isChecked();
    PageModified(this);
}

void TfrmRepOpts_CpCriteria::btnDefaultOptionsClick()
{
    TdmVelmorDbClient* client = Client();
    if (!client)
        return;
    if (CropDefaultItems(*client, ReportType())) {
        ui->chkbxGroupTenure->setChecked(true);
        // Called by hand because setChecked emits no click; otherwise the box would be checked and
        // the option left unchanged.
        chkbxGroupTenureClick();
    }
    // Returning the lists to their defaults is a change to save like any
    // other.
    PageModified(this);
}

void TfrmRepOpts_CpCriteria::BeforeClose()
{
    // Enterprise, previous crop and tenure need no step here, as their handlers have already
    // stored them.
    SaveYearWhenShown();
    TfrmRepOptsCriteria::BeforeClose();
}
