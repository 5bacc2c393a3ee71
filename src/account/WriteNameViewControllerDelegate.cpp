/*
 * Gives the nickname delegate interface its out-of-line virtual destructor.
 */
#include "account/WriteNameViewControllerDelegate.h"

WriteNameViewControllerDelegate::~WriteNameViewControllerDelegate() = default;
