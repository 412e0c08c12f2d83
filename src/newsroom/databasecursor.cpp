/*
 * Reads fields of a fully fetched result. Field looks the name up in the result's shape before
 * checking the position, so a wrong name throws even on an empty result; the returned field
 * converts its value only when asked.
 */
#include "newsroom/databasecursor.h"

#include "app/errors.h"

#include <QDate>
#include <limits>

QString DatabaseCursorField::StringValue() const {
    if (m_value.isNull())
        return QString();
    if (m_value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(m_value.toByteArray());
    return m_value.toString();
}

int DatabaseCursorField::IntegerValue() const {
    if (m_value.isNull())
        return 0;
    bool ok = false;
    const qlonglong wide = m_value.toLongLong(&ok);
    if (ok)
        return int(qint32(wide)); // wraps as the 32-bit value of the field
    // A text such as "3.9" is no integer but a real, so it truncates to 3; a real outside the int
    // range gives 0.
    const double real = m_value.toDouble(&ok);
    if (ok && real >= std::numeric_limits<int>::min() && real <= std::numeric_limits<int>::max())
        return int(real);
    return 0;
}

DatabaseCursorField DatabaseCursor::Field(const QString& name) const {
    const int index = m_shape.indexOf(name);
    if (index < 0)
        throw NilObjectException(QStringLiteral("The record set has no field ") + name);
    if (IsEOF())
        return DatabaseCursorField();
    return DatabaseCursorField(m_records[m_position].value(index));
}
