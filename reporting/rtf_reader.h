// Reads rich text (RTF) into a text document that a canvas can draw.  The
// reader knows the part of RTF that report texts and templates use:
// paragraphs and line breaks, tabs, bold, italic, underline, font size,
// the font and colour tables, paragraph alignment, \'hh (Windows-1252) and
// \uN characters; other control words and destinations are skipped, and
// malformed input never stops it (the text read so far is kept).
#pragma once

#include <QByteArray>
#include <QTextDocument>
#include <memory>

std::unique_ptr<QTextDocument> ReadRtfDocument(const QByteArray& rtf);

// Text to merge into a rich-text template: the characters that mean
// something there are escaped and the others written as Unicode escapes, so
// a merged name cannot change the document around it.
QByteArray RtfEscaped(const QString& text);
