#include "rankingdb/access_database_file.h"

// mdbtools.h includes glib inside its own extern "C" block, which glib's C++
// templates do not survive; included first, glib keeps its own linkage.
#include <glib.h>

#include <mdbtools.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/farm_data_texts.h"

struct AccessDatabaseHandle
{
    MdbHandle* mdb = nullptr;
};

namespace {

// The page-0 header from offset 0x18 is masked with RC4 under a fixed key;
// the database password lies at 0x42 inside the masked part.
constexpr int kMaskedHeaderStart = 0x18;
constexpr int kMaskedHeaderLength = 126;
constexpr int kPasswordOffset = 0x42;
constexpr int kVersionOffset = 0x14;
constexpr int kCreationDateOffset = 0x72;
constexpr std::array<unsigned char, 4> kHeaderMaskKey = {0xC7, 0xDA, 0x39, 0x6B};

void rc4Unmask(const unsigned char* key, int keyLength, unsigned char* data, int length)
{
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + key[i % keyLength]) & 255;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    for (int k = 0, i = 0, j = 0; k < length; ++k) {
        i = (i + 1) & 255;
        j = (j + s[size_t(i)]) & 255;
        std::swap(s[size_t(i)], s[size_t(j)]);
        data[k] ^= s[size_t((s[size_t(i)] + s[size_t(j)]) & 255)];
    }
}

AccessColumnKind kindOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
        return AccessColumnKind::Boolean;
    case MDB_BYTE:
        return AccessColumnKind::Byte;
    case MDB_INT:
        return AccessColumnKind::Integer;
    case MDB_LONGINT:
        return AccessColumnKind::LongInteger;
    case MDB_MONEY:
        return AccessColumnKind::Currency;
    case MDB_FLOAT:
        return AccessColumnKind::Single;
    case MDB_DOUBLE:
        return AccessColumnKind::Double;
    case MDB_DATETIME:
        return AccessColumnKind::DateTime;
    case MDB_BINARY:
        return AccessColumnKind::Binary;
    case MDB_TEXT:
        return AccessColumnKind::Text;
    case MDB_OLE:
        return AccessColumnKind::Ole;
    case MDB_MEMO:
        return AccessColumnKind::Memo;
    case MDB_REPID:
        return AccessColumnKind::ReplicationId;
    case MDB_NUMERIC:
        return AccessColumnKind::Decimal;
    case MDB_COMPLEX:
        return AccessColumnKind::Complex;
    default:
        return AccessColumnKind::Other;
    }
}

// The library converts these to text itself; the others are read from the
// row's bytes, which keeps every bit of a number and the milliseconds of a
// date.
bool boundAsText(AccessColumnKind kind)
{
    return kind == AccessColumnKind::Text || kind == AccessColumnKind::ReplicationId ||
        kind == AccessColumnKind::Decimal || kind == AccessColumnKind::Ole;
}

