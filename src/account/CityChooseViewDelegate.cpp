/*
 * Defines the delegate interface's virtual destructor out of line.
 */
#include "account/CityChooseViewDelegate.h"

CityChooseViewDelegate::~CityChooseViewDelegate() = default;
