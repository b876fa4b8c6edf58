// One run of a report module as the report benchmarks time it: calculated
// and printed into the preview stream while the statement log records, then
// the distinct statements it ran replayed on the bare connection.
//
//     const RecordedReportRun run = RunRecordedReport(*module, db.log, *db.bare, first, db.messages,
//                                                     "the summary run failed", "the summary was not printed");
#pragma once

#include <QLatin1Char>
#include <QList>
#include <QString>

#include "bench/statement_replay.h"
#include "bench/wall_time.h"
#include "core/orsel_types.h"
#include "testing/recording_message_sink.h"

struct RecordedReportRun
{
    double calc = 0;
    double print = 0;
    double bare = 0;
    int statements = 0;
    int repeated = 0;
};

// Ends the benchmark with calcFailed (and the run's messages) when the
// calculation fails, with printFailed when the print does.  The repeated
// statements are traced (BENCH_TRACE) on the first run only.
template <class Module>
RecordedReportRun RunRecordedReport(Module& module, StatementLog& log, const BareConnection& bare, bool first,
                                    const RecordingMessageSink& messages, const char* calcFailed,
                                    const char* printFailed)
{
    RecordedReportRun run;
    log.start();
    bool ok = false;
    run.calc = secondsOf([&] { ok = module.CalculateAll(); });
    if (!ok)
        qFatal("%s: %s", calcFailed, qPrintable(messages.texts().join(QLatin1Char('\n'))));
    run.print =
        secondsOf([&] { ok = module.PrintReport(rdPDFScreen, QString(), module.GetReportOrientation(), true); });
    log.stop();
    if (!ok)
        qFatal("%s", printFailed);
    const QList<QByteArray> distinct = log.distinct();
    if (first)
        log.traceRepeated();
    run.bare = bare.replaySeconds(distinct);
    run.statements = int(distinct.size());
    run.repeated = log.repeated();
    return run;
}
