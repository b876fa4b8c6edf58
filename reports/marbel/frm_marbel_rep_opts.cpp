#include "reports/marbel/frm_marbel_rep_opts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/dm_vm_central_opts_client.h"
#include "dataentry/vm_custom_module_handle.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/vm_local_database_file.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_marbel_rep_module.h"

using namespace marbel_texts;

namespace {

// The Edit commands none of the window's pages offers.
const QSet<int> kPageMenuDisabled = {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62};
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2050;
constexpr int kFarmIdDigits = 10;
// The analyses' data source of the year list.
constexpr int kAnalysisDataSource = 0;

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

QSpinBox* yearBox(QWidget* owner)
{
    auto* box = new QSpinBox(owner);
    box->setObjectName(QStringLiteral("spnedtReportYear"));
    box->setRange(kFirstYear, kLastYear);
    return box;
}

QLineEdit* farmIdField(QWidget* owner, const char* name)
{
    auto* field = new QLineEdit(owner);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(kFarmIdDigits);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setFixedWidth(100);
    return field;
}

QCheckBox* checkBox(QWidget* owner, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(LdTranslate(caption), owner);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The error-check boxes: name and flag, in screen order.
struct ErrorCheckBox
{
    const char* name;
    bool TErrorCheckOpts::*flag;
};
using O = TErrorCheckOpts;
const ErrorCheckBox kErrorCheckBoxes[18] = {
    {"chkbxFarmGeneral", &O::FarmGeneral},
    {"chkbxFarmDeferredLiab", &O::FarmDeferredLiab},
    {"chkbxFarmCpLvLaborAndLabMgt", &O::FarmCpLvLaborAndLabMgt},
    {"chkbxCropNoYieldorValue", &O::CropNoYieldOrValue},
    {"chkbxCropGovtPymtOnNonProgCrops", &O::CropBadGovtPymt},
    {"chkbxCropRent", &O::CropRent},
    {"chkbxCropRealEstateTaxes", &O::CropRealEstateTaxes},
    {"chkbxCropExcessiveMachCostPerAcre", &O::CropExcessiveMachCostPerAcre},
    {"chkbxCropSpecificExp", &O::CropSpecificExp},
    {"chkbxCropNegativeExp", &O::CropNegativeExp},
    {"chkbxCropCoverCropInfo", &O::CropCoverCropInfo},
    {"chkbxLvstOrganicCertificationPlus", &O::LvstOrganicCertificationPlus},
    {"chkbxLvstDairyHfrPurchSaleWgts", &O::LvstDairyHfrPurchSaleWgts},
    {"chkbxLvstDairySpecificItems", &O::LvstDairySpecificItems},
    {"chkbxLvstBeefCowCalfSaleWgts", &O::LvstBeefCowCalfSaleWgts},
    {"chkbxLvstFeedQuantities", &O::LvstFeedQuantities},
    {"chkbxLvstNegativeExp", &O::LvstNegativeExp},
    {"chkbxCropDollarValueOnCrpEtc", &O::CropDollarValueOnCrpEtc},
};
constexpr int kHiddenCheck = 17;
// Where each group of boxes starts.
constexpr int kCropGroupStart = 3;
constexpr int kLivestockGroupStart = 11;

} // namespace

void GetMarbelOptionSet(const TdmVelmorDbClient& Client, TMarbelOptionSet& Set)
{
    const TRankRepOpts& rank = *Client.FCurrRankRepOptions;
    Set.rank.sReportDesc = rank.sReportDesc;
    Set.rank.iReportType = rank.iReportType;
    Set.rank.sEnterpriseDesc = rank.sEnterpriseDesc;
    Set.rank.iYear = rank.iYear;
    Set.rank.iEntHistCode = rank.iEntHistCode;
    Set.rank.bIsOrganic = rank.bIsOrganic;
    Set.rank.iLvstContractCode = rank.iLvstContractCode;
    Set.rank.bShowIDs = rank.bShowIDs;
    Set.rank.bShowAllExpenses = rank.bShowAllExpenses;
    Set.summary = *Client.FCurrSummRepOptions;
    Set.errorCheck = *Client.FCurrErrorCheckOptions;
}

void PutMarbelOptionSet(TdmVelmorDbClient& Client, const TMarbelOptionSet& Set)
{
    TRankRepOpts& rank = *Client.FCurrRankRepOptions;
    rank.sReportDesc = Set.rank.sReportDesc;
    rank.iReportType = Set.rank.iReportType;
    rank.sEnterpriseDesc = Set.rank.sEnterpriseDesc;
    rank.iYear = Set.rank.iYear;
    rank.iEntHistCode = Set.rank.iEntHistCode;
    rank.bIsOrganic = Set.rank.bIsOrganic;
    rank.iLvstContractCode = Set.rank.iLvstContractCode;
    rank.bShowIDs = Set.rank.bShowIDs;
    rank.bShowAllExpenses = Set.rank.bShowAllExpenses;
    *Client.FCurrSummRepOptions = Set.summary;
    *Client.FCurrErrorCheckOptions = Set.errorCheck;
}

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
    TVmCustomModuleBase* module = GetVM_Module();
    return module ? module->VmDbConn() : nullptr;
}

