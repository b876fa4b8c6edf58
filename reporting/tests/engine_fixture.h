// What the output engine tests share: an environment that draws on a
// recording canvas, records message boxes and the files it would open,
// with a fixed clock and a private temporary folder; a concrete base engine
// whose page-header hook counts its calls; and small readers of results.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <ostream>

#include "reporting/orsel_report_control.h"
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

// TOrselReportControl with a page header that only breaks the page.
class TestOutputControl : public TOrselReportControl
{
public:
    using TOrselReportControl::TOrselReportControl;
    // The report engine's form, so that fixtures can make either.
    TestOutputControl(const TReportEnvironment& environment, const QString&) : TOrselReportControl(environment) { }
    void NewPageHeader(const pageheaderproc& SpecialHeader) override
    {
        ++headers;
        if (headers > 1 || !firstHeaderOnly)
            NextPage();
        if (SpecialHeader)
            SpecialHeader();
    }
    // Write one item with the usual defaults.
    void Item(const QString& text, bool writeln = false, double x = -1, TPageJust just = jLeft, double width = 0,
              const QString& start = QString(), const QString& end = QString())
    {
        WriteOutput(writeln, MainFont, iFontSize, {}, just, x, -1, width, {}, text, start, end);
    }
    int headers = 0;
    bool firstHeaderOnly = false;
};

struct EngineFixture
{
    EngineFixture()
    {
        env.CanvasFactory = RecordingCanvasFactory(canvas);
        env.Messages = &messages;
        env.OpenDocument = [this](const QString& name) {
            opened << name;
            return opensDocuments;
        };
        env.TempFolder = dir.path();
        env.Clock.now = [] { return QDateTime(QDate(2024, 3, 4), QTime(9, 5), Qt::LocalTime); };
        env.Clock.newUuid = [] { return QUuid(); };
        env.ApplicationTitle = [] { return QStringLiteral("Velmor"); };
    }
    // The same environment drawing on real PDF, printer and image canvases.
    TReportEnvironment PainterEnvironment() const
    {
        TReportEnvironment real = env;
        real.CanvasFactory = CreatePainterCanvas;
        return real;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    RecordingCanvasLog canvas;
    RecordingMessageSink messages;
    QStringList opened;
    // Whether a desktop application takes the files opened.
    bool opensDocuments = true;
    TReportEnvironment env;
};

// An engine of that kind opened on dest, with its fixture.
template <class Engine>
struct OpenedEngine
{
    explicit OpenedEngine(TReportDest dest, TPrinterOrientation orientation = poPortrait) : engine(f.env, QString())
    {
        engine.ReportDest = dest;
        engine.FileName = f.Path("out");
        engine.OpenOutput(orientation);
    }
    EngineFixture f;
    Engine engine;
};

inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

inline bool WriteTestFileForAppend(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5;
}

inline QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A statistics label as the report engine pads it (35 characters).
inline QString LeftJustifyForTest(const QString& label)
{
    return label + Blanks(35 - int(label.size()));
}
