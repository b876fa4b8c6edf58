// The common base of the income and expense item lists: the setup
// database's items merged with the items one farm added or changed in its
// own data file, answering per code the description, the display order in
// each planning or analysis module and whether the item is used there.
//
//     TBaseExpenseList expenses(farmGuid, setup.cdsExpense, farmExpenses);
//     expenses.CreateBaseListFromComponent(usedExpenses, true);
//     QString text = expenses.Description(6010, 1, 100000);
//
// The setup list and the farm's list are borrowed; the merged list (cdsData)
// is the module's own, with the farm list's columns.  Every per-code getter
// positions the merged list on the item first.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;

class TDmOvhdIncExpCds
{
public:
    TDmOvhdIncExpCds(const QString& sFarmGUID, TClientDataSet* ProgCDS, TClientDataSet* FarmCDS);
    virtual ~TDmOvhdIncExpCds();
    TDmOvhdIncExpCds(const TDmOvhdIncExpCds&) = delete;
    TDmOvhdIncExpCds& operator=(const TDmOvhdIncExpCds&) = delete;

    TClientDataSet* LinderoCds() const { return cdsLindero; }
    TClientDataSet* FarmerCds() const { return cdsFarmer; }
    TClientDataSet* Data() const { return cdsData.get(); }

    // Positions the setup list on its first row with the code in its second
    // column.
    virtual bool ItemIsInLinderoCds(int the_code);
    // Positions the farm's list on the item with the code and exactly that
    // modification stamp.
    virtual bool ItemIsInFarmerCds(int the_code, const QDateTime& dt_stamp);
    // Positions the merged list on the item (the current row first).
    virtual bool ItemExists(int the_code);

    // For a code not in the list: now, in the settings' time zone.
    QDateTime UserDateModified(int the_code);
    // -1 for a code not in the list.
    int BudDisplayOrder(int the_code);
    int LrbDisplayOrder(int the_code);
    int FloDisplayOrder(int the_code);
    int ApDisplayOrder(int the_code);
    int AnDisplayOrder(int the_code);
    QString Description(int the_code);
    bool Taxable(int the_code);
    bool ModifyName(int the_code);
    bool ModifyParams(int the_code);
    // The short description of the code's base item; a code ending in 1 is
    // its crop form ("C. "), one ending in 2 its livestock form ("L. ").
    QString ShortDesc(int iHistCode);

    // Overlays the farm's items that were used with exactly the stamp used.
    void AddUsedItems(TDataSet* cdsUsed);
    // Adds to the farm's list the setup items used that it does not hold
    // yet, and applies its changes; False when applying met an error.
    bool SaveUsedItems(TDataSet* cdsUsed);

    // The merged list: the setup items (the active ones only with
    // CheckActive), overlaid by the farm's used items when given.
    void CreateBaseListFromComponent(TDataSet* cdsUsed, bool CheckActive);

protected:
    bool flagOf(int the_code, const char* column);
    int integerOf(int the_code, const char* column, int notFound);
    // The merged list as fixed-width lines to the debug log; columns: the
    // flags printed after the two descriptions.
    void walkTheList(const QString& sMsg, const QStringList& flagColumns);

    TClientDataSet* cdsLindero;
    TClientDataSet* cdsFarmer;
    QString FsFarmGUID;
    std::unique_ptr<TClientDataSet> cdsData;

private:
    // Copies the setup row's item columns (the sixth column on) into Dest.
    void copySetupColumns(TDataSet* Dest);
};
