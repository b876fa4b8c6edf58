// vm_farmgen: writes a set of sample farm data files for tests, benchmarks and
// a first look at the program, and lists what it wrote.
//
//     vm_farmgen --files 20 --years 6 --seed 7 --out ~/farms
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include "testing/farm_data_generator.h"

namespace {

bool readNumber(const QCommandLineParser& parser, const QString& option, qint64* value, QString* error)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    *value = parser.value(option).toLongLong(&ok);
    if (!ok)
        *error = QStringLiteral("--%1 needs a whole number, not \"%2\".").arg(option, parser.value(option));
    return ok;
}

// A first look needs enough farms for every report: ten or more farms of an
// enterprise in one year, a report's least. The years end with the last
// whole year, as the analyses an analyst is loading do; --last-year fixes
// them for a set that must stay the same.
constexpr int kDefaultFiles = 100;

int defaultLastYear()
{
    return QDate::currentDate().year() - 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vm_farmgen"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes sample farm data files (*.LDX): regular farms with several years of analyses, and files that "
        "meet the special cases of the farm-file scan and import (listed by case)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("files"),
                      QStringLiteral("Number of regular farm files (default %1).").arg(kDefaultFiles),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("years"), QStringLiteral("Analysed years per file (default 5)."), QStringLiteral("Y")});
    parser.addOption(
        {QStringLiteral("seed"), QStringLiteral("Seed of the random source (default 1)."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("last-year"),
                      QStringLiteral("Latest analysis year (default: last year, %1).").arg(defaultLastYear()),
                      QStringLiteral("YEAR")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Output folder (required)."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("program-dir"),
                      QStringLiteral("Folder of the reference files (default: the build's program folder)."),
                      QStringLiteral("DIR")});
    parser.process(app);

    FarmDataOptions options;
    qint64 files = kDefaultFiles, years = options.yearCount, seed = qint64(options.seed), lastYear = defaultLastYear();
    QString error;
    if (!readNumber(parser, QStringLiteral("files"), &files, &error) ||
        !readNumber(parser, QStringLiteral("years"), &years, &error) ||
        !readNumber(parser, QStringLiteral("seed"), &seed, &error) ||
        !readNumber(parser, QStringLiteral("last-year"), &lastYear, &error)) {
        err << error << Qt::endl;
        return 2;
    }
    if (!parser.isSet(QStringLiteral("out"))) {
        err << "--out is required." << Qt::endl;
        return 2;
    }
    // Out-of-range numbers stay out of range, so the generator refuses them.
    const auto clamp = [](qint64 value) { return int(qBound(qint64(-1), value, qint64(1000000))); };
    options.fileCount = clamp(files);
    options.yearCount = clamp(years);
    options.seed = quint64(seed);
    options.lastYear = clamp(lastYear);
    options.outputFolder = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    if (parser.isSet(QStringLiteral("program-dir")))
        options.programFolder = parser.value(QStringLiteral("program-dir"));

    QElapsedTimer timer;
    timer.start();
    QList<GeneratedFarmFile> written;
    if (!FarmDataGenerator(options).generate(&written, &error)) {
        err << error << Qt::endl;
        return 1;
    }
    const double seconds = double(timer.elapsed()) / 1000;
    qint64 bytes = 0;
    for (const GeneratedFarmFile& file : written) {
        bytes += QFileInfo(file.path).size();
        out << QStringLiteral("%1  %2  farm %3  %4  %5\n")
                   .arg(FarmDataGenerator::caseName(file.fileCase), -21)
                   .arg(QDir(options.outputFolder).relativeFilePath(file.path), -36)
                   .arg(file.fbmFarmId, 5)
                   .arg(file.firstYear ? QStringLiteral("%1-%2").arg(file.firstYear).arg(file.lastYear)
                                       : QStringLiteral("         "))
                   .arg(file.basedOn.isEmpty() ? QString() : QStringLiteral("(from %1)").arg(file.basedOn));
    }
    out << QStringLiteral("%1 files, %2 MB, in %3 s, in %4\n")
               .arg(written.size())
               .arg(double(bytes) / 1e6, 0, 'f', 1)
               .arg(seconds, 0, 'f', 1)
               .arg(options.outputFolder);
    return 0;
}
