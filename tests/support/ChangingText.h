#pragma once

#include <QMimeData>
#include <QStringList>

// Clipboard data of another program that changes as it is read: each read of its text gives the next of reads, the
// last one again once they run out; a null string is a read that gets nothing, though the data lists text.
class ChangingText : public QMimeData {
public:
    explicit ChangingText(QStringList reads);
    QStringList formats() const override;
    bool hasFormat(const QString &format) const override;

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override;

private:
    mutable QStringList m_reads;
};
