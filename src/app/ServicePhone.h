#pragma once

#include <QString>
#include <QUrl>

// The operator's customer-service number, the one every page that calls customer service uses.
class ServicePhone {
public:
    // The configured number; empty when none is.
    static QString number();
    // "tel:" and the number exactly as configured ("tel:10086"); empty when no number is configured.
    static QUrl callUrl();
    // Asks the system to dial. Without a number, or when no program takes the address, a toast says so.
    static void call();
    static QString notConfiguredText();
};
