// vm_rankgen: writes a ranking database filled with generated farm-years,
// for looking at the reports in the program without importing farm files
// first (open it with Database > Open).
//
//     vm_rankgen --farm-years 2000 --seed 5 --out ~/Generated.MDB
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <exception>

#include "testing/ranking_fixture.h"

// Creates a new ranking database by copying the template and filling the copy with generated
// farm-years. All options are checked before anything is written, and an existing file is never
// replaced. If filling the copy fails, it is deleted again, so the target path holds either a
// finished database or nothing. The exit code is 2 for unusable options, 1 for a failure while
// writing and 0 for success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vm_rankgen"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a ranking database (a copy of the program folder's template) with generated farms."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("farm-years"), QStringLiteral("At least this many farm-years (default 1000)."),
                      QStringLiteral("N"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the random source (default 1)."),
                      QStringLiteral("S"), QStringLiteral("1")});
    // The years end with the last whole year, as vm_farmgen's do; --last-year
    // fixes them for a database that must stay the same.
    const QString lastWholeYear = QString::number(QDate::currentDate().year() - 1);
    parser.addOption({QStringLiteral("last-year"),
                      QStringLiteral("Latest analysis year (default: last year, %1).").arg(lastWholeYear),
                      QStringLiteral("YEAR"), lastWholeYear});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("The database to write (must not exist)."), QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("program-dir"),
         QStringLiteral("Folder of the template and reference files (default: the build's program folder)."),
         QStringLiteral("DIR"), QStringLiteral(VM_PROGRAM_DIR)});
    parser.process(app);

    // Stays true only while each number read so far is usable, so one test after the three calls
    // covers them all.
    bool numbers = true;
    const auto number = [&](const char* option) {
        bool ok = false;
        const int value = parser.value(QLatin1String(option)).toInt(&ok);
        // Zero and negative values are refused like text that is no number: "0", "-3" and "abc"
        // each clear the flag. It is never set again, so a later good value cannot hide an earlier
        // bad one.
        numbers = numbers && ok && value > 0;
        return value;
    };
    const int farmYears = number("farm-years");
    const int seed = number("seed");
    const int lastYear = number("last-year");
    const QString target = parser.value(QStringLiteral("out"));
    if (!numbers || target.isEmpty()) {
        err << "--out is required; --farm-years, --seed and --last-year need positive whole numbers." << Qt::endl;
        return 2;
    }
    const QString programDir = parser.value(QStringLiteral("program-dir"));
    // The existence test comes first and ends the condition, so the template is not even looked
    // for when the target is taken.
    if (QFile::exists(target) || !QFile::copy(QDir(programDir).filePath(QStringLiteral("VelmorDB.MST")), target)) {
        err << "Cannot write " << target << " (it exists, or the template is missing)." << Qt::endl;
        return 1;
    }
    // The copy carries the template's permissions, and filling it needs write access.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        const GeneratedRankingFarms written =
            WriteGeneratedRankingFarms(target, farmYears, quint64(seed), lastYear, programDir);
        out << written.farms << " farms, " << written.farmYears << " farm-years in " << target << Qt::endl;
    } catch (const std::exception& error) {
        err << error.what() << Qt::endl;
        // Only a file made by this run can be removed here, because an existing target has already
        // ended the program above.
        QFile::remove(target);
        return 1;
    }
    return 0;
}
