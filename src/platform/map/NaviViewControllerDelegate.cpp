/*
 * Gives each delegate tap callback an empty body, so a subclass overrides only the taps it
 * handles.
 */
#include "map/NaviViewControllerDelegate.h"

NaviViewControllerDelegate::~NaviViewControllerDelegate() = default;

void NaviViewControllerDelegate::closeButtonClicked(NaviViewController *)
{
}

void NaviViewControllerDelegate::moreButtonClicked(NaviViewController *)
{
}

void NaviViewControllerDelegate::turnIndicatorTapped(NaviViewController *)
{
}
