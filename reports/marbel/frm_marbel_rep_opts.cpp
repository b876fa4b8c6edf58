/*
 * Moves the report options between the ranking client's run-time options and the controls of the
 * option pages. BeforeShow fills a page through its ShowOptions and then clears the changed mark;
 * user edits set it again through changed(), and BeforeClose calls StoreOptions only if it is set.
 * The report selection and error-check pages edit a TMarbelOptionSet copied from the client and
 * put it back whole, while the two instance pages write straight into the summary options. Filling
 * a page must therefore not look like an edit, which decides the signals connected and where they
 * are blocked.
 */
#include "reports/marbel/frm_marbel_rep_opts.h"

#include <QRegularExpressionValidator>
#include <QScrollArea>

#include "core/dm_vm_central_opts_client.h"
#include "dataentry/vm_custom_module_handle.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "ui_frm_marbel_rep_opts_data_source.h"
#include "ui_frm_marbel_rep_opts_ent_inst.h"
#include "ui_frm_marbel_rep_opts_error_check.h"
#include "ui_frm_marbel_rep_opts_reports.h"
#include "ui_frm_marbel_rep_opts_sp_sort_inst.h"

namespace {

// The Edit commands none of the window's pages offers.
const QSet<int> kPageMenuDisabled = {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62};
// The analyses' data source of the year list.
constexpr int kAnalysisDataSource = 0;

// Null for a missing database, for missing central tables and for a report type without a list, so
// a caller has to allow for null. The dataset belongs to the central tables and is not the
// caller's to free.
TDataSet* reportListOf(TVmLocalDatabaseFile* database, int reportType)
{
    TdmVmCentralOptsClient* central = database ? database->VmCentralOptsTables() : nullptr;
    if (!central)
        return nullptr;
    switch (reportType) {
    case mrtWholeFarm:
        return central->RTcdsMarbelFarmReps;
    case mrtCropEnterprise:
        return central->RTcdsMarbelCropReps;
    case mrtLivestockEnterprise:
        return central->RTcdsMarbelLvstReps;
    default:
        return nullptr;
    }
}

// A farm-ID field takes digits only (its length is the form's).
void takeDigitsOnly(QLineEdit* field)
{
    // The field is the validator's parent and deletes it. The pattern also accepts an empty field,
    // which MarbelFarmIdOf later reads as 0.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

// The error-check flags, in the screen order of the page's check boxes.
using O = TErrorCheckOpts;
// Entry i belongs to checkBoxes[i] of the error-check page, and showValues and values() pair them
// by index alone. A new flag needs the same position in both lists and a new count in both loops.
// The $1-value flag stands last, apart from the other crop flags, because its box does too.
bool TErrorCheckOpts::*const kErrorCheckFlags[18] = {
    &O::FarmGeneral,
    &O::FarmDeferredLiab,
    &O::FarmCpLvLaborAndLabMgt,
    &O::CropNoYieldOrValue,
    &O::CropBadGovtPymt,
    &O::CropRent,
    &O::CropRealEstateTaxes,
    &O::CropExcessiveMachCostPerAcre,
    &O::CropSpecificExp,
    &O::CropNegativeExp,
    &O::CropCoverCropInfo,
    &O::LvstOrganicCertificationPlus,
    &O::LvstDairyHfrPurchSaleWgts,
    &O::LvstDairySpecificItems,
    &O::LvstBeefCowCalfSaleWgts,
    &O::LvstFeedQuantities,
    &O::LvstNegativeExp,
    &O::CropDollarValueOnCrpEtc,
};

} // namespace

// Copies the listed ranking fields one by one; other fields of Set.rank keep what the set was
// created with. The summary and error-check options are copied whole. The result is a separate
// copy, so edits to it reach the client only through PutMarbelOptionSet.
void GetMarbelOptionSet(const TdmVelmorDbClient& Client, TMarbelOptionSet& Set)
{
    const TRankRepOpts& rank = Client.RunTimeOptions().CurrRankRepOptions();
    Set.rank.sReportDesc = rank.sReportDesc;
    Set.rank.iReportType = rank.iReportType;
    Set.rank.sEnterpriseDesc = rank.sEnterpriseDesc;
    Set.rank.iYear = rank.iYear;
    Set.rank.iEntHistCode = rank.iEntHistCode;
    Set.rank.bIsOrganic = rank.bIsOrganic;
    Set.rank.iLvstContractCode = rank.iLvstContractCode;
    Set.rank.bShowIDs = rank.bShowIDs;
    Set.rank.bShowAllExpenses = rank.bShowAllExpenses;
    Set.summary = Client.RunTimeOptions().CurrSummRepOptions();
    Set.errorCheck = Client.RunTimeOptions().CurrErrorCheckOptions();
}

// Counterpart of GetMarbelOptionSet with the same list of ranking fields. A field added to one
// must be added to the other, or an edit to it is lost on the way back. Ranking fields outside the
// list stay as the client has them.
void PutMarbelOptionSet(TdmVelmorDbClient& Client, const TMarbelOptionSet& Set)
{
    TRankRepOpts& rank = Client.RunTimeOptions().CurrRankRepOptions();
    rank.sReportDesc = Set.rank.sReportDesc;
    rank.iReportType = Set.rank.iReportType;
    rank.sEnterpriseDesc = Set.rank.sEnterpriseDesc;
    rank.iYear = Set.rank.iYear;
    rank.iEntHistCode = Set.rank.iEntHistCode;
    rank.bIsOrganic = Set.rank.bIsOrganic;
    rank.iLvstContractCode = Set.rank.iLvstContractCode;
    rank.bShowIDs = Set.rank.bShowIDs;
    rank.bShowAllExpenses = Set.rank.bShowAllExpenses;
    Client.RunTimeOptions().CurrSummRepOptions() = Set.summary;
    Client.RunTimeOptions().CurrErrorCheckOptions() = Set.errorCheck;
}

// Text that is not a whole int gives 0: " 120 " reads as 120, while "" and "99999999999", which is
// too large for an int, both read as 0.
int MarbelFarmIdOf(const QString& Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// ---- shared page parts

QSet<int> TMarbelRepOptsPage::GetMenuDisabled() const
{
    return kPageMenuDisabled;
}

TVmLocalDatabaseFile* TMarbelRepOptsPage::database()
{
    return ModuleDatabase();
}

// Null when the page sits in a module of another class, so the result has to be tested.
TVmMarbelRepModule* TMarbelRepOptsPage::marbelModule()
{
    return dynamic_cast<TVmMarbelRepModule*>(GetVM_Module());
}

// Builds the scroll area and returns the empty widget that the form is then set up in, so a page's
// constructor must call this before setupUi. The scroll area takes ownership of that widget.
QWidget* TMarbelRepOptsPage::makeContent()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content keeps its own size instead of being stretched to the scroll area;
    // SetOneTableSize sets that size with adjustSize.
    m_scroll->setWidgetResizable(false);
    auto* box = new QWidget;
    m_scroll->setWidget(box);
    return box;
}

void TMarbelRepOptsPage::SetOneTableSize(QObject*, int)
{
    // There is nothing to place until the constructor has built the content.
    if (!content || !m_scroll)
        return;
    content->adjustSize();
    // Centred across the page; a page too small for the controls scrolls.
    const int margin = 10;
    // The area is two pixels larger than the content where the page has room, and never narrower
    // than 100. On a page 800 wide, content of 598 gives min(600, 780) = 600 and a left edge of
    // (800 - 600) / 2 = 100. On a page 90 wide the width is 100 and the left edge would be -5, so
    // it is held at 0.
    const int w = std::min(content->width() + 2, std::max(100, width() - 2 * margin));
    const int h = std::min(content->height() + 2, std::max(100, height() - 2 * margin));
    m_scroll->setGeometry(std::max(0, (width() - w) / 2), margin, w, h);
}

void TMarbelRepOptsPage::resizeEvent(QResizeEvent* event)
{
    TfrmVmDataEntryChild::resizeEvent(event);
    SetOneTableSize(this, 0);
}

void TMarbelRepOptsPage::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    TVmLocalDatabaseFile* db = database();
    if (db && db->VelmorFileTables())
        ShowOptions(*db->VelmorFileTables(), db->CurrentRepType());
    // Cleared only after ShowOptions, so that a change signal raised while the controls were being
    // filled does not count as an edit and cause a store on closing.
    bSomethingChanged = false;
    // The content may need a different size once its controls are filled or hidden.
    SetOneTableSize(this, 0);
}

