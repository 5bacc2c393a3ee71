#include "stations/ChargingAnnotation.h"

#include <charconv>

namespace {
// QString::toDouble, quicker for the plain decimals coordinates come as ("39.917735", "-116"): tens of thousands of
// pins each read two. Anything else takes QString::toDouble itself.
double decimal(const QString &text)
{
    char digits[32];
    const qsizetype n = text.size();
    if (n == 0 || n > qsizetype(sizeof digits))
        return text.toDouble();
    const QChar *c = text.constData();
    qsizetype i = 0;
    // Copies a run of ASCII digits; false when there is none.
    const auto run = [&] {
        const qsizetype from = i;
        for (; i < n && c[i] >= u'0' && c[i] <= u'9'; ++i)
            digits[i] = char(c[i].unicode());
        return i > from;
    };
    if (c[0] == u'-')
        digits[i++] = '-';
    if (!run())
        return text.toDouble();
    if (i < n && c[i] == u'.') {
        digits[i++] = '.';
        if (!run())
            return text.toDouble();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits, digits + i, value);
    if (i != n || error != std::errc() || end != digits + n)
        return text.toDouble();
    return value;
}
} // namespace

ChargingAnnotation::ChargingAnnotation(const MapDataModel &model, QObject *parent)
    : ChargingAnnotation(std::make_shared<const MapDataModel>(model), parent)
{
}

ChargingAnnotation::ChargingAnnotation(std::shared_ptr<const MapDataModel> model, QObject *parent)
    : MapAnnotation(Coordinate { decimal(model->latitude), decimal(model->longitude) }, model->stakeName, {}, parent)
    , m_model(std::move(model))
{
}
