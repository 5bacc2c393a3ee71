/*
 * Out-of-line virtual destructor for the card's tap interface.
 */
#include "stations/MineDetailsViewDelegate.h"

MineDetailsViewDelegate::~MineDetailsViewDelegate() = default;
