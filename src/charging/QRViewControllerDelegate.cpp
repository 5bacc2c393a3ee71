/*
 * Gives the delegate interface its out-of-line, defaulted virtual destructor.
 */
#include "charging/QRViewControllerDelegate.h"

QRViewControllerDelegate::~QRViewControllerDelegate() = default;