// An untouched page stores nothing and reports no modification. The options are stored before
// NotifyModified, so whoever is told finds the new values in place, and the base class closes the
// page last.
void TMarbelRepOptsPage::BeforeClose()
{
    TVmLocalDatabaseFile* db = database();
    if (bSomethingChanged && db && db->VelmorFileTables()) {
        db->VelmorFileTables()->FCurrRepDataSource = kAnalysisDataSource;
        StoreOptions(*db->VelmorFileTables(), db->CurrentRepType());
        NotifyModified();
    }
    TfrmVmDataEntryChild::BeforeClose();
}

// ---- report selection

TfrmMarbelRepOpts_Reports::TfrmMarbelRepOpts_Reports(QWidget* AOwner)
    : TMarbelRepOptsPage(AOwner), ui(std::make_unique<Ui::TfrmMarbelRepOpts_Reports>())
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_Reports"));
    content = makeContent();
    ui->setupUi(content);
    chklstReports = ui->chklstReports;
    btnSelectAll = ui->btnSelectAll;
    btnClearAll = ui->btnClearAll;
    chkbxPreOrder = ui->chkbxPreOrder;
    chkbxShowAllExp = ui->chkbxShowAllExp;
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { checkAll(false); });
    // itemChanged also fires for changes made in code, unlike clicked on the two check boxes
    // below, which setChecked does not raise. That is why FillReportList blocks the list's signals
    // and ShowOptions needs no blocker for the boxes.
    connect(chklstReports, &QListWidget::itemChanged, this, [this] { changed(); });
    for (QCheckBox* box : {chkbxPreOrder, chkbxShowAllExp})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
}

