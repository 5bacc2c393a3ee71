/*
 * Serves a scripted series of plain-text reads as clipboard data, using up one read from the
 * mutable list on each retrieveData call.
 */
#include "support/ChangingText.h"

#include <utility>

ChangingText::ChangingText(QStringList reads)
    : m_reads(std::move(reads))
{
}

QStringList ChangingText::formats() const
{
    return { QStringLiteral("text/plain") };
}

bool ChangingText::hasFormat(const QString &format) const
{
    return formats().contains(format);
}

QVariant ChangingText::retrieveData(const QString &format, QMetaType) const
{
    if (format != QLatin1String("text/plain") || m_reads.isEmpty())
        return {};
    // A read is taken off only while more than one is left, so the last one stays for every later
    // read: {"a","b"} gives a, b, b, b.
    const QString text = m_reads.size() > 1 ? m_reads.takeFirst() : m_reads.first();
    return text.isNull() ? QVariant() : QVariant(text);
}
