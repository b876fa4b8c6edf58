// The regular farm files of a generated set, for benchmarks that load or
// scan many ordinary farms (the set's special cases left aside).
#pragma once

#include <QList>
#include <QString>

#include "testing/farm_data_generator.h"

inline QList<GeneratedFarmFile> GenerateRegularFarmFiles(const QString& folder, int fileCount, int yearCount)
{
    FarmDataOptions options;
    options.outputFolder = folder;
    options.fileCount = fileCount;
    options.yearCount = yearCount;
    QList<GeneratedFarmFile> generated;
    QString error;
    if (!FarmDataGenerator(options).generate(&generated, &error))
        qFatal("%s", qPrintable(error));
    QList<GeneratedFarmFile> regular;
    for (const GeneratedFarmFile& file : generated) {
        if (file.fileCase == FarmFileCase::Regular)
            regular << file;
    }
    return regular;
}