// Days since 1899-12-30; the fraction is the time of day also for days
// before that date (where the whole part is negative).
QString dateTimeText(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return QString();
    double whole = std::trunc(days);
    qint64 msecs = std::llround(std::fabs(days - whole) * 86400000.0);
    if (msecs >= 86400000) {
        msecs -= 86400000;
        whole += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    return SqlDateTimeText(QDateTime(date, QTime(0, 0).addMSecs(int(msecs)), Qt::UTC));
}

// A Single as the decimal number it was typed as (0.1, not
// 0.100000001490116), the shortest text that reads back as the same Single.
double singleValue(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

qint64 littleEndian64(const unsigned char* bytes)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return qint64(value);
}

// Texts of Jet 4 and later files are UTF-16; a text that begins with FF FE
// is compressed: runs of one byte per character (the high byte 0) and of
// two, switched by a 0 byte.  Jet 3 files hold one byte per character.
QString decodedText(const QByteArray& raw, bool jet3)
{
    if (jet3)
        return QString::fromLatin1(raw);
    QByteArray wide;
    if (raw.size() >= 2 && quint8(raw[0]) == 0xFF && quint8(raw[1]) == 0xFE) {
        bool compressed = true;
        for (qsizetype i = 2; i < raw.size();) {
            if (raw[i] == '\0') {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                wide.append(raw[i++]);
                wide.append('\0');
            } else if (i + 1 < raw.size()) {
                wide.append(raw[i++]);
                wide.append(raw[i++]);
            } else {
                break;
            }
        }
    } else {
        wide = raw;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(wide.constData()), wide.size() / 2);
}

class MdbTableReader : public AccessTableReader
{
public:
    MdbTableReader(MdbHandle* mdb, MdbTableDef* table) : m_mdb(mdb), m_table(table)
    {
        // A bound buffer takes one converted text (at most 255 characters)
        // or one page of an OLE value.
        m_bindSize = std::max<size_t>(mdb->bind_size, 2 * 4096);
        mdb_set_bind_size(m_mdb, m_bindSize);
        mdb_read_columns(m_table);
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            const AccessColumnKind kind = kindOf(column->col_type);
            m_columns.push_back({QString::fromUtf8(column->name), kind});
            m_mdbColumns.push_back(column);
            m_buffers.emplace_back(boundAsText(kind) ? m_bindSize : 0, '\0');
            if (boundAsText(kind))
                mdb_bind_column(m_table, int(i) + 1, m_buffers.back().data(), nullptr);
        }
        m_values.resize(m_columns.size());
        mdb_rewind_table(m_table);
    }

    ~MdbTableReader() override { mdb_free_tabledef(m_table); }

    const std::vector<AccessColumn>& Columns() const override { return m_columns; }

    bool Next() override
    {
        if (!mdb_fetch_row(m_table))
            return false;
        for (size_t i = 0; i < m_columns.size(); ++i)
            m_values[i] = valueOf(i);
        return true;
    }

    QVariant Value(int column) const override { return m_values.at(size_t(column)); }

private:
    QVariant valueOf(size_t i)
    {
        MdbColumn* column = m_mdbColumns[i];
        const AccessColumnKind kind = m_columns[i].kind;
        // A Boolean's value is its null flag; the library keeps it in the
        // value length (0: set).
        if (kind == AccessColumnKind::Boolean)
            return qint64(column->cur_value_len == 0 ? 1 : 0);
        if (column->cur_value_len == 0)
            return QVariant();
        unsigned char* page = m_mdb->pg_buf;
        const int start = column->cur_value_start;
        switch (kind) {
        case AccessColumnKind::Byte:
            return qint64(page[start]);
        case AccessColumnKind::Integer:
            return qint64(qint16(mdb_get_int16(page, start)));
        case AccessColumnKind::LongInteger:
        case AccessColumnKind::Complex:
            return qint64(qint32(mdb_get_int32(page, start)));
        case AccessColumnKind::Currency:
            // Ten-thousandths in a 64-bit integer.
            return double(littleEndian64(page + start)) / 10000.0;
        case AccessColumnKind::Single:
            return singleValue(mdb_get_single(page, start));
        case AccessColumnKind::Double:
            return mdb_get_double(page, start);
        case AccessColumnKind::DateTime: {
            const QString text = dateTimeText(mdb_get_double(page, start));
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case AccessColumnKind::Binary:
            return QByteArray(reinterpret_cast<const char*>(page + start), column->cur_value_len);
        case AccessColumnKind::Ole:
            return oleValue(column);
        case AccessColumnKind::Memo:
            return memoValue(column);
        case AccessColumnKind::Decimal:
            return QByteArray(m_buffers[i].data()).toDouble();
        case AccessColumnKind::Other:
            return QVariant();
        default: {
            const QString text = QString::fromUtf8(m_buffers[i].data());
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        }
    }

    // A memo is read from its own bytes, however long: inline in the row,
    // on one page of long values, or over a chain of them.  (The library's
    // own conversion writes into a buffer of fixed size.)
    QVariant memoValue(MdbColumn* column)
    {
        const unsigned char* page = m_mdb->pg_buf;
        const int start = column->cur_value_start;
        const int size = column->cur_value_len;
        if (size < MDB_MEMO_OVERHEAD)
            return QVariant();
        const quint32 header = quint32(mdb_get_int32(const_cast<unsigned char*>(page), start));
        QByteArray raw;
        if (header & 0x80000000u) {
            raw = QByteArray(reinterpret_cast<const char*>(page + start + MDB_MEMO_OVERHEAD), size - MDB_MEMO_OVERHEAD);
        } else if (header & 0x40000000u) {
            raw = longValuePart(int(mdb_get_int32(const_cast<unsigned char*>(page), start + 4)), 0, nullptr);
        } else if ((header & 0xFF000000u) == 0) {
            int pgRow = int(mdb_get_int32(const_cast<unsigned char*>(page), start + 4));
            while (pgRow != 0 && quint32(raw.size()) < header) {
                int next = 0;
                const QByteArray part = longValuePart(pgRow, 4, &next);
                if (part.isEmpty())
                    break;
                raw += part;
                pgRow = next;
            }
            raw.truncate(header);
        }
        const QString text = decodedText(raw, m_mdb->f->jet_version == MDB_VER_JET3);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }

    // The bytes of one row of a long-value page after skip bytes; the
    // first four bytes name the next row of a chain.
    QByteArray longValuePart(int pgRow, int skip, int* next)
    {
        void* buffer = nullptr;
        int offset = 0;
        size_t length = 0;
        if (mdb_find_pg_row(m_mdb, pgRow, &buffer, &offset, &length) != 0 || length < size_t(skip))
            throw Exception(QStringLiteral("A long value of the Access file cannot be read."));
        const auto* bytes = static_cast<const unsigned char*>(buffer) + offset;
        if (next)
            *next = int(mdb_get_int32(const_cast<unsigned char*>(bytes), 0));
        return QByteArray(reinterpret_cast<const char*>(bytes + skip), qsizetype(length) - skip);
    }

    QVariant oleValue(MdbColumn* column)
    {
        size_t size = 0;
        void* bytes = mdb_ole_read_full(m_mdb, column, &size);
        const QByteArray value(static_cast<const char*>(bytes), qsizetype(size));
        std::free(bytes);
        return value;
    }

    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    size_t m_bindSize = 0;
    std::vector<AccessColumn> m_columns;
    std::vector<MdbColumn*> m_mdbColumns;
    std::vector<std::vector<char>> m_buffers;
    std::vector<QVariant> m_values;
};

} // namespace

bool AccessHeaderHasPassword(const QByteArray& header)
{
    if (header.size() < kMaskedHeaderStart + kMaskedHeaderLength)
        return false;
    QByteArray page = header.left(kMaskedHeaderStart + kMaskedHeaderLength);
    auto* bytes = reinterpret_cast<unsigned char*>(page.data());
    rc4Unmask(kHeaderMaskKey.data(), int(kHeaderMaskKey.size()), bytes + kMaskedHeaderStart, kMaskedHeaderLength);
    const bool jet3 = bytes[kVersionOffset] == 0;
    // Jet 4 and later mask the password a second time with the whole days
    // of the creation date, repeated over every four bytes.
    std::array<unsigned char, 4> dateMask = {0, 0, 0, 0};
    if (!jet3) {
        double created = 0;
        std::memcpy(&created, bytes + kCreationDateOffset, sizeof created);
        const qint32 days = std::isfinite(created) ? qint32(created) : 0;
        for (int i = 0; i < 4; ++i)
            dateMask[size_t(i)] = static_cast<unsigned char>((quint32(days) >> (8 * i)) & 0xFF);
    }
    const int length = jet3 ? 20 : 40;
    for (int i = 0; i < length; ++i) {
        if ((bytes[kPasswordOffset + i] ^ dateMask[size_t(i % 4)]) != 0)
            return true;
    }
    return false;
}

AccessDatabaseFile::AccessDatabaseFile() = default;

AccessDatabaseFile::~AccessDatabaseFile()
{
    Close();
}

bool AccessDatabaseFile::Open(const QString& path)
{
    Close();
    m_openError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_openError = kAccessFileNotFoundText;
        return false;
    }
    const QByteArray header = file.read(4096);
    file.close();
    const QByteArray signature = header.mid(4, 15);
    if (signature != "Standard Jet DB" && signature != "Standard ACE DB") {
        m_openError = kNotAccessFileText;
        return false;
    }
    if (AccessHeaderHasPassword(header)) {
        m_openError = kAccessFilePasswordText;
        return false;
    }
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        m_openError = kAccessFileDamagedText;
        return false;
    }
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        m_openError = kAccessFileDamagedText;
        return false;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            m_tables << QString::fromUtf8(entry->object_name);
    }
    m_handle = new AccessDatabaseHandle{mdb};
    return true;
}

void AccessDatabaseFile::Close()
{
    if (m_handle) {
        mdb_close(m_handle->mdb);
        delete m_handle;
        m_handle = nullptr;
    }
    m_tables.clear();
}

QString AccessDatabaseFile::TableName(const QString& name) const
{
    for (const QString& table : m_tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return QString();
}

std::unique_ptr<AccessTableReader> AccessDatabaseFile::ReadTable(const QString& name)
{
    const QString table = TableName(name);
    if (!m_handle || table.isEmpty())
        throw Exception(QStringLiteral("The Access file has no table %1.").arg(name));
    QByteArray tableName = table.toUtf8();
    MdbTableDef* definition = mdb_read_table_by_name(m_handle->mdb, tableName.data(), MDB_TABLE);
    if (!definition)
        throw Exception(QStringLiteral("The table %1 of the Access file cannot be read.").arg(table));
    return std::make_unique<MdbTableReader>(m_handle->mdb, definition);
}
