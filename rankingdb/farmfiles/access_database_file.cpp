#include "rankingdb/farmfiles/access_database_file.h"

// mdbtools.h includes glib inside its own extern "C" block, which glib's C++
// templates do not survive; included first, glib keeps its own linkage.
#include <glib.h>

#include <mdbtools.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/farmfiles/access_page_stream.h"
#include "rankingdb/farmfiles/farm_data_texts.h"

struct AccessDatabaseHandle
{
    ~AccessDatabaseHandle()
    {
        if (mdb) {
            MdbMessagesMuted muted;
            mdb_close(mdb);
        }
    }

    MdbHandle* mdb = nullptr;
    // The library reads every page after the header through this stream.
    std::unique_ptr<AccessPageStream> pages;
    // The catalogue's entries of the user tables; a table definition points
    // at its entry while it is read.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables;
    size_t bindSize = 0;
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

// The catalogue is the table MSysObjects, defined on page 2.
constexpr unsigned long kCatalogueDefinitionPage = 2;
// The database engine allows 255 columns and 32 indexes to a table; a
// definition claiming more columns, or many more indexes, is damaged, and
// the library would loop over the claimed numbers.
constexpr int kMostColumns = 255;
constexpr qint64 kMostIndexes = 255;
// The library's own text conversions write into buffers of this size.
constexpr size_t kLeastBindSize = 2 * 4096;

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
        kind == AccessColumnKind::Decimal;
}

// The bytes a value of the kind takes in its row at least; zero for a kind
// of any length.
int leastValueSize(AccessColumnKind kind)
{
    switch (kind) {
    case AccessColumnKind::Byte:
        return 1;
    case AccessColumnKind::Integer:
        return 2;
    case AccessColumnKind::LongInteger:
    case AccessColumnKind::Complex:
    case AccessColumnKind::Single:
        return 4;
    case AccessColumnKind::Currency:
    case AccessColumnKind::Double:
    case AccessColumnKind::DateTime:
        return 8;
    case AccessColumnKind::Memo:
    case AccessColumnKind::Ole:
        return MDB_MEMO_OVERHEAD;
    default:
        return 0;
    }
}

Exception damagedTable(const QString& table)
{
    return Exception(kAccessTableDamagedText.arg(table));
}

// The numbers of a table definition that the library follows or loops over
// without checking them: the definition page itself, the page its
// definition goes on to, the pages of its maps, and the counts of columns
// and indexes.  The page is left in the library's page buffer.
bool definitionLooksSound(AccessDatabaseHandle& handle, unsigned long page)
{
    MdbHandle* mdb = handle.mdb;
    const qint64 pageCount = handle.pages->PageCount();
    if (qint64(page) >= pageCount)
        handle.pages->NoteMissingPage();
    if (page == 0 || qint64(page) >= pageCount || mdb_read_pg(mdb, page) != mdb->fmt->pg_size)
        return false;
    unsigned char* bytes = mdb->pg_buf;
    const MdbFormatConstants& format = *mdb->fmt;
    if (bytes[0] != MDB_PAGE_TABLE)
        return false;
    const int columns = mdb_get_int16(bytes, format.tab_num_cols_offset);
    const int variableColumns = mdb_get_int16(bytes, format.tab_num_cols_offset - 2);
    const qint64 indexes = qint32(mdb_get_int32(bytes, format.tab_num_idxs_offset));
    const qint64 realIndexes = qint32(mdb_get_int32(bytes, format.tab_num_ridxs_offset));
    const qint64 nextPage = quint32(mdb_get_int32(bytes, 4));
    const qint64 usageMapPage = quint32(mdb_get_int32(bytes, format.tab_usage_map_offset)) >> 8;
    const qint64 freeMapPage = quint32(mdb_get_int32(bytes, format.tab_free_map_offset)) >> 8;
    if (nextPage >= pageCount || usageMapPage >= pageCount || freeMapPage >= pageCount) {
        handle.pages->NoteMissingPage();
        return false;
    }
    return columns >= 1 && columns <= kMostColumns && variableColumns <= columns && indexes >= 0 &&
        indexes <= kMostIndexes && realIndexes >= 0 && realIndexes <= kMostIndexes;
}

// The definition and columns of the table of a catalogue entry; null when
// the file does not hold them whole.
MdbTableDef* openTable(AccessDatabaseHandle& handle, MdbCatalogEntry& entry)
{
    if (!definitionLooksSound(handle, entry.table_pg))
        return nullptr;
    MdbTableDef* table = mdb_read_table(&entry);
    if (!table)
        return nullptr;
    if (!mdb_read_columns(table) || !table->columns || table->columns->len != table->num_cols ||
        handle.pages->Failed()) {
        mdb_free_tabledef(table);
        return nullptr;
    }
    return table;
}

