/*
 * Keeps the result datasets, warnings and options of a report's output between calculation and
 * printing. Options live as text lines in one list: the typed setters turn their value into text
 * and go through SetOptionAsString, and the getters find the line with indexOfName and convert it
 * back. Datasets are owned here and handed out as plain pointers; Clear walks them in creation
 * order and asks CanClearDataSet about each.
 */
#include "reporting/framework/dm_vm_custom_output_client.h"

#include <QRegularExpression>

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {

const QString kTextPreview = QStringLiteral("TextPreview");
const QString kInputWorksheet = QStringLiteral("InputWorksheet");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

} // namespace

TdmVmCustomOutputClient::TdmVmCustomOutputClient(TVmLocalDatabaseFile* myVmDbConn) : FVmDbConn(myVmDbConn)
{ }

TdmVmCustomOutputClient::~TdmVmCustomOutputClient() = default;

bool TdmVmCustomOutputClient::CanClearDataSet(TClientDataSet*)
{
    return true;
}

void TdmVmCustomOutputClient::SetDefaultOutputOptions()
{
    SetOptionAsBoolean(kTextPreview, false);
    SetOptionAsBoolean(kInputWorksheet, false);
}

void TdmVmCustomOutputClient::Clear()
{
    slWarnings.clear();
    for (const auto& dataSet : FDataSets) {
        if (!CanClearDataSet(dataSet.get()))
            continue;
        // The filter is dropped even on a closed dataset, which EmptyDataset then leaves alone. A
        // dataset refused above keeps its rows and its filter.
        dataSet->SetFilter(QString());
        dataSet->SetFiltered(false);
        EmptyDataset(dataSet.get());
    }
}

int TdmVmCustomOutputClient::indexOfName(const QString& Name) const
{
    for (int i = 0; i < FOptions.size(); ++i) {
        const QString& line = FOptions[i];
        const int separator = line.indexOf(QLatin1Char('='));
        // A line without "=" counts as a name with an empty value.
        const QString lineName = separator < 0 ? line : line.left(separator);
        if (lineName.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TdmVmCustomOutputClient::SetOptionAsString(const QString& Name, const QString& Value)
{
    const int index = indexOfName(Name);
    if (index >= 0)
        FOptions.removeAt(index);
    // The option moves to the end and takes the new spelling: "a=1", "b=2" with "A" set to 3
    // becomes "b=2", "A=3".
    FOptions.append(Name + QLatin1Char('=') + Value);
}

void TdmVmCustomOutputClient::SetOptionAsBoolean(const QString& Name, bool Value)
{
    SetOptionAsString(Name, Value ? kYes : kNo);
}

void TdmVmCustomOutputClient::SetOptionAsInteger(const QString& Name, int Value)
{
    SetOptionAsString(Name, QString::number(Value));
}

QString TdmVmCustomOutputClient::GetOptionAsString(const QString& Name, const QString& DefaultValue) const
{
    const int index = indexOfName(Name);
    if (index < 0)
        return DefaultValue;
    const QString& line = FOptions[index];
    const int separator = line.indexOf(QLatin1Char('='));
    // Cutting at the first "=" keeps later ones: "Title=a=b" gives "a=b".
    return separator < 0 ? QString() : line.mid(separator + 1);
}

bool TdmVmCustomOutputClient::GetOptionAsBoolean(const QString& Name, bool DefaultValue) const
{
    if (indexOfName(Name) < 0)
        return DefaultValue;
    // A stored "yes" reads as false even when DefaultValue is true, since the default serves a
    // missing name only.
    return GetOptionAsString(Name, QString()) == kYes;
}

int TdmVmCustomOutputClient::GetOptionAsInteger(const QString& Name, int DefaultValue) const
{
    if (indexOfName(Name) < 0)
        return DefaultValue;
    return StrToIntDef(GetOptionAsString(Name, QString()), DefaultValue);
}

void TdmVmCustomOutputClient::SetAllOptions(const QString& Options)
{
    // "\r\n" stands first so that it counts as one break; matched as two, it would put an empty
    // line between options.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    FOptions = Options.split(lineBreak);
    // A final line break ends the last line; it starts no empty one.
    if (!FOptions.isEmpty() && FOptions.last().isEmpty())
        FOptions.removeLast();
}

QString TdmVmCustomOutputClient::GetAllOptions() const
{
    QString text;
    for (const QString& line : FOptions)
        text += line + QLatin1Char('\n');
    return text;
}

bool TdmVmCustomOutputClient::TextPreview() const
{
    return GetOptionAsBoolean(kTextPreview, false);
}

void TdmVmCustomOutputClient::EmptyDataset(TClientDataSet* ADataSet)
{
    if (ADataSet && ADataSet->Active())
        ADataSet->EmptyDataSet();
}

std::vector<TClientDataSet*> TdmVmCustomOutputClient::DataSets() const
{
    std::vector<TClientDataSet*> dataSets;
    for (const auto& dataSet : FDataSets)
        dataSets.push_back(dataSet.get());
    return dataSets;
}

TClientDataSet* TdmVmCustomOutputClient::CreateClientDataSet(const QString& Name)
{
    // Growth of the vector moves the owning pointers, not the datasets, so pointers handed out
    // earlier stay valid as long as the module lives.
    FDataSets.push_back(std::make_unique<TClientDataSet>(Name));
    return FDataSets.back().get();
}
