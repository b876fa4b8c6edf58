/*
 * Builds an in-memory working list of overhead items, cdsData, from program-wide rows in
 * cdsLindero overlaid with matching rows from cdsFarmer, and answers lookups on it by historic
 * code. CreateBaseListFromComponent has to run first, since until then lookups find nothing and
 * return their fallbacks. SaveUsedItems goes the other way and stores farm copies of program rows
 * that are in use. The search methods report a hit by leaving the dataset's cursor on the row
 * found, and the code that follows reads that current row, so no other search or move on the same
 * dataset may come between.
 */
#include "core/dm_ovhd_inc_exp_cds.h"

#include "core/general_utilities.h"
#include "core/misc_ld_util.h"
#include "core/orsel_cds_util.h"
#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {
const QString historicCode = QStringLiteral("HistoricCode");
const QString userDateModified = QStringLiteral("UserDateModified");
const QString farmGuid = QStringLiteral("Farm_Guid");
// Setup items carry their attributes from this column on.
constexpr int firstItemColumn = 5;
} // namespace

// Loads nothing: cdsData starts without columns or rows, and both source datasets are kept for
// later calls, so they must outlive this object.
TDmOvhdIncExpCds::TDmOvhdIncExpCds(const QString& sFarmGUID, TClientDataSet* ProgCDS, TClientDataSet* FarmCDS)
    : cdsLindero(ProgCDS), cdsFarmer(FarmCDS), FsFarmGUID(sFarmGUID), cdsData(std::make_unique<TClientDataSet>())
{ }

TDmOvhdIncExpCds::~TDmOvhdIncExpCds() = default;

// Compares the second column by position. On a hit cdsLindero stays on the row, from which
// SaveUsedItems takes the stamp and the setup columns; on a miss it stands at the end.
bool TDmOvhdIncExpCds::ItemIsInLinderoCds(int the_code)
{
    for (cdsLindero->First(); !cdsLindero->Eof(); cdsLindero->Next()) {
        if (cdsLindero->Fields()[1]->AsInteger() == the_code)
            return true;
    }
    return false;
}

// Code and stamp must both match, so a farm row holding the same code with another stamp counts as
// a different version of the item. AddUsedItems copies from the row this leaves current.
bool TDmOvhdIncExpCds::ItemIsInFarmerCds(int the_code, const QDateTime& dt_stamp)
{
    for (cdsFarmer->First(); !cdsFarmer->Eof(); cdsFarmer->Next()) {
        if (cdsFarmer->FieldByName(historicCode)->AsInteger() == the_code &&
            cdsFarmer->FieldByName(userDateModified)->AsDateTime() == dt_stamp)
            return true;
    }
    return false;
}

bool TDmOvhdIncExpCds::ItemExists(int the_code)
{
    if (!cdsData->Active() || cdsData->IsEmpty())
        return false;
    // Testing the current row first spares a scan when several attributes of one code are read in
    // a row.
    if (cdsData->FieldByName(historicCode)->AsInteger() == the_code)
        return true;
    for (cdsData->First(); !cdsData->Eof(); cdsData->Next()) {
        if (cdsData->FieldByName(historicCode)->AsInteger() == the_code)
            return true;
    }
    return false;
}

// An unknown code gives the current time, so the result alone doesn't tell whether the item
// exists.
QDateTime TDmOvhdIncExpCds::UserDateModified(int the_code)
{
    if (ItemExists(the_code))
        return cdsData->FieldByName(userDateModified)->AsDateTime();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (auto* settings = dynamic_cast<TVMProgramSettings*>(CurrentProgramSettings))
        return settings->UTC_AsCurrentTimeZone(now);
    return now.toLocalTime();
}

int TDmOvhdIncExpCds::integerOf(int the_code, const char* column, int notFound)
{
    return ItemExists(the_code) ? cdsData->FieldByName(QLatin1String(column))->AsInteger() : notFound;
}

// False means either a cleared flag or a code that isn't in the list.
bool TDmOvhdIncExpCds::flagOf(int the_code, const char* column)
{
    return ItemExists(the_code) && cdsData->FieldByName(QLatin1String(column))->AsBoolean();
}

int TDmOvhdIncExpCds::BudDisplayOrder(int the_code)
{
    return integerOf(the_code, "BudDisplayOrder", -1);
}

int TDmOvhdIncExpCds::LrbDisplayOrder(int the_code)
{
    return integerOf(the_code, "LrbDisplayOrder", -1);
}

