/*
 * Joins PDF documents with qpdf. Each appended document is parsed into a Source, its pages are
 * added to one target document, and the Source is kept because saving still reads from it. The
 * page count is kept beside the target and starts again at zero with it. Exceptions from qpdf are
 * caught in the public functions and become a false or -1 result with an optional message.
 */
#include "platform/pdf/pdf_assembler.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace {

void setError(QString* error, const std::exception& e)
{
    if (error)
        *error = QString::fromLocal8Bit(e.what());
}

// A source document with the bytes it was read from: qpdf reads page
// contents from the source while the joined document is written, so both
// must live as long as the assembler.
struct Source
{
    // Declared before pdf so that it is destroyed after it: the parser points into these bytes.
    QByteArray bytes;
    QPDF pdf;
};

std::unique_ptr<Source> readSource(const QByteArray& bytes)
{
    auto source = std::make_unique<Source>();
    source->bytes = bytes;
    source->pdf.setSuppressWarnings(true);
    // qpdf takes no copy of this memory, so it must be given the member's data, not the caller's
    // array.
    source->pdf.processMemoryFile("input", source->bytes.constData(), size_t(source->bytes.size()));
    return source;
}

} // namespace

struct PdfAssembler::Impl
{
    Impl() { reset(); }
    void reset()
    {
        // The old target goes before the sources it may still refer to. A new QPDF has no page
        // tree until emptyPDF() makes one.
        target = std::make_unique<QPDF>();
        target->emptyPDF();
        sources.clear();
        pages = 0;
    }
    std::unique_ptr<QPDF> target;
    std::vector<std::unique_ptr<Source>> sources;
    int pages = 0;
};

PdfAssembler::PdfAssembler() : d(std::make_unique<Impl>())
{ }

PdfAssembler::~PdfAssembler() = default;

bool PdfAssembler::append(const QByteArray& pdf, QString* error)
{
    try {
        auto source = readSource(pdf);
        QPDFPageDocumentHelper into(*d->target);
        for (auto& page : QPDFPageDocumentHelper(source->pdf).getAllPages()) {
            into.addPage(page, false);
            ++d->pages;
        }
        d->sources.push_back(std::move(source));
        return true;
    } catch (const std::exception& e) {
        setError(error, e);
        return false;
    }
}

int PdfAssembler::pageCount() const
{
    return d->pages;
}

bool PdfAssembler::save(QByteArray& pdf, QString* error) const
{
    try {
        QPDFWriter writer(*d->target);
        writer.setOutputMemory();
        writer.setStaticID(false);
        writer.write();
        // The caller owns the buffer that getBuffer() returns; the QByteArray copies its contents
        // before it is freed.
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        pdf = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
        return true;
    } catch (const std::exception& e) {
        setError(error, e);
        return false;
    }
}

void PdfAssembler::clear()
{
    d->reset();
}

int pdfPageCount(const QByteArray& pdf, QString* error)
{
    try {
        auto source = readSource(pdf);
        return int(QPDFPageDocumentHelper(source->pdf).getAllPages().size());
    } catch (const std::exception& e) {
        setError(error, e);
        return -1;
    }
}
