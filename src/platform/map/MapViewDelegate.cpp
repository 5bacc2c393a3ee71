/*
 * Out-of-line definitions for the delegate: the virtual destructor allows deletion through a
 * MapViewDelegate pointer, each notification ignores its arguments, and viewForAnnotation answers
 * nullptr so the map uses its own view.
 */
#include "map/MapViewDelegate.h"

MapViewDelegate::~MapViewDelegate() = default;

void MapViewDelegate::regionWillChange(MapView *, bool)
{
}

void MapViewDelegate::regionDidChange(MapView *, bool)
{
}

MapAnnotationView *MapViewDelegate::viewForAnnotation(MapView *, MapAnnotation *)
{
    return nullptr;
}

void MapViewDelegate::didSelectAnnotationView(MapView *, MapAnnotationView *)
{
}

void MapViewDelegate::didDeselectAnnotationView(MapView *, MapAnnotationView *)
{
}

void MapViewDelegate::didUpdateUserLocation(MapView *, const Coordinate &)
{
}

void MapViewDelegate::didFailToLocateUser(MapView *, const QString &)
{
}