TfrmMarbelRepOpts_Reports::~TfrmMarbelRepOpts_Reports() = default;

QWidget* TfrmMarbelRepOpts_Reports::GetMainControl()
{
    return chklstReports;
}

// Rebuilds the list for the current report type from the matching catalogue, check marks included.
// Marks the user has set in the list but not yet stored are replaced by the catalogue's.
void TfrmMarbelRepOpts_Reports::FillReportList()
{
    TVmLocalDatabaseFile* db = database();
    const int type = db ? db->CurrentRepType() : 0;
    TDataSet* reports = reportListOf(db, type);
    const QSignalBlocker quiet(chklstReports);
    chklstReports->clear();
    items.clear();
    // Set ahead of the early return, so a catalogue that is not available counts as filled with an
    // empty list.
    m_filled = true;
    if (!reports || !reports->Active())
        return;
    for (reports->First(); !reports->Eof(); reports->Next()) {
        TEnterprisePickObj pick;
        pick.iHistCode = reports->FieldByName(QStringLiteral("ReportId"))->AsInteger();
        // The organic flag is read for crops only and the contract code for livestock only; for
        // other types the pick keeps its defaults.
        if (type == mrtCropEnterprise)
            pick.bIsOrganic = reports->FieldByName(QStringLiteral("IsOrganic"))->AsBoolean();
        if (type == mrtLivestockEnterprise)
            pick.iContractCode = reports->FieldByName(QStringLiteral("ContractCode"))->AsInteger();
        pick.sDescription = reports->FieldByName(QStringLiteral("Description"))->AsString();
        auto* item = new QListWidgetItem(pick.sDescription, chklstReports);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(reports->FieldByName(QStringLiteral("Checked"))->AsBoolean() ? Qt::Checked : Qt::Unchecked);
        // The item remembers its index in items because sorting moves rows but not picks. If the
        // catalogue has Wheat at 0 and Corn at 1, sorting puts Corn in row 0, and its data still
        // leads to items[1].
        item->setData(Qt::UserRole, int(items.size()));
        items.push_back(pick);
    }
    // The enterprise lists read best by name; the whole-farm sections keep
    // the catalogue's order.
    const bool enterprises = type == mrtCropEnterprise || type == mrtLivestockEnterprise;
    if (enterprises)
        chklstReports->sortItems();
    chkbxShowAllExp->setEnabled(enterprises);
    chkbxShowAllExp->setVisible(enterprises);
}

