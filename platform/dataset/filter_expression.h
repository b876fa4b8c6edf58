// A parsed dataset filter (the language is described in data_set.h),
// compiled against a dataset's field definitions and evaluated row by row.
// Internal to the dataset layer.
#pragma once

#include <QString>
#include <memory>

#include "platform/dataset/data_store.h"

class FilterExpression
{
public:
    struct Node;

    // Raises EDatabaseError for a text that is not a valid filter.
    explicit FilterExpression(const QString& text);
    ~FilterExpression();

    // Resolves the field names; raises EDatabaseError "Field 'X' not found".
    void bind(const StoreMeta& meta);
    const StoreMeta* boundTo() const { return m_bound; }
    bool matches(const PackedValues& values) const;

private:
    std::unique_ptr<Node> m_root;
    const StoreMeta* m_bound = nullptr;
};
