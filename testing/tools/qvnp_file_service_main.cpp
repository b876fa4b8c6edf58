// vm_qvnp_file_service: the web edition's file service of the tests as a
// program of its own on 127.0.0.1, over a ranking database, to start
// VelmorQvn as the web edition by hand (and to look at it): it prints the
// command line to start the program with.
//
//     vm_qvnp_file_service --generate 2000 --database /tmp/web.MDB
//     vm_qvnp_file_service --database /tmp/web.MDB --permissions CanViewAllTenantReports --stop-after 8
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "platform/text/delphi_exception.h"
#include "testing/ranking_file_service.h"
#include "testing/ranking_fixture.h"

// Serves a ranking database on the local machine and prints the command line that points the
// program at it. With --generate it first replaces the database by a generated one. It then takes
// a ticket from that database, starts the service with it and runs the event loop. The order
// matters, because the ticket is chosen from the rows that generation writes. A run without
// --database ends with 2, and an Exception during setup is printed and ends with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vm_qvnp_file_service"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the web edition's file service on 127.0.0.1 from a ranking database, for a ticket of "
                       "the organization with the most farm-years."));
    parser.addHelpOption();
    parser.addOption({"database", "The ranking database to serve.", "file"});
    parser.addOption({"generate", "First write this many generated farm-years into a new database.", "count"});
    parser.addOption({"port", "Port to listen on (default: a free one).", "port", "0"});
    parser.addOption({"permissions", "The user's permissions, comma-separated.", "names", "CanViewAllOrgReports"});
    parser.addOption({"stop-after", "Stop answering after this many requests.", "count", "-1"});
    parser.process(app);

    const QString database = parser.value("database");
    if (database.isEmpty()) {
        err << "--database is required" << Qt::endl;
        return 2;
    }
    try {
        if (parser.isSet("generate")) {
            // QFile::copy never overwrites, so an older database at this path has to go before the
            // template can be copied there.
            QFile::remove(database);
            QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), database);
            // The copy inherits the template's permissions, so a read-only template would
            // otherwise give a database that cannot be filled.
            QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            const GeneratedRankingFarms farms = WriteGeneratedRankingFarms(database, parser.value("generate").toInt(),
                                                                           1, 2012, QStringLiteral(VM_PROGRAM_DIR "/"));
            RankingFileService::FillWebColumns(database);
            out << "Generated " << farms.farmYears << " farm-years of " << farms.farms << " farms" << Qt::endl;
        }
        // Empty parts are skipped: "A,,B" gives two permissions, and an empty option gives none.
        const WebTicket ticket = RankingFileService::TicketForBusiestOrganization(
            database, parser.value("permissions").split(QLatin1Char(','), Qt::SkipEmptyParts));
        RankingFileService service(database, ticket, quint16(parser.value("port").toUInt()));
        service.StopAnsweringAfter(parser.value("stop-after").toInt());
        // With port 0 the number is known only once the service listens, so the address comes from
        // the service, not from the option.
        out << "File service: " << service.Address() << Qt::endl;
        out << "Start: VelmorQvn qvnplus:" << ticket.ticketId << " qvnfsurl:" << service.Address() << Qt::endl;
        return QCoreApplication::exec();
    } catch (const Exception& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
}
