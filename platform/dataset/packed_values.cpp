#include "platform/dataset/packed_values.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dataset/field_value.h"

using namespace packed;

namespace {

const char kEmpty[] = "";

// A text or byte value's place in the data area: offset in the low half,
// length in the high half.
quint64 placeSlot(size_t offset, size_t length)
{
    return quint64(offset) | (quint64(length) << 32);
}

template <typename T>
int cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Texts held one byte a character (a null text reads as empty).
bool isLatin1Text(const FieldRef& r)
{
    return r.tag == kLatin1 || r.tag == kNullString;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// CompareTextNoCase on one-byte texts; false when a character outside ASCII
// decides, which Qt's folding rules must settle.
bool latin1NoCase(const FieldRef& a, const FieldRef& b, int* result)
{
    const quint32 n = std::min(a.length, b.length);
    for (quint32 i = 0; i < n; ++i) {
        const char x = a.p[i];
        const char y = b.p[i];
        if (x == y)
            continue;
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
    const int c = std::memcmp(a.p, b.p, std::min(a.length, b.length));
    return c != 0 ? (c < 0 ? -1 : 1) : cmp(a.length, b.length);
}

QStringView utf16View(const FieldRef& r)
{
    return QStringView(reinterpret_cast<const QChar*>(r.p), qsizetype(r.length));
}

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// ---- FieldRef

QVariant FieldRef::toVariant() const
{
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
    std::memcpy(m_block, other.m_block, bytes);
    const size_t count = header().count;
    auto* slots = reinterpret_cast<quint64*>(m_block + slotsOffset(count));
    for (size_t i = 0; i < count; ++i) {
        if (tags()[i] == kOther)
            slots[i] = quint64(quintptr(new QVariant(*reinterpret_cast<const QVariant*>(quintptr(slots[i])))));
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
    if (this != &other) {
        release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

void PackedValues::release()
{
    if (!m_block)
        return;
    const size_t count = header().count;
    const auto* slots = reinterpret_cast<const quint64*>(m_block + slotsOffset(count));
    for (size_t i = 0; i < count; ++i) {
        if (tags()[i] == kOther)
            delete reinterpret_cast<QVariant*>(quintptr(slots[i]));
    }
    ::operator delete(m_block);
    m_block = nullptr;
}

FieldRef PackedValues::ref(size_t index) const
{
    FieldRef r;
    const size_t count = header().count;
    r.tag = Tag(tags()[index]);
    quint64 slot = 0;
    std::memcpy(&slot, m_block + slotsOffset(count) + 8 * index, sizeof slot);
    switch (r.tag) {
    case kDouble:
        std::memcpy(&r.d, &slot, sizeof slot);
        break;
    case kLatin1:
    case kUtf16:
    case kBytes:
        r.p = data() + quint32(slot);
        r.length = quint32(slot >> 32);
        break;
    case kNullString:
    case kNullBytes:
        r.p = kEmpty;
        break;
    case kOther:
        r.v = reinterpret_cast<const QVariant*>(quintptr(slot));
        break;
    default:
        r.i = qint64(slot);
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
    for (QVariant* v : m_others)
        delete v;
    m_others.clear();
    m_tags.assign(count, kNull);
    m_slots.assign(count, 0);
    m_data.clear();
}

void PackedValuesBuilder::setDouble(size_t index, double value)
{
    quint64 slot = 0;
    std::memcpy(&slot, &value, sizeof slot);
    put(index, kDouble, slot);
}

void PackedValuesBuilder::putData(size_t index, Tag tag, const void* data, size_t bytes, size_t length, size_t align)
{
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
    if (bytes > 0)
        std::memcpy(m_data.data() + offset, data, bytes);
    put(index, tag, placeSlot(offset, length));
}

void PackedValuesBuilder::setUtf8(size_t index, const char* text, qsizetype bytes)
{
    const bool ascii = std::all_of(text, text + bytes, [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        putData(index, kLatin1, text, size_t(bytes), size_t(bytes), 1);
    else
        setText(index, QString::fromUtf8(text, bytes));
}

void PackedValuesBuilder::setText(size_t index, QStringView text)
{
    const auto n = size_t(text.size());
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
    for (size_t i = 0; i < n; ++i)
        out[i] = char(text[qsizetype(i)].unicode());
    put(index, kLatin1, placeSlot(offset, n));
}

void PackedValuesBuilder::set(size_t index, const QVariant& value)
{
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
        put(index, kTime, quint64(qint64(time.isValid() ? time.msecsSinceStartOfDay() : -1)));
        return;
    }
    case QMetaType::QDateTime: {
        const auto& stamp = *static_cast<const QDateTime*>(value.constData());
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

PackedValues PackedValuesBuilder::take()
{
    const size_t count = m_tags.size();
    PackedValues result;
    if (count == 0)
        return result;
    const size_t slots = PackedValues::slotsOffset(count);
    const size_t dataStart = slots + 8 * count;
    const size_t bytes = dataStart + m_data.size();
    char* block = static_cast<char*>(::operator new(bytes));
    auto* header = reinterpret_cast<PackedValues::Header*>(block);
    header->count = quint32(count);
    header->bytes = quint32(bytes);
    std::memcpy(block + sizeof(PackedValues::Header), m_tags.data(), count);
    std::memcpy(block + slots, m_slots.data(), 8 * count);
    if (!m_data.empty())
        std::memcpy(block + dataStart, m_data.data(), m_data.size());
    result.m_block = block;
    // The block owns them now.
    m_others.clear();
    std::fill(m_tags.begin(), m_tags.end(), quint8(kNull));
    m_data.clear();
    return result;
}

// ---- comparisons

int CompareFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (IsTextFieldType(type)) {
        if (isLatin1Text(a) && isLatin1Text(b)) {
            int c = 0;
            if (latin1NoCase(a, b, &c))
                return c != 0 ? c : latin1Exact(a, b);
        } else if (a.tag == kUtf16 && b.tag == kUtf16) {
            const int c = CompareTextNoCase(utf16View(a), utf16View(b));
            return c != 0 ? c : sign(utf16View(a).compare(utf16View(b), Qt::CaseSensitive));
        }
    } else if (IsIntegerFieldType(type)) {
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
    return CompareFieldValues(type, a.toVariant(), b.toVariant());
}

bool FieldRefsEqual(TFieldType type, const FieldRef& a, const FieldRef& b, bool caseInsensitive)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (!IsTextFieldType(type))
        return CompareFieldRefs(type, a, b) == 0;
    if (isLatin1Text(a) && isLatin1Text(b)) {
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
    return FieldValuesEqual(type, a.toVariant(), b.toVariant(), caseInsensitive);
}

int ComparePrimaryFieldRefs(TFieldType type, const FieldRef& a, const FieldRef& b)
{
    if (!IsTextFieldType(type) || a.isNull() || b.isNull())
        return CompareFieldRefs(type, a, b);
    if (isLatin1Text(a) && isLatin1Text(b)) {
        int c = 0;
        if (latin1NoCase(a, b, &c))
            return c;
    } else if (a.tag == kUtf16 && b.tag == kUtf16) {
        return CompareTextNoCase(utf16View(a), utf16View(b));
    }
    QString sa, sb;
    const QVariant va = a.toVariant();
    const QVariant vb = b.toVariant();
    return CompareTextNoCase(FieldText(va, sa), FieldText(vb, sb));
}