TVmMarbelRepModule* TMarbelRepOptsPage::marbelModule()
{
    return dynamic_cast<TVmMarbelRepModule*>(GetVM_Module());
}

QWidget* TMarbelRepOptsPage::makeContent()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    auto* box = new QWidget;
    m_scroll->setWidget(box);
    return box;
}

void TMarbelRepOptsPage::SetOneTableSize(QObject*, int)
{
    if (!content || !m_scroll)
        return;
    content->adjustSize();
    // Centred across the page; a page too small for the controls scrolls.
    const int margin = 10;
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
    bSomethingChanged = false;
    SetOneTableSize(this, 0);
}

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

TfrmMarbelRepOpts_Reports::TfrmMarbelRepOpts_Reports(QWidget* AOwner) : TMarbelRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_Reports"));
    content = makeContent();
    auto* layout = new QGridLayout(content);
    chklstReports = new QListWidget(content);
    chklstReports->setObjectName(QStringLiteral("chklstReports"));
    chklstReports->setMinimumSize(420, 360);
    btnSelectAll = new QPushButton(LdTranslate(kSelectAll), content);
    btnClearAll = new QPushButton(LdTranslate(kClearAll), content);
    chkbxPreOrder = checkBox(content, "chkbxPreOrder", kCustomizeOrder);
    chkbxPreOrder->setToolTip(LdTranslate(kCustomizeOrderHint));
    chkbxShowAllExp = checkBox(content, "chkbxShowAllExp", kShowAllExpenses);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnClearAll);
    buttons->addStretch();
    layout->addWidget(chklstReports, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(chkbxPreOrder, 1, 0);
    layout->addWidget(chkbxShowAllExp, 2, 0);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(chklstReports, &QListWidget::itemChanged, this, [this] { changed(); });
    for (QCheckBox* box : {chkbxPreOrder, chkbxShowAllExp})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
}

QWidget* TfrmMarbelRepOpts_Reports::GetMainControl()
{
    return chklstReports;
}

