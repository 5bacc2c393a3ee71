/*
 * Out-of-line virtual destructor of the header's delegate interface.
 */
#include "stations/StationDetailsTitleViewDelegate.h"

StationDetailsTitleViewDelegate::~StationDetailsTitleViewDelegate() = default;
