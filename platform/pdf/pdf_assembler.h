// Builds one PDF document from the pages of others, in the order they are
// appended, and counts pages.  The output engine joins a PDF output to the
// pages of an earlier one with it (the interim file series), and batch
// documents are put together the same way.
//
//     PdfAssembler doc;
//     QString error;
//     if (!doc.append(firstPdf, &error) || !doc.append(secondPdf, &error)) ...
//     QByteArray joined;
//     if (!doc.save(joined, &error)) ...
//
// Nothing here throws: a document that cannot be read or written answers
// False (or -1 pages) with the reason in error.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class PdfAssembler
{
public:
    PdfAssembler();
    ~PdfAssembler();
    PdfAssembler(const PdfAssembler&) = delete;
    PdfAssembler& operator=(const PdfAssembler&) = delete;

    // Adds every page of pdf behind the pages already held.  A document that
    // cannot be read adds nothing.
    bool append(const QByteArray& pdf, QString* error = nullptr);
    int pageCount() const;
    // The pages held, as one document.
    bool save(QByteArray& pdf, QString* error = nullptr) const;
    // Forgets every page.
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The number of pages of a PDF document; -1 when it cannot be read.
int pdfPageCount(const QByteArray& pdf, QString* error = nullptr);
