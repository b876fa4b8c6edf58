// Builds every run-time report-option dataset of the ranking client once a
// database is open (and again after farms were loaded or deleted): the
// criteria lists drawn from the database, the categories, net-return bands,
// special sorts and report columns of the reference databases, the two
// commercial-borrower lists derived from them, and the item lists.  The open
// database file object runs it from ScanDatabaseForStuff:
//
//     database.SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
//     database.ScanDatabaseForStuff();
//
// Every list is built on its own: one that cannot be read (a table missing
// from the database, a reference list not open) stays empty or keeps only
// its "All" row, the others are still built, and one warning box names the
// lists that failed with the reason.  Rows of the database opened before
// never survive a build.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "rankingdb/client/run_time_option_dataset_builder.h"

// Shown once after a build in which some lists failed, followed by one line
// per list.
inline const QString kReportListsIncompleteText =
    QStringLiteral("Some report option lists could not be built from this database and stay empty:");

class TdmVelmorDbClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;

// Runs the build of one list, named for messages.
using OptionSetStep = std::function<void(const QString& list, const std::function<void()>& build)>;

// The criteria sets of the reference databases, in their order: per kind the
// net-return bands, categories, special sorts and report columns, then the
// two commercial-borrower sets derived from the farm sets.  The desktop and
// the web edition's start-up build them alike.
void BuildOptionControlSets(TdmVelmorDbClient& c, TdmVmCentralOptsClient* central, TdmVmMstFileClient* lists,
                            const OptionSetStep& step);

class ReportOptionDatasetBuilder : public RunTimeOptionDatasetBuilder
{
public:
    void BuildRunTimeDatasets(TVmLocalDatabaseFile& database) override;

    // "list: reason" for each list the last build could not fill.
    const QStringList& Failures() const { return m_failures; }

private:
    QStringList m_failures;
};
