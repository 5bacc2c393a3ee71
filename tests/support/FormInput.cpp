/*
 * Types each non-empty text into its field in order. It stops at the first field that fails,
 * leaving the later ones untouched.
 */
#include "support/FormInput.h"

#include "support/Driver.h"
#include "ui/Window.h"

bool typeInto(Driver &driver, const QList<std::pair<QString, QString>> &fieldsAndTexts)
{
    for (const auto &[field, text] : fieldsAndTexts) {
        if (!text.isEmpty() && !driver.type(field, text))
            return false;
    }
    return true;
}
