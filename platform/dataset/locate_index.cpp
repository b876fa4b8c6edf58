/*
 * Hashes the chosen fields of each row and keeps rows with the same hash together in the cursor's
 * order. Building, adding, removing and looking up all go through mixValue, so a key and a row
 * with equal values reach the same hash whatever storage form each one uses. A row that mixValue
 * refuses goes to a separate ordered list instead. Equal hashes do not prove equal values, so a
 * caller still has to compare the rows of a group.
 */
#include "platform/dataset/locate_index.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace packed;

namespace {

// Stands for a null in the hash, so that nulls in the same field of two rows hash alike. A
// collision with a real value would only add a candidate.
constexpr quint64 kNullValue = 0x6e756c6c76616c75ull;

// One step of FNV-1a over 64-bit words, then a final mix per field.
inline void mixWord(quint64& h, quint64 word)
{
    h ^= word;
    h *= 0x100000001b3ull;
}

inline quint64 finish(quint64 h)
{
    // The multiply in mixWord carries changes only towards higher bits; these shifts bring the
    // high bits back down.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// The UTF-16 units of a code point folded as Qt folds letters when it
// compares texts without regard to case.
inline void mixFolded(quint64& h, char32_t code)
{
    const char32_t folded = QChar::toCaseFolded(code);
    if (QChar::requiresSurrogates(folded)) {
        mixWord(h, QChar::highSurrogate(folded));
        mixWord(h, QChar::lowSurrogate(folded));
    } else {
        mixWord(h, folded);
    }
}

void mixLatin1(quint64& h, const char* p, quint32 length)
{
    for (quint32 i = 0; i < length; ++i) {
        const uchar c = uchar(p[i]);
        // The ASCII shortcut must give the same word as mixFolded, because the same letter may
        // come from a UTF-16 text in another row.
        if (c < 128)
            mixWord(h, c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        else
            mixFolded(h, c);
    }
}

void mixUtf16(quint64& h, const char* p, quint32 length)
{
    const auto* units = reinterpret_cast<const char16_t*>(p);
    for (quint32 i = 0; i < length; ++i) {
        char32_t code = units[i];
        // A pair of surrogates folds as one code point; a lone surrogate, also one at the very
        // end, is mixed as it stands.
        if (QChar::isHighSurrogate(code) && i + 1 < length && QChar::isLowSurrogate(units[i + 1])) {
            code = QChar::surrogateToUcs4(char16_t(code), units[i + 1]);
            ++i;
        }
        mixFolded(h, code);
    }
}

// A value's hash in the form every value equal to it shares; false when
// the value is not in that form.
bool mixValue(quint64& h, TFieldType type, const FieldRef& r)
{
    if (r.isNull()) {
        mixWord(h, kNullValue);
        return true;
    }
    // Each field is hashed from a fresh seed and mixed into h only at the end, so a refused value
    // leaves h as it was.
    quint64 field = 0xcbf29ce484222325ull;
    if (IsTextFieldType(type)) {
        if (r.tag == kLatin1 || r.tag == kNullString)
            mixLatin1(field, r.p, r.length);
        else if (r.tag == kUtf16)
            mixUtf16(field, r.p, r.length);
        else
            return false;
    } else if (IsIntegerFieldType(type)) {
        // Both integer widths are accepted and hash alike, so an int key 5 finds a 64-bit 5.
        if (r.tag != kInt && r.tag != kInt64)
            return false;
        mixWord(field, quint64(r.i));
    } else if (IsFloatFieldType(type)) {
        if (r.tag != kDouble || std::isnan(r.d))
            return false;
        const double d = r.d == 0.0 ? 0.0 : r.d; // -0 equals 0
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        mixWord(field, bits);
    } else if ((type == ftBoolean && r.tag == kBool) || (type == ftDate && r.tag == kDate) ||
               (type == ftTime && r.tag == kTime) || (type == ftDateTime && r.tag == kDateTimeUtc)) {
        mixWord(field, quint64(r.i));
    } else {
        return false;
    }
    mixWord(h, finish(field));
    return true;
}

} // namespace

LocateIndex::LocateIndex(const TFieldDefs& defs, std::vector<int> fields) : m_fields(std::move(fields))
{
    for (int f : m_fields)
        m_types.push_back(defs[f].DataType);
}

bool LocateIndex::Supports(const TFieldDefs& defs, const std::vector<int>& fields)
{
    for (int f : fields) {
        const TFieldType type = defs[f].DataType;
        if (!IsTextFieldType(type) && !IsIntegerFieldType(type) && !IsFloatFieldType(type) && type != ftBoolean &&
            !IsDateTimeFieldType(type))
            return false;
    }
    // An empty field list is refused, since every row would then share one hash.
    return !fields.empty();
}

bool LocateIndex::rowHash(const DataRow* row, quint64* hash) const
{
    quint64 h = 0;
    for (size_t k = 0; k < m_fields.size(); ++k) {
        if (!mixValue(h, m_types[k], row->values.ref(size_t(m_fields[k]))))
            return false;
    }
    *hash = h;
    return true;
}

bool LocateIndex::keyHash(const PackedValues& keys, quint64* hash) const
{
    quint64 h = 0;
    for (size_t k = 0; k < m_fields.size(); ++k) {
        // Keys are numbered by their position in the field list, while rowHash reads the row at
        // the field's own index. On failure the caller's hash is left unset.
        if (!mixValue(h, m_types[k], keys.ref(k)))
            return false;
    }
    *hash = h;
    return true;
}

void LocateIndex::build(const std::vector<DataRow*>& view)
{
    m_groups.clear();
    m_unhashed.clear();
    m_groups.reserve(qsizetype(view.size()));
    for (DataRow* row : view) {
        quint64 h = 0;
        if (!rowHash(row, &h)) {
            m_unhashed.push_back(row);
            continue;
        }
        // A new hash creates an empty group here. The view is already in order, so appending keeps
        // each group ordered without a comparator.
        Group& g = m_groups[h];
        if (!g.first)
            g.first = row;
        else
            g.more.push_back(row);
    }
}

void LocateIndex::insertOrdered(std::vector<DataRow*>& rows, DataRow* row, const Less& less)
{
    // A row that belongs at the end is appended without a search.
    if (rows.empty() || less(rows.back(), row)) {
        rows.push_back(row);
        return;
    }
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row, less), row);
}

