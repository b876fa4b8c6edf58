// Moving the values of a stored option row to and from an option object.
// A stored row may come from an older file or an older remote service: a
// column may be missing or hold a value of another type.  The reader then
// gives the field its default, remembers the column, and reads every other
// value as usual, so one bad value costs only itself.
//
//     OptionRowReader reader(cdsGeneric);
//     ReadOptionColumns(reader, options, TRankRepOpts(QString()), RankOptionColumns());
//     if (!reader.Unreadable().isEmpty()) ... tell the user which ones ...
//
// A null value reads as 0, False or empty, as a null field always has.
#pragma once

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

class TDataSet;

class OptionRowReader
{
public:
    // Reads the current row of Row.
    explicit OptionRowReader(const TDataSet* Row) : m_row(Row) { }

    int Integer(const QString& column, int defaultValue);
    bool Boolean(const QString& column, bool defaultValue);
    QString Text(const QString& column, const QString& defaultValue);

    // The columns that were missing or held a value of the wrong type, in
    // the order they were asked for.
    const QStringList& Unreadable() const { return m_unreadable; }

private:
    const TDataSet* m_row;
    QStringList m_unreadable;
};

// One column of a stored option row and the option field it holds.
template <class Opts>
struct OptionColumn
{
    const char* column;
    std::variant<int Opts::*, bool Opts::*, QString Opts::*> field;
};

// Reads each column into its field; a column that cannot be read gives the
// field the value it has in Defaults.
template <class Opts>
void ReadOptionColumns(OptionRowReader& reader, Opts& target, const Opts& Defaults,
                       const std::vector<OptionColumn<Opts>>& columns)
{
    for (const OptionColumn<Opts>& c : columns) {
        const QString name = QLatin1String(c.column);
        if (auto i = std::get_if<int Opts::*>(&c.field))
            target.** i = reader.Integer(name, Defaults.**i);
        else if (auto b = std::get_if<bool Opts::*>(&c.field))
            target.** b = reader.Boolean(name, Defaults.**b);
        else if (auto s = std::get_if<QString Opts::*>(&c.field))
            target.** s = reader.Text(name, Defaults.**s);
    }
}

// Sets the fields of the row being edited or inserted; a column the row
// lacks is left out.
void SetOptionValue(TDataSet* Row, const char* column, int value);
void SetOptionValue(TDataSet* Row, const char* column, bool value);
void SetOptionValue(TDataSet* Row, const char* column, const QString& value);

template <class Opts>
void WriteOptionColumns(TDataSet* Row, const Opts& source, const std::vector<OptionColumn<Opts>>& columns)
{
    for (const OptionColumn<Opts>& c : columns)
        std::visit([&](auto member) { SetOptionValue(Row, c.column, source.*member); }, c.field);
}