void TfrmMarbelRepOpts_Reports::FillReportList()
{
    TVmLocalDatabaseFile* db = database();
    const int type = db ? db->CurrentRepType() : 0;
    TDataSet* reports = reportListOf(db, type);
    const QSignalBlocker quiet(chklstReports);
    chklstReports->clear();
    items.clear();
    m_filled = true;
    if (!reports || !reports->Active())
        return;
    for (reports->First(); !reports->Eof(); reports->Next()) {
        TEnterprisePickObj pick;
        pick.iHistCode = reports->FieldByName(QStringLiteral("ReportId"))->AsInteger();
        if (type == mrtCropEnterprise)
            pick.bIsOrganic = reports->FieldByName(QStringLiteral("IsOrganic"))->AsBoolean();
        if (type == mrtLivestockEnterprise)
            pick.iContractCode = reports->FieldByName(QStringLiteral("ContractCode"))->AsInteger();
        pick.sDescription = reports->FieldByName(QStringLiteral("Description"))->AsString();
        auto* item = new QListWidgetItem(pick.sDescription, chklstReports);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(reports->FieldByName(QStringLiteral("Checked"))->AsBoolean() ? Qt::Checked : Qt::Unchecked);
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
    if (!m_filled)
        FillReportList();
    chkbxPreOrder->setChecked(Client.FCurrSummRepOptions->bSortReports);
    chkbxShowAllExp->setChecked(Client.FCurrRankRepOptions->bShowAllExpenses);
}

void TfrmMarbelRepOpts_Reports::checkAll(bool on)
{
    for (int i = 0; i < chklstReports->count(); ++i)
        chklstReports->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    changed();
}

void TfrmMarbelRepOpts_Reports::StoreOptions(TdmVelmorDbClient& Client, int ReportType)
{
    QList<TEnterprisePickObj> checked;
    for (int i = 0; i < chklstReports->count(); ++i) {
        QListWidgetItem* item = chklstReports->item(i);
        if (item->checkState() == Qt::Checked)
            checked << items[size_t(item->data(Qt::UserRole).toInt())];
    }
    TMarbelOptionSet set(ReportType);
    GetMarbelOptionSet(Client, set);
    const int livestockCode =
        MarbelReportSelectionClosed(ReportType, reportListOf(database(), ReportType), checked,
                                    chkbxPreOrder->isChecked(), chkbxShowAllExp->isChecked(), set);
    PutMarbelOptionSet(Client, set);
    if (ReportType == mrtLivestockEnterprise)
        database()->ResetVmMbLvstSummRepCdsDependants(livestockCode);
    if (TVmMarbelRepModule* module = marbelModule())
        module->DestroyTheReportList();
}

// ---- data sources

TfrmMarbelRepOpts_DataSource::TfrmMarbelRepOpts_DataSource(QWidget* AOwner) : TMarbelRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_DataSource"));
    content = makeContent();
    auto* layout = new QVBoxLayout(content);
    auto* caption = new QLabel(LdTranslate(kDataSourcePageCaption), content);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    memInfo = new QPlainTextEdit(content);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    QStringList lines;
    for (const QString& line : kDataSourcePageLines)
        lines << LdTranslate(line);
    memInfo->setPlainText(lines.join(QLatin1Char('\n')));
    memInfo->setMinimumSize(480, 120);
    // The page has nothing to edit; the guide still wants a control to focus.
    btnNothing = new QPushButton(content);
    btnNothing->setObjectName(QStringLiteral("btnNothing"));
    btnNothing->setEnabled(false);
    btnNothing->setVisible(false);
    layout->addWidget(caption);
    layout->addWidget(memInfo);
    layout->addWidget(btnNothing);
}

QWidget* TfrmMarbelRepOpts_DataSource::GetMainControl()
{
    return btnNothing;
}

// ---- error check

