/*
 * Packs a row of field values into one heap block and reads them back in place. The builder
 * collects a tag and a 64-bit slot per value, with texts and bytes in a side buffer; take() then
 * lays out header, group offsets, storage tags, payload and data area. For reading, ref() looks at
 * the storage tag, payload() adds up the widths of the values before it, and the resulting
 * FieldRef may point into the block. Values without a compact form stay heap QVariants that the
 * block owns. The comparisons work on FieldRefs and fall back to QVariants when the stored forms
 * cannot decide.
 */
#include "platform/dataset/packed_values.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dataset/field_value.h"

using namespace packed;

namespace {

// Empty values point here rather than at null: memcmp gets a valid pointer, and
// QString::fromLatin1 gives an empty text where a null pointer would give a null one.
const char kEmpty[] = "";

// A text or byte value's place in the data area: offset in the low half,
// length in the high half.
quint64 placeSlot(size_t offset, size_t length)
{
    // Offset 6 and length 3 give 0x0000000300000006. The length of a UTF-16 text counts
    // characters, not bytes.
    return quint64(offset) | (quint64(length) << 32);
}

template <typename T>
int cmp(const T& a, const T& b)
{
    // Needs only operator<, and unlike a subtraction it cannot overflow.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Texts held one byte a character (a null text reads as empty).
bool isLatin1Text(const FieldRef& r)
{
    return r.tag == kLatin1 || r.tag == kNullString;
}

char asciiLower(char c)
{
    // Leaves bytes from 128 up alone; their folding is left to Qt.
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// CompareTextNoCase on one-byte texts; false when a character outside ASCII
// decides, which Qt's folding rules must settle.
bool latin1NoCase(const FieldRef& a, const FieldRef& b, int* result)
{
    // Only the first difference that folding does not remove decides: "abc" against "ABD" gives -1
    // at the third character, and "ab" against "ABC" gives -1 by length.
    const quint32 n = std::min(a.length, b.length);
    for (quint32 i = 0; i < n; ++i) {
        const char x = a.p[i];
        const char y = b.p[i];
        if (x == y)
            continue;
        // Equal bytes were skipped above, so a text such as "café" needs Qt only where the two
        // sides differ at such a character. The result is not set in that case.
        if (uchar(x) >= 128 || uchar(y) >= 128)
            return false;
        const char lx = asciiLower(x);
        const char ly = asciiLower(y);
        if (lx != ly) {
            *result = uchar(lx) < uchar(ly) ? -1 : 1;
            return true;
        }
    }
    *result = cmp(a.length, b.length);
    return true;
}

// One-byte texts by character code, as QString compares them.
int latin1Exact(const FieldRef& a, const FieldRef& b)
{
    // memcmp compares bytes as unsigned, which for Latin-1 is the order of the character codes.
    const int c = std::memcmp(a.p, b.p, std::min(a.length, b.length));
    return c != 0 ? (c < 0 ? -1 : 1) : cmp(a.length, b.length);
}

QStringView utf16View(const FieldRef& r)
{
    // The view borrows the block's bytes, so it lives no longer than the block and needs an even
    // address; putData and take() see to that together.
    return QStringView(reinterpret_cast<const QChar*>(r.p), qsizetype(r.length));
}

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// ---- storage tags
//
// A storage tag says the value's kind and, in its two low bits, how many
// bytes it takes in the block: 0, 4, 8 or (3) 2.

namespace {

constexpr quint8 storageTag(int kind, int widthCode)
{
    // Kind 8 with width code 3 gives 35, and 35 & 3 leads back to two bytes. The shift leaves room
    // for kinds up to 63.
    return quint8(kind << 2 | widthCode);
}

// A tag's width code must match the bytes that take() writes and ref() reads for it. A wrong code
// shifts the address of the values packed after it, not just its own.
enum StorageTag : quint8 {
    sNull = storageTag(0, 0), // must stay 0: isNull and the tags' padding
    sNullString = storageTag(1, 0),
    sNullBytes = storageTag(2, 0),
    sFalse = storageTag(3, 0),
    sTrue = storageTag(4, 0),
    sIntZero = storageTag(5, 0),
    sDoubleZero = storageTag(6, 0), // +0.0 only
    sLatin1Empty = storageTag(7, 0),
    sInt16 = storageTag(8, 3),
    sDoubleWhole16 = storageTag(9, 3),
    sDoubleCents16 = storageTag(10, 3),
    sInt32 = storageTag(11, 1),
    // Kept apart from sInt32 so that a small 64-bit integer still comes back as a 64-bit one.
    sInt64In32 = storageTag(12, 1),
    sDoubleWhole32 = storageTag(13, 1),
    sDoubleCents32 = storageTag(14, 1),
    sDate32 = storageTag(15, 1),
    sTime = storageTag(16, 1),
    sLatin1Short = storageTag(17, 1), // offset and length of two bytes each
    sInt64 = storageTag(18, 2),
    sDouble = storageTag(19, 2),
    sLatin1 = storageTag(20, 2),
    sUtf16 = storageTag(21, 2),
    sBytes = storageTag(22, 2),
    sDate = storageTag(23, 2),
    sDateTimeUtc = storageTag(24, 2),
    sOther = storageTag(25, 2),
};

size_t widthOf(quint8 stag)
{
    const int code = stag & 3;
    return code == 3 ? 2 : size_t(4 * code);
}

// The bytes that the values of eight tags (a word's bytes) take.
quint32 widthsOf(quint64 tags)
{
    constexpr quint64 kLow2 = 0x0303030303030303ULL;
    constexpr quint64 kLow1 = 0x0101010101010101ULL;
    // Each byte now holds one width code. Multiplying by kLow1 adds all eight bytes into the top
    // one, and the largest sum, 24, fits there.
    const quint64 codes = tags & kLow2;
    const quint64 twos = codes & (codes >> 1) & kLow1; // width code 3: two bytes, not twelve
    const auto sumOf = [](quint64 bytes) { return quint32((bytes * kLow1) >> 56); };
    // Codes 1, 2 and 3 give 4 * 6 - 10 * 1 = 14, which is 4 + 8 + 2 bytes.
    return 4 * sumOf(codes) - 10 * sumOf(twos);
}

quint64 load64(const quint8* at)
{
    quint64 v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <typename T>
T load(const char* at)
{
    T v;
    // Payload values lie back to back with no alignment, so they are copied out instead of being
    // read through a typed pointer.
    std::memcpy(&v, at, sizeof v);
    return v;
}

QVariant* loadPointer(const char* at)
{
    return reinterpret_cast<QVariant*>(quintptr(load<quint64>(at)));
}

} // namespace

// ---- FieldRef

QVariant FieldRef::toVariant() const
{
    // Text and byte values are copied, so the variant may outlive the block. The null and empty
    // forms of texts and byte arrays come back as they were set.
    switch (tag) {
    case kNull:
        return QVariant();
    case kInt:
        return QVariant(int(i));
    case kInt64:
        return QVariant(qint64(i));
    case kBool:
        return QVariant(i != 0);
    case kDouble:
        return QVariant(d);
    case kLatin1:
        return QVariant(QString::fromLatin1(p, qsizetype(length)));
    case kUtf16:
        return QVariant(QString(reinterpret_cast<const QChar*>(p), qsizetype(length)));
    case kNullString:
        return QVariant(QString());
    case kBytes:
        return QVariant(QByteArray(p, qsizetype(length)));
    case kNullBytes:
        return QVariant(QByteArray());
    case kDate:
        return QVariant(QDate::fromJulianDay(i));
    case kTime:
        // A negative number marks an invalid time; midnight is 0.
        return QVariant(i < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(int(i)));
    case kDateTimeUtc:
        return QVariant(QDateTime::fromMSecsSinceEpoch(i, Qt::UTC));
    case kOther:
        return *v;
    }
    return QVariant();
}

// ---- PackedValues

namespace {

// Rows written one at a time (Post, an apply's outcome) reuse one builder.
PackedValuesBuilder& sharedBuilder(size_t count)
{
    // One builder per thread keeps its buffers from row to row. A caller must reach take() before
    // anything else on the same thread asks for the builder, as the reset drops what was set.
    static thread_local PackedValuesBuilder builder;
    builder.reset(count);
    return builder;
}

} // namespace

PackedValues::PackedValues(const RowValues& values)
{
    PackedValuesBuilder& builder = sharedBuilder(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        builder.set(i, values[i]);
    *this = builder.take();
}

PackedValues::PackedValues(const PackedValues& other)
{
    if (!other.m_block)
        return;
    const size_t bytes = other.header().bytes;
    m_block = static_cast<char*>(::operator new(bytes));
    // Texts and bytes are addressed by offsets from the block's start, so a plain copy is enough
    // for them. Only the QVariant pointers still belong to the other row and are replaced below.
    std::memcpy(m_block, other.m_block, bytes);
    if (header().flags & kHasOthers) {
        forEachOther([this](const char* at) {
            const auto copy = quint64(quintptr(new QVariant(*loadPointer(at))));
            std::memcpy(const_cast<char*>(at), &copy, sizeof copy);
        });
    }
}

PackedValues& PackedValues::operator=(const PackedValues& other)
{
    if (this != &other)
        *this = PackedValues(other);
    return *this;
}

PackedValues& PackedValues::operator=(PackedValues&& other) noexcept
{
    // Without this check, moving a row onto itself would free the block that it then keeps.
    if (this != &other) {
        release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

template <typename F>
void PackedValues::forEachOther(F f) const
{
    const size_t count = header().count;
    const quint8* tags = storageTags();
    // Walks the whole payload from its start, adding the width of each value, because the pointers
    // lie among values of other sizes.
    const char* at = m_block + payloadOffset(count);
    for (size_t i = 0; i < count; ++i) {
        if (tags[i] == sOther)
            f(at);
        at += widthOf(tags[i]);
    }
}

void PackedValues::release()
{
    if (!m_block)
        return;
    // The QVariants go first, since the only pointers to them are in the block. The flag spares
    // other rows the walk.
    if (header().flags & kHasOthers)
        forEachOther([](const char* at) { delete loadPointer(at); });
    ::operator delete(m_block);
    m_block = nullptr;
}

const char* PackedValues::payload(size_t index) const
{
    const size_t count = header().count;
    const size_t group = index / kGroup;
    quint32 offset = 0;
    // The stored offset covers the groups before this one, so only the tags inside the value's own
    // group remain to be added up.
    std::memcpy(&offset, m_block + sizeof(Header) + 4 * group, sizeof offset);
    const quint8* tags = storageTags() + group * kGroup;
    const size_t within = index % kGroup;
    size_t k = 0;
    for (; k + 8 <= within; k += 8)
        offset += widthsOf(load64(tags + k));
    // For the value at position 11 of its group, the loop adds tags 0 to 7 and the mask keeps the
    // low three bytes, tags 8 to 10. This takes the first tag as the lowest byte, as on a
    // little-endian machine. The word may reach past the last tag because take() pads the tags
    // with zeros to a multiple of eight.
    if (const size_t rest = within - k)
        offset += widthsOf(load64(tags + k) & ((quint64(1) << (8 * rest)) - 1));
    return m_block + payloadOffset(count) + offset;
}

FieldRef PackedValues::ref(size_t index) const
{
    FieldRef r;
    const quint8 stag = storageTags()[index];
    // These forms are known from the tag alone, so they return before the payload address is
    // worked out.
    switch (stag) {
    case sNull:
        return r;
    case sNullString:
        r.tag = kNullString;
        r.p = kEmpty;
        return r;
    case sNullBytes:
        r.tag = kNullBytes;
        r.p = kEmpty;
        return r;
    case sFalse:
    case sTrue:
        r.tag = kBool;
        r.i = stag == sTrue ? 1 : 0;
        return r;
    // Only the tag is set, so FieldRef must start with a zero integer; the empty texts and byte
    // arrays rely on a zero length in the same way.
    case sIntZero:
        r.tag = kInt;
        return r;
    case sDoubleZero:
        r.tag = kDouble;
        r.d = 0.0;
        return r;
    case sLatin1Empty:
        r.tag = kLatin1;
        r.p = kEmpty;
        return r;
    default:
        break;
    }
    const char* at = payload(index);
    switch (stag) {
    case sInt16:
        r.tag = kInt;
        r.i = load<qint16>(at);
        break;
    case sInt32:
        r.tag = kInt;
        r.i = load<qint32>(at);
        break;
    case sInt64In32:
        r.tag = kInt64;
        r.i = load<qint32>(at);
        break;
    case sInt64:
        r.tag = kInt64;
        r.i = load<qint64>(at);
        break;
    case sDoubleWhole16:
        r.tag = kDouble;
        r.d = double(load<qint16>(at));
        break;
    case sDoubleWhole32:
        r.tag = kDouble;
        r.d = double(load<qint32>(at));
        break;
    case sDoubleCents16:
        r.tag = kDouble;
        // Must stay the same division that packDouble tested, or the bits could differ from the
        // value that was set.
        r.d = double(load<qint16>(at)) / 100.0;
        break;
    case sDoubleCents32:
        r.tag = kDouble;
        r.d = double(load<qint32>(at)) / 100.0;
        break;
    case sDouble:
        r.tag = kDouble;
        r.d = load<double>(at);
        break;
    case sLatin1Short:
        r.tag = kLatin1;
        // The pointer leads into this block and becomes invalid when the row is assigned to,
        // changed by set() or destroyed.
        r.p = m_block + header().dataOffset + load<quint16>(at);
        r.length = load<quint16>(at + 2);
        break;
    case sLatin1:
    case sUtf16:
    case sBytes:
        r.tag = stag == sLatin1 ? kLatin1 : (stag == sUtf16 ? kUtf16 : kBytes);
        r.p = m_block + header().dataOffset + load<quint32>(at);
        r.length = load<quint32>(at + 4);
        break;
    case sDate32:
        r.tag = kDate;
        r.i = load<qint32>(at);
        break;
    case sDate:
        r.tag = kDate;
        r.i = load<qint64>(at);
        break;
    case sTime:
        r.tag = kTime;
        r.i = load<qint32>(at);
        break;
    case sDateTimeUtc:
        r.tag = kDateTimeUtc;
        r.i = load<qint64>(at);
        break;
    case sOther:
        r.tag = kOther;
        // The variant still belongs to the block; the FieldRef only borrows it.
        r.v = loadPointer(at);
        break;
    default:
        break;
    }
    return r;
}

RowValues PackedValues::unpack() const
{
    RowValues values(size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = value(i);
    return values;
}

void PackedValues::set(size_t index, const QVariant& value)
{
    const size_t count = size();
    PackedValuesBuilder& builder = sharedBuilder(count);
    // A new value may need another width and so move everything behind it, so the whole row is
    // packed again. To change several fields, filling a builder once is cheaper. An index past the
    // end changes nothing.
    for (size_t i = 0; i < count; ++i)
        builder.set(i, i == index ? value : this->value(i));
    *this = builder.take();
}

// ---- PackedValuesBuilder

PackedValuesBuilder::~PackedValuesBuilder()
{
    for (QVariant* v : m_others)
        delete v;
}

void PackedValuesBuilder::reset(size_t count)
{
    // Variants are still here only if no take() handed them to a block, for instance after an
    // exception halfway through a row.
    for (QVariant* v : m_others)
        delete v;
    m_others.clear();
    // A value that is never set stays null. These are the general tags; take() turns them into
    // storage tags.
    m_tags.assign(count, kNull);
    m_slots.assign(count, 0);
    m_data.clear();
}

void PackedValuesBuilder::setDouble(size_t index, double value)
{
    quint64 slot = 0;
    // The bits are kept as they are, so -0.0 and a NaN reach packDouble unchanged.
    std::memcpy(&slot, &value, sizeof slot);
    put(index, kDouble, slot);
}

void PackedValuesBuilder::putData(size_t index, Tag tag, const void* data, size_t bytes, size_t length, size_t align)
{
    // Rounds up to the alignment, which must be a power of two: with 5 bytes used and an alignment
    // of 2, the text starts at 6.
    const size_t offset = (m_data.size() + align - 1) & ~(align - 1);
    if (offset + bytes > std::numeric_limits<quint32>::max()) {
        // Past what a slot can address: the value keeps its own QVariant.
        QVariant value;
        if (tag == kLatin1)
            value = QString::fromLatin1(static_cast<const char*>(data), qsizetype(length));
        else if (tag == kUtf16)
            value = QString(static_cast<const QChar*>(data), qsizetype(length));
        else
            value = QByteArray(static_cast<const char*>(data), qsizetype(length));
        m_others.push_back(new QVariant(std::move(value)));
        put(index, kOther, quint64(quintptr(m_others.back())));
        return;
    }
    m_data.resize(offset + bytes);
    // An empty value may come with a null pointer, which memcpy must not be given.
    if (bytes > 0)
        std::memcpy(m_data.data() + offset, data, bytes);
    put(index, tag, placeSlot(offset, length));
}

void PackedValuesBuilder::setUtf8(size_t index, const char* text, qsizetype bytes)
{
    // ASCII bytes are the same in UTF-8 and Latin-1, so they are stored without decoding. An empty
    // text counts as ASCII and stays empty, not null.
    const bool ascii = std::all_of(text, text + bytes, [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        putData(index, kLatin1, text, size_t(bytes), size_t(bytes), 1);
    else
        setText(index, QString::fromUtf8(text, bytes));
}

void PackedValuesBuilder::setText(size_t index, QStringView text)
{
    const auto n = size_t(text.size());
    // A text is stored as UTF-16 only if some character is above 0xFF, so the same text set
    // through here gets the same form each time, which lets the comparisons take their shortcuts.
    const bool oneByte = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    if (!oneByte) {
        putData(index, kUtf16, text.data(), n * sizeof(QChar), n, alignof(char16_t));
        return;
    }
    const size_t offset = m_data.size();
    if (offset + n > std::numeric_limits<quint32>::max()) {
        m_others.push_back(new QVariant(text.toString()));
        put(index, kOther, quint64(quintptr(m_others.back())));
        return;
    }
    m_data.resize(offset + n);
    char* out = m_data.data() + offset;
    // The check above makes this narrowing lossless.
    for (size_t i = 0; i < n; ++i)
        out[i] = char(text[qsizetype(i)].unicode());
    put(index, kLatin1, placeSlot(offset, n));
}

void PackedValuesBuilder::set(size_t index, const QVariant& value)
{
    // The exact type decides: an unsigned or a float value is not converted but kept as a
    // QVariant, so that it reads back with its own type.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        put(index, kNull, 0);
        return;
    case QMetaType::Int:
        setInt(index, *static_cast<const int*>(value.constData()));
        return;
    case QMetaType::LongLong:
        setInt64(index, *static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::Bool:
        setBool(index, *static_cast<const bool*>(value.constData()));
        return;
    case QMetaType::Double:
        setDouble(index, *static_cast<const double*>(value.constData()));
        return;
    case QMetaType::QString: {
        const auto& text = *static_cast<const QString*>(value.constData());
        if (text.isNull())
            put(index, kNullString, 0);
        else
            setText(index, text);
        return;
    }
    case QMetaType::QByteArray: {
        const auto& bytes = *static_cast<const QByteArray*>(value.constData());
        if (bytes.isNull())
            put(index, kNullBytes, 0);
        else
            putData(index, kBytes, bytes.constData(), size_t(bytes.size()), size_t(bytes.size()), 1);
        return;
    }
    case QMetaType::QDate:
        put(index, kDate, quint64(static_cast<const QDate*>(value.constData())->toJulianDay()));
        return;
    case QMetaType::QTime: {
        const auto& time = *static_cast<const QTime*>(value.constData());
        // Minus one keeps an invalid time apart from midnight, whose count is 0.
        put(index, kTime, quint64(qint64(time.isValid() ? time.msecsSinceStartOfDay() : -1)));
        return;
    }
    case QMetaType::QDateTime: {
        const auto& stamp = *static_cast<const QDateTime*>(value.constData());
        // toVariant rebuilds date-times as UTC, so one in local time or another zone would lose
        // its time specification; it is kept as a QVariant, and so is an invalid one.
        if (stamp.isValid() && stamp.timeSpec() == Qt::UTC) {
            put(index, kDateTimeUtc, quint64(stamp.toMSecsSinceEpoch()));
            return;
        }
        break;
    }
    default:
        break;
    }
    m_others.push_back(new QVariant(value));
    put(index, kOther, quint64(quintptr(m_others.back())));
}

namespace {

// Writes a value at out and moves past it.
template <typename T>
void write(char*& out, T value)
{
    std::memcpy(out, &value, sizeof value);
    out += sizeof value;
}

bool fits16(qint64 v)
{
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

bool fits32(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A double as whole units or cents when that gives the same bits back
// (division by 100 rounds correctly, so a figure read from two decimals
// comes back as read); -0.0, NaN and infinities keep all eight bytes.
quint8 packDouble(double v, char*& out)
{
    // Compares bits because -0.0 == 0.0 holds, and -0.0 must not turn into +0.0.
    if (sameBits(v, 0.0))
        return sDoubleZero;
    // Converting a double outside the range of the integer type is undefined, so the range comes
    // first. NaN fails both comparisons and goes straight to the eight-byte form.
    if (v >= -2147483648.0 && v <= 2147483647.0) {
        const auto whole = qint32(v);
        // 3.0 passes and takes two bytes, 40000.0 takes four. -0.0 becomes integer 0 and then
        // +0.0, whose bits differ, so it moves on.
        if (sameBits(double(whole), v)) {
            if (fits16(whole)) {
                write(out, qint16(whole));
                return sDoubleWhole16;
            }
            write(out, whole);
            return sDoubleWhole32;
        }
        const double scaled = v * 100.0;
        if (scaled >= -2147483648.0 && scaled <= 2147483647.0) {
            // 19.99 rounds to 1999 cents, and 1999 / 100.0 gives the same bits, so two bytes do;
            // 1234.5 gives 123450 and needs four. 0.125 rounds to 12 cents, which reads back as
            // 0.12, so it keeps all eight bytes.
            const auto cents = qint32(std::lrint(scaled));
            if (sameBits(double(cents) / 100.0, v)) {
                if (fits16(cents)) {
                    write(out, qint16(cents));
                    return sDoubleCents16;
                }
                write(out, cents);
                return sDoubleCents32;
            }
        }
    }
    write(out, v);
    return sDouble;
}

} // namespace

PackedValues PackedValuesBuilder::take()
{
    const size_t count = m_tags.size();
    PackedValues result;
    if (count == 0)
        return result;
    // The padding tags are sNull with width 0, so they add nothing when payload() sums a whole
    // word of tags.
    m_storage.assign((count + 7) & ~size_t(7), quint8(sNull));
    // No value takes more than eight bytes.
    if (m_payload.size() < 8 * count)
        m_payload.resize(8 * count);
    // The buffer has its full size by now, so start and out stay valid through the loop.
    char* const start = m_payload.data();
    char* out = start;
    std::vector<quint32>& groups = m_groups;
    groups.resize(PackedValues::groupCount(count));
    bool others = false;
    for (size_t i = 0; i < count; ++i) {
        // Notes how many payload bytes come before this group; payload() starts its sum from here.
        if (i % PackedValues::kGroup == 0)
            groups[i / PackedValues::kGroup] = quint32(out - start);
        const quint64 slot = m_slots[i];
        const auto value = qint64(slot);
        quint8 stag = sNull;
        switch (Tag(m_tags[i])) {
        case kNull:
            break;
        case kInt:
            if (value == 0) {
                stag = sIntZero;
            } else if (fits16(value)) {
                write(out, qint16(value));
                stag = sInt16;
            } else {
                write(out, qint32(value));
                stag = sInt32;
            }
            break;
        case kInt64:
            // Zero has no form of its own among 64-bit integers and takes four bytes like other
            // small ones.
            if (fits32(value)) {
                write(out, qint32(value));
                stag = sInt64In32;
            } else {
                write(out, value);
                stag = sInt64;
            }
            break;
        case kBool:
            stag = slot != 0 ? sTrue : sFalse;
            break;
        case kDouble: {
            double d = 0;
            std::memcpy(&d, &slot, sizeof d);
            stag = packDouble(d, out);
            break;
        }
        case kLatin1: {
            const auto offset = quint32(slot);
            const auto length = quint32(slot >> 32);
            if (length == 0) {
                // An empty text takes no payload, whatever its offset. It has a tag of its own
                // because a null text must read back as null.
                stag = sLatin1Empty;
            } else if (offset <= 0xffff && length <= 0xffff) {
                // Depends on the offset as well as the length: a short text that starts beyond the
                // first 65535 bytes of data needs the eight-byte form.
                write(out, quint16(offset));
                write(out, quint16(length));
                stag = sLatin1Short;
            } else {
                write(out, slot);
                stag = sLatin1;
            }
            break;
        }
        case kUtf16:
            // The slot is written whole and ref() reads the offset from its first four bytes,
            // which again takes the low half to come first in memory.
            write(out, slot);
            stag = sUtf16;
            break;
        case kBytes:
            write(out, slot);
            stag = sBytes;
            break;
        case kNullString:
            stag = sNullString;
            break;
        case kNullBytes:
            stag = sNullBytes;
            break;
        case kDate:
            // Day 2451545, 1 January 2000, fits in four bytes. Day numbers outside 32 bits keep
            // eight and read back with the same kind.
            if (fits32(value)) {
                write(out, qint32(value));
                stag = sDate32;
            } else {
                write(out, value);
                stag = sDate;
            }
            break;
        case kTime:
            write(out, qint32(value));
            stag = sTime;
            break;
        case kDateTimeUtc:
            write(out, value);
            stag = sDateTimeUtc;
            break;
        case kOther:
            // The payload now holds the pointer, while m_others still has it too until the block
            // is finished.
            write(out, slot);
            stag = sOther;
            others = true;
            break;
        }
        m_storage[i] = stag;
    }
    const auto payloadBytes = size_t(out - start);
    const size_t payloadStart = PackedValues::payloadOffset(count);
    // Texts of two-byte characters want an even address.
    const size_t dataStart = (payloadStart + payloadBytes + 7) & ~size_t(7);
    const size_t bytes = dataStart + m_data.size();
    // The header keeps sizes and offsets in 32 bits, so a larger row cannot be described, and the
    // program stops. Values that each fitted the data area can still exceed this together with the
    // tags and payload.
    if (bytes > std::numeric_limits<quint32>::max())
        qFatal("PackedValues: a row of %zu bytes", bytes);
    char* block = static_cast<char*>(::operator new(bytes));
    auto* header = reinterpret_cast<PackedValues::Header*>(block);
    header->count = quint32(count);
    header->bytes = quint32(bytes);
    header->dataOffset = quint32(dataStart);
    header->flags = others ? PackedValues::kHasOthers : 0;
    std::memcpy(block + sizeof(PackedValues::Header), groups.data(), 4 * groups.size());
    std::memcpy(block + PackedValues::tagsOffset(count), m_storage.data(), m_storage.size());
    std::memcpy(block + payloadStart, start, payloadBytes);
    // Clears the gap before the data area, at most seven bytes: a payload that ends at 45 leaves
    // 45 to 47, and the data starts at 48.
    std::memset(block + payloadStart + payloadBytes, 0, dataStart - payloadStart - payloadBytes);
    if (!m_data.empty())
        std::memcpy(block + dataStart, m_data.data(), m_data.size());
    // Ownership of the variants passes at this point. Had the allocation thrown, the builder would
    // still hold them and delete them later.
    result.m_block = block;
    // The block owns them now.
    m_others.clear();
    // The builder keeps its width and can take the next row of the same size without a reset. Old
    // slots may stay, as a null tag's slot is not read.
    std::fill(m_tags.begin(), m_tags.end(), quint8(kNull));
    m_data.clear();
    return result;
}

// ---- comparisons

int CompareFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b)
{
    // Nulls come before every value and equal each other.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (IsTextFieldType(type)) {
        if (isLatin1Text(a) && isLatin1Text(b)) {
            int c = 0;
            // Case decides only between texts that are otherwise equal: "abc" against "ABC" gives
            // 0 without case, then 1 because 'a' is 97 and 'A' is 65.
            if (latin1NoCase(a, b, &c))
                return c != 0 ? c : latin1Exact(a, b);
        } else if (a.tag == kUtf16 && b.tag == kUtf16) {
            const int c = CompareTextNoCase(utf16View(a), utf16View(b));
            return c != 0 ? c : sign(utf16View(a).compare(utf16View(b), Qt::CaseSensitive));
        }
    } else if (IsIntegerFieldType(type)) {
        // The two widths compare by number, so an int 7 equals a 64-bit 7.
        if ((a.tag == kInt || a.tag == kInt64) && (b.tag == kInt || b.tag == kInt64))
            return cmp(a.i, b.i);
    } else if (IsFloatFieldType(type)) {
        if (a.tag == kDouble && b.tag == kDouble)
            return CompareRealValues(a.d, b.d);
    } else if (a.tag == b.tag) {
        // Clock fields of UTC date-times order as their instants do.
        if ((type == ftBoolean && a.tag == kBool) || (type == ftDate && a.tag == kDate) ||
            (type == ftTime && a.tag == kTime) || (type == ftDateTime && a.tag == kDateTimeUtc))
            return cmp(a.i, b.i);
    }
    // Reached by mixed storage forms and by one-byte texts that latin1NoCase left open. The
    // shortcuts above must order values as this call does, or a sort would depend on how each
    // value happens to be stored.
    return CompareFieldValues(type, a.toVariant(), b.toVariant());
}

bool FieldRefsEqual(TFieldType type, const FieldRef& a, const FieldRef& b, bool caseInsensitive)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Texts cannot go this way, since CompareFieldRefs tells "abc" from "ABC" even when the caller
    // ignores case.
    if (!IsTextFieldType(type))
        return CompareFieldRefs(type, a, b) == 0;
    if (isLatin1Text(a) && isLatin1Text(b)) {
        // Holds without case too, as folding a Latin-1 character gives exactly one character.
        if (a.length != b.length)
            return false;
        if (!caseInsensitive)
            return std::memcmp(a.p, b.p, a.length) == 0;
        bool decided = true;
        for (quint32 i = 0; i < a.length && decided; ++i) {
            const char x = a.p[i];
            const char y = b.p[i];
            if (x == y)
                continue;
            // Ends the loop without an answer, and the comparison by QVariant at the end settles
            // it.
            if (uchar(x) >= 128 || uchar(y) >= 128)
                decided = false;
            else if (asciiLower(x) != asciiLower(y))
                return false;
        }
        if (decided)
            return true;
    } else if (a.tag == kUtf16 && b.tag == kUtf16) {
        return utf16View(a).compare(utf16View(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    }
    // One-byte and UTF-16 texts also meet here: without case, "ÿ" equals "Ÿ", though the first is
    // stored in one byte and the second as UTF-16.
    return FieldValuesEqual(type, a.toVariant(), b.toVariant(), caseInsensitive);
}

int ComparePrimaryFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b)
{
    if (!IsTextFieldType(type) || a.isNull() || b.isNull())
        return CompareFieldRefs(type, a, b);
    if (isLatin1Text(a) && isLatin1Text(b)) {
        int c = 0;
        // Leaves out the exact comparison that follows in CompareFieldRefs, so "abc" and "ABC"
        // give 0 here.
        if (latin1NoCase(a, b, &c))
            return c;
    } else if (a.tag == kUtf16 && b.tag == kUtf16) {
        return CompareTextNoCase(utf16View(a), utf16View(b));
    }
    QString sa, sb;
    const QVariant va = a.toVariant();
    const QVariant vb = b.toVariant();
    // Takes the texts that the shortcuts leave open, and has to order them by the same rule,
    // without regard to case.
    return CompareTextNoCase(FieldText(va, sa), FieldText(vb, sb));
}
