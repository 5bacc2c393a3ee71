#pragma once

#include <QJsonObject>
#include <QString>

// One downloaded common question.
class QuestionModel {
public:
    QuestionModel() = default;
    // "title" and "content": a text as is, a number as its decimal text, anything else "".
    explicit QuestionModel(const QJsonObject &dic) { initWithHomeWorkDic(dic); }
    QuestionModel &initWithHomeWorkDic(const QJsonObject &dic);

    QString title;
    QString content;
};