void TfrmMarbelRepOpts_Reports::ShowOptions(TdmVelmorDbClient& Client, int)
{
    // The list is filled only once, so showing the page again keeps the check marks as the user
    // left them. Only the two check boxes are reloaded from the options each time.
    if (!m_filled)
        FillReportList();
    chkbxPreOrder->setChecked(Client.RunTimeOptions().CurrSummRepOptions().bSortReports);
    chkbxShowAllExp->setChecked(Client.RunTimeOptions().CurrRankRepOptions().bShowAllExpenses);
}

void TfrmMarbelRepOpts_Reports::checkAll(bool on)
{
    for (int i = 0; i < chklstReports->count(); ++i)
        chklstReports->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    // Called even when every item already had the wanted state or the list is empty, cases in
    // which no item raises a signal.
    changed();
}

// Needs an open database, which BeforeClose has made sure of. The checked picks are gathered in
// displayed order, which for enterprise lists is the sorted one.
void TfrmMarbelRepOpts_Reports::StoreOptions(TdmVelmorDbClient& Client, int ReportType)
{
    QList<TEnterprisePickObj> checked;
    for (int i = 0; i < chklstReports->count(); ++i) {
        QListWidgetItem* item = chklstReports->item(i);
        if (item->checkState() == Qt::Checked)
            checked << items[size_t(item->data(Qt::UserRole).toInt())];
    }
    TMarbelOptionSet set(ReportType);
    // Starting from the client's current options means that whatever the selection does not change
    // is written back as it was.
    GetMarbelOptionSet(Client, set);
    // Applies the selection to set and returns the livestock code needed for the reset below,
    // which follows PutMarbelOptionSet so that the new options are already in place.
    const int livestockCode =
        MarbelReportSelectionClosed(ReportType, reportListOf(database(), ReportType), checked,
                                    chkbxPreOrder->isChecked(), chkbxShowAllExp->isChecked(), set);
    PutMarbelOptionSet(Client, set);
    if (ReportType == mrtLivestockEnterprise)
        database()->ResetVmMbLvstSummRepCdsDependants(livestockCode);
    // The module's report list was made for the earlier selection, so it is discarded once the new
    // one is stored.
    if (TVmMarbelRepModule* module = marbelModule())
        module->DestroyTheReportList();
}

// ---- data sources

TfrmMarbelRepOpts_DataSource::TfrmMarbelRepOpts_DataSource(QWidget* AOwner)
    : TMarbelRepOptsPage(AOwner), ui(std::make_unique<Ui::TfrmMarbelRepOpts_DataSource>())
{
    // No control is connected to changed(), so nothing on this page marks it as edited.
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_DataSource"));
    content = makeContent();
    ui->setupUi(content);
}

TfrmMarbelRepOpts_DataSource::~TfrmMarbelRepOpts_DataSource() = default;

// The page has nothing to edit; the guide still wants a control to focus,
// the form's hidden button.
QWidget* TfrmMarbelRepOpts_DataSource::GetMainControl()
{
    return ui->btnNothing;
}

