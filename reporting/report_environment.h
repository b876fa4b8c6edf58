// Everything the output engine and the report engine take from outside:
// resolutions, the canvas factory, the message boxes, the opener of finished
// files, the temporary folder, the program's settings and edition, its
// title, the clock and the print progress window.  Passing it in keeps the
// output the same on every machine (fixed resolution, injected clock) and
// lets tests draw on a recording canvas.
//
// An engine made without one takes ProgramReportEnvironment(): the living
// settings and program state, and the services the program registered at
// start-up with SetProgramReportServices.
//
//     TReportEnvironment env = ProgramReportEnvironment();
//     env.CanvasFactory = [&](const TCanvasRequest& r, QString&) { return makeRecorder(r); };
//     TVmCustomReportEngine engine(env, QString());
#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "core/general_utilities.h"
#include "core/orsel_types.h"
#include "reporting/painter_canvas.h"

class MessageSink;
class QIODevice;
class QPrinter;
class TVMProgramSettings;
class IPrintProgress;

// What a canvas destination asks the factory for at opening.
struct TCanvasRequest
{
    TReportDest Dest = rdNone;
    // PDF and bitmap destinations: the page in pixels at PixelsPerInch.
    QSize PageSize;
    int PixelsPerInch = 96;
    // PDF destinations: where the document is written, and its information.
    QIODevice* PdfOut = nullptr;
    TPdfDocumentInfo PdfInfo;
    // rdPrinter: the printer, set up for the job.
    QPrinter* Printer = nullptr;
    // rdBMPCanvas: the page bitmap, already of PageSize.
    QImage* Bitmap = nullptr;
};

// Makes the canvas of a destination; nullptr with the reason when it cannot.
using TCanvasFactory = std::function<std::unique_ptr<TReportCanvas>(const TCanvasRequest& request, QString& error)>;
// The canvases that draw: PDF writer, printer, image.
std::unique_ptr<TReportCanvas> CreatePainterCanvas(const TCanvasRequest& request, QString& error);

struct TReportEnvironment
{
    // The resolution of PDF pages and page bitmaps (the screen's in the
    // program this was written for; fixed here).
    int ScreenPixelsPerInch = 96;
    // The resolution asked of the printer.
    int PrinterPixelsPerInch = 600;
    TCanvasFactory CanvasFactory = CreatePainterCanvas;
    // Information boxes; none shown when null.
    MessageSink* Messages = nullptr;
    // Opens a finished file with its desktop application; False when no
    // application took it (the user is then told where the file is).
    std::function<bool(const QString& fileName)> OpenDocument;
    // Where the private folders of interim PDF files are made; empty: the
    // system's temporary folder.
    QString TempFolder;
    QString TempExtension = QStringLiteral(".TMP");

    // ---- used by the report engine ----
    // Print margins and font, folders, user and organization names, time
    // zone; the defaults of those when null.
    TVMProgramSettings* Settings = nullptr;
    std::function<bool()> StartedFromLdplus;
    std::function<QString()> ApplicationTitle;
    ClockSource Clock = SystemClockSource();
    IPrintProgress* Progress = nullptr;
};

// Services the program hands the engines it does not make itself.
struct TProgramReportServices
{
    MessageSink* Messages = nullptr;
    IPrintProgress* Progress = nullptr;
    std::function<QString()> ApplicationTitle;
};
void SetProgramReportServices(const TProgramReportServices& services);

// The environment from the living settings and program state
// (CurrentProgramSettings, CurrentProgramVars) and the registered services.
TReportEnvironment ProgramReportEnvironment();
