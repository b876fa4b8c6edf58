// A dresser without a grid for the tests of the base rules, and the small
// datasets the tests build.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "dataentry/virtual_dresser.h"
#include "platform/dataset/client_data_set.h"

// Fields "ID" (the record key), "Name", "Amount", "Acres" (integer),
// "DetailExists" and "HasNotes" (Booleans), one record per ID given.
std::unique_ptr<TClientDataSet> MakeFarmDataSet(const QStringList& ids);

// The base rules over a dataset; the grid operations record nothing and
// answer neutral values.
class BareDresser : public TVirtualDresser
{
public:
    explicit BareDresser(TDataSource* source) : TVirtualDresser(nullptr) { m_source = source; }

    void Init(bool clearLists = true)
    {
        InitBaseDresser(gptCenterFixedRows, gtVariableRecords, m_source, false, clearLists);
    }
    std::function<void(BareDresser&)> Fields;
    std::function<bool(TDataSet*)> Valid;
    QString ActiveField;
    QString ActiveRecord;
    QWidget* Grid = nullptr;

    void StopBuildingFields() override { FDataModified = false; }
    void BuildIndividualFields() override
    {
        if (Fields)
            Fields(*this);
    }
    void CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                    TOGridCellProtection Protection, int Width, bool, bool, int, const QString&,
                                    bool) override
    {
        Created.push_back({Caption, FieldName, int(EditKind), Width, Protection});
    }
    void ClearGridItems() override { Created.clear(); }
    QWidget* GetGrid() const override { return Grid; }
    TDresserItem* GetItemByFieldName(const QString&) const override { return nullptr; }
    TDresserItem* ItemAt(int) const override { return nullptr; }
    QString GetDetailFormCaption(const QString&, const QString& FieldName) const override { return FieldName; }
    bool ValidRecord() override { return Valid ? Valid(FDataSet) : true; }
    void StartEdit() override { }
    void PostEditingData() override { }
    void RepeatLastNumber() override { }
    QString GetActiveRecordID() override { return ActiveRecord; }
    QString GetActiveField() override { return ActiveField; }
    void SetActiveField(const QString& FieldName) override { ActiveField = FieldName; }
    void PositionForDataEntry() override { }
    void SetGridReadOnly() override { }
    void SetLeftEdge(int) override { }
    int Bottom() override { return 0; }
    void SetGridHeight() override { }
    void SetGridWidth() override { }

    using TVirtualDresser::InitEditProperties;
    using TVirtualDresser::ValueText;
    using TVirtualDresser::WriteCellValue;

    struct Field
    {
        QString caption;
        QString name;
        int kind;
        int width;
        TOGridCellProtection protection;
    };
    std::vector<Field> Created;

private:
    TDataSource* m_source = nullptr;
};

// The names of the records of a dataset in order (its first field).
QStringList RecordIds(TDataSet& ds);