int TDmOvhdIncExpCds::FloDisplayOrder(int the_code)
{
    return integerOf(the_code, "FloDisplayOrder", -1);
}

int TDmOvhdIncExpCds::ApDisplayOrder(int the_code)
{
    return integerOf(the_code, "APDisplayOrder", -1);
}

int TDmOvhdIncExpCds::AnDisplayOrder(int the_code)
{
    return integerOf(the_code, "AnDisplayOrder", -1);
}

QString TDmOvhdIncExpCds::Description(int the_code)
{
    return ItemExists(the_code) ? cdsData->FieldByName(QStringLiteral("Description"))->AsString() : QString();
}

bool TDmOvhdIncExpCds::Taxable(int the_code)
{
    return flagOf(the_code, "Taxable");
}

bool TDmOvhdIncExpCds::ModifyName(int the_code)
{
    return flagOf(the_code, "ModifyName");
}

bool TDmOvhdIncExpCds::ModifyParams(int the_code)
{
    return flagOf(the_code, "ModifyParams");
}

// The text belongs to the base code; the last digit adds just a prefix. With a base text of
// "Fuel", digit 1 gives "C. Fuel" and digit 2 "L. Fuel", before translation. If the base is
// missing, the prefix still comes back, with nothing after it.
QString TDmOvhdIncExpCds::ShortDesc(int iHistCode)
{
    const int base = BaseHistoricCode(iHistCode);
    const QString text = ItemExists(base) ? cdsData->FieldByName(QStringLiteral("ShortDesc"))->AsString() : QString();
    switch (HistoricCodeLastDigit(iHistCode)) {
    case 1:
        return Format(LdTranslate(QStringLiteral("C. %s")), {text});
    case 2:
        return Format(LdTranslate(QStringLiteral("L. %s")), {text});
    default:
        return text;
    }
}

// Reads the current cdsLindero row, so the caller must position it first and have Dest in insert
// or edit state. Columns are taken by position from the source but matched by name in Dest, and
// those Dest lacks are skipped. The caller fills the leading columns itself.
void TDmOvhdIncExpCds::copySetupColumns(TDataSet* Dest)
{
    for (int i = firstItemColumn; i < cdsLindero->FieldCount(); ++i) {
        TField* source = cdsLindero->Fields()[i];
        if (TField* target = Dest->FindField(source->FieldName()))
            target->SetValue(source->Value());
    }
}

void TDmOvhdIncExpCds::AddUsedItems(TDataSet* cdsUsed)
{
    if (!cdsUsed || cdsUsed->IsEmpty())
        return;
    for (cdsUsed->First(); !cdsUsed->Eof(); cdsUsed->Next()) {
        const int code = cdsUsed->FieldByName(historicCode)->AsInteger();
        // Without a farm row of the same code and stamp, the program-wide row, if listed, stays as
        // it is.
        if (!ItemIsInFarmerCds(code, cdsUsed->FieldByName(userDateModified)->AsDateTime()))
            continue;
        // Edit acts on the row ItemExists has just made current, so the farm's version replaces
        // the base row instead of adding a second one for that code.
        if (ItemExists(code))
            cdsData->Edit();
        else
            cdsData->Append();
        CopyFieldValues(cdsFarmer, cdsData.get(), 0);
        cdsData->Post();
    }
}

// Having nothing to save counts as success. Afterwards cdsData is left unfiltered and without its
// sort fields, so a caller that needs them must set them again.
bool TDmOvhdIncExpCds::SaveUsedItems(TDataSet* cdsUsed)
{
    if (!cdsUsed || cdsUsed->IsEmpty())
        return true;
    try {
        // A filter would hide rows from ItemExists, and used items would be passed over unsaved.
        cdsData->SetFiltered(false);
        cdsData->SetIndexFieldNames(QString());
        for (cdsUsed->First(); !cdsUsed->Eof(); cdsUsed->Next()) {
            const int code = cdsUsed->FieldByName(historicCode)->AsInteger();
            // A row already carrying this farm's GUID came from the farm's own data and needs no
            // copy.
            if (!ItemExists(code) || cdsData->FieldByName(farmGuid)->AsString() == FsFarmGUID)
                continue;
            if (!ItemIsInLinderoCds(code))
                continue;
            // The stamp comes from the program-wide row, not from cdsUsed, so the copy is tied to
            // the version whose columns are stored.
            const QDateTime stamp = cdsLindero->FieldByName(userDateModified)->AsDateTime();
            // Also catches a code listed twice in cdsUsed: the second pass finds the row posted by
            // the first.
            if (ItemIsInFarmerCds(code, stamp))
                continue;
            cdsFarmer->Append();
            cdsFarmer->Fields()[0]->SetAsString(NewSequentialGuid());
            cdsFarmer->FieldByName(farmGuid)->SetAsString(FsFarmGUID);
            cdsFarmer->FieldByName(historicCode)->SetAsInteger(code);
            cdsFarmer->FieldByName(userDateModified)->SetAsDateTime(stamp);
            copySetupColumns(cdsFarmer);
            cdsFarmer->Post();
        }
        // Zero tolerated errors: a single rejected row makes the result false.
        return cdsFarmer->ApplyUpdates(0) == 0;
    } catch (const Exception&) {
        return false;
    }
}

