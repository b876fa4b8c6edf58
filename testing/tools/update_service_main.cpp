// vm_update_service: the update service of the tests as a program of its
// own on 127.0.0.1, to try VMSoftwareUpdt by hand (and to look at its
// pages): point the program at it with the override file
// "VMSoftwareUpdt.ini" in the program folder, or with the settings' MainServer.
// The service signs its update information with a test key drawn at its
// start; the program accepts it only once the key's line is in the keyring of
// its program folder (--trust appends it there).
//
//     vm_update_service --port 8765 --status 1 --package velmorqvn.deb --block-delay 50 \
//                       --trust build/bin/VMUpdateKeys.pub
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "testing/mock_update_service.h"

namespace {

bool readFile(const QString& name, QByteArray* bytes, QTextStream& err)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Cannot read " << name << ": " << file.errorString() << Qt::endl;
        return false;
    }
    *bytes = file.readAll();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vm_update_service"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the update check, the update information, release notes and setup package on 127.0.0.1."));
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on (default: a free one).", "port", "0"});
    parser.addOption(
        {"status", "Update status the server answers: 1 a newer release, 0 up to date, -1 unknown.", "status", "1"});
    parser.addOption({"package", "The setup package to serve (default: a few bytes).", "file"});
    parser.addOption({"readme", "The release notes to serve.", "file"});
    parser.addOption({"block-delay", "Send the package in 64 KB blocks this many ms apart.", "ms", "0"});
    parser.addOption(
        {"trust", "Append the service's test key to this keyring (the program folder's VMUpdateKeys.pub).", "file"});
    parser.process(app);

    MockUpdateService service(quint16(parser.value("port").toUInt()));
    service.status = parser.value("status").toInt();
    for (const auto& [option, target] : {std::pair{"package", &service.localPackage}, {"readme", &service.readme}}) {
        if (parser.isSet(option) && !readFile(parser.value(option), target, err))
            return 1;
    }
    service.networkPackage = service.localPackage;
    const int delay = parser.value("block-delay").toInt();
    if (delay > 0) {
        for (const QByteArray& path : {MockUpdateService::localPackagePath, MockUpdateService::networkPackagePath})
            service.Adjust(path, [delay](LoopbackHttpResponse& r) {
                r.blockSize = 64 * 1024;
                r.blockDelayMs = delay;
            });
    }
    if (parser.isSet("trust")) {
        QFile keyring(parser.value("trust"));
        if (!keyring.open(QIODevice::WriteOnly | QIODevice::Append) || keyring.write(service.PublicKeyLine()) < 0) {
            err << "Cannot write " << keyring.fileName() << ": " << keyring.errorString() << Qt::endl;
            return 1;
        }
        out << "Test key added to " << keyring.fileName() << Qt::endl;
    }
    out << "Update server: " << service.SoapAddress() << Qt::endl;
    out << "Test key (keyring line): " << service.PublicKeyLine();
    out << "Override file line: [Main] URL=" << service.SoapAddress() << Qt::endl;
    return QCoreApplication::exec();
}
