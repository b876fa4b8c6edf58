/*
 * Turns a crash into a bug work item and posts it over HTTP. The installed handler leaves the
 * crash reporter's other actions alone and takes over sending: it copies the details, adds the
 * user and organization from the settings and hands them to SendCrashReport. That builds a title
 * and a text, lets a TOrselAzureDevOpsWorkItem wrap both in a JSON-patch body and post it, and
 * reads back the status the object kept from the answer. The reporter has to be active before the
 * handler is installed.
 */
#include "shell/orsel_azure_devops_work_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "core/please_wait_form.h"
#include "core/vm_program_settings.h"
#include "platform/net/http_client.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "shell/shell_texts.h"

namespace {

// Qt logging rules can switch this category by its name; SendCrashReport uses it when the post
// raises an error.
Q_LOGGING_CATEGORY(lcCrashReport, "velmorqvn.crashreport")

const QString kOrganization = QStringLiteral("orsel");
const QString kProject = QStringLiteral("VelmorQvn");
// Raised on purpose by the About box: reporting it would let anyone file
// items in the tracker at will.
const QString kShowOffException = QStringLiteral("EOrselShowOffException");

// text as the contents of a JSON string, double quotes first made single.
QString jsonContents(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    // A one-element array lets toJson do the escaping of backslashes and control characters. For
    // a"b the array reads ["a'b"], 7 bytes, and mid(2, 3) leaves a'b.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // ["..."] without the brackets and the quotes around the string.
    return QString::fromUtf8(array.mid(2, array.size() - 4));
}

QString dashes(int count)
{
    return QString(count, QLatin1Char('-'));
}

} // namespace

TOrselAzureDevOpsWorkItem::TOrselAzureDevOpsWorkItem(const QString& baseAddress) : m_base(baseAddress)
{ }

QUrl TOrselAzureDevOpsWorkItem::BugAddress(const QString& OrganizationName, const QString& ProjectName) const
{
    QString base = m_base;
    // The path added below starts with its own slash, so a base ending in one or more slashes
    // loses them all first.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Each part is encoded by itself, so a slash or space in a name cannot change the path: "a/b
    // c" becomes "a%2Fb%20c".
    const auto encoded = [](const QString& part) { return QString::fromLatin1(QUrl::toPercentEncoding(part)); };
    // A single arg() call fills all three places in one pass. Chained calls would search the
    // inserted names again and could take a "%20" in them for a place marker.
    return QUrl(base +
                QStringLiteral("/%1/%2/_apis/wit/workitems/$%3?api-version=5.1")
                    .arg(encoded(OrganizationName), encoded(ProjectName), QStringLiteral("bug")));
}

QByteArray TOrselAzureDevOpsWorkItem::BugBody(const QString& BugTitle, const QString& BugInfo)
{
    // A title of nothing but spaces counts as empty too; any other title goes out untrimmed.
    const QString title = BugTitle.trimmed().isEmpty() ? QStringLiteral("Default Title") : BugTitle;
    // The array is put together as text, so each inserted value must pass through jsonContents; a
    // raw line break in the crash text would make the body invalid JSON.
    QString body = QStringLiteral("[");
    body += QStringLiteral("{ \"op\": \"add\",  \"path\": \"/fields/System.Title\", \"value\": \"%1\" }, ")
                .arg(jsonContents(title));
    body += QStringLiteral("{ \"op\": \"add\",  \"path\": \"/fields/Microsoft.VSTS.TCM.SystemInfo\", \"value\": "
                           "\"%1\" }, ")
                .arg(jsonContents(BugInfo));
    body += QStringLiteral("{ \"op\": \"add\",  \"path\": \"/fields/Microsoft.VSTS.Common.Priority\", \"value\": "
                           "\"3\" } ");
    body += QStringLiteral(" ]");
    return body.toUtf8();
}

bool TOrselAzureDevOpsWorkItem::AddBug(const QString& OrganizationName, const QString& ProjectName,
                                       const QString& PATToken, const QString& BugTitle, const QString& BugInfo)
{
    // The status stays as it was, 0 and an empty text on a new object, and SendCrashReport then
    // shows those.
    if (PATToken.isEmpty())
        return false;
    HttpClient http;
    // Basic authentication encodes "user:password"; the user name is left empty, hence the leading
    // colon.
    const QByteArray credentials = (QStringLiteral(":") + PATToken).toUtf8().toBase64();
    const HttpResponse response =
        http.Post(BugAddress(OrganizationName, ProjectName), BugBody(BugTitle, BugInfo),
                  {{"Content-Type", "application/json-patch+json"}, {"Authorization", "Basic " + credentials}});
    // Reached only when Post returned; if it raises, both fields keep their earlier values.
    m_statusCode = response.statusCode;
    m_statusText = response.reasonPhrase;
    // Exactly 200 counts as filed; any other code, another 2xx included, gives false.
    return m_statusCode == 200;
}

