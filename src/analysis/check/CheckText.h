// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"
#include "session/SessionFile.h"

#include <QString>

namespace orvik {

// How the findings of check name the texts of a knowledge base, the same in every message.

// A text inside a message: in guillemets, on one line, a long one shortened.
QString Quoted(QStringView text);

QString Capitalized(QString text);

// "правила «р1»", "переменной «цвет»": the rule or variable a finding is about, by position
// where it has no name.
QString RuleOf(const ES &es, qsizetype rule);
QString VarOf(const ES &es, qsizetype variable);

// A text field of a knowledge base: which record, for which variable or rule (0 for the others).
struct FieldPlace
{
    SessionField field = SessionField::Name;
    qsizetype index = 0;
};

// Every text field of es once, in the order of the file's records.
QList<FieldPlace> TextFields(const ES &es);

// Where a text field stands, as "в …": "в условии правила «р1»". A name field names its
// variable or rule by position, since its own text is what the finding is about.
QString InField(const ES &es, SessionField field, qsizetype index);

} // namespace orvik
