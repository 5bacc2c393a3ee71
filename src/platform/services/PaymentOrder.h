#pragma once

#include <QMap>
#include <QString>

// The fields of a signed payment order text: key="value" pairs joined by "&" (values may also stand
// unquoted and percent-escaped, with the business fields in a "biz_content" JSON object).
class PaymentOrder {
public:
    static PaymentOrder parse(const QString &orderString);

    bool isEmpty() const { return m_fields.isEmpty(); }
    QString value(const QString &key) const { return m_fields.value(key); }
    QMap<QString, QString> fields() const { return m_fields; }

    // The amount as the order gives it ("total_fee" or "total_amount"); empty when absent.
    QString amount() const;
    QString subject() const;

private:
    QMap<QString, QString> m_fields;
};
