#pragma once
// A record set read from the newsroom database, walked forward from the
// first record. The whole result is fetched before the cursor is handed out,
// so a caller may yield to the cooperative threads between records while
// another statement runs on the same connection.

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

// One field of the current record.
class DatabaseCursorField {
public:
    explicit DatabaseCursorField(QVariant value = {}) : m_value(std::move(value)) {}
    // The field as text; the empty text for NULL.
    QString StringValue() const;
    // The field as a 32-bit signed integer; 0 for NULL or a text that is no number.
    int IntegerValue() const;
    // The typed value: text, integer, date ...; a null QVariant for NULL.
    const QVariant& Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }

private:
    QVariant m_value;
};

class DatabaseCursor {
public:
    // The shape names the result's fields, also when it holds no records.
    DatabaseCursor(QSqlRecord shape, std::vector<QSqlRecord> records)
        : m_shape(std::move(shape)), m_records(std::move(records)) {}

    void MoveFirst() { m_position = 0; }
    void MoveNext() {
        if (m_position < m_records.size())
            ++m_position;
    }
    // True once the cursor is past the last record (the name EOF is taken by C).
    bool IsEOF() const { return m_position >= m_records.size(); }
    int RecordCount() const { return int(m_records.size()); }

    // The current record's field of that name, the name compared without
    // regard to letter case. Past the last record every field reads as NULL.
    // A name the result does not hold throws NilObjectException, as reading
    // a field that is not there does.
    DatabaseCursorField Field(const QString& name) const;

private:
    QSqlRecord m_shape;
    std::vector<QSqlRecord> m_records;
    std::size_t m_position = 0;
};
