/*
 * Gives the card-tap delegate interface its out-of-line virtual destructor.
 */
#include "stations/ObjectDetailsViewDelegate.h"

ObjectDetailsViewDelegate::~ObjectDetailsViewDelegate() = default;
