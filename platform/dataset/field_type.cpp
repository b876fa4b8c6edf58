/*
 * Sorts field types into groups and gives their names for messages. The groups are plain lists of
 * types, so a new type belongs to none until it is added here. They may overlap, and some types,
 * such as ftBoolean and ftDataSet, are in no group.
 */
#include "platform/dataset/field_type.h"

bool IsTextFieldType(TFieldType type)
{
    // GUIDs are held as text, so they count here along with the memos.
    return type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo || type == ftGuid;
}

bool IsIntegerFieldType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftLargeint || type == ftAutoInc;
}

bool IsFloatFieldType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd;
}

bool IsDateTimeFieldType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

bool IsBlobFieldType(TFieldType type)
{
    // Memos are in this group and in the text group, so code that must treat them as text has to
    // test for text first.
    return type == ftBlob || type == ftMemo || type == ftWideMemo;
}

QString FieldTypeName(TFieldType type)
{
    // There is no default case, which lets a compiler warn when a new type has no name here.
    switch (type) {
    case ftUnknown:
        return QStringLiteral("ftUnknown");
    case ftString:
        return QStringLiteral("ftString");
    case ftSmallint:
        return QStringLiteral("ftSmallint");
    case ftInteger:
        return QStringLiteral("ftInteger");
    case ftWord:
        return QStringLiteral("ftWord");
    case ftBoolean:
        return QStringLiteral("ftBoolean");
    case ftFloat:
        return QStringLiteral("ftFloat");
    case ftCurrency:
        return QStringLiteral("ftCurrency");
    case ftBCD:
        return QStringLiteral("ftBCD");
    case ftDate:
        return QStringLiteral("ftDate");
    case ftTime:
        return QStringLiteral("ftTime");
    case ftDateTime:
        return QStringLiteral("ftDateTime");
    case ftBlob:
        return QStringLiteral("ftBlob");
    case ftMemo:
        return QStringLiteral("ftMemo");
    case ftAutoInc:
        return QStringLiteral("ftAutoInc");
    case ftWideString:
        return QStringLiteral("ftWideString");
    case ftLargeint:
        return QStringLiteral("ftLargeint");
    case ftGuid:
        return QStringLiteral("ftGuid");
    case ftDataSet:
        return QStringLiteral("ftDataSet");
    case ftFMTBcd:
        return QStringLiteral("ftFMTBcd");
    case ftWideMemo:
        return QStringLiteral("ftWideMemo");
    }
    // Reached by a number outside the enumeration, such as one cast from an integer.
    return QStringLiteral("ftUnknown");
}