// ---- error check

TfrmMarbelRepOpts_ErrorCheck::TfrmMarbelRepOpts_ErrorCheck(QWidget* AOwner)
    : TMarbelRepOptsPage(AOwner), ui(std::make_unique<Ui::TfrmMarbelRepOpts_ErrorCheck>())
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_ErrorCheck"));
    content = makeContent();
    // The year and bounds come first (the lender's edition keeps only the
    // year, at the top); the farm and crop boxes are on the left, livestock
    // on the right.
    ui->setupUi(content);
    // Same order as kErrorCheckFlags, from FarmGeneral at 0 to the $1-value box at 17; index 5,
    // for example, is the rent check in both. Swapping two entries here would silently store each
    // user choice under the other flag.
    checkBoxes = {ui->chkbxFarmGeneral,
                  ui->chkbxFarmDeferredLiab,
                  ui->chkbxFarmCpLvLaborAndLabMgt,
                  ui->chkbxCropNoYieldorValue,
                  ui->chkbxCropGovtPymtOnNonProgCrops,
                  ui->chkbxCropRent,
                  ui->chkbxCropRealEstateTaxes,
                  ui->chkbxCropExcessiveMachCostPerAcre,
                  ui->chkbxCropSpecificExp,
                  ui->chkbxCropNegativeExp,
                  ui->chkbxCropCoverCropInfo,
                  ui->chkbxLvstOrganicCertificationPlus,
                  ui->chkbxLvstDairyHfrPurchSaleWgts,
                  ui->chkbxLvstDairySpecificItems,
                  ui->chkbxLvstBeefCowCalfSaleWgts,
                  ui->chkbxLvstFeedQuantities,
                  ui->chkbxLvstNegativeExp,
                  ui->chkbxCropDollarValueOnCrpEtc};
    spnedtReportYear = ui->spnedtReportYear;
    chkbxShowNames = ui->chkbxShowNames;
    btnSelectAll = ui->btnSelectAll;
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        takeDigitsOnly(field);

    // The hidden $1-value box is never the user's to change.
    for (QCheckBox* box : checkBoxes) {
        // The box is left unconnected but stays in checkBoxes, so its flag is still shown, stored
        // and switched by the two buttons like the others.
        if (box != ui->chkbxCropDollarValueOnCrpEtc)
            connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    }
    // valueChanged also fires when the value is set in code, so showValues has to block it.
    // textEdited reacts to typing only and needs no such care.
    connect(spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
    connect(chkbxShowNames, &QCheckBox::clicked, this, [this] { changed(); });
    for (QPushButton* button : {ui->btnSelectAll, ui->btnClearAll}) {
        // Both buttons share this handler. The page is read first so that the year, the ID bounds
        // and the names option survive while the checks are switched. changed() is called by hand
        // because showValues raises no signal that leads to it.
        connect(button, &QPushButton::clicked, this, [this, button] {
            TErrorCheckPageValues v = values();
            v.SetAllChecks(button == ui->btnSelectAll);
            showValues(v);
            changed();
        });
    }
}

TfrmMarbelRepOpts_ErrorCheck::~TfrmMarbelRepOpts_ErrorCheck() = default;

QWidget* TfrmMarbelRepOpts_ErrorCheck::GetMainControl()
{
    // On the lender's page the farm box is hidden and could not take the focus, so the year field
    // takes its place.
    return ui->chkbxFarmGeneral->isVisible() ? static_cast<QWidget*>(ui->chkbxFarmGeneral) : spnedtReportYear;
}

void TfrmMarbelRepOpts_ErrorCheck::showValues(const TErrorCheckPageValues& v)
{
    for (int i = 0; i < 18; ++i)
        checkBoxes[size_t(i)]->setChecked(v.checks.*kErrorCheckFlags[i]);
    // Blocks the year's signal until the method returns; without it, showing stored values would
    // count as an edit.
    const QSignalBlocker quiet(spnedtReportYear);
    spnedtReportYear->setValue(v.year);
    ui->numfldMinID->setText(QString::number(v.minimumId));
    ui->numfldMaxID->setText(QString::number(v.maximumId));
    chkbxShowNames->setChecked(v.showNames);
}

