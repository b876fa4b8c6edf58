/*
 * Supplies the rows, dressers, pages and host with which the window tests run a whole editing
 * screen. MakeDemoFarms fills the rows; the test stores them in a DemoData and points
 * DemoData::current at it. Each page creates its grid and hands over a dresser in its constructor,
 * but reads the record source from DemoData::current only in SetOneTableProperties, so the pointer
 * must be set by then. Both pages share that source, and so an edit on one shows on the other.
 * Saving writes nothing: it counts the attempt and returns the answer the test chose.
 */
#include "dataentry/tests/demo_host.h"

#include "dataentry/grid_styles.h"
#include "dataentry/tests/dresser_test_support.h"

// Does not own the data; it is null except while a test has set it.
DemoData* DemoData::current = nullptr;

std::unique_ptr<TClientDataSet> MakeDemoFarms(int rows)
{
    QStringList ids;
    // The number is padded to three digits with zeros: i = 0 gives F001, i = 11 gives F012.
    for (int i = 0; i < rows; ++i)
        ids << QStringLiteral("F%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    auto farms = MakeFarmDataSet(ids);
    int i = 0;
    // Values grow with the row: the first gets 1250.75, 120 acres and C0, the second 2501.5, 160
    // acres and C1. Each row is posted before Next moves on.
    for (farms->First(); !farms->Eof(); farms->Next(), ++i) {
        farms->Edit();
        farms->FieldByName(QStringLiteral("Amount"))->SetAsFloat(1250.75 * (i + 1));
        farms->FieldByName(QStringLiteral("Acres"))->SetAsInteger(120 + 40 * i);
        farms->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("C%1").arg(i));
        farms->Post();
    }
    // The loop ends past the last row, so the cursor is put back on a record.
    farms->First();
    return farms;
}

void TDemoFarmDresser::BuildIndividualFields()
{
    // Code is the one protected column, and Amount the one with a footer sum.
    CreateAField(QStringLiteral("Farm"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 18);
    CreateAField(QStringLiteral("Net Income"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {}, gcpNone,
                 0, true, skSum, BuildSummFltTwoDec());
    CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QString(), EditKind::WholeNumber, {}, gcpNone);
    CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpHard);
    CreateAField(QStringLiteral("Notes"), QStringLiteral("HasNotes"), QString(), EditKind::CheckColumn, {}, gcpNone);
}

bool TDemoFarmDresser::ValidRecord()
{
    // An empty name is the one thing that makes a record invalid here.
    return !FDataSet->FieldByName(QStringLiteral("Name"))->AsString().isEmpty();
}

void TDemoCardDresser::BuildIndividualFields()
{
    CreateAField(QStringLiteral("Farm name"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpNone, 16);
    CreateAField(QStringLiteral("Net farm income"), QStringLiteral("Amount"), QString(), EditKind::TwoDecimals, {},
                 gcpNone);
    CreateAField(QStringLiteral("Tillable acres"), QStringLiteral("Acres"), QString(), EditKind::WholeNumber, {},
                 gcpNone);
    CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpHard);
}

TfrmDemoFarms::TfrmDemoFarms(QWidget* owner) : TfrmDataEntryChild(owner), grid(new DataSetGrid(this))
{
    grid->setObjectName(QStringLiteral("grdFarms"));
    // The first dresser added gets index 0, from which FarmDresser() fetches it with an unchecked
    // cast.
    AddDresser(std::make_unique<TDemoFarmDresser>(this), grid);
}

void TfrmDemoFarms::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    // InitDresser comes first, as it gives the dresser the grid and source for which BuildFields
    // makes the columns.
    FarmDresser()->InitDresser(gptCenterFixedRows, gtVariableRecords, false, grid, &DemoData::current->source, true);
    FarmDresser()->BuildFields();
}

void TfrmDemoFarms::SetOneTableSize(QObject*, int)
{
    FarmDresser()->SetGridHeightProperty(-1);
    FarmDresser()->SetGridWidthAndPos(5);
}

TfrmDemoCard::TfrmDemoCard(QWidget* owner) : TfrmDataEntryChild(owner), grid(new DataSetGrid(this))
{
    grid->setObjectName(QStringLiteral("vgrdFarm"));
    AddDresser(std::make_unique<TDemoCardDresser>(this), grid);
}

void TfrmDemoCard::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    CardDresser()->InitDresser(gptFixedLeftHeightScroll, gtFixedRecords, false, false, grid, &DemoData::current->source,
                               true);
    CardDresser()->BuildFields();
}

void TfrmDemoCard::SetOneTableSize(QObject*, int)
{
    CardDresser()->SetGridHeight();
    CardDresser()->SetGridWidth();
}

void TDemoHost::CreateGuideClass()
{
    // The base creates the guide that the lines below fill. Categories come before the forms,
    // which need their indexes; the order of the SetOneForm calls is the page order, so Farms is
    // page 0 and Notes & Remarks page 2.
    TfrmDataEntryControl::CreateGuideClass();
    const int data = AddCategory(QStringLiteral("Farm Data"), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    const int review = AddCategory(QStringLiteral("Review"), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TGuideList* guide = Guide();
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), QStringLiteral("Farms"), data,
                      FormClass<TfrmDemoFarms>(), 127, QString());
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), QStringLiteral("Farm Card"), data,
                      FormClass<TfrmDemoCard>(), 129, QString());
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), QStringLiteral("Notes & Remarks"), review,
                      FormClass<TfrmTestPageA>(), 134, QString());
}

bool TDemoHost::InternalSaveData()
{
    // Counted before the answer is given, so a failed save counts too.
    ++DemoData::current->saves;
    return DemoData::current->saveOk;
}

std::unique_ptr<TfrmCustomToolbar> TDemoHost::CreateToolbarForm()
{
    return std::make_unique<TfrmToolBarDtlStd>(MainWindow());
}