// CheckActive limits just the program-wide rows; an inactive item that is in use still enters
// through AddUsedItems if the farm has a matching row.
void TDmOvhdIncExpCds::CreateBaseListFromComponent(TDataSet* cdsUsed, bool CheckActive)
{
    // The columns follow cdsFarmer so that farm rows can later be copied over base rows.
    CopyFieldDefs(cdsFarmer, cdsData.get(), true);
    cdsData->SetLogChanges(false);
    for (cdsLindero->First(); !cdsLindero->Eof(); cdsLindero->Next()) {
        if (CheckActive && !cdsLindero->FieldByName(QStringLiteral("Active"))->AsBoolean())
            continue;
        cdsData->Append();
        cdsData->Fields()[0]->SetValue(cdsLindero->Fields()[0]->Value());
        // The empty GUID marks a program-wide row; SaveUsedItems relies on it to tell which items
        // the farm has not stored yet.
        cdsData->FieldByName(farmGuid)->Clear();
        cdsData->FieldByName(historicCode)->SetAsInteger(cdsLindero->FieldByName(historicCode)->AsInteger());
        cdsData->FieldByName(userDateModified)->SetValue(cdsLindero->FieldByName(userDateModified)->Value());
        copySetupColumns(cdsData.get());
        cdsData->Post();
    }
    // Has to follow the loop, because farm rows replace base rows already in the list.
    AddUsedItems(cdsUsed);
}

// Writes the list to the debug log in its present filter and order, and leaves cdsData at the end.
// The names in flagColumns must be existing columns of cdsData.
void TDmOvhdIncExpCds::walkTheList(const QString& sMsg, const QStringList& flagColumns)
{
    const auto field = [this](const char* name) { return cdsData->FieldByName(QLatin1String(name)); };
    WriteDebugLog(QString(), false);
    WriteDebugLog(QStringLiteral("*** ") + sMsg, true);
    WriteDebugLog(QStringLiteral("  Row  Code Modified              Bud   Lrb   Flo    AP    AN "
                                 "Description               Short        ") +
                      flagColumns.join(QLatin1Char(' ')),
                  false);
    WriteDebugLog(QString(120, QLatin1Char('-')), false);
    int row = 0;
    for (cdsData->First(); !cdsData->Eof(); cdsData->Next()) {
        QStringList flags;
        for (const QString& column : flagColumns)
            flags << (cdsData->FieldByName(column)->AsBoolean() ? QStringLiteral("T") : QStringLiteral("F"));
        // Numbers are zero-padded to five digits, 42 becoming 00042, and texts are padded or cut
        // to a fixed width, which keeps the columns aligned.
        WriteDebugLog(Format(QStringLiteral("%.5d %.5d %s %.5d %.5d %.5d %.5d %.5d %s %s %s"),
                             {++row, field("HistoricCode")->AsInteger(),
                              field("UserDateModified")->AsString().leftJustified(20, QLatin1Char(' '), true),
                              field("BudDisplayOrder")->AsInteger(), field("LrbDisplayOrder")->AsInteger(),
                              field("FloDisplayOrder")->AsInteger(), field("APDisplayOrder")->AsInteger(),
                              field("AnDisplayOrder")->AsInteger(),
                              field("Description")->AsString().leftJustified(25, QLatin1Char(' '), true),
                              field("ShortDesc")->AsString().leftJustified(12, QLatin1Char(' '), true),
                              flags.join(QLatin1Char(' '))}),
                      false);
    }
}