// The user tables of the catalogue.  The library's own reading of the
// catalogue also parses the properties of every object, and loops for ever
// over some damaged ones; the reader needs no more than each object's name,
// type, definition page and flags.
bool readCatalogue(AccessDatabaseHandle& handle)
{
    MdbCatalogEntry catalogue{};
    catalogue.mdb = handle.mdb;
    catalogue.object_type = MDB_TABLE;
    catalogue.table_pg = kCatalogueDefinitionPage;
    std::snprintf(catalogue.object_name, sizeof catalogue.object_name, "%s", "MSysObjects");
    MdbTableDef* table = openTable(handle, catalogue);
    if (!table)
        return false;
    const auto freeTable = qScopeGuard([table] { mdb_free_tabledef(table); });
    std::array<std::vector<char>, 4> bound;
    const std::array<const char*, 4> names = {"Id", "Name", "Type", "Flags"};
    for (size_t i = 0; i < bound.size(); ++i) {
        bound[i].assign(handle.bindSize, '\0');
        if (mdb_bind_column_by_name(table, const_cast<gchar*>(names[i]), bound[i].data(), nullptr) < 0)
            return false;
    }
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        if (std::atoi(bound[2].data()) != MDB_TABLE)
            continue;
        auto entry = std::make_unique<MdbCatalogEntry>();
        entry->mdb = handle.mdb;
        entry->object_type = MDB_TABLE;
        entry->table_pg = std::strtoul(bound[0].data(), nullptr, 10) & 0x00FFFFFF;
        entry->flags = int(std::strtol(bound[3].data(), nullptr, 10));
        std::snprintf(entry->object_name, sizeof entry->object_name, "%s", bound[1].data());
        if (mdb_is_user_table(entry.get()))
            handle.tables.push_back(std::move(entry));
    }
    return !handle.pages->Failed();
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
    MdbTableReader(AccessDatabaseHandle& handle, MdbTableDef* table, const QString& name)
        : m_handle(handle), m_mdb(handle.mdb), m_table(table), m_name(name)
    {
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            const AccessColumnKind kind = kindOf(column->col_type);
            m_columns.push_back({QString::fromUtf8(column->name), kind});
            m_mdbColumns.push_back(column);
            m_buffers.emplace_back(boundAsText(kind) ? handle.bindSize : 0, '\0');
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
        MdbMessagesMuted muted;
        if (m_handle.pages->Failed())
            throw damagedTable(m_name);
        // The library ends a table at the first page it cannot read, which
        // would make a damaged table look like a shorter whole one.
        if (!mdb_fetch_row(m_table)) {
            if (m_handle.pages->Failed())
                throw damagedTable(m_name);
            return false;
        }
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
        if (start < 0 || column->cur_value_len < leastValueSize(kind) ||
            qint64(start) + column->cur_value_len > qint64(m_mdb->fmt->pg_size))
            throw damagedTable(m_name);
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

    QVariant memoValue(MdbColumn* column)
    {
        const QString text = decodedText(longValue(column), m_mdb->f->jet_version == MDB_VER_JET3);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }

    QVariant oleValue(MdbColumn* column) { return longValue(column); }

    // A memo or OLE value is read from its own bytes, however long: inline
    // in the row, on one page of long values, or over a chain of them, never
    // beyond the length it declares.  (The library's own conversion writes
    // into a buffer of fixed size, and follows a chain that turns in a
    // circle for ever.)
    QByteArray longValue(MdbColumn* column)
    {
        const unsigned char* page = m_mdb->pg_buf;
        const int start = column->cur_value_start;
        const int size = column->cur_value_len;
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
        return raw;
    }

    // The bytes of one row of a long-value page after skip bytes; the
    // first four bytes name the next row of a chain.
    QByteArray longValuePart(int pgRow, int skip, int* next)
    {
        void* buffer = nullptr;
        int offset = 0;
        size_t length = 0;
        if (mdb_find_pg_row(m_mdb, pgRow, &buffer, &offset, &length) != 0 || length < size_t(skip) ||
            (next && length < 4))
            throw damagedTable(m_name);
        const auto* bytes = static_cast<const unsigned char*>(buffer) + offset;
        if (next)
            *next = int(mdb_get_int32(const_cast<unsigned char*>(bytes), 0));
        return QByteArray(reinterpret_cast<const char*>(bytes + skip), qsizetype(length) - skip);
    }

    AccessDatabaseHandle& m_handle;
    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    QString m_name;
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
        // A damaged header may hold any bits there; only a number of days
        // that fits the mask converts.
        const qint32 days = created > -2147483649.0 && created < 2147483648.0 ? qint32(created) : 0;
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
    MdbMessagesMuted muted;
    auto handle = std::make_unique<AccessDatabaseHandle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb) {
        m_openError = kAccessFileDamagedText;
        return false;
    }
    MdbHandle* mdb = handle->mdb;
    handle->pages = AccessPageStream::Open(path, mdb->fmt->pg_size);
    if (!handle->pages) {
        m_openError = kAccessFileNotFoundText;
        return false;
    }
    // From the header on, the library reads its pages through the stream
    // that knows where the file ends.
    std::fclose(mdb->f->stream);
    mdb->f->stream = handle->pages->Stream();
    mdb->cur_pg = 0;
    if (!handle->pages->WholePages() || handle->pages->PageCount() <= qint64(kCatalogueDefinitionPage)) {
        m_openError = kAccessFileCutText;
        return false;
    }
    handle->bindSize = std::max(mdb->bind_size, kLeastBindSize);
    mdb_set_bind_size(mdb, handle->bindSize);
    handle->pages->SetBudget(AccessPageStream::BudgetFor(handle->pages->PageCount()));
    if (!readCatalogue(*handle)) {
        m_openError = handle->pages->PastEnd() ? kAccessFileCutText : kAccessFileDamagedText;
        return false;
    }
    for (const auto& entry : handle->tables)
        m_tables << QString::fromUtf8(entry->object_name);
    m_handle = handle.release();
    return true;
}

void AccessDatabaseFile::Close()
{
    delete m_handle;
    m_handle = nullptr;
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
    MdbMessagesMuted muted;
    AccessDatabaseHandle& handle = *m_handle;
    handle.pages->SetBudget(AccessPageStream::BudgetFor(handle.pages->PageCount()));
    MdbCatalogEntry& entry = *handle.tables[size_t(m_tables.indexOf(table))];
    MdbTableDef* definition = handle.pages->Failed() ? nullptr : openTable(handle, entry);
    if (!definition)
        throw damagedTable(table);
    return std::make_unique<MdbTableReader>(handle, definition, table);
}