// Reverse of showValues. Hidden boxes are read too, so on the lender's page the flags that
// showValues set come back unchanged.
TErrorCheckPageValues TfrmMarbelRepOpts_ErrorCheck::values() const
{
    TErrorCheckPageValues v;
    for (int i = 0; i < 18; ++i)
        v.checks.*kErrorCheckFlags[i] = checkBoxes[size_t(i)]->isChecked();
    v.year = spnedtReportYear->value();
    v.minimumId = MarbelFarmIdOf(ui->numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(ui->numfldMaxID->text());
    v.showNames = chkbxShowNames->isChecked();
    return v;
}

// The lender's edition checks the general farm items only: the year alone
// shows, at the top of the box area.
void TfrmMarbelRepOpts_ErrorCheck::hideForLenders()
{
    // The year field and its value are not in this list and stay usable. Nothing here shows the
    // widgets again, so the page keeps this look once it has been applied.
    QList<QWidget*> hidden = {ui->lblTitle,          ui->numfldMinID, ui->numfldMaxID,  chkbxShowNames,
                              ui->btnSelectAll,      ui->btnClearAll, ui->lblFarmItems, ui->lblCropItems,
                              ui->lblLivestockItems, ui->lblMinID,    ui->lblMaxID};
    for (QCheckBox* box : checkBoxes)
        hidden << box;
    for (QWidget* widget : hidden) {
        widget->setVisible(false);
        widget->setEnabled(false);
    }
}

void TfrmMarbelRepOpts_ErrorCheck::ShowOptions(TdmVelmorDbClient& Client, int ReportType)
{
    const bool velmor = Client.ProgramState().ThisIsVelmor();
    TMarbelOptionSet set(ReportType);
    GetMarbelOptionSet(Client, set);
    // The edition is passed on because it takes part in choosing the values shown, not just in
    // which controls are visible.
    showValues(TErrorCheckPageValues::FromOptions(set, velmor));
    if (!velmor)
        hideForLenders();
}

void TfrmMarbelRepOpts_ErrorCheck::StoreOptions(TdmVelmorDbClient& Client, int ReportType)
{
    TMarbelOptionSet set(ReportType);
    // The set is loaded first and only then overlaid with the page's values, since
    // PutMarbelOptionSet writes back the ranking and summary options along with the error-check
    // ones.
    GetMarbelOptionSet(Client, set);
    values().ToOptions(set);
    PutMarbelOptionSet(Client, set);
}

// ---- enterprise instances

TfrmMarbelRepOpts_EntInst::TfrmMarbelRepOpts_EntInst(QWidget* AOwner)
    : TMarbelRepOptsPage(AOwner), ui(std::make_unique<Ui::TfrmMarbelRepOpts_EntInst>())
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_EntInst"));
    content = makeContent();
    ui->setupUi(content);
    rbtnOneCrop = ui->rbtnOneCrop;
    cbxSelectCrop = ui->cbxSelectCrop;
    cbxCrossTabItem = ui->cbxCrossTabItem;
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        takeDigitsOnly(field);

    connect(ui->spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QCheckBox* box : {ui->chkbxShowCropData, ui->chkbxShowLvstData, ui->chkbxShowMktChData, ui->chkbxShowVaddData})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    for (QRadioButton* radio : {ui->rbtnCountFarms, ui->rbtnCountFields, ui->rbtnAllCrops, ui->rbtnOneCrop}) {
        // One handler serves all four buttons. By the time clicked arrives the new state is set,
        // so the crop list can follow rbtnOneCrop whichever button was pressed.
        connect(radio, &QRadioButton::clicked, this, [this] {
            cbxSelectCrop->setEnabled(rbtnOneCrop->isChecked());
            changed();
        });
    }
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
    for (QComboBox* combo : {cbxSelectCrop, cbxCrossTabItem})
        connect(combo, &QComboBox::activated, this, [this] { changed(); });
}

