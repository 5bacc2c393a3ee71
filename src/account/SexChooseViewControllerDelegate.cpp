/*
 * Gives the sex-choice callback interface its out-of-line virtual destructor.
 */
#include "account/SexChooseViewControllerDelegate.h"

SexChooseViewControllerDelegate::~SexChooseViewControllerDelegate() = default;
