#pragma once

#include <QString>

// Told by the scanner about the code it read and about a camera that could not be used. Both are optional.
class QRViewControllerDelegate {
public:
    virtual ~QRViewControllerDelegate();
    virtual bool answersQrCodeComplete() const { return false; }
    virtual void qrCodeComplete(const QString &text) { Q_UNUSED(text); }
    virtual bool answersQrCodeError() const { return false; }
    virtual void qrCodeError(const QString &error) { Q_UNUSED(error); }
};
