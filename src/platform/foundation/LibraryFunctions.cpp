/*
 * Reports whether every bound symbol resolved, otherwise warning with the file, the first missing
 * symbol and the load error.
 */
#include "foundation/LibraryFunctions.h"

#include <QtDebug>

bool LibraryFunctions::complete() const
{
    if (m_missing.isEmpty())
        return true;
    qWarning("%s: %s is missing (%s)", qPrintable(m_library.fileName()), qPrintable(m_missing),
        qPrintable(m_library.errorString()));
    return false;
}
