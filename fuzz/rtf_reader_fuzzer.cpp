// Rich text of report texts and templates: any bytes read into a text
// document.  Malformed input keeps what was read; it never stops the
// reader.
#include <QGuiApplication>
#include <QTextDocument>

#include "reporting/rtf_reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<QTextDocument> document =
        ReadRtfDocument(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document)
        __builtin_trap();
    document->toPlainText();
    RtfEscaped(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