QString CrashReportTitle(const CrashReportDetails& d)
{
    // All four values go in with one arg() call, so a "%1" inside the exception message stays as
    // it is.
    return QStringLiteral("%1 %2 %3: %4").arg(d.moduleName, d.moduleVersion, d.exceptionClass, d.exceptionMessage);
}

QString CrashReportInfo(const CrashReportDetails& d)
{
    const QString br = QStringLiteral("<br>");
    QString first = dashes(40) + br;
    first += QStringLiteral("UserName     :  ") + d.userName + br;
    first += QStringLiteral("Organization :  ") + d.organization + br;
    first += dashes(40) + br;
    first += QStringLiteral("Form Class   : ") + d.formClass + br;
    first += QStringLiteral("Form Text    : ") + d.formText + br;
    first += QStringLiteral("Control Class: ") + d.controlClass + br;
    first += QStringLiteral("Control Text : ") + br;
    // The head block is a single entry, separated inside by "<br>" alone; join adds a newline only
    // between entries. With two stack entries the list holds 1 + 3 + 2 + 1 = 7 entries and join
    // adds 6 newlines.
    QStringList lines{first};
    if (!d.callStack.isEmpty()) {
        // The dashes are as wide as the column header row, 142 characters; change the two
        // together.
        lines << dashes(142) + br
              << QStringLiteral("|Methods |Details|Stack  |Address |Module      |Offset  |Unit          |Class        "
                                "|Procedure/Method                          |Line    |    ") +
                br
              << dashes(142) + br;
        for (const QString& entry : d.callStack)
            lines << entry + br;
        lines << dashes(142) + br;
    }
    return lines.join(QLatin1Char('\n'));
}

TCrashReportConfig CrashReportConfigFrom(const TVMProgramSettings& settings)
{
    TCrashReportConfig config;
    config.sendAllowed = settings.CrashReportsAllowed;
    config.trackerAddress = settings.CrashReportTrackerURL;
    config.accessToken = settings.CrashReportAccessToken;
    return config;
}

bool SendCrashReport(const CrashReportDetails& details, const TCrashReportConfig& config, MessageSink& messages)
{
    // Both cases end without a message. A missing token passes this test and is refused by AddBug,
    // so the user does hear of it.
    if (!config.sendAllowed || details.exceptionClass == kShowOffException)
        return false;
    TOrselAzureDevOpsWorkItem workItem(config.trackerAddress);
    bool sent = false;
    try {
        sent = workItem.AddBug(kOrganization, kProject, config.accessToken, CrashReportTitle(details),
                               CrashReportInfo(details));
    } catch (const Exception& error) {
        // Nothing answered.  The crash log already holds the report, and an
        // error raised from here would only re-enter the crash handling.
        qCWarning(lcCrashReport).noquote() << "The crash report was not sent:" << error.Message();
        return false;
    }
    // An error raised by the post has already returned above, so this means an empty token or an
    // answer other than 200.
    if (!sent)
        messages.information(Format(LdTranslate(kCrashReportNotSent), {workItem.StatusCode(), workItem.StatusText()}));
    return sent;
}

void ExceptionNotifyHandler(const TVMProgramSettings& settings, MessageSink& messages,
                            const CrashReportDetails& details, CrashReportAction action, bool& execute, bool& callNext)
{
    if (action != CrashReportAction::SendReport) {
        execute = true;
        callNext = true;
        return;
    }
    execute = false;
    callNext = false;
    SetScreenCursorDefault();
    // The reporter's details are const, so the name and organization go into a copy.
    CrashReportDetails report = details;
    report.userName = settings.UserName;
    report.organization = settings.Business;
    SendCrashReport(report, CrashReportConfigFrom(settings), messages);
}

void InstallExceptionNotifyHandler(const TVMProgramSettings& settings, MessageSink& messages)
{
    CrashReporter& reporter = CrashReporter::Instance();
    // Tested once, at this call: a reporter made active later does not get the handler.
    if (!reporter.Active())
        return;
    // Captured by reference, so a report carries the settings as they are when the crash is sent,
    // such as a user name filled in after start-up.
    reporter.AddNotifyHandler([&settings, &messages](const CrashReportDetails& details, CrashReportAction action,
                                                     bool& execute, bool& callNext) {
        ExceptionNotifyHandler(settings, messages, details, action, execute, callNext);
    });
}
