#pragma once

#include <QList>
#include <QString>
#include <utility>

class Driver;

// Fills a form as a person does: types each text into the field shown by its placeholder, skipping empty texts.
// False when a field is missing or does not take the typing.
bool typeInto(Driver &driver, const QList<std::pair<QString, QString>> &fieldsAndTexts);
