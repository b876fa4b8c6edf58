// How a row of a data store holds its values (internal to the dataset
// layer): one block per row with a storage tag byte per field, then each
// value in as few bytes as give it back exactly, then the row's texts and
// bytes.  A figure of whole dollars or cents takes two or four bytes, a zero
// none: the wide farm tables that report runs read and keep are mostly such
// figures, and a value a slot of eight bytes took about three times as
// much.  A value is found by its tag's width and the offset of its group of
// 32 fields, without walking the row.
//
// Every QVariant goes in and comes out as it was (type, value, null or
// empty text, the sign of a zero): the common stored forms (int, qint64,
// bool, double, QString, QByteArray, QDate, QTime, UTC QDateTime) are
// packed, any other value is kept as a QVariant of its own.  Texts whose
// characters all fit in one byte take one byte each.
//
//     PackedValues row(values);           // from a RowValues
//     QVariant v = row.value(3);          // decoded copy
//     row.set(3, QVariant(42));           // rebuilds the block
//
// Index sorts, lookups and filters compare packed values in place
// (FieldRef), without making QStrings.
#pragma once

#include <QString>
#include <QVariant>
#include <cstring>
#include <vector>

#include "platform/dataset/field_type.h"

using RowValues = std::vector<QVariant>;

namespace packed {
enum Tag : quint8 {
    kNull,        // an invalid QVariant
    kInt,         // slot: int
    kInt64,       // slot: qint64
    kBool,        // slot: 0 or 1
    kDouble,      // slot: double
    kLatin1,      // slot: offset and length of one-byte characters
    kUtf16,       // slot: offset and length of UTF-16 characters
    kNullString,  // a null QString
    kBytes,       // slot: offset and length of bytes
    kNullBytes,   // a null QByteArray
    kDate,        // slot: Julian day (QDate's own, invalid included)
    kTime,        // slot: milliseconds since midnight, -1 when invalid
    kDateTimeUtc, // slot: milliseconds since the epoch of a valid UTC date-time
    kOther,       // slot: an owned QVariant*
};
} // namespace packed

// One packed value, read in place: valid while the row's block stands.
struct FieldRef
{
    packed::Tag tag = packed::kNull;
    quint32 length = 0; // characters or bytes
    union {
        qint64 i;
        double d;
        const char* p;
        const QVariant* v;
    };
    FieldRef() : i(0) { }

    bool isNull() const { return tag == packed::kNull; }
    QVariant toVariant() const;
};

class PackedValues
{
public:
    PackedValues() = default;
    PackedValues(const RowValues& values); // NOLINT: rows are written from RowValues everywhere
    PackedValues(const PackedValues& other);
    PackedValues(PackedValues&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    PackedValues& operator=(const PackedValues& other);
    PackedValues& operator=(PackedValues&& other) noexcept;
    ~PackedValues() { release(); }

    size_t size() const { return m_block ? header().count : 0; }
    bool empty() const { return size() == 0; }
    QVariant value(size_t index) const { return ref(index).toVariant(); }
    bool isNull(size_t index) const { return storageTags()[index] == 0; }
    FieldRef ref(size_t index) const;
    RowValues unpack() const;
    // Replaces one value (the block is built anew).
    void set(size_t index, const QVariant& value);
    // Heap bytes the block takes.
    size_t blockBytes() const { return m_block ? header().bytes : 0; }

private:
    friend class PackedValuesBuilder;
    struct Header
    {
        quint32 count;
        quint32 bytes;
        quint32 dataOffset; // where the texts and bytes start
        quint32 flags;      // kHasOthers
    };
    static constexpr quint32 kHasOthers = 1;
    static constexpr size_t kGroup = 32; // fields per group offset
    const Header& header() const { return *reinterpret_cast<const Header*>(m_block); }
    static size_t groupCount(size_t count) { return (count + kGroup - 1) / kGroup; }
    static size_t tagsOffset(size_t count) { return sizeof(Header) + 4 * groupCount(count); }
    // Tags are padded to whole words: a group's widths are summed a word at a time.
    static size_t payloadOffset(size_t count) { return tagsOffset(count) + ((count + 7) & ~size_t(7)); }
    const quint8* storageTags() const { return reinterpret_cast<const quint8*>(m_block) + tagsOffset(header().count); }
    // Where a field's value starts in the block.
    const char* payload(size_t index) const;
    // Calls f(storage tag, value) for every field kept as a QVariant.
    template <typename F>
    void forEachOther(F f) const;
    void release();

    char* m_block = nullptr;
};

// Puts a row's values together field by field and packs them; kept and
// reused for every row of a fetch.
class PackedValuesBuilder
{
public:
    explicit PackedValuesBuilder(size_t count = 0) { reset(count); }
    ~PackedValuesBuilder();
    PackedValuesBuilder(const PackedValuesBuilder&) = delete;
    PackedValuesBuilder& operator=(const PackedValuesBuilder&) = delete;

    // Starts a row of `count` fields, all null.
    void reset(size_t count);
    void setInt(size_t index, int value) { put(index, packed::kInt, quint64(qint64(value))); }
    void setInt64(size_t index, qint64 value) { put(index, packed::kInt64, quint64(value)); }
    void setBool(size_t index, bool value) { put(index, packed::kBool, value ? 1 : 0); }
    void setDouble(size_t index, double value);
    // Text as the engine hands it over.
    void setUtf8(size_t index, const char* text, qsizetype bytes);
    void setText(size_t index, QStringView text);
    void set(size_t index, const QVariant& value);
    PackedValues take();

private:
    void put(size_t index, packed::Tag tag, quint64 slot)
    {
        m_tags[index] = tag;
        m_slots[index] = slot;
    }
    void putData(size_t index, packed::Tag tag, const void* data, size_t bytes, size_t length, size_t align);

    std::vector<quint8> m_tags;
    std::vector<quint64> m_slots;
    std::vector<char> m_data;
    std::vector<quint8> m_storage; // take()'s storage tags
    std::vector<char> m_payload;   // take()'s values
    std::vector<quint32> m_groups; // take()'s group offsets
    std::vector<QVariant*> m_others; // owned until take()
};

// CompareFieldValues, FieldValuesEqual and the index's leading comparison
// (texts without regard to case only) on packed values; same answers.
int CompareFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b);
bool FieldRefsEqual(TFieldType type, const FieldRef& a, const FieldRef& b, bool caseInsensitive);
int ComparePrimaryFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b);