TfrmMarbelRepOpts_EntInst::~TfrmMarbelRepOpts_EntInst() = default;

QWidget* TfrmMarbelRepOpts_EntInst::GetMainControl()
{
    return ui->chkbxShowCropData;
}

void TfrmMarbelRepOpts_EntInst::ShowOptions(TdmVelmorDbClient& Client, int)
{
    // The values are converted from the summary options in one step; a crop code of 0 in them
    // stands for all crops.
    const TEntInstPageValues v = TEntInstPageValues::FromOptions(Client.RunTimeOptions().CurrSummRepOptions());
    // Stays in force to the end of the method, since setting the year would otherwise report a
    // change.
    const QSignalBlocker quiet(ui->spnedtReportYear);
    ui->spnedtReportYear->setValue(v.year);
    ui->chkbxShowCropData->setChecked(v.countCrops);
    ui->chkbxShowLvstData->setChecked(v.countLivestock);
    ui->chkbxShowMktChData->setChecked(v.countMarketChannels);
    ui->chkbxShowVaddData->setChecked(v.countValueAdded);
    ui->rbtnCountFarms->setChecked(v.countFarms);
    ui->rbtnCountFields->setChecked(!v.countFarms);
    ui->numfldMinID->setText(QString::number(v.minimumId));
    ui->numfldMaxID->setText(QString::number(v.maximumId));
    // The crop list is rebuilt at each showing, so it follows the current crop table and entries
    // do not pile up.
    cbxSelectCrop->clear();
    TDataSet* crops = Client.ItemLists().RTcdsCrops();
    QString chosen;
    if (crops && crops->Active()) {
        for (crops->First(); !crops->Eof(); crops->Next())
            cbxSelectCrop->addItem(crops->FieldByName(QStringLiteral("sDescription"))->AsString());
        // Code and organic flag are looked up together, because the same crop code can stand for
        // an organic and a conventional entry. This moves the dataset's cursor, so it has to wait
        // until the loop above is done.
        if (v.oneCropCode != 0 &&
            crops->Locate(QStringLiteral("iHistoricCode;bIsOrganic"), QVariantList{v.oneCropCode, v.oneCropOrganic}))
            chosen = crops->FieldByName(QStringLiteral("sDescription"))->AsString();
    }
    // With all crops chosen, the first entry is shown. If the stored crop is not in the table,
    // chosen is empty and findText normally gives -1, which leaves no entry selected.
    cbxSelectCrop->setCurrentIndex(v.oneCropCode != 0 ? cbxSelectCrop->findText(chosen) : 0);
    rbtnOneCrop->setChecked(v.oneCropCode != 0);
    // In an exclusive group a checked radio button ignores setChecked(false), so going back to all
    // crops takes effect only here. The crop list's enabled state is therefore set after both
    // buttons.
    ui->rbtnAllCrops->setChecked(v.oneCropCode == 0);
    cbxSelectCrop->setEnabled(rbtnOneCrop->isChecked());
    cbxCrossTabItem->setCurrentIndex(v.crossTabItem);
}

