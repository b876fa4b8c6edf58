/*
 * Computes small independent answers for the rest of the program, from UTC time and historic-code
 * arithmetic to table names, status texts, a completeness check and command-line values. No
 * function keeps state between calls; results come back as return values or through the caller's
 * reference and pointer arguments. The short overloads of NowUTC and GetCommandLineValue only
 * supply the system clock or the program's arguments, and the longer ones do the work.
 */
#include "core/misc_ld_util.h"

#include "core/general_utilities.h"
#include "core/utility_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <QUrl>

QDateTime NowUTC()
{
    return NowUTC(SystemClockSource());
}

QDateTime NowUTC(const ClockSource& clock)
{
    return clock.now().toUTC();
}

// Integer division drops the last digit: 1073 gives 1070. Together with HistoricCodeLastDigit,
// which gives 3, it adds up to the code again, for negative codes too, since both round toward
// zero.
int BaseHistoricCode(int Code)
{
    return Code / 10 * 10;
}

int HistoricCodeLastDigit(int Code)
{
    return Code % 10;
}

void DoNothing(void* Sender, int Value1, int Value2)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Value1);
    Q_UNUSED(Value2);
}

// Several sections can share a table, as 41 and 45 do, so a name cannot be turned back into one
// section. A section not listed gives an empty string.
QString LdTableNameBySection(int Section)
{
    const char* name = "";
    switch (Section) {
    case 1:
        name = "Fm_Genin";
        break;
    case 2:
        name = "Fm_CapAd";
        break;
    case 8:
        name = "Fm_PrfLq";
        break;
    case 10:
        name = "Fm_FmInc";
        break;
    case 11:
        name = "Fm_FmExp";
        break;
    case 12:
        name = "Fm_Nf_IE";
        break;
    case 16:
        name = "Fm_Stmts";
        break;
    case 17:
        name = "Fm_Guide";
        break;
    case 19:
        name = "Fm_HHold";
        break;
    case 21:
        name = "Fm_BegBs";
        break;
    case 22:
        name = "Fm_EndBs";
        break;
    case 25:
        name = "C_N_I_Info";
        break;
    case 30:
        name = "Cp_Genin";
        break;
    case 31:
        name = "Cp_DirEx";
        break;
    case 32:
        name = "Cp_OvhEx";
        break;
    case 40:
        name = "Lv_Genin";
        break;
    case 41:
        name = "Lv_FdExp";
        break;
    case 42:
        name = "Lv_DirEx";
        break;
    case 43:
        name = "Lv_OvhEx";
        break;
    case 44:
        name = "Lv_Oth_O";
        break;
    case 45:
        name = "Lv_FdExp";
        break;
    case 46:
        name = "Lv_Oth_I";
        break;
    case 50:
        name = "Va_Genin";
        break;
    case 51:
        name = "Va_DirEx";
        break;
    case 52:
        name = "Va_OvhEx";
        break;
    case 60:
        name = "HdbMainData";
        break;
    case 70:
        name = "MC_Genin";
        break;
    case 71:
        name = "MC_DirEx";
        break;
    case 72:
        name = "MC_OvhEx";
        break;
    default:
        break;
    }
    return QString::fromLatin1(name);
}

// The calendar year wins when it is present, otherwise the latest year does: for 2024, a list of
// 2021 and 2023 gives 2023. An empty list gives 2024, because latest stays 0.
int ProposedAnalysisYear(int CalendarYear, const QList<int>& YearsPresent)
{
    int latest = 0;
    for (const int year : YearsPresent) {
        if (year == CalendarYear)
            return CalendarYear;
        latest = std::max(latest, year);
    }
    return latest > 0 ? latest : CalendarYear;
}

