#include "QuestionText.h"

QString questionText(const RowMap &question)
{
    return textOf(question.value(QStringLiteral("question")));
}

QString optionText(const RowMap &question, const QString &letter)
{
    return textOf(question.value(QStringLiteral("option_") + letter.toLower()));
}
