// A statistics report of a chosen number of pages written through an
// opened report engine: a title block, a label column, an average column
// and two value columns, a rule under every fifth row and the page footer.
// Tests render it to every destination and compare what comes out; the
// output benchmark times it.
//
//     engine.ReportDest = rdPDFFile;  engine.FileName = path;
//     engine.OpenOutput(poPortrait);
//     const int rows = WriteSampleReport(engine, 3);
//     engine.CloseOutput(false);
#pragma once

#include <QString>

class TVmCustomReportEngine;

inline const QString kSampleReportTitle = QStringLiteral("Whole Farm Summary");
inline const QString kSampleReportGroup = QStringLiteral("Sample farms of the north district");
inline const QString kSampleReportFooter = QStringLiteral("Prepared for testing");

// The label of a row, from 1: "Row 0001".
QString SampleReportRowLabel(int row);
// Writes the report's pages and answers the number of rows written.
int WriteSampleReport(TVmCustomReportEngine& engine, int pages);
