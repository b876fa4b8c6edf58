/*
 * Builds the option pages of the summary reports: a column picker, a location picker with farm-ID
 * bounds, and a text recap. Both pickers show lists of the ranking client's run-time options, and
 * a tick there is posted at once, then passed to the option rules. The average check box and the
 * ID bounds differ: BeforeShow copies them from the current option record and BeforeClose copies
 * them back, so these edits reach the record when their page closes. The recap is written anew at
 * each show.
 */
#include "reports/summary/frm_summ_rep_opts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/vm_decl.h"
#include "dataentry/review_selections_text.h"
#include "dataentry/vm_custom_module_handle.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/data_source.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_texts.h"

using namespace summary;

namespace {

// The Edit commands none of the window's pages offers.
const QSet<int> kPageMenuDisabled = {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62};

// Room the location page leaves above its grid for the label.
constexpr int kLocationGridTop = 35;
constexpr int kLabelGap = 20;
constexpr int kEditGap = 10;
// Nine digits reach 999999999 at most, below the 32-bit int limit of 2147483647, so typed text
// cannot overflow the conversion in SummFarmIdBound.
constexpr int kFarmIdDigits = 9;

void postPending(TDataSet* list)
{
    if (list && (list->State() == dsEdit || list->State() == dsInsert))
        list->Post();
}

QLineEdit* farmIdEdit(QWidget* owner, const char* name)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), owner);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(kFarmIdDigits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(90);
    return edit;
}

} // namespace

// Surrounding blanks are dropped before the conversion, so " 42 " gives 42, while empty text or
// "12a" gives 0. A cleared edit and a typed 0 therefore store the same bound.
int SummFarmIdBound(const QString& Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// ---- dressers

void TSummColumnsDresser::BuildIndividualFields()
{
    CreateAField(LdTranslate(kColSelectOne), QStringLiteral("Checked"), QString(), EditKind::CheckBox,
                 makeMethod(this, &TSummColumnsDresser::CheckedChanged), gcpNone);
    CreateAField(LdTranslate(kColColumnName), QStringLiteral("Description"), QString(), EditKind::Text, {}, gcpHard,
                 30);
}

void TSummColumnsDresser::CheckedChanged(QObject*)
{
    TDataSet* list = DataSet();
    if (!list)
        return;
    // The tick is posted before the rule runs, so the rule works on a list whose current row is
    // saved and not still in edit. The row's description tells it which kind was clicked.
    postPending(list);
    SetDataModified(true);
    SummColumnsCheckedChanged(list, list->FieldByName(QStringLiteral("Description"))->AsString());
}

void TSummLocationsDresser::BuildIndividualFields()
{
    CreateAField(LdTranslate(kColInclude), QStringLiteral("Checked"), QString(), EditKind::CheckBox,
                 makeMethod(this, &TSummLocationsDresser::CheckedChanged), gcpNone);
    CreateAField(LdTranslate(kColStateCounty), QStringLiteral("Description"), QString(), EditKind::Text, {}, gcpHard,
                 30);
}

void TSummLocationsDresser::CheckedChanged(QObject*)
{
    TDataSet* list = DataSet();
    if (!list)
        return;
    postPending(list);
    SetDataModified(true);
    SummLocationCheckedChanged(list);
}

// ---- shared page parts

QSet<int> TSummRepOptsPage::GetMenuDisabled() const
{
    return kPageMenuDisabled;
}

TVmLocalDatabaseFile* TSummRepOptsPage::database()
{
    return ModuleDatabase();
}

TdmVelmorDbClient* TSummRepOptsPage::client()
{
    return ModuleClient();
}

int TSummRepOptsPage::reportType()
{
    TVmLocalDatabaseFile* db = database();
    return db ? db->CurrentRepType() : 0;
}

bool TSummRepOptsPage::thisIsVelmor()
{
    TdmVelmorDbClient* c = client();
    return c && c->ProgramState().ThisIsVelmor();
}

// ---- Report Columns

TfrmSummRepOptsFm_Cols::TfrmSummRepOptsFm_Cols(QWidget* AOwner) : TSummRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmSummRepOptsFm_Cols"));
    chkbxAverage = new QCheckBox(LdTranslate(kIncludeAverageColumn), this);
    chkbxAverage->setObjectName(QStringLiteral("chkbxAverage"));
    chkbxAverage->adjustSize();
    cxdbgColumns = new DataSetGrid(this);
    cxdbgColumns->setObjectName(QStringLiteral("cxdbgColumns"));
    dsrcColumns = new TDataSource(this);
    auto dresser = std::make_unique<TSummColumnsDresser>(this);
    // The plain pointer is taken before the move, since AddDresser takes over the unique_ptr and
    // leaves the local one empty. FDresser therefore owns nothing and must not be deleted here.
    FDresser = dresser.get();
    AddDresser(std::move(dresser), cxdbgColumns);
    // clicked fires for the user's clicks but not for setChecked, so BeforeShow can load the
    // stored choice without marking the page as modified.
    connect(chkbxAverage, &QCheckBox::clicked, this, [this] { NotifyModified(); });
}