void LocateIndex::eraseOrdered(std::vector<DataRow*>& rows, DataRow* row, const Less& less)
{
    auto it = std::lower_bound(rows.begin(), rows.end(), row, less);
    // The search can stop at another row that the order does not tell apart from this one, or miss
    // if the order has changed; the scan then finds the row by its address.
    if (it == rows.end() || *it != row)
        it = std::find(rows.begin(), rows.end(), row);
    if (it != rows.end())
        rows.erase(it);
}

void LocateIndex::add(DataRow* row, const Less& less)
{
    quint64 h = 0;
    if (!rowHash(row, &h)) {
        insertOrdered(m_unhashed, row, less);
        return;
    }
    Group& g = m_groups[h];
    if (!g.first) {
        g.first = row;
    } else if (less(row, g.first)) {
        // The old first row precedes all the others, so it moves to the front of the list: adding
        // 1 to 3, 5, 7 leaves first 1 and more 3, 5, 7.
        g.more.insert(g.more.begin(), g.first);
        g.first = row;
    } else {
        insertOrdered(g.more, row, less);
    }
}

void LocateIndex::remove(DataRow* row, const Less& less)
{
    quint64 h = 0;
    if (!rowHash(row, &h)) {
        eraseOrdered(m_unhashed, row, less);
        return;
    }
    const auto found = m_groups.find(h);
    if (found == m_groups.end())
        return;
    Group& g = found.value();
    if (g.first != row) {
        eraseOrdered(g.more, row, less);
        return;
    }
    // The group goes with its last row, so a group that is found has a first row.
    if (g.more.empty()) {
        m_groups.erase(found);
        return;
    }
    g.first = g.more.front();
    g.more.erase(g.more.begin());
}

const LocateIndex::Group* LocateIndex::group(quint64 hash) const
{
    const auto found = m_groups.constFind(hash);
    // The pointer leads into the hash table, so it must not be kept across a build, add or remove.
    return found == m_groups.cend() ? nullptr : &found.value();
}