QString LdFileStatusText(int Status, bool AlreadyLoaded)
{
    // Only statuses 11 and 12 have a separate text for a file already loaded; the others go on to
    // the common table.
    if (AlreadyLoaded && Status == 11)
        return QString::fromLatin1(kLdFileStatus11AlreadyLoaded);
    if (AlreadyLoaded && Status == 12)
        return QString::fromLatin1(kLdFileStatus12AlreadyLoaded);
    if (Status < 0 || Status >= int(kLdFileStatusTexts.size()))
        return QString();
    return QString::fromLatin1(kLdFileStatusTexts[size_t(Status)]);
}

int CheckFarmSummaryInfo(int Year, int State, int County, double FarmId, int TypeOfBusiness, double NumberOfOperators,
                         int YearBornOperator1, int YearStartedFarmingOper1, const QString& AnalystName,
                         int SummaryGroup, bool ListMissing, QStringList* MissingList)
{
    // The list names every missing item, the year included, so the user
    // can tell what to fill in.
    const struct
    {
        // The order of the items is the order of the lines in MissingList. An item with
        // makesIncomplete false is listed when missing but does not lead to status 8.
        bool missing;
        bool makesIncomplete;
        const char* line;
    } items[] = {
        {Year == 0, true, kMissingYear},
        {FarmId == 0, true, kMissingFarmId},
        {State == 0, true, kMissingState},
        {County == 0, true, kMissingCounty},
        {TypeOfBusiness == 0, true, kMissingTypeOfBusiness},
        {NumberOfOperators == 0, true, kMissingNumberOfOperators},
        {YearBornOperator1 == 0, true, kMissingYearBornOperator1},
        {YearStartedFarmingOper1 == 0, true, kMissingYearStartedFarmingOper1},
        {AnalystName.isEmpty(), false, kMissingAnalystName},
        {SummaryGroup == 0, true, kMissingSummaryGroup},
    };
    bool incomplete = false;
    for (const auto& item : items)
        incomplete = incomplete || (item.missing && item.makesIncomplete);
    // Status 8 outranks 22: a missing year together with an empty analyst name gives 8, and the
    // list then names both. 22 means that only the analyst name is missing.
    const int status = incomplete ? 8 : (AnalystName.isEmpty() ? 22 : 0);
    // With status 0 the list is left as it was, not cleared, so its content belongs to this call
    // only when the status is not 0.
    if (status != 0 && ListMissing && MissingList) {
        MissingList->clear();
        for (const auto& item : items) {
            if (item.missing)
                *MissingList << QString::fromLatin1(item.line);
        }
    }
    return status;
}

bool GetCommandLineValue(const QStringList& params, const QString& Prefix, const QString& Key, QString& Value)
{
    // Cleared first, so a failed search never leaves an earlier value behind.
    Value.clear();
    if (params.isEmpty())
        return false;
    // Each parameter is decoded on its own: an encoded blank or quote inside
    // one parameter must not make a second parameter out of it.
    QStringList decoded;
    decoded.reserve(params.size());
    bool prefixFound = false;
    for (const QString& param : params) {
        decoded << QUrl::fromPercentEncoding(param.toUtf8());
        // The prefix may stand anywhere in a decoded parameter, and one hit switches the whole
        // search to the decoded list.
        prefixFound = prefixFound || decoded.back().contains(Prefix, Qt::CaseInsensitive);
    }
    // Without a prefix hit the raw parameters are searched, so percent signs in them stay
    // untouched. With prefix and key "app:", the parameter "app:a%20b" gives "a b"; the first item
    // starting with the key wins.
    for (const QString& item : prefixFound ? decoded : params) {
        if (item.startsWith(Key, Qt::CaseInsensitive)) {
            Value = item.mid(Key.size());
            return true;
        }
    }
    return false;
}

bool GetCommandLineValue(const QString& Prefix, const QString& Key, QString& Value)
{
    // The first argument is the program itself and is dropped, so its path cannot match.
    return GetCommandLineValue(QCoreApplication::arguments().mid(1), Prefix, Key, Value);
}