// The column kinds of the report family: the farm list for the summary and
// whole-farm reports, the crop and livestock lists for the enterprise sets.
TDataSet* TfrmSummRepOptsFm_Cols::columnList()
{
    TdmVelmorDbClient* c = client();
    if (!c)
        return nullptr;
    switch (reportType()) {
    case kAgRepType:
    case kCnIRepType:
        return c->RunTimeOptions().RTcdsRepOptFmCols();
    case ReportTypeCode::Crop:
        return c->RunTimeOptions().RTcdsRepOptCpCols();
    case ReportTypeCode::Livestock:
        return c->RunTimeOptions().RTcdsRepOptLvCols();
    default:
        return nullptr;
    }
}

void TfrmSummRepOptsFm_Cols::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    dsrcColumns->SetDataSet(columnList());
    if (!dsrcColumns->DataSet() || !dsrcColumns->DataSet()->Active())
        return;
    FDresser->InitDresser(gptCenterFixedRowsScroll, gtFixedRecords, false, cxdbgColumns, dsrcColumns, true);
    FDresser->BuildFields();
}

void TfrmSummRepOptsFm_Cols::SetOneTableSize(QObject*, int)
{
    if (!FDresser->Grid())
        return;
    FDresser->SetGridHeightProperty(-1);
    FDresser->SetGridWidthAndPos(5);
    // Room for the check box above the grid: with a box 20 high the grid starts no higher than 35,
    // and the box then lands at 35 - 20 - 8 = 7. The grid has to be placed first, as the box takes
    // its position from it.
    const int top = chkbxAverage->height() + 15;
    if (cxdbgColumns->y() < top)
        cxdbgColumns->move(cxdbgColumns->x(), top);
    chkbxAverage->move(cxdbgColumns->x(), cxdbgColumns->y() - chkbxAverage->height() - 8);
}

void TfrmSummRepOptsFm_Cols::BeforeShow()
{
    TSummRepOptsPage::BeforeShow();
    TdmVelmorDbClient* c = client();
    if (!c)
        return;
    TDataSet* list = columnList();
    // The farm list is narrowed to the running edition's columns once, on the first show that has
    // a client; the early return above leaves justcreated set. Crop and livestock lists are not
    // filtered here.
    if (justcreated && list && reportType() == kAgRepType) {
        list->SetFilter(thisIsVelmor() ? QStringLiteral("UseInVelmor <> 0") : QStringLiteral("UseInQvn <> 0"));
        list->SetFiltered(true);
    }
    justcreated = false;
    chkbxAverage->setChecked(c->RunTimeOptions().CurrSummRepOptions().bShowAverageCol);
    if (list && list->Active())
        list->First();
}

void TfrmSummRepOptsFm_Cols::BeforeClose()
{
    // The check box is not bound to the data source, so its state is written back by hand before
    // the base class closes the page. Ticks in the grid were posted when clicked and need only be
    // reported as a change.
    if (TdmVelmorDbClient* c = client())
        c->RunTimeOptions().CurrSummRepOptions().bShowAverageCol = chkbxAverage->isChecked();
    if (FDresser->DataModified())
        NotifyModified();
    TSummRepOptsPage::BeforeClose();
}

bool TfrmSummRepOptsFm_Cols::BeforeCloseQuery()
{
    FCloseQueryStatus = TSummRepOptsPage::BeforeCloseQuery();
    return FCloseQueryStatus;
}

// ---- Location

TfrmSummRepOptsFm_Locs::TfrmSummRepOptsFm_Locs(QWidget* AOwner) : TSummRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmSummRepOptsFm_Locs"));
    lblStCnty = new QLabel(LdTranslate(kSelectCounties), this);
    lblStCnty->setObjectName(QStringLiteral("lblStCnty"));
    lblStCnty->adjustSize();
    lblStCnty->move(5, 10);
    cxdbgStCnty = new DataSetGrid(this);
    cxdbgStCnty->setObjectName(QStringLiteral("cxdbgStCnty"));
    lblMin = new QLabel(LdTranslate(kMinimumFarmId), this);
    lblMin->setObjectName(QStringLiteral("lblMin"));
    lblMax = new QLabel(LdTranslate(kMaximumFarmId), this);
    lblMax->setObjectName(QStringLiteral("lblMax"));
    for (QLabel* label : {lblMin, lblMax})
        label->adjustSize();
    edtMin = farmIdEdit(this, "edtMin");
    edtMax = farmIdEdit(this, "edtMax");
    dsrcStCnty = new TDataSource(this);
    auto dresser = std::make_unique<TSummLocationsDresser>(this);
    FDresser = dresser.get();
    AddDresser(std::move(dresser), cxdbgStCnty);
    // textEdited reports typing but not setText, so filling in the stored bounds in BeforeShow
    // does not count as a change.
    for (QLineEdit* edit : {edtMin, edtMax})
        connect(edit, &QLineEdit::textEdited, this, [this] { NotifyModified(); });
}

