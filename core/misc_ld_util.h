// Helpers about farm data: historic codes, the farm-data table of a section,
// the summary-information check and status texts of the farm-file scan, the
// current UTC time and values passed on the command line.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct ClockSource;

// The current time in UTC.
QDateTime NowUTC();
QDateTime NowUTC(const ClockSource& clock);

// Code with its last decimal digit set to 0 (toward zero for negatives): the
// livestock enterprise of a product code, the base item of an income or
// expense code.
int BaseHistoricCode(int Code);
// The last decimal digit, with the sign of Code.
int HistoricCodeLastDigit(int Code);
// Does nothing; a place holder where a handler must be given.
void DoNothing(void* Sender, int Value1, int Value2);

// The farm-data table of a data-set section number; empty for others.
QString LdTableNameBySection(int Section);
// The text of a farm-file status code; empty for unknown codes.
QString LdFileStatusText(int Status, bool AlreadyLoaded);

// The analysis year a tool proposes from the years its data holds: the year
// of the calendar rule when the data holds it, else the latest year held,
// so that a proposal never names a year of which there is nothing; the
// calendar year when the data holds no year.
int ProposedAnalysisYear(int CalendarYear, const QList<int>& YearsPresent);

// The load status of a farm-year from its summary information: 8 when a
// number is missing (0), else 22 when the analyst name is empty, else 0.  For a non-zero status and
// with ListMissing, MissingList (when given) is replaced by one line per
// missing item, the year first.
int CheckFarmSummaryInfo(int Year, int State, int County, double FarmId, int TypeOfBusiness, double NumberOfOperators,
                         int YearBornOperator1, int YearStartedFarmingOper1, const QString& AnalystName,
                         int SummaryGroup, bool ListMissing, QStringList* MissingList);

// Finds the command-line parameter that starts with Key (any letter case)
// and gives the rest of it in Value.  params are the parameters without the
// program name.  When some parameter, URL-decoded, contains Prefix (any
// letter case: the program was started through its web link), the
// parameters are read URL-decoded; otherwise as they are.  The first
// matching parameter wins, so a value cannot be overridden by a later one.
bool GetCommandLineValue(const QStringList& params, const QString& Prefix, const QString& Key, QString& Value);
// The same over the running program's own parameters.
bool GetCommandLineValue(const QString& Prefix, const QString& Key, QString& Value);
