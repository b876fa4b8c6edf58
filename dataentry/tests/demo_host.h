// A small editing screen over farm rows for the tests of the windows: a
// host with three pages in two categories, a table-view grid, a vertical
// grid and a page without grids.
#pragma once

#include <QPointer>
#include <memory>

#include "dataentry/data_entry_control.h"
#include "dataentry/quantum_dresser.h"
#include "dataentry/tests/test_pages.h"
#include "dataentry/vertical_dresser.h"
#include "platform/dataset/client_data_set.h"
#include "platform/ui/data_set_grid.h"

// The rows every demo page edits; made by the test before the host opens.
struct DemoData
{
    std::unique_ptr<TClientDataSet> farms;
    TDataSource source;
    int saves = 0;
    bool saveOk = true;
    static DemoData* current;
};

class TDemoFarmDresser : public TQuantumDresser
{
    Q_OBJECT

public:
    explicit TDemoFarmDresser(QWidget* owner) : TQuantumDresser(owner) { }
    void BuildIndividualFields() override;
    bool ValidRecord() override;
};

class TDemoCardDresser : public TVerticalDresser
{
    Q_OBJECT

public:
    explicit TDemoCardDresser(QWidget* owner) : TVerticalDresser(owner) { }
    void BuildIndividualFields() override;
};

class TfrmDemoFarms : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmDemoFarms(QWidget* owner = nullptr);
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    QWidget* GetMainControl() override { return grid; }
    TDemoFarmDresser* FarmDresser() const { return static_cast<TDemoFarmDresser*>(Dresser(0)); }

    DataSetGrid* grid;
};

class TfrmDemoCard : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmDemoCard(QWidget* owner = nullptr);
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    QWidget* GetMainControl() override { return grid; }
    TDemoCardDresser* CardDresser() const { return static_cast<TDemoCardDresser*>(Dresser(0)); }

    DataSetGrid* grid;
};

class TDemoHost : public TfrmDataEntryControl
{
    Q_OBJECT

public:
    explicit TDemoHost(QWidget* mainWindow, int height = 600, int width = 900)
        : TfrmDataEntryControl(mainWindow, height, width)
    {
        SetGuideType(10);
    }
    void CreateGuideClass() override;
    bool LoadData() override { return true; }
    bool InternalSaveData() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
};

// Farm rows A.. for the demo: ID, Name, Amount, Acres, DetailExists,
// HasNotes, Code.
std::unique_ptr<TClientDataSet> MakeDemoFarms(int rows);
