// A report kind for the framework tests whose parts write what happens to
// them into one shared log: the module's hooks, the master's segments and
// finish, each segment's calculations, printing and freeing, and the print
// progress window.  The engine draws on a recording canvas with a fixed
// clock, so runs can be checked step by step.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "platform/dataset/client_data_set.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/print_progress.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "testing/recording_canvas.h"
#include "testing/recording_message_sink.h"

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '[' << texts.join("\", \"").prepend('"').append('"').toStdString() << ']';
}

// What a test sets up before it makes a module, and what the parts log.
struct RecordingReport
{
    QStringList log;
    QStringList segmentNames = {"A", "B"};
    // A segment of this name raises in its Print.
    QString failingSegment;
    // A line each segment writes into the engine: "<name> body".
    bool segmentsWrite = true;
    // How often each segment writes it.
    int linesPerSegment = 1;
    // The first segment cancels the run before it writes (as the print
    // progress window's Cancel does).
    bool cancelInSegment = false;
    bool calculationsAnswer = true;
    bool withOutput = true;
    bool withCalculations = true;
    bool withMaster = true;
    QByteArray coverTemplate;
    QString reportType = QStringLiteral("Benchmark Report");
    QString reportDescription = QStringLiteral("Dairy {north} \\ group");
};

class RecordingProgress : public IPrintProgress
{
public:
    explicit RecordingProgress(QStringList& log) : m_log(log) { }
    void ShowProgress() override { m_log << "progress shown"; }
    void SetPageNumber(int PageNumber) override
    {
        if (PageNumber == 1)
            m_log << "progress page 1";
    }
    void SetReporter(TVmCustomReporter* Reporter) override
    {
        m_reporter = Reporter;
        m_log << (Reporter ? "progress reporter set" : "progress reporter cleared");
    }
    TVmCustomReporter* Reporter() const override { return m_reporter; }
    void HideProgress() override { m_log << "progress hidden"; }

private:
    QStringList& m_log;
    TVmCustomReporter* m_reporter = nullptr;
};

// The environment of the tests' engines: a recording canvas, recorded
// message boxes, a fixed clock and the recording progress window.
struct RecordingEnvironment
{
    explicit RecordingEnvironment(QStringList& log) : progress(log)
    {
        env.CanvasFactory = RecordingCanvasFactory(canvas);
        env.Messages = &messages;
        env.OpenDocument = [](const QString&) { return true; };
        env.TempFolder = dir.path();
        env.Clock.now = [] { return QDateTime(QDate(2024, 3, 4), QTime(9, 5), Qt::LocalTime); };
        env.Clock.newUuid = [] { return QUuid(); };
        env.ApplicationTitle = [] { return QStringLiteral("Velmor"); };
        env.Progress = &progress;
    }
    QTemporaryDir dir;
    RecordingCanvasLog canvas;
    RecordingMessageSink messages;
    RecordingProgress progress;
    TReportEnvironment env;
};

class RecordingOutput : public TdmVmCustomOutputClient
{
public:
    using TdmVmCustomOutputClient::TdmVmCustomOutputClient;
    void InitializeDataSets() override
    {
        cdsResults = makeTable("cdsResults");
        cdsKept = makeTable("cdsKept");
    }
    bool CanClearDataSet(TClientDataSet* DataSet) override { return DataSet != cdsKept; }
    TClientDataSet* cdsResults = nullptr;
    TClientDataSet* cdsKept = nullptr;

private:
    TClientDataSet* makeTable(const QString& name)
    {
        TClientDataSet* table = CreateClientDataSet(name);
        table->FieldDefs().Add(QStringLiteral("Code"), ftInteger);
        table->FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
        table->CreateDataSet();
        return table;
    }
};

class RecordingCalculations : public TVmCustomCalculations
{
public:
    RecordingCalculations(TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output, RecordingReport& report)
        : TVmCustomCalculations(db, output), m_report(report)
    { }
    bool DoCalculations() override
    {
        TVmCustomCalculations::DoCalculations();
        m_report.log << "calculations";
        return m_report.calculationsAnswer;
    }

private:
    RecordingReport& m_report;
};