void TfrmSummRepOptsFm_Locs::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    TdmVelmorDbClient* c = client();
    dsrcStCnty->SetDataSet(c ? c->RunTimeOptions().RTcdsRepOptStCnty() : nullptr);
    if (!dsrcStCnty->DataSet() || !dsrcStCnty->DataSet()->Active())
        return;
    FDresser->InitDresser(gptFixedLeftRowsHeight, gtFixedRecords, false, cxdbgStCnty, dsrcStCnty, true);
    FDresser->BuildFields();
}

void TfrmSummRepOptsFm_Locs::SetOneTableSize(QObject*, int)
{
    if (FDresser->Grid()) {
        FDresser->SetGridHeightProperty(-1);
        FDresser->SetGridWidthAndPos(5);
        // A grid reaching above the label is shortened and moved down.
        if (cxdbgStCnty->y() < kLocationGridTop) {
            // A grid at y 5 with height 300 loses 30: it moves to 35 and becomes 270 high, which
            // keeps its bottom edge at 305. The floor of 40 keeps a very short grid visible, at
            // the price of a lower bottom edge.
            const int lost = kLocationGridTop - cxdbgStCnty->y();
            cxdbgStCnty->setGeometry(lblStCnty->x(), kLocationGridTop, cxdbgStCnty->width(),
                                     std::max(40, cxdbgStCnty->height() - lost));
        } else {
            cxdbgStCnty->move(lblStCnty->x(), cxdbgStCnty->y());
        }
    }
    // The bounds stand to the right of the grid, so they are placed after it. With the grid at x 5
    // and 300 wide, the labels start at 325; if the wider label is 110, both edits start at 445
    // and line up.
    const int labelLeft = cxdbgStCnty->x() + cxdbgStCnty->width() + kLabelGap;
    const int editLeft = labelLeft + std::max(lblMin->width(), lblMax->width()) + kEditGap;
    const int top = cxdbgStCnty->y();
    lblMin->move(labelLeft, top + 3);
    edtMin->move(editLeft, top);
    lblMax->move(labelLeft, top + 33);
    edtMax->move(editLeft, top + 30);
}

void TfrmSummRepOptsFm_Locs::BeforeShow()
{
    TSummRepOptsPage::BeforeShow();
    justcreated = false;
    TdmVelmorDbClient* c = client();
    if (!c)
        return;
    edtMin->setText(QString::number(c->RunTimeOptions().CurrSummRepOptions().iMinimumID));
    edtMax->setText(QString::number(c->RunTimeOptions().CurrSummRepOptions().iMaximumID));
    if (c->RunTimeOptions().RTcdsRepOptStCnty() && c->RunTimeOptions().RTcdsRepOptStCnty()->Active())
        c->RunTimeOptions().RTcdsRepOptStCnty()->First();
}

void TfrmSummRepOptsFm_Locs::BeforeClose()
{
    if (FDresser->DataModified())
        NotifyModified();
    if (TdmVelmorDbClient* c = client()) {
        // Text is turned into numbers here, so an emptied edit is stored as 0 and shows as 0 at
        // the next BeforeShow.
        c->RunTimeOptions().CurrSummRepOptions().iMinimumID = SummFarmIdBound(edtMin->text());
        c->RunTimeOptions().CurrSummRepOptions().iMaximumID = SummFarmIdBound(edtMax->text());
    }
    TSummRepOptsPage::BeforeClose();
}

bool TfrmSummRepOptsFm_Locs::BeforeCloseQuery()
{
    FCloseQueryStatus = TSummRepOptsPage::BeforeCloseQuery();
    return FCloseQueryStatus;
}

// ---- Review Selections

TfrmSummRepOptsFm_Main::TfrmSummRepOptsFm_Main(QWidget* AOwner) : TSummRepOptsPage(AOwner)
{
    setObjectName(QStringLiteral("TfrmSummRepOptsFm_Main"));
    RichEdit1 = AddReviewSelectionsText(this);
}

QWidget* TfrmSummRepOptsFm_Main::GetMainControl()
{
    return RichEdit1;
}

void TfrmSummRepOptsFm_Main::BeforeShow()
{
    TSummRepOptsPage::BeforeShow();
    justcreated = false;
    // Old text goes before the client is checked, so a page without a client shows nothing rather
    // than an outdated recap.
    RichEdit1->clear();
    TdmVelmorDbClient* c = client();
    if (!c)
        return;
    TVmLocalDatabaseFile* db = database();
    // The lines are drawn from the client and not from the other pages' controls, so a value typed
    // there shows up once that page's BeforeClose has stored it.
    RichEdit1->setPlainText(
        SummReviewLines(*c, db->VmCentralOptsTables(), reportType(), thisIsVelmor()).join(QLatin1Char('\n')));
}
