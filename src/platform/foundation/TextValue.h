#pragma once

#include <QString>
#include <QStringView>

// How the phone platform reads numbers and truth values out of texts; user defaults and reply readers share it.
namespace TextValue {
// Optional leading white space, an optional sign, then the leading digits ("1abc" → 1, "abc" → 0).
// Clamps to the qint64 range instead of overflowing.
qint64 integerValue(QStringView text);
// "yes" or "true" in any case, or a text whose integer value is not zero.
bool boolValue(QStringView text);
// A number as the platform prints it: integral values as plain integers, others in shortest round-trip form.
QString numberText(double value);
// A double truncated toward zero and clamped to the qint64 range (NaN gives 0).
qint64 truncated(double value);
} // namespace TextValue
