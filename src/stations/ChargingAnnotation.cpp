#include "stations/ChargingAnnotation.h"

ChargingAnnotation::ChargingAnnotation(const MapDataModel &model, QObject *parent)
    : MapAnnotation(Coordinate{model.latitude.toDouble(), model.longitude.toDouble()}, model.stakeName, {}, parent)
    , m_model(model)
{
}
