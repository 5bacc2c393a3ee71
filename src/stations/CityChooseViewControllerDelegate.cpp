/*
 * Defines the delegate interface's virtual destructor in this source file.
 */
#include "stations/CityChooseViewControllerDelegate.h"

CityChooseViewControllerDelegate::~CityChooseViewControllerDelegate() = default;