class RecordingSegment : public TVmCustomReportSegment
{
public:
    RecordingSegment(TVmCustomReporter* reporter, RecordingReport& report, const QString& name)
        : TVmCustomReportSegment(reporter), m_report(report), m_name(name)
    { }
    ~RecordingSegment() override { m_report.log << m_name + " freed"; }
    void DoInternalCalculations() override { m_report.log << m_name + " calculates"; }
    void Print() override
    {
        m_report.log << m_name + " prints";
        if (m_name == m_report.failingSegment)
            throw std::runtime_error("segment failed");
        if (m_report.cancelInSegment)
            Reporter()->CancelPrinting();
        if (m_report.segmentsWrite) {
            TVmCustomReportEngine& engine = Reporter()->Engine();
            engine.NewScreenSection(m_name, 0, 0, 0, true);
            for (int i = 0; i < m_report.linesPerSegment; ++i)
                engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {},
                                   m_name + " body", QString(), QString());
        }
    }

private:
    RecordingReport& m_report;
    QString m_name;
};

// The master needs the test's report and environment for its reporter and
// segments; they are handed over through these while a module is made.
struct RecordingContext
{
    static inline RecordingReport* report = nullptr;
    static inline RecordingEnvironment* environment = nullptr;
};

class RecordingMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;
    TVmCustomReporterClass GetReporterClass() const override
    {
        const TReportEnvironment env = RecordingContext::environment->env;
        return [env](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output, TVmCustomReportEngine* engine) {
            return std::make_unique<TVmCustomReporter>(db, output, engine, env);
        };
    }
    QString GetReportType() const override { return m_report.reportType; }
    QString GetReportDescription() const override { return m_report.reportDescription; }
    void CreateAllReportSegments() override
    {
        m_report.log << "create segments";
        for (const QString& name : m_report.segmentNames)
            Segments().Add(std::make_unique<RecordingSegment>(Reporter(), m_report, name));
    }
    bool FinishReport() override
    {
        m_report.log << "finish";
        return TVmCustomReportMaster::FinishReport();
    }

private:
    RecordingReport& m_report = *RecordingContext::report;
};

class RecordingModule : public TVmCustomModule
{
public:
    using TVmCustomModule::TVmCustomModule;
    TdmVmCustomOutputClientClass GetOutputClass() const override
    {
        return m_report.withOutput ? OutputClientClassOf<RecordingOutput>() : nullptr;
    }
    TVmCustomCalculationsClass GetCalculationsClass() const override
    {
        if (!m_report.withCalculations)
            return nullptr;
        RecordingReport* report = &m_report;
        return [report](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output) {
            return std::make_unique<RecordingCalculations>(db, output, *report);
        };
    }
    TVmCustomReportMasterClass GetReportMasterClass() const override
    {
        return m_report.withMaster ? ReportMasterClassOf<RecordingMaster>() : nullptr;
    }
    void DoBeforeCalculations() override { m_report.log << "before calculations"; }
    void DoAfterCalculations() override { m_report.log << "after calculations"; }
    void DoPrintCoverPage() override
    {
        m_report.log << "cover page";
        TVmCustomModule::DoPrintCoverPage();
    }
    QByteArray GetCoverPageTemplate() const override { return m_report.coverTemplate; }

private:
    RecordingReport& m_report = *RecordingContext::report;
};

// A module of the recording kind for report and environment.
inline std::unique_ptr<RecordingModule> MakeRecordingModule(RecordingReport& report, RecordingEnvironment& environment,
                                                            TVmCustomReportEngine* engine = nullptr)
{
    RecordingContext::report = &report;
    RecordingContext::environment = &environment;
    auto module = TVmCustomModule::New<RecordingModule>(nullptr, QStringLiteral("{GUID}"), engine);
    module->Clock.now = environment.env.Clock.now;
    return module;
}