TfrmMarbelRepOpts_ErrorCheck::TfrmMarbelRepOpts_ErrorCheck(QWidget* AOwner) : TMarbelRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_ErrorCheck"));
    content = makeContent();
    auto* layout = new QGridLayout(content);
    lblTitle = new QLabel(LdTranslate(kErrorCheckTitle), content);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle, 0, 0, 1, 4);
    // The year and bounds first (the lender's edition keeps only the year,
    // at the top); the farm and crop boxes on the left, livestock on the right.
    auto* lblYear = new QLabel(LdTranslate(kYear), content);
    spnedtReportYear = yearBox(content);
    numfldMinID = farmIdField(content, "numfldMinID");
    numfldMaxID = farmIdField(content, "numfldMaxID");
    idLabels << new QLabel(LdTranslate(kMinimumFarmId), content) << new QLabel(LdTranslate(kMaximumFarmId), content);
    chkbxShowNames = checkBox(content, "chkbxShowNames", kShowFarmName);
    btnSelectAll = new QPushButton(LdTranslate(kSelectAll), content);
    btnClearAll = new QPushButton(LdTranslate(kClearAll), content);
    layout->addWidget(lblYear, 1, 0);
    layout->addWidget(spnedtReportYear, 1, 1, Qt::AlignLeft);
    layout->addWidget(idLabels[0], 1, 2);
    layout->addWidget(numfldMinID, 1, 3, Qt::AlignLeft);
    layout->addWidget(chkbxShowNames, 2, 0, 1, 2);
    layout->addWidget(idLabels[1], 2, 2);
    layout->addWidget(numfldMaxID, 2, 3, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnClearAll);
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 4);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 4, 0, 1, 2, Qt::AlignTop);
    layout->addLayout(right, 4, 2, 1, 2, Qt::AlignTop);
    for (int i = 0; i < 18; ++i) {
        QVBoxLayout* column = i < kLivestockGroupStart ? left : right;
        if (i == 0 || i == kCropGroupStart || i == kLivestockGroupStart) {
            const QString& group = i == 0 ? kFarmItems : i == kCropGroupStart ? kCropItems : kLivestockItems;
            auto* label = new QLabel(LdTranslate(group), content);
            label->setFont(bold);
            groupLabels << label;
            column->addWidget(label);
        }
        QCheckBox* box = checkBox(content, kErrorCheckBoxes[i].name, kErrorCheckCaptions[i]);
        box->setToolTip(LdTranslate(kErrorCheckHints[i]));
        checkBoxes[size_t(i)] = box;
        if (i == kHiddenCheck) {
            box->setVisible(false);
            box->setEnabled(false);
            continue;
        }
        column->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    }
    chkbxFarmGeneral = checkBoxes[0];
    connect(spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QLineEdit* field : {numfldMinID, numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
    connect(chkbxShowNames, &QCheckBox::clicked, this, [this] { changed(); });
    for (QPushButton* button : {btnSelectAll, btnClearAll}) {
        connect(button, &QPushButton::clicked, this, [this, button] {
            TErrorCheckPageValues v = values();
            v.SetAllChecks(button == btnSelectAll);
            showValues(v);
            changed();
        });
    }
}

QWidget* TfrmMarbelRepOpts_ErrorCheck::GetMainControl()
{
    return chkbxFarmGeneral->isVisible() ? static_cast<QWidget*>(chkbxFarmGeneral) : spnedtReportYear;
}

void TfrmMarbelRepOpts_ErrorCheck::showValues(const TErrorCheckPageValues& v)
{
    for (int i = 0; i < 18; ++i)
        checkBoxes[size_t(i)]->setChecked(v.checks.*kErrorCheckBoxes[i].flag);
    const QSignalBlocker quiet(spnedtReportYear);
    spnedtReportYear->setValue(v.year);
    numfldMinID->setText(QString::number(v.minimumId));
    numfldMaxID->setText(QString::number(v.maximumId));
    chkbxShowNames->setChecked(v.showNames);
}

TErrorCheckPageValues TfrmMarbelRepOpts_ErrorCheck::values() const
{
    TErrorCheckPageValues v;
    for (int i = 0; i < 18; ++i)
        v.checks.*kErrorCheckBoxes[i].flag = checkBoxes[size_t(i)]->isChecked();
    v.year = spnedtReportYear->value();
    v.minimumId = MarbelFarmIdOf(numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(numfldMaxID->text());
    v.showNames = chkbxShowNames->isChecked();
    return v;
}

// The lender's edition checks the general farm items only: the year alone
// shows, at the top of the box area.
void TfrmMarbelRepOpts_ErrorCheck::hideForLenders()
{
    QList<QWidget*> hidden = {lblTitle, numfldMinID, numfldMaxID, chkbxShowNames, btnSelectAll, btnClearAll};
    for (QCheckBox* box : checkBoxes)
        hidden << box;
    for (QLabel* label : groupLabels + idLabels)
        hidden << label;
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
    showValues(TErrorCheckPageValues::FromOptions(set, velmor));
    if (!velmor)
        hideForLenders();
}

void TfrmMarbelRepOpts_ErrorCheck::StoreOptions(TdmVelmorDbClient& Client, int ReportType)
{
    TMarbelOptionSet set(ReportType);
    GetMarbelOptionSet(Client, set);
    values().ToOptions(set);
    PutMarbelOptionSet(Client, set);
}

// ---- enterprise instances

TfrmMarbelRepOpts_EntInst::TfrmMarbelRepOpts_EntInst(QWidget* AOwner) : TMarbelRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_EntInst"));
    content = makeContent();
    auto* layout = new QGridLayout(content);
    spnedtReportYear = yearBox(content);
    chkbxShowCropData = checkBox(content, "chkbxShowCropData", kCountCrops);
    chkbxShowLvstData = checkBox(content, "chkbxShowLvstData", kCountLivestock);
    chkbxShowMktChData = checkBox(content, "chkbxShowMktChData", kCountMarketChannels);
    chkbxShowVaddData = checkBox(content, "chkbxShowVaddData", kCountValueAdded);
    auto* rgrpCountFarms = new QGroupBox(LdTranslate(kCountNumberOf), content);
    rgrpCountFarms->setObjectName(QStringLiteral("rgrpCountFarms"));
    auto* countLayout = new QVBoxLayout(rgrpCountFarms);
    rbtnCountFarms = new QRadioButton(LdTranslate(kCountFarms), rgrpCountFarms);
    rbtnCountFields = new QRadioButton(LdTranslate(kCountFields), rgrpCountFarms);
    countLayout->addWidget(rbtnCountFarms);
    countLayout->addWidget(rbtnCountFields);
    numfldMinID = farmIdField(content, "numfldMinID");
    numfldMaxID = farmIdField(content, "numfldMaxID");
    auto* cropGroup = new QGroupBox(LdTranslate(kCropInformation), content);
    auto* cropLayout = new QVBoxLayout(cropGroup);
    rbtnAllCrops = new QRadioButton(LdTranslate(kAllCrops), cropGroup);
    rbtnOneCrop = new QRadioButton(LdTranslate(kOneCrop), cropGroup);
    cbxSelectCrop = new QComboBox(cropGroup);
    cbxSelectCrop->setObjectName(QStringLiteral("cbxSelectCrop"));
    cbxSelectCrop->setMinimumWidth(260);
    cropLayout->addWidget(rbtnAllCrops);
    cropLayout->addWidget(rbtnOneCrop);
    cropLayout->addWidget(cbxSelectCrop);
    cbxCrossTabItem = new QComboBox(content);
    cbxCrossTabItem->setObjectName(QStringLiteral("cbxCrossTabItem"));
    for (const QString& item : kCrossTabChoices)
        cbxCrossTabItem->addItem(LdTranslate(item));
    int row = 0;
    layout->addWidget(new QLabel(LdTranslate(kReportYear), content), row, 0);
    layout->addWidget(spnedtReportYear, row++, 1, Qt::AlignLeft);
    for (QCheckBox* box : {chkbxShowCropData, chkbxShowLvstData, chkbxShowMktChData, chkbxShowVaddData})
        layout->addWidget(box, row++, 0, 1, 2);
    layout->addWidget(rgrpCountFarms, row++, 0, 1, 2);
    layout->addWidget(new QLabel(LdTranslate(kMinimumFarmId), content), row, 0);
    layout->addWidget(numfldMinID, row++, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(LdTranslate(kMaximumFarmId), content), row, 0);
    layout->addWidget(numfldMaxID, row++, 1, Qt::AlignLeft);
    layout->addWidget(cropGroup, row++, 0, 1, 2);
    layout->addWidget(new QLabel(LdTranslate(kCrossTabTitle), content), row++, 0, 1, 2);
    layout->addWidget(cbxCrossTabItem, row++, 0, 1, 2);

    connect(spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QCheckBox* box : {chkbxShowCropData, chkbxShowLvstData, chkbxShowMktChData, chkbxShowVaddData})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    for (QRadioButton* radio : {rbtnCountFarms, rbtnCountFields, rbtnAllCrops, rbtnOneCrop}) {
        connect(radio, &QRadioButton::clicked, this, [this] {
            cbxSelectCrop->setEnabled(rbtnOneCrop->isChecked());
            changed();
        });
    }
    for (QLineEdit* field : {numfldMinID, numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
    for (QComboBox* combo : {cbxSelectCrop, cbxCrossTabItem})
        connect(combo, &QComboBox::activated, this, [this] { changed(); });
}

QWidget* TfrmMarbelRepOpts_EntInst::GetMainControl()
{
    return chkbxShowCropData;
}

void TfrmMarbelRepOpts_EntInst::ShowOptions(TdmVelmorDbClient& Client, int)
{
    const TEntInstPageValues v = TEntInstPageValues::FromOptions(*Client.FCurrSummRepOptions);
    const QSignalBlocker quiet(spnedtReportYear);
    spnedtReportYear->setValue(v.year);
    chkbxShowCropData->setChecked(v.countCrops);
    chkbxShowLvstData->setChecked(v.countLivestock);
    chkbxShowMktChData->setChecked(v.countMarketChannels);
    chkbxShowVaddData->setChecked(v.countValueAdded);
    rbtnCountFarms->setChecked(v.countFarms);
    rbtnCountFields->setChecked(!v.countFarms);
    numfldMinID->setText(QString::number(v.minimumId));
    numfldMaxID->setText(QString::number(v.maximumId));
    cbxSelectCrop->clear();
    TDataSet* crops = Client.RTcdsCrops;
    QString chosen;
    if (crops && crops->Active()) {
        for (crops->First(); !crops->Eof(); crops->Next())
            cbxSelectCrop->addItem(crops->FieldByName(QStringLiteral("sDescription"))->AsString());
        if (v.oneCropCode != 0 &&
            crops->Locate(QStringLiteral("iHistoricCode;bIsOrganic"), QVariantList{v.oneCropCode, v.oneCropOrganic}))
            chosen = crops->FieldByName(QStringLiteral("sDescription"))->AsString();
    }
    cbxSelectCrop->setCurrentIndex(v.oneCropCode != 0 ? cbxSelectCrop->findText(chosen) : 0);
    rbtnOneCrop->setChecked(v.oneCropCode != 0);
    rbtnAllCrops->setChecked(v.oneCropCode == 0);
    cbxSelectCrop->setEnabled(rbtnOneCrop->isChecked());
    cbxCrossTabItem->setCurrentIndex(v.crossTabItem);
}

void TfrmMarbelRepOpts_EntInst::StoreOptions(TdmVelmorDbClient& Client, int)
{
    TEntInstPageValues v;
    v.year = spnedtReportYear->value();
    v.countCrops = chkbxShowCropData->isChecked();
    v.countLivestock = chkbxShowLvstData->isChecked();
    v.countMarketChannels = chkbxShowMktChData->isChecked();
    v.countValueAdded = chkbxShowVaddData->isChecked();
    v.countFarms = rbtnCountFarms->isChecked();
    v.minimumId = MarbelFarmIdOf(numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(numfldMaxID->text());
    v.crossTabItem = std::max(0, cbxCrossTabItem->currentIndex());
    // A crop whose name is no longer in the list leaves "all crops".
    TDataSet* crops = Client.RTcdsCrops;
    if (rbtnOneCrop->isChecked() && crops && crops->Active() &&
        crops->Locate(QStringLiteral("sDescription"), cbxSelectCrop->currentText())) {
        v.oneCropCode = crops->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger();
        v.oneCropOrganic = crops->FieldByName(QStringLiteral("bIsOrganic"))->AsBoolean();
    }
    v.ToOptions(*Client.FCurrSummRepOptions);
}

// ---- special-sort instances

TfrmMarbelRepOpts_SpSortInst::TfrmMarbelRepOpts_SpSortInst(QWidget* AOwner) : TMarbelRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmMarbelRepOpts_SpSortInst"));
    content = makeContent();
    auto* layout = new QGridLayout(content);
    chkbxShowFarmData = checkBox(content, "chkbxShowFarmData", kWholeFarmPart);
    chkbxShowCropData = checkBox(content, "chkbxShowCropData", kCropPart);
    chkbxShowLvstData = checkBox(content, "chkbxShowLvstData", kLivestockPart);
    spnedtReportYear = yearBox(content);
    numfldMinID = farmIdField(content, "numfldMinID");
    numfldMaxID = farmIdField(content, "numfldMaxID");
    chkbxShowNames = checkBox(content, "chkbxShowNames", kShowFarmName);
    int row = 0;
    for (QCheckBox* box : {chkbxShowFarmData, chkbxShowCropData, chkbxShowLvstData})
        layout->addWidget(box, row++, 0, 1, 2);
    layout->addWidget(new QLabel(LdTranslate(kReportYear), content), row, 0);
    layout->addWidget(spnedtReportYear, row++, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(LdTranslate(kMinimumFarmId), content), row, 0);
    layout->addWidget(numfldMinID, row++, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(LdTranslate(kMaximumFarmId), content), row, 0);
    layout->addWidget(numfldMaxID, row++, 1, Qt::AlignLeft);
    layout->addWidget(chkbxShowNames, row++, 0, 1, 2);
    for (QCheckBox* box : {chkbxShowFarmData, chkbxShowCropData, chkbxShowLvstData, chkbxShowNames})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    connect(spnedtReportYear, &QSpinBox::valueChanged, this, [this] { changed(); });
    for (QLineEdit* field : {numfldMinID, numfldMaxID})
        connect(field, &QLineEdit::textEdited, this, [this] { changed(); });
}

QWidget* TfrmMarbelRepOpts_SpSortInst::GetMainControl()
{
    return chkbxShowFarmData;
}

void TfrmMarbelRepOpts_SpSortInst::ShowOptions(TdmVelmorDbClient& Client, int)
{
    const TSpSortInstPageValues v = TSpSortInstPageValues::FromOptions(*Client.FCurrSummRepOptions);
    chkbxShowFarmData->setChecked(v.wholeFarm);
    chkbxShowCropData->setChecked(v.crops);
    chkbxShowLvstData->setChecked(v.livestock);
    const QSignalBlocker quiet(spnedtReportYear);
    spnedtReportYear->setValue(v.year);
    numfldMinID->setText(QString::number(v.minimumId));
    numfldMaxID->setText(QString::number(v.maximumId));
    chkbxShowNames->setChecked(v.showNames);
}

void TfrmMarbelRepOpts_SpSortInst::StoreOptions(TdmVelmorDbClient& Client, int)
{
    TSpSortInstPageValues v;
    v.wholeFarm = chkbxShowFarmData->isChecked();
    v.crops = chkbxShowCropData->isChecked();
    v.livestock = chkbxShowLvstData->isChecked();
    v.year = spnedtReportYear->value();
    v.minimumId = MarbelFarmIdOf(numfldMinID->text());
    v.maximumId = MarbelFarmIdOf(numfldMaxID->text());
    v.showNames = chkbxShowNames->isChecked();
    v.ToOptions(*Client.FCurrSummRepOptions);
}
