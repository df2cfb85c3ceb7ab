#pragma once

#include "FieldType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace pelmora::db {

class Dataset;

// One column of a dataset's current row, with the declared facts of the column and typed access.
// A text is cut to the declared width when it is set, and an empty text is stored as NULL.
class Field
{
public:
    Field(Dataset &dataset, const QString &name, FieldType type, int size, bool calculated);

    Dataset &dataset() const { return *m_dataset; }
    QString fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int dataTypeCode() const { return static_cast<int>(m_type); }
    int size() const { return m_size; }
    int index() const { return m_index; }
    bool isCalculated() const { return m_calculated; }
    // "TABLE.COLUMN" for a column of a base table, empty for an expression.
    QString origin() const { return m_origin; }
    QString baseColumn() const { return m_baseColumn; }

    bool required() const { return m_required.value_or(m_notNull); }
    void setRequired(bool required) { m_required = required; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }

    QVariant value() const;
    void setValue(const QVariant &value);
    QVariant oldValue() const;
    bool isNull() const;
    void clear();

    QString asString() const;
    // Text typed for the field: goes through onSetText when the field has one.
    void setAsString(const QString &text);
    int asInteger() const;
    void setAsInteger(int number) { setValue(number); }
    qint64 asLargeInt() const;
    double asFloat() const;
    void setAsFloat(double number) { setValue(number); }
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &stamp) { setValue(stamp); }
    QByteArray asBytes() const;

    // Runs with the new value already in the field; throwing refuses it and restores the old one.
    std::function<void(Field &)> onValidate;
    std::function<void(Field &)> onChange;
    // Takes typed text in place of the plain conversion; it decides what, if anything, to store.
    std::function<void(Field &, const QString &)> onSetText;

    // The value as the field stores it: the type's own representation, texts cut to the width.
    QVariant converted(const QVariant &value) const;

private:
    friend class Dataset;
    void describe(FieldType type, int size, bool notNull, const QString &origin, const QString &baseColumn);

    Dataset *m_dataset;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index = -1;
    bool m_calculated;
    bool m_notNull = false;
    std::optional<bool> m_required;
    bool m_readOnly = false;
    QString m_origin;
    QString m_baseColumn;
    QString m_displayLabel;
};

QString formatValue(const QVariant &value, FieldType type);

} // namespace pelmora::db
