/*
 * Opens a farm data file through the reader its first bytes call for, and turns stored values into
 * the types of the farm-file layout. FarmFileOfAnyForm asks FarmFileFormOf for the form at every
 * open, creates the matching source and passes later reads on to it, so OpenDataFile must succeed
 * before a query. The factory hands out this wrapper once it knows the provider. FarmFileValue
 * works apart from the sources: a caller gives it a raw value with a column description and gets
 * back the converted value, or an EConvertError naming the column.
 */
#include "rankingdb/farmfiles/farm_file_source.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "platform/dataset/field_value.h"
#include "platform/system/database_provider.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/farmfiles/dm_farm_file_sql.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/mdb_farm_file_source.h"

int FarmFileRows::ColumnIndex(const QString& name) const
{
    // The first match wins when two column names differ only in letter case.
    for (int i = 0; i < ColumnCount(); ++i) {
        if (ColumnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// Opens a file through the source of its form, chosen anew for each file.
class FarmFileOfAnyForm : public FarmFileSource
{
public:
    bool OpenDataFile(const QString& sFullFileName, const QString& sShortFileName, const QString& DBProviderName,
                      bool bOpenQuiet, bool bSkipPassword, bool bUpdateFile, bool bReadOnly, bool bAttemptLock) override
    {
        // The old source goes first, so a failed open leaves no file open rather than the former
        // one.
        CloseDataFile();
        m_openError.clear();
        switch (FarmFileFormOf(sFullFileName)) {
        case FarmFileForm::Sqlite:
            m_source = std::make_unique<TDmFarmFileSql>();
            break;
        case FarmFileForm::Access:
            m_source = std::make_unique<MdbFarmFileSource>();
            break;
        // No source is created in this case or the next, so the reason is stored here for
        // LastOpenError.
        case FarmFileForm::Missing:
            m_openError = kFarmFileNotFoundText;
            return false;
        case FarmFileForm::Other:
            m_openError = kNotFarmFileFormText;
            return false;
        }
        if (m_source->OpenDataFile(sFullFileName, sShortFileName, DBProviderName, bOpenQuiet, bSkipPassword,
                                   bUpdateFile, bReadOnly, bAttemptLock))
            return true;
        // The text is taken over before the reset, which destroys the source that holds it.
        m_openError = m_source->LastOpenError();
        m_source.reset();
        return false;
    }
    void CloseDataFile(bool ClearLock = false) override
    {
        // Without a source there is nothing to close, so a second close has no effect.
        if (m_source)
            m_source->CloseDataFile(ClearLock);
        m_source.reset();
    }
    bool IsFileOpen() const override { return m_source && m_source->IsFileOpen(); }
    bool ReadOnly() const override { return m_source && m_source->ReadOnly(); }
    QString LastOpenError() const override { return m_openError; }
    std::unique_ptr<FarmFileRows> OpenQuery(const QString& sql) override { return open().OpenQuery(sql); }
    std::unique_ptr<FarmFileRows> OpenHdbMainData(int FromYear, int ToYear) override
    {
        return open().OpenHdbMainData(FromYear, ToYear);
    }
    std::unique_ptr<FarmFileRows> OpenFarmYearTable(const HdbTableRead& read, const QString& hdbMainDataId) override
    {
        return open().OpenFarmYearTable(read, hdbMainDataId);
    }

private:
    // The reads reach the source through here: one made without an open file raises instead of
    // following a null pointer.
    FarmFileSource& open()
    {
        if (!m_source)
            throw Exception(QStringLiteral("No farm data file is open."));
        return *m_source;
    }

    // Held from a successful open until the next open or close.
    std::unique_ptr<FarmFileSource> m_source;
    QString m_openError;
};

} // namespace

std::unique_ptr<FarmFileSource> CreateFarmFileSource(const QString& DBProviderName)
{
    // The provider names the engine of the program's own databases; every
    // provider the settings may name reads both forms of farm file.
    if (!SqlDriverForProvider(DBProviderName).isEmpty())
        return std::make_unique<FarmFileOfAnyForm>();
    throw Exception(QStringLiteral("No reader for farm data files of the provider \"%1\".").arg(DBProviderName));
}

FarmFileForm FarmFileFormOf(const QString& path)
{
    QFile file(path);
    // A directory, an absent file and one that cannot be opened for reading all count as Missing,
    // so OpenDataFile gives the same reason for each.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return FarmFileForm::Missing;
    // Twenty bytes cover both tests: the SQLite mark takes bytes 0 to 15, its closing zero byte
    // included, and the Access mark bytes 4 to 18. An empty or very short file matches neither and
    // ends as Other.
    const QByteArray header = file.read(20);
    if (header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FarmFileForm::Sqlite;
    const QByteArray signature = header.mid(4, 15);
    if (signature == "Standard Jet DB" || signature == "Standard ACE DB")
        return FarmFileForm::Access;
    return FarmFileForm::Other;
}

const QStringList& RequiredFarmTables()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList tables = {QStringLiteral("CustomerInfo"), QStringLiteral("HdbMainData")};
    return tables;
}

const std::vector<FarmFileColumn>& FarmFileHdbMainDataColumns()
{
    // A GUID text has 38 characters here: 36 with its hyphens, and 2 braces. convertedValue
    // refuses a longer one.
    static const std::vector<FarmFileColumn> columns = {
        {QStringLiteral("HdbMainDataId"), ftGuid, 38},
        {QStringLiteral("FileId"), ftGuid, 38},
        {QStringLiteral("TenantId"), ftGuid, 38},
        {QStringLiteral("OrganizationId"), ftGuid, 38},
        {QStringLiteral("LdSourceId"), ftGuid, 38},
        {QStringLiteral("C_N_I_YearId"), ftGuid, 38},
        {QStringLiteral("AnalystName"), ftString, 255},
        {QStringLiteral("ClientFirstLastName"), ftString, 255},
        {QStringLiteral("ClientAddrCityState"), ftString, 255},
        {QStringLiteral("FbmFarmId"), ftFloat, 0},
        {QStringLiteral("LdSourceDateModified"), ftDateTime, 0},
        {QStringLiteral("AnalysisType"), ftInteger, 0},
        {QStringLiteral("Year"), ftInteger, 0},
        {QStringLiteral("State"), ftInteger, 0},
        {QStringLiteral("County"), ftInteger, 0},
        {QStringLiteral("LoadInVelmorQvn"), ftBoolean, 0},
    };
    return columns;
}

namespace {

// The range of a whole-number column; the engine would wrap a value outside
// it into another number.
bool fitsIntegerColumn(TFieldType type, double value)
{
    // The value comes already rounded: 32767.4 arrives as 32767 and fits ftSmallint, while 32767.5
    // arrives as 32768 and is refused.
    switch (type) {
    case ftSmallint:
        return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case ftWord:
        return value >= 0 && value <= std::numeric_limits<quint16>::max();
    case ftInteger:
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    default:
        // 2^63 as a double: the first value past the range.
        return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
    }
}

QString kindOf(TFieldType type)
{
    if (IsIntegerFieldType(type))
        return QStringLiteral("integer");
    if (IsFloatFieldType(type))
        return QStringLiteral("floating point");
    switch (type) {
    case ftBoolean:
        return QStringLiteral("boolean");
    case ftDate:
    case ftTime:
    case ftDateTime:
        return QStringLiteral("date and time");
    case ftGuid:
        return QStringLiteral("GUID");
    default:
        return QStringLiteral("text");
    }
}

QVariant convertedValue(const FarmFileColumn& column, const QVariant& value)
{
    const bool floating = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    // Refused rather than cut to the column's size, since a shortened GUID would be a different
    // key. The empty message is replaced in FarmFileValue.
    if (column.type == ftGuid && value.toString().size() > column.size)
        throw EConvertError(QString());
    if (IsIntegerFieldType(column.type)) {
        // Whole numbers by way of the widest type, so a value outside the
        // column's range is refused instead of wrapped.
        const QVariant wide = floating ? value : NormalizeFieldValue(ftLargeint, 0, value);
        // A floating value is tested as it stands, because making it a 64-bit number first could
        // already overflow. For an ftWord column 70000.0 stops here, as the limit is 65535.
        const double number = wide.toDouble();
        if (!std::isfinite(number) || !fitsIntegerColumn(column.type, std::round(number)))
            throw EConvertError(QString());
        return NormalizeFieldValue(column.type, 0, wide);
    }
    const QVariant converted = NormalizeFieldValue(column.type, column.size, value);
    // Tested after the conversion, so a number read from a text is judged as well as a stored one.
    if (IsFloatFieldType(column.type) && !std::isfinite(converted.toDouble()))
        throw EConvertError(QString());
    return converted;
}

} // namespace

QVariant FarmFileValue(const FarmFileColumn& column, const QVariant& value)
{
    // Null passes before any test, so a missing value is no error for any column type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    try {
        return convertedValue(column, value);
    } catch (const EConvertError&) {
        // Named by its column, and shown by its start only: the value may
        // be a text of any length.
        throw EConvertError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                .arg(value.toString().left(40), kindOf(column.type), column.name));
    }
}