void TfrmMarbelRepOpts_EntInst::StoreOptions(TdmVelmorDbClient& Client, int)
{
    TEntInstPageValues v;
    v.year = ui->spnedtReportYear->value();
    v.countCrops = ui->chkbxShowCropData->isChecked();
    v.countLivestock = ui->chkbxShowLvstData->isChecked();
    v.countMarketChannels = ui->chkbxShowMktChData->isChecked();
    v.countValueAdded = ui->chkbxShowVaddData->isChecked();
    v.countFarms = ui->rbtnCountFarms->isChecked();
    v.minimumId = MarbelFarmIdOf(ui->numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(ui->numfldMaxID->text());
    // A list without a selection has index -1, which is stored as 0.
    v.crossTabItem = std::max(0, cbxCrossTabItem->currentIndex());
    // A crop whose name is no longer in the list leaves "all crops".
    TDataSet* crops = Client.ItemLists().RTcdsCrops();
    // The list holds descriptions only, so the code and organic flag are found again by the text.
    // The tests before Locate keep it from running on a missing or closed table.
    if (rbtnOneCrop->isChecked() && crops && crops->Active() &&
        crops->Locate(QStringLiteral("sDescription"), cbxSelectCrop->currentText())) {
        v.oneCropCode = crops->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger();
        v.oneCropOrganic = crops->FieldByName(QStringLiteral("bIsOrganic"))->AsBoolean();
    }
    // Writes straight into the client's summary options, with no option set in between as on the
    // error-check page.
    v.ToOptions(Client.RunTimeOptions().CurrSummRepOptions());
}

// ---- special-sort instances

TfrmMarbelRepOpts_SpSortInst::TfrmMarbelRepOpts_SpSortInst(QWidget* AOwner)
    : TMarbelRepOptsPage(AOwner), ui(std::make_unique<Ui::TfrmMarbelRepOpts_SpSortInst>())
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_SpSortInst"));
    content = makeContent();
    ui->setupUi(content);
    spnedtReportYear = ui->spnedtReportYear;
    chkbxShowNames = ui->chkbxShowNames;
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        takeDigitsOnly(field);

    // These boxes, like the ID fields below, signal only user actions; the year is the one control
    // here that ShowOptions must silence.
    for (QCheckBox* box : {ui->chkbxShowFarmData, ui->chkbxShowCropData, ui->chkbxShowLvstData, chkbxShowNames})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    connect(spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QLineEdit* field : {ui->numfldMinID, ui->numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
}

TfrmMarbelRepOpts_SpSortInst::~TfrmMarbelRepOpts_SpSortInst() = default;

QWidget* TfrmMarbelRepOpts_SpSortInst::GetMainControl()
{
    return ui->chkbxShowFarmData;
}

void TfrmMarbelRepOpts_SpSortInst::ShowOptions(TdmVelmorDbClient& Client, int)
{
    const TSpSortInstPageValues v = TSpSortInstPageValues::FromOptions(Client.RunTimeOptions().CurrSummRepOptions());
    ui->chkbxShowFarmData->setChecked(v.wholeFarm);
    ui->chkbxShowCropData->setChecked(v.crops);
    ui->chkbxShowLvstData->setChecked(v.livestock);
    // Declared just before the year is set, the one step here whose signal would mark the page as
    // changed.
    const QSignalBlocker quiet(spnedtReportYear);
    spnedtReportYear->setValue(v.year);
    // An ID bound of 0 is shown as "0", and an emptied field is read back as 0 as well.
    ui->numfldMinID->setText(QString::number(v.minimumId));
    ui->numfldMaxID->setText(QString::number(v.maximumId));
    chkbxShowNames->setChecked(v.showNames);
}

void TfrmMarbelRepOpts_SpSortInst::StoreOptions(TdmVelmorDbClient& Client, int)
{
    TSpSortInstPageValues v;
    v.wholeFarm = ui->chkbxShowFarmData->isChecked();
    v.crops = ui->chkbxShowCropData->isChecked();
    v.livestock = ui->chkbxShowLvstData->isChecked();
    v.year = spnedtReportYear->value();
    v.minimumId = MarbelFarmIdOf(ui->numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(ui->numfldMaxID->text());
    v.showNames = chkbxShowNames->isChecked();
    // The values are gathered completely before ToOptions passes them to the client's summary
    // options, which the enterprise-instance page uses too.
    v.ToOptions(Client.RunTimeOptions().CurrSummRepOptions());
}
