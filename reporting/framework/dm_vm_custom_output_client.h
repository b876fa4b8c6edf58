// TdmVmCustomOutputClient, the output data module of a report kind: the
// datasets its calculations fill and its segments print from, a warnings
// list, and a store of output options kept as "Name=Value" lines.  A report
// kind derives its own module, makes its result datasets with
// CreateClientDataSet (in the order Clear should visit them) and is made
// with New, which runs the virtual set-up steps in order:
//
//     class TdmBenchOutput : public TdmVmCustomOutputClient
//     {
//     public:
//         using TdmVmCustomOutputClient::TdmVmCustomOutputClient;
//         void InitializeDataSets() override { cdsLines = CreateClientDataSet("cdsLines"); ... }
//         TClientDataSet* cdsLines = nullptr;
//     };
//     auto output = TdmVmCustomOutputClient::New<TdmBenchOutput>(&database);
//     output->SetOptionAsBoolean("TextPreview", true);
//
// Option names are compared without regard to case and the first line of
// a name is the one that counts; Booleans are stored "Yes" and "No".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TVmLocalDatabaseFile;

class TdmVmCustomOutputClient
{
public:
    // Made with New; the database is not owned.
    explicit TdmVmCustomOutputClient(TVmLocalDatabaseFile* myVmDbConn);
    virtual ~TdmVmCustomOutputClient();
    TdmVmCustomOutputClient(const TdmVmCustomOutputClient&) = delete;
    TdmVmCustomOutputClient& operator=(const TdmVmCustomOutputClient&) = delete;

    // A module of class T: InitializeDataSets, then SetDefaultOutputOptions.
    template <class T>
    static std::unique_ptr<T> New(TVmLocalDatabaseFile* myVmDbConn)
    {
        std::unique_ptr<T> output(new T(myVmDbConn));
        output->InitializeDataSets();
        output->SetDefaultOutputOptions();
        return output;
    }

    // ---- virtual operations
    // Where a report kind makes its datasets and working fields.
    virtual void InitializeDataSets() { }
    // Whether Clear may empty the dataset.
    virtual bool CanClearDataSet(TClientDataSet* DataSet);
    // "TextPreview" and "InputWorksheet" both "No".
    virtual void SetDefaultOutputOptions();
    // Empties the warnings and every clearable dataset (filter off, rows
    // gone, fields kept).
    virtual void Clear();

    // ---- option store
    // Removes the first line of that name and appends "Name=Value".
    void SetOptionAsString(const QString& Name, const QString& Value);
    void SetOptionAsBoolean(const QString& Name, bool Value);
    void SetOptionAsInteger(const QString& Name, int Value);
    QString GetOptionAsString(const QString& Name, const QString& DefaultValue) const;
    // True exactly for "Yes" (with that case).
    bool GetOptionAsBoolean(const QString& Name, bool DefaultValue) const;
    // DefaultValue also for a value that is not a whole number.
    int GetOptionAsInteger(const QString& Name, int DefaultValue) const;
    // The whole store as text, one option a line; setting it replaces every line.
    void SetAllOptions(const QString& Options);
    QString GetAllOptions() const;
    bool TextPreview() const;

    // Deletes every row of the dataset (an open one).
    static void EmptyDataset(TClientDataSet* ADataSet);

    TVmLocalDatabaseFile* VmDbConn() const { return FVmDbConn; }
    // The module's datasets in the order they were made.
    std::vector<TClientDataSet*> DataSets() const;

    QStringList slWarnings;

protected:
    // A dataset owned by the module, visited by Clear in the order made.
    TClientDataSet* CreateClientDataSet(const QString& Name);

private:
    int indexOfName(const QString& Name) const;

    TVmLocalDatabaseFile* FVmDbConn;
    QStringList FOptions;
    std::vector<std::unique_ptr<TClientDataSet>> FDataSets;
};

// A class reference of an output data module: makes one of its class.
using TdmVmCustomOutputClientClass =
    std::function<std::unique_ptr<TdmVmCustomOutputClient>(TVmLocalDatabaseFile* myVmDbConn)>;
template <class T>
TdmVmCustomOutputClientClass OutputClientClassOf()
{
    return [](TVmLocalDatabaseFile* db) -> std::unique_ptr<TdmVmCustomOutputClient> {
        return TdmVmCustomOutputClient::New<T>(db);
    };
}
